// The end of a tile level on the packaged templates: the result flow's constants, the continue host
// page's progress strip and pop-ups (the tower's confirmation, coin and undo continues, the go-back exit,
// the magnet and bomb continues, modes without a pop-up), the won page's grant and claim and the lost
// page's interstitial, and the undo with its recall area.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/audio/AudioManager.h"
#include "app/core/Registrations.h"
#include "app/items/ItemIds.h"
#include "app/resources/ResourcesManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/portrait/PortraitApi.h"
#include "support/PageStubs.h"
#include "tile/TileBoardsRegistration.h"
#include "tile/TileFixture.h"
#include "tile/TileRegistration.h"
#include "tile/UITileGameRewardItem.h"
#include "tile/UITileGameSuccess.h"
#include "tile/UITileSlotFull.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/TileGeometry.h"
#include "tile/engine2d/UITileGame.h"
#include "tile/engine2d/Withdraw.h"
#include "tile/guide/UITileGameGuide.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/RewardItem.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora::testing {
namespace {

// One table drives both decisions, since the second column is read as "all levels finished" for a
// win and as "no heart left" for a loss. The two functions must therefore agree on every row.
TEST(TileResultFlowTest, ConstantsTwentySixAndTwentySevenDecideWhetherTheNextLevelStartsAtOnce) {
    struct Case {
        int constant;
        bool allFinishedOrNoHeart;
        bool canContinue;
        bool continues;
    };
    // In the two rows for 2, canContinue is the opposite of the expected result, so a version that
    // consulted it would fail. The row {1, true, true, true} does the same for 1: the finished or
    // heart flag must not matter there.
    const Case cases[] = {
        {2, false, false, true},  {2, true, true, false},   // 2: unless all finished / while a heart is left
        {1, false, true, true},   {1, false, false, false},  // 1: the continue check decides
        {1, true, true, true},    {0, false, true, false},   // any other value: the map
        {-1, false, true, false}, {3, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.constant << " " << c.allFinishedOrNoHeart << " " << c.canContinue);
        EXPECT_EQ(TileResultFlow::SuccessContinues(c.constant, c.allFinishedOrNoHeart, c.canContinue), c.continues);
        // The failure side takes a heart count instead of a flag, so true becomes 0 hearts and
        // false becomes 1.
        EXPECT_EQ(TileResultFlow::FailureContinues(c.constant, c.allFinishedOrNoHeart ? 0 : 1, c.canContinue), c.continues);
    }
}

// The second argument of FilterRewards says whether the case is complete. With it set, the 19030
// entry goes and the 50 of 10010 stay; without it both entries pass through unchanged.
TEST(TileResultFlowTest, AcornsAreDroppedWithACompleteCaseAndCardPacksWithoutACollection) {
    const std::vector<PropLocalData> won = {{10010, 50}, {19030, 2}};
    const auto complete = UITileGameSuccess::FilterRewards(won, true, false);
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0].Id, 10010);
    EXPECT_EQ(UITileGameSuccess::AcornCount(complete), 0);
    const auto incomplete = UITileGameSuccess::FilterRewards(won, false, false);
    EXPECT_EQ(incomplete.size(), 2u);
    EXPECT_EQ(UITileGameSuccess::AcornCount(incomplete), 2);
    // The count adds up the amounts of 19030 and 19031, here 2 + 1 = 3, and passes over the 5 of
    // 10010.
    EXPECT_EQ(UITileGameSuccess::AcornCount({{19030, 2}, {19031, 1}, {10010, 5}}), 3);
}

TEST(TileSlotFullStripTest, TheStripAroundLevelOneAndAroundTheTowersFourthFloor) {
    // Level 1 of 20: the nodes of -1 and 0 hidden, level 1 the first segment, filled and current.
    const auto levels = UITileSlotFull::LayoutStrip(5, 1, 20, {}, {}, false, 0);
    ASSERT_EQ(levels.size(), 5u);
    // Five nodes are centred on the current index, so node i stands for current - 2 + i. For level
    // 1 that gives -1, 0, 1, 2, 3, and the first two lie before the start of the strip.
    EXPECT_FALSE(levels[0].shown);
    EXPECT_FALSE(levels[1].shown);
    EXPECT_TRUE(levels[2].shown && levels[2].filled && levels[2].current);
    EXPECT_EQ(levels[2].shape, StripNode::First);
    for (int i : {3, 4}) {
        EXPECT_TRUE(levels[i].shown);
        EXPECT_EQ(levels[i].shape, StripNode::Mid);
        EXPECT_FALSE(levels[i].filled);
    }
    // Around level 19 the nodes are 17 to 21, so node 3 is level 20, the last one, and takes the
    // end shape.
    EXPECT_EQ(UITileSlotFull::LayoutStrip(5, 19, 20, {}, {}, false, 0)[3].shape, StripNode::End);

    // Floor 4 of 10, gift floors 3 and 6 with 3 opened: floors 2 to 6, no current node.
    const auto floors = UITileSlotFull::LayoutStrip(5, 4, 10, {3, 6}, {3}, true, -1);
    // The centring is the same on the tower: 4 - 2 = 2 for the first node.
    EXPECT_EQ(floors[0].index, 2);
    for (const StripNode& n : floors) {
        EXPECT_TRUE(n.shown);
        EXPECT_FALSE(n.current);
        EXPECT_EQ(n.shape, StripNode::Mid);
    }
    // A collected gift floor keeps its reward mark and loses just the gift picture. The two flags
    // are separate, so code that asks whether a floor has a gift must not read giftShown.
    EXPECT_TRUE(floors[1].reward);
    EXPECT_FALSE(floors[1].giftShown) << "floor 3 is collected";
    EXPECT_TRUE(floors[4].reward && floors[4].giftShown) << "floor 6 waits";
    // Filling runs up to and including the present floor: node 2 is floor 4 and filled, node 3 is
    // floor 5 and not.
    EXPECT_TRUE(floors[2].filled);
    EXPECT_FALSE(floors[3].filled);
    // Floor 0 is the first shape when the strip reaches it.
    EXPECT_EQ(UITileSlotFull::LayoutStrip(5, 1, 10, {}, {}, true, -1)[1].shape, StripNode::First);
}

// The recall area has five columns. Each returned tile goes to the column with the fewest tiles,
// and its place follows from the column and its height in the stack.
TEST(WithdrawGeometryTest, TheFewestColumnAndTheRecallPlaces) {
    std::vector<int> sizes = {1, 0, 0, 0, 0};
    std::vector<int> taken;
    // The sizes are updated after each pick, as they are when several tiles go back in one undo.
    // Starting from 1,0,0,0,0 the picks are 1, 2 and 3, which leaves column 4 as the last empty
    // one.
    for (int i = 0; i < 3; ++i) {
        const int c = Withdraw::FewestColumn(sizes);
        taken.push_back(c);
        ++sizes[static_cast<size_t>(c)];
    }
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3}));
    // Columns 1, 2 and 4 tie with one tile each, and the leftmost wins. The stack order checked in
    // the undo test further down depends on this rule.
    EXPECT_EQ(Withdraw::FewestColumn({2, 1, 1, 2, 1}), 1) << "the lowest on a tie";
    EXPECT_FLOAT_EQ(Withdraw::RecallPosition(0, 0).y, -12);
    // Each tile in a stack sits 12 higher than the one below, starting at -12: the fourth is at
    // -12 + 3 * 12 = 24.
    EXPECT_FLOAT_EQ(Withdraw::RecallPosition(0, 3).y, 24);
    EXPECT_FLOAT_EQ(Withdraw::RecallPosition(2, 0).x, 0) << "the middle column is centred";
    // Columns are spaced 0.8 of a block width apart around column 2, so column 0 lies two steps to
    // the left.
    EXPECT_FLOAT_EQ(Withdraw::RecallPosition(0, 0).x, -2 * BaseBlock::blockWidth * 0.8f);
}

// Stands in for the portrait event with the mini game open. It derives from Absent, so whatever it
// does not override keeps the behaviour of a missing event.
class FakePortrait : public PortraitApi::Absent {
public:
    bool MiniGameIsOpen() override { return true; }
    bool MiniGameCaseComplete() override { return complete; }
    // Public, so that a test can switch the case between complete and incomplete while the same
    // object stays installed.
    bool complete = false;
};

// The page root on the packaged templates with the tile activity and its 2D page registered; the start
// page, the shops and the heart page stand in as plain pages.
class ResultsTest : public TileHubTest {
protected:
    // The order matters: components are registered before the root is instantiated, because the
    // PageManager is looked up on that instance straight away. The level rows and the emptied
    // tower table are in place before the week is opened and joined.
    ResultsTest() {
        AudioManager::Instance()->Init();
        RegisterPageComponents();
        RegisterWidgetComponents();
        RegisterMessageComponents();
        RegisterTile();
        RegisterTileBoards();
        InstallNeighbours(neighbours);
        stubs = std::make_unique<PageStubs>(false);
        root = ResourcesManager::Instance()->Instantiate("UI/Root/UIRoot", nullptr, false);
        manager = root->GetComponent<PageManager>();
        manager->Init();
        // These pages are destinations of the result flow. As stubs they record that they were
        // opened and with which parameter, which Opened and the parameter checks read back.
        for (const char* page : {"UITileGameStart", "LexoraShop", "UITilePropPack", "UITileStamina", "GameReward"}) stubs->Add(page);
        std::vector<Row> rows;
        // Twenty levels, with 1 in the second field of every fifth row (5, 10, 15, 20) and 0 in
        // the others.
        for (int i = 1; i <= 20; ++i) rows.push_back({i, i % 5 == 0 ? 1 : 0, "1001"});
        SetLevels(rows);
        // Without a row here the tests run with no tower. The tower test inserts its own row and
        // then calls OpenWeek again so that the hub picks it up.
        ChangeConfig("DELETE FROM TowerTopConfig");
        OpenWeek();
        Hub().JoinActivity();
        Hub().SetPlayingLevelIndex(1);
    }
    // Instant tweening and the registrations are process-wide, so both are put back here;
    // otherwise the next test would start with this one's state. The stubs go before the
    // registrations are reset.
    ~ResultsTest() override {
        engine::Tweens::SetInstant(false);
        stubs.reset();
        Registrations::ResetAll();
    }

    // Counts openings over the whole test, not pages that are open now. A test that expects a
    // second opening of the same page compares with a count taken beforehand.
    int Opened(const std::string& page) const {
        int n = 0;
        for (const auto& o : stubs->OpenedPages()) n += o.name == page ? 1 : 0;
        return n;
    }
    // Runs simulated time at 60 frames a second. The added 0.5 rounds to the nearest frame,
    // because the cast alone would cut off the fraction.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // The host page, open or closing (nullptr once it is gone).
    UITileSlotFull* Host() const {
        // An open host wins over one that is still closing. Both can be active for a moment when
        // the tower queues the page again, and taking the first match could return the outgoing
        // one.
        for (const auto& page : manager->ActivePages()) {
            auto* host = dynamic_cast<UITileSlotFull*>(page.Get());
            if (host && host->isOpen) return host;
        }
        for (const auto& page : manager->ActivePages()) {
            if (auto* host = dynamic_cast<UITileSlotFull*>(page.Get())) return host;
        }
        // Last resort for a host opened through OpenHost that has left the active list. The handle
        // does not keep the page alive.
        return lastHost_.Get();
    }
    // Host may return a page that is already closing, so a non-null result does not mean open;
    // isOpen has to be asked as well.
    bool HostOpen() const {
        UITileSlotFull* host = Host();
        return host && host->isOpen;
    }
    // Opens the host page directly, without playing a level to its loss. The parameter is wrapped
    // in a shared pointer because the page works on a shared record, which it can change and pass
    // on when it is queued again.
    UITileSlotFull* OpenHost(UITileSlotFullParam param) {
        lastHost_ = engine::Handle<UITileSlotFull>(dynamic_cast<UITileSlotFull*>(
            manager->OpenUI(UITileSlotFull::kPageName, std::make_shared<UITileSlotFullParam>(param))));
        Seconds(1);
        return Host();
    }
    static UITileSlotFullParam Mode(SlotFullPageMode mode, bool second = false) {
        UITileSlotFullParam p;
        p.mode = static_cast<int>(mode);
        p.secondPopup = second;
        return p;
    }
    // The 2D page open on a row of free tiles, one per card given; the hand filled by tapping the first
    // tiles (7 unmatched ones lose the level and open the host page).
    UITileGame* OpenLevel(const std::vector<int>& cards, int taps) {
        // The page is opened the normal way first, then given the test's own board by the second
        // Open call below. That keeps the page stack real while the tiles stay under the test's
        // control.
        manager->OpenUI("UITileGameMain", UiTileGameParam{Hub().PlayingLevelIndex(), 0});
        Seconds(0.5);
        auto* game = dynamic_cast<UITileGame*>(manager->GetCurrentFullPage());
        if (!game) return nullptr;
        auto layout = std::make_shared<DataAsset>();
        for (size_t i = 0; i < cards.size(); ++i) {
            // Tiles are two units apart and roughly centred: nine cards give x = -9, -7, up to 7.
            // Neighbours do not overlap, so each one can be tapped.
            const int x = static_cast<int>(i) * 2 - static_cast<int>(cards.size());
            layout->blocks.push_back({true, TileUtils::V2ToB2(0), TileUtils::V2ToB2(x), 1, cards[i]});
        }
        layout->levels.emplace_back();
        // Kept beyond this call so that the undo test can reopen the page on the very same board.
        layout_ = layout;
        // The last argument is false for a fresh start; the undo test passes true to restore the
        // saved state.
        game->Open(Hub().PlayingLevelIndex(), layout, 9001, false);
        for (int i = 0; i < taps; ++i) {
            // A tapped tile leaves blocks, so front is the next card of the list each time and the
            // hand fills in the order given.
            game->blocks.front()->OnTap();
            Seconds(0.2);
        }
        // Long enough for the last tile to land and, after a loss, for the host page to open.
        Seconds(3);
        return game;
    }
    int Hearts() { return TilePropManager::Instance()->GetPropCount(19001); }
    int Coins() { return Player().GetBalance(); }
    // Spends the whole balance before adding, so the result is exactly n whatever the earlier
    // steps left behind.
    void SetCoins(int n) {
        Player().UseProp(kCoinItemId, Coins());
        Player().AddProp(kCoinItemId, n);
    }

    std::unique_ptr<PageStubs> stubs;
    engine::GameObject* root = nullptr;
    PageManager* manager = nullptr;
    std::shared_ptr<const DataAsset> layout_;
    engine::Handle<UITileSlotFull> lastHost_;
};

TEST_F(ResultsTest, ModesWithoutAPopupLogAndBuildNothing) {
    LogCapture log;
    // The value 99 has no enumerator. The log then shows the bare number, where the other two show
    // their names.
    for (auto mode : {SlotFullPageMode::MajiangFailed, SlotFullPageMode::PebblixUseMagnet, static_cast<SlotFullPageMode>(99)}) {
        EXPECT_EQ(PopupFactory::CreatePopup(mode, nullptr, nullptr), nullptr);
    }
    EXPECT_EQ(log.Count("Invalid SlotFullPageMode: MajiangFailed"), 1u);
    EXPECT_EQ(log.Count("Invalid SlotFullPageMode: PebblixUseMagnet"), 1u);
    EXPECT_EQ(log.Count("Invalid SlotFullPageMode: 99"), 1u);
    const std::vector<SlotFullPageMode> built = PopupFactory::Modes();
    EXPECT_EQ(built.size(), 13u) << "the 2D, block, jam, screw, Pebblix, 3D tile and leave pop-ups of this activity";
}

TEST_F(ResultsTest, AnExactPriceContinueTakesThreeTilesIntoTheRecallAreaAndOneCoinShortChangesNothing) {
    // The seven taps put 0,0,1,1,2,2,3 in the hand: no three alike, so nothing clears and the hand
    // is full. Cards 4 and 5 stay on the board, which is the leftTile of 2 checked below.
    UITileGame* game = OpenLevel({0, 0, 1, 1, 2, 2, 3, 4, 5}, 7);
    ASSERT_NE(game, nullptr);
    UITileSlotFull* host = Host();
    ASSERT_NE(host, nullptr) << "a lost level opens the host page";
    ASSERT_TRUE(HostOpen());
    EXPECT_EQ(host->Mode(), SlotFullPageMode::NormalFailed);
    EXPECT_EQ(host->Param()->leftTile, 2);
    ASSERT_EQ(host->Popup()->RightButton()->IconIndex(), static_cast<int>(PopupIcon::Coin));
    EXPECT_EQ(host->Popup()->RightButton()->Count(), 10) << "the level's first continue price";

    // One coin below the price of 10. The click must lead to the shop with the balance, hand,
    // recall area and continue counters untouched, as a partial payment would cost the player
    // coins for nothing.
    SetCoins(9);
    host->ClickRight();
    Seconds(1);
    EXPECT_EQ(Opened("LexoraShop"), 1);
    EXPECT_EQ(Coins(), 9);
    EXPECT_EQ(game->displaySelectBlocks.size(), 7u);
    EXPECT_EQ(game->GetRecallAreaBlockNum(), 0);
    EXPECT_EQ(TileGameArchive::GetPlayonTimes(), 0);
    EXPECT_TRUE(HostOpen()) << "the pop-up stays below the shop";

    SetCoins(10);
    // The same host takes the second click, since the refused payment left it open.
    host->ClickRight();
    Seconds(1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(HostOpen());
    // Three of the seven hand tiles went back, leaving 7 - 3 = 4.
    EXPECT_EQ(game->displaySelectBlocks.size(), 4u);
    EXPECT_EQ(game->GetRecallAreaBlockNum(), 3);
    // The recall area was empty, so the fewest-column rule puts one tile in each of columns 0, 1
    // and 2.
    for (int c : {0, 1, 2}) EXPECT_EQ(game->useProp1Blocks[c].size(), 1u) << c;
    EXPECT_EQ(TileGameArchive::GetPlayonTimes(), 1);
    EXPECT_EQ(TileGameArchive::GetCoinPlayonTimes(), 1);
    // A continue does not settle the heart: it is spent only if the level is given up later.
    // Clearing the flag here would make a later loss free.
    EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0), 1) << "the level's heart stays owed";
    EXPECT_FALSE(game->failed) << "the level plays on";
    // The recall tiles are free, face up, and saved with the board.
    for (auto& [column, tiles] : game->useProp1Blocks) {
        for (BaseBlock* b : tiles) EXPECT_TRUE(b->IsActive());
    }
    ASSERT_TRUE(TileGameArchive::GetWithdrawBlockData());
    EXPECT_EQ(TileGameArchive::GetWithdrawBlockData()->size(), 3u);
}

TEST_F(ResultsTest, WithPropsAllowedAnOwnedUndoContinuesAndWithoutOneThePropPackOpens) {
    // UseProp depends on this tag. With props allowed the continue button offers an undo instead
    // of a coin price.
    neighbours->userTag = 1001;  // a segment with props this week
    ASSERT_TRUE(Hub().UseProp());
    UITileGame* game = OpenLevel({0, 0, 1, 1, 2, 2, 3, 4}, 7);
    ASSERT_NE(game, nullptr);
    UITileSlotFull* host = Host();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Popup()->RightButton()->IconIndex(), static_cast<int>(PopupIcon::Recall));
    TilePropManager::Instance()->SetPropCount(19002, 0);
    // Plenty of coins, so that opening the prop pack cannot be put down to a lack of money: a
    // missing undo is not replaced by a coin payment.
    SetCoins(500);
    host->ClickRight();
    Seconds(1);
    EXPECT_EQ(Opened("UITilePropPack"), 1);
    EXPECT_EQ(game->displaySelectBlocks.size(), 7u);

    TilePropManager::Instance()->AddProp(19002, 1);
    host->ClickRight();
    Seconds(1);
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19002), 0) << "one undo spent";
    EXPECT_EQ(Coins(), 500) << "no coins";
    EXPECT_EQ(game->GetRecallAreaBlockNum(), 3);
}

TEST_F(ResultsTest, TheMahjongCoinContinueAndTheRetryPopupPayOrAskForWhatIsMissing) {
    stubs->Add("UIPlayPageStandIn", true);
    manager->OpenUI("UIPlayPageStandIn");
    Seconds(1);
    // The mahjong rule's coin continue: the price spent and its coin row written.
    SetCoins(10);
    UITileSlotFull* host = OpenHost(Mode(SlotFullPageMode::Failed));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Popup()->RightButton()->Count(), 10);
    host->ClickRight();
    Seconds(1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(HostOpen());
    ASSERT_EQ(neighbours->coinRows.size(), 1u);
    EXPECT_EQ(neighbours->coinRows[0], "Tile_PlayOn|10");

    // The retry pop-up: on a replay it costs the replay price; on the current level it needs a heart.
    Hub().SetCurLevelIndex(3);
    // Playing level 1 while the current one is 3 makes this a replay, which is paid in coins.
    Hub().SetPlayingLevelIndex(1);
    SetCoins(49);
    host = OpenHost(Mode(SlotFullPageMode::RepeatPlay));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Popup()->RightButton()->IconIndex(), static_cast<int>(PopupIcon::Coin));
    EXPECT_EQ(host->Popup()->RightButton()->Count(), 50);
    // The retry is triggered by ClickLeft, although its icon and price are read from RightButton.
    // The same holds for the heart variant below.
    host->ClickLeft();
    Seconds(1);
    EXPECT_EQ(Opened("LexoraShop"), 1);
    EXPECT_EQ(Coins(), 49);
    // Closes the shop to get back to the retry pop-up, which is still open underneath.
    manager->CloseCurrentPage();
    Seconds(1);
    SetCoins(50);
    host->ClickLeft();
    Seconds(1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(HostOpen());

    // Now the played level is the current one, so the retry asks for a heart. With none left the
    // heart page opens instead.
    Hub().SetPlayingLevelIndex(3);
    HeartManager::Instance()->SetCount(0);
    ASSERT_EQ(Hearts(), 0);
    host = OpenHost(Mode(SlotFullPageMode::RepeatPlay));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Popup()->RightButton()->IconIndex(), static_cast<int>(PopupIcon::Heart));
    host->ClickLeft();
    Seconds(1);
    EXPECT_EQ(Opened("UITileStamina"), 1);
}

// Continuing touches the hub's level state, and here the played level (1) is behind the current
// one (3). Writing the played index back as the current one would throw away two levels of
// progress.
TEST_F(ResultsTest, AContinueDuringAReplayLeavesTheProgressAsItWas) {
    Hub().SetCurLevelIndex(3);
    Hub().SetMaxReachLevelIndex(3);
    Hub().SetPlayingLevelIndex(1);
    UITileGame* game = OpenLevel({0, 0, 1, 1, 2, 2, 3, 4}, 7);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(Host(), nullptr);
    SetCoins(1000);
    Host()->ClickRight();
    Seconds(1);
    EXPECT_EQ(game->GetRecallAreaBlockNum(), 3);
    EXPECT_EQ(Hub().CurLevelIndex(), 3) << "not moved back to the replayed level";
}

TEST_F(ResultsTest, OnTheTowerTheFirstGiveUpAsksAgainAndTheConfirmationSpendsTheHeartAndTheInterstitialLeadsToTheMap) {
    ChangeConfig("INSERT INTO TowerTopConfig VALUES (0, 1, 10, '3&3', '10010,50&10010,60', 3, 0)");
    // Opened again after the insert, and the tower pointer is fetched only afterwards, since the
    // constructor opened the week with an empty tower table.
    OpenWeek();
    Hub().SetCurLevelIndex(5);
    Hub().SetMaxReachLevelIndex(5);
    Hub().SetPlayingLevelIndex(5);
    TowerTopManager* tower = Hub().towerTop.get();
    ASSERT_TRUE(tower && tower->IsOpen());
    tower->SetCurrentFloor(4);
    tower->SetRewardsOpened({3});
    // Two lives are left. This number must show up in the confirmation text and as balloons, and
    // drop to 1 once the loss is confirmed.
    tower->SetFailureNumber(2);
    const int hearts = Hearts();
    // Level 5 lost on the play page: the host page over it.
    ASSERT_NE(OpenLevel({0, 0, 1, 1, 2, 2, 3, 4, 5}, 7), nullptr);
    ASSERT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0), 1) << "the level owes its heart";
    UITileSlotFull* host = Host();
    ASSERT_NE(host, nullptr);
    auto shared = host->Param();
    // The first give-up only closes the page and queues it again with secondPopup set. The heart,
    // the lives and the move to the lost page wait for the second one.
    host->ClickLeft();
    Seconds(2);
    // Fetched again because the confirmation is a new opening; the earlier pointer may belong to a
    // page that is gone.
    host = Host();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(HostOpen()) << "queued again as the confirmation";
    EXPECT_EQ(host->Param(), shared) << "the same record";
    EXPECT_TRUE(host->Param()->secondPopup);
    EXPECT_EQ(Hearts(), hearts) << "no heart yet";
    auto* describe = host->gameObject()->FindChild("Panel/PropPanel/DescribeText")->GetComponent<engine::Text>();
    EXPECT_NE(describe->text().find("2 lives left"), std::string::npos) << describe->text();
    // Two balloons of five; floors 2 to 6 with the gift of floor 6 shown.
    engine::GameObject* balloons = host->balloon.Get();
    ASSERT_NE(balloons, nullptr);
    int shown = 0;
    for (size_t i = 0; i < balloons->ChildCount(); ++i) shown += balloons->GetChild(i)->ActiveSelf();
    EXPECT_EQ(shown, 2);
    // With floor 4 in the middle, node 4 is floor 6 with its gift waiting and node 1 is floor 3,
    // already opened.
    EXPECT_TRUE(host->nodes[4]->gift->ActiveSelf());
    EXPECT_FALSE(host->nodes[1]->gift->ActiveSelf());

    neighbours->interAllowed = true;
    host->ClickLeft();
    Seconds(2);
    EXPECT_EQ(Hearts(), hearts - 1);
    // The fallback is 1, so the check passes only if the flag was really written as 0 and not
    // merely left unset.
    EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 1), 0);
    EXPECT_EQ(tower->failureNumber, 1);
    EXPECT_EQ(Hub().ContinuousNum(), 0);
    PageBase* fail = manager->GetCurrentFullPage();
    ASSERT_NE(fail, nullptr);
    ASSERT_EQ(fail->PageName(), "UITileGameFail");
    fail->gameObject()->FindChild("Panel/Claim")->GetComponent<engine::Button>()->Press();
    // The second press comes before any frame runs, so the button has to guard itself at once.
    // Otherwise two interstitials or two openings of the map would follow.
    fail->gameObject()->FindChild("Panel/Claim")->GetComponent<engine::Button>()->Press();
    Seconds(1);
    EXPECT_EQ(neighbours->intersShown, 1) << "one interstitial for two taps";
    ASSERT_EQ(Opened("UITileGameStart"), 1);
    const auto* params = stubs->OpenedPages().back().param.As<TileGameStartParams>();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->reason, OpenReason::LevelFail);
    // A lock left behind would block input on the map for good, so the count must be back at zero.
    EXPECT_EQ(InputLockManager::Instance()->LockTimes(), 0);
}

TEST_F(ResultsTest, AGoBackExitOnAReplaySpendsNoHeartAndOnTheCurrentLevelOne) {
    struct Case {
        int cur, playing, heartsSpent;
    };
    // First a replay (current 3, playing 1) that costs nothing, then the current level (3 of 3)
    // that costs one heart.
    for (const Case& c : {Case{3, 1, 0}, Case{3, 3, 1}}) {
        SCOPED_TRACE(::testing::Message() << "playing " << c.playing << " of " << c.cur);
        Hub().SetCurLevelIndex(c.cur);
        Hub().SetPlayingLevelIndex(c.playing);
        // No level is played here, so the owed heart is set by hand: 1 for the current level, 0
        // for a replay. The exit must leave it at 0 in both cases.
        UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, c.cur == c.playing ? 1 : 0);
        const int hearts = Hearts();
        const int starts = Opened("UITileGameStart");
        UITileSlotFull* host = OpenHost(Mode(SlotFullPageMode::GoBack));
        ASSERT_NE(host, nullptr);
        host->ClickLeft();
        Seconds(1);
        EXPECT_EQ(hearts - Hearts(), c.heartsSpent);
        EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 1), 0);
        EXPECT_EQ(Opened("UITileGameStart"), starts + 1);
    }
}

TEST_F(ResultsTest, AMagnetContinueWithNoTileToTakeSpendsNothing) {
    // Both tiles are tapped into the hand, which leaves the board empty and gives the magnet
    // nothing to fetch.
    UITileGame* game = OpenLevel({0, 1}, 2);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->blocks.empty());
    TilePropManager::Instance()->AddProp(19010, 1);
    UITileSlotFull* host = OpenHost(Mode(SlotFullPageMode::UseMagnet));
    ASSERT_NE(host, nullptr);
    host->ClickRight();
    Seconds(1);
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19010), 1);
    // The pop-up closes all the same, but the magnet stays in stock and no continue is counted.
    EXPECT_FALSE(HostOpen());
    EXPECT_EQ(TileGameArchive::GetPlayonTimes(), 0);
}

TEST_F(ResultsTest, TheBlockPopupsBombClearsAndDealsAndWithoutABombThePropPackOpens) {
    int bombs = 0;
    // A minimal engine that offers a bomb continue and counts how often it is asked to perform
    // one.
    class Block : public TileEngine {
    public:
        explicit Block(int& bombs) : bombs_(bombs) {}
        std::string LevelTableSuffix() const override { return "_Block"; }
        void StartLevel(const TileLevelStart&) const override {}
        bool HasBombContinue() const override { return true; }
        void ContinueWithBomb() const override { ++bombs_; }

    private:
        // A reference, because ContinueWithBomb is const and still has to raise the counter, which
        // the test reads from outside.
        int& bombs_;
    };
    TileEngines::Register(4, std::make_unique<Block>(bombs));
    // The block page under the pop-up.
    stubs->Add("UIBlockGamePage", true);
    manager->OpenUI("UIBlockGamePage");
    Seconds(1);
    TilePropManager::Instance()->SetPropCount(19026, 0);
    UITileSlotFull* host = OpenHost(Mode(SlotFullPageMode::BlockFailed));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Popup()->RightButton()->IconIndex(), static_cast<int>(PopupIcon::Bomb));
    host->ClickRight();
    Seconds(1);
    EXPECT_EQ(Opened("UITilePropPack"), 1);
    EXPECT_EQ(bombs, 0);
    manager->CloseCurrentPage();  // the pack page, without a purchase
    Seconds(1);
    ASSERT_TRUE(HostOpen());
    TilePropManager::Instance()->AddProp(19026, 1);
    const int coins = Coins();
    // The stock was refilled while the pop-up stayed open, so the click must read the count afresh
    // rather than remember the earlier zero.
    host->ClickRight();
    Seconds(1);
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19026), 0);
    EXPECT_EQ(Coins(), coins) << "no coin offer";
    EXPECT_FALSE(HostOpen());
}

TEST_F(ResultsTest, TheWonPageGrantsOnceFiltersAcornsAndItsClaimTakesTheAcornsToTheMap) {
    // A guide still due: the claim goes back to the map.
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::Props));
    auto portrait = std::make_shared<FakePortrait>();
    PortraitApi::Install(portrait);
    struct Case {
        bool complete;
        size_t cells;
        float scale;
        int acorns;
    };
    // Complete: just the coins remain, one cell at full scale and no acorns. Incomplete: coins and
    // acorns, two cells at 0.8, and 2 acorns handed to the map.
    for (const Case& c : {Case{true, 1, 1.0f, 0}, Case{false, 2, 0.8f, 2}}) {
        SCOPED_TRACE(c.complete ? "case complete" : "case incomplete");
        portrait->complete = c.complete;
        const int coins = Coins();
        UITileGameSuccessParam param;
        param.level = 1;
        param.rewards = {{10010, 50}, {19030, 2}};
        manager->OpenUI(UITileGameSuccess::kPageName, param);
        Seconds(1);
        auto* page = dynamic_cast<UITileGameSuccess*>(manager->GetCurrentFullPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Coins(), coins + 50) << "granted on opening";
        EXPECT_EQ(page->Rewards().size(), c.cells);
        EXPECT_FLOAT_EQ(page->scrollRect->content->gameObject()->LocalScale().x, c.scale);
        size_t active = 0;
        // Counts active cells only, as the list may hold cells that are switched off.
        for (auto& cell : page->mUIPropItems) active += cell->gameObject()->ActiveSelf();
        EXPECT_EQ(active, c.cells);
        const int starts = Opened("UITileGameStart");
        // Claimed twice with no frame in between. A single lock shows that the second call was
        // ignored, and the one opening of the map confirms it later.
        page->OnClickClaimButton();
        page->OnClickClaimButton();
        EXPECT_EQ(InputLockManager::Instance()->LockTimes(), 1);
        Seconds(2);
        EXPECT_EQ(InputLockManager::Instance()->LockTimes(), 0);
        ASSERT_EQ(Opened("UITileGameStart"), starts + 1) << "one claim";
        const auto* params = stubs->OpenedPages().back().param.As<TileGameStartParams>();
        ASSERT_NE(params, nullptr);
        EXPECT_EQ(params->reason, OpenReason::LevelPass);
        EXPECT_EQ(params->AddAcornCount, c.acorns);
        // The coins were booked when the page opened. The claim only animates them, so adding them
        // again here would pay the reward twice.
        EXPECT_EQ(Coins(), coins + 50) << "the flight adds nothing";
        manager->BackToHomeUI();
        Seconds(1);
    }
    // Removes the fake from its process-wide slot, so that later tests do not find an open mini
    // game.
    PortraitApi::Install(nullptr);
}

TEST_F(ResultsTest, TheMapsRewardCellShowsTheRichCountTheIconAndItsMarks) {
    engine::GameObject* go = ResourcesManager::Instance()->Instantiate("UI/RewardPopup/RewardItemTileStart", root, false);
    ASSERT_NE(go, nullptr);
    auto* cell = go->GetComponent<UITileGameRewardItem>();
    ASSERT_NE(cell, nullptr) << "the map's previews are the tile activity's reward cells";
    cell->SetCount(12);
    EXPECT_EQ(cell->count->text(), "<size=15>x</size><size=30>12</size>");
    engine::GameObject* icon = ResourcesManager::Instance()->Instantiate("UI/Prop/19001", nullptr, false);
    ASSERT_NE(icon, nullptr);
    cell->SetIcon(icon);
    // The icon is moved under the cell's holder and shrunk to 0.23, whatever parent it was created
    // with.
    EXPECT_EQ(icon->Parent(), cell->icon.Get());
    EXPECT_FLOAT_EQ(icon->LocalScale().x, 0.23f);
    EXPECT_FALSE(cell->icon->GetComponent<engine::Image>()->Enabled()) << "the holder's own image gives way";
    cell->EnableGray();
    EXPECT_TRUE(cell->IsGray());
    cell->DisableGray();
    EXPECT_FALSE(cell->IsGray());
    cell->SetGetState(true);
    EXPECT_TRUE(cell->IsGet());
    EXPECT_TRUE(go->FindChild("Get")->ActiveSelf());
    cell->ShowStar();
    EXPECT_TRUE(go->FindChild("Star")->ActiveSelf());
    // Without its count text the cell says so and changes nothing.
    LogCapture log;
    // Empties the handle to imitate a template without the text. SetCount has to report that
    // instead of reaching through a null pointer.
    cell->count = {};
    cell->SetCount(3);
    EXPECT_TRUE(log.Contains("the reward cell's count text is missing"));
    // The won page carries the settlement component.
    manager->OpenUI(UITileGameSuccess::kPageName, UITileGameSuccessParam{});
    Seconds(1);
    PageBase* won = manager->GetCurrentFullPage();
    ASSERT_NE(won, nullptr);
    EXPECT_NE(won->gameObject()->GetComponent<UITileGameSettlement>(), nullptr);
}

TEST_F(ResultsTest, TheFirstWonPageShowsTheLevelPassGuideOnceAndAnEmptyRewardListShowsNone) {
    // Returns null for a missing page, a missing overlay or an overlay without the component, so
    // that "no guide" can be checked without a crash.
    auto overlay = [](PageBase* page) -> UITileGameGuide* {
        engine::GameObject* go = page ? page->gameObject()->FindChild("UITileGameGuideLevelPass") : nullptr;
        return go ? go->GetComponent<UITileGameGuide>() : nullptr;
    };
    UPlayerPrefs::DeleteKey(TileGuideFlags::Key(TileGuide::LevelPass));
    // A page without rewards stops before the grant: the guide stays due.
    manager->OpenUI(UITileGameSuccess::kPageName, UITileGameSuccessParam{});
    Seconds(1);
    EXPECT_EQ(overlay(manager->GetCurrentFullPage()), nullptr);
    // The guide is marked as seen only when it is actually shown; an early exit must not use it
    // up, or the player would miss it on the first real reward.
    EXPECT_TRUE(Hub().Guides().CanGuideLevelPass());
    manager->BackToHomeUI();
    Seconds(1);

    UITileGameSuccessParam param;
    param.level = 1;
    param.rewards = {{10010, 5}};
    manager->OpenUI(UITileGameSuccess::kPageName, param);
    Seconds(1);
    UITileGameGuide* guide = overlay(manager->GetCurrentFullPage());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->MaxStep(), 1);
    EXPECT_EQ(guide->messageText->text(), "There're <color=#dd30f7>JUICY REWARDS</color> after <color=#dd30f7>EACH level</color>!");
    EXPECT_FALSE(Hub().Guides().CanGuideLevelPass());
    manager->BackToHomeUI();
    Seconds(1);
    // The same rewards once more: the first showing has cleared the flag, so no overlay is built.
    manager->OpenUI(UITileGameSuccess::kPageName, param);
    Seconds(1);
    EXPECT_EQ(overlay(manager->GetCurrentFullPage()), nullptr) << "once";
}

TEST_F(ResultsTest, TenRewardsScrollAndAPageGoneMidClaimGivesItsLockBack) {
    UITileGameSuccessParam param;
    // Ten entries with the same id stay separate, enough to make the list scroll vertically.
    for (int i = 0; i < 10; ++i) param.rewards.emplace_back(10010, 1);
    manager->OpenUI(UITileGameSuccess::kPageName, param);
    Seconds(1);
    auto* page = dynamic_cast<UITileGameSuccess*>(manager->GetCurrentFullPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->scrollRect->vertical);
    page->OnClickClaimButton();
    EXPECT_EQ(InputLockManager::Instance()->LockTimes(), 1);
    // Destroys the page while the claim is still running, so the normal end of the claim never
    // gets to release the lock. The page's own teardown has to do it.
    engine::DestroyImmediate(page->gameObject());
    Seconds(1);
    EXPECT_EQ(InputLockManager::Instance()->LockTimes(), 0);
}

TEST_F(ResultsTest, AnUndoOfTwoHandTilesMovesBothAndTheSavedStacksComeBackCoveredAndMasked) {
    UITileGame* game = OpenLevel({0, 1, 2, 3, 4, 5}, 2);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->displaySelectBlocks.size(), 2u);
    game->useProp1Blocks[0];
    TilePropManager::Instance()->AddProp(19002, 2);
    const int undo = TilePropManager::Instance()->GetPropCount(19002);
    // Three tiles are asked for but two are in the hand. Both move and the price is still a single
    // undo.
    ASSERT_TRUE(game->GetWithdraw()->DoAction(3));
    Seconds(1);
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19002), undo - 1);
    EXPECT_TRUE(game->displaySelectBlocks.empty());
    EXPECT_EQ(game->useProp1Blocks[0].size(), 1u);
    EXPECT_EQ(game->useProp1Blocks[1].size(), 1u);
    EXPECT_FALSE(game->GetWithdraw()->DoAction(3)) << "an empty hand spends nothing";
    EXPECT_EQ(TilePropManager::Instance()->GetPropCount(19002), undo - 1);
    // Two more tiles undone free: they fill columns 2 and 3.
    for (int i = 0; i < 2; ++i) {
        game->blocks.front()->OnTap();
        Seconds(1);
    }
    game->GetWithdraw()->DoActionFree(3);
    Seconds(1);
    // A fifth and sixth stack on column 0 and 1 (sizes 1,1,1,1,0 -> 4; then 0).
    for (int i = 0; i < 2; ++i) {
        game->blocks.front()->OnTap();
        Seconds(1);
    }
    // The seventh step of the rule: with sizes 1,1,1,1,0 the first tile takes column 4, then all
    // five are level and the tie sends the second to column 0. That gives 2,1,1,1,1.
    game->GetWithdraw()->DoActionFree(3);
    Seconds(1);
    std::vector<size_t> sizes;
    for (auto& [c, tiles] : game->useProp1Blocks) sizes.push_back(tiles.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 1, 1, 1, 1}));
    // Index 0 is the bottom of a stack and the last index its top. Only the top tile can be
    // tapped.
    BaseBlock* lower = game->useProp1Blocks[0][0];
    BaseBlock* upper = game->useProp1Blocks[0][1];
    EXPECT_FALSE(lower->IsActive()) << "covered by the tile above";
    EXPECT_TRUE(lower->GrayMaskShowing());
    EXPECT_TRUE(upper->IsActive());
    EXPECT_FLOAT_EQ(upper->gameObject()->LocalPosition().y, 0) << "the second tile sits 12 above the first";
    // Plain card values are kept for the comparison, because the tile objects themselves are
    // rebuilt by the next Open.
    const std::vector<int> cards = {lower->cardData.card, upper->cardData.card};

    // The page comes back from its history on the same board: the stacks are rebuilt.
    game->Open(1, layout_, 9001, true);
    Seconds(1);
    ASSERT_EQ(game->GetRecallAreaBlockNum(), 6);
    std::vector<size_t> again;
    for (auto& [c, tiles] : game->useProp1Blocks) again.push_back(tiles.size());
    EXPECT_EQ(again, sizes);
    BaseBlock* lowerAgain = game->useProp1Blocks[0][0];
    BaseBlock* upperAgain = game->useProp1Blocks[0][1];
    // The order within the stack must survive as well as the sizes. Swapped tiles would uncover a
    // different card than the one the player left on top.
    EXPECT_EQ((std::vector<int>{lowerAgain->cardData.card, upperAgain->cardData.card}), cards);
    EXPECT_FALSE(lowerAgain->IsActive());
    EXPECT_TRUE(lowerAgain->GrayMaskShowing());
    EXPECT_TRUE(upperAgain->IsActive());
    EXPECT_FLOAT_EQ(lowerAgain->gameObject()->LocalPosition().y, -12);
    EXPECT_FLOAT_EQ(upperAgain->gameObject()->LocalScale().x, BaseBlock::recallScale);
}

}  // namespace
}  // namespace lexora::testing
