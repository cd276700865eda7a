// The jam, screw, Pebblix and 3D tile failure pop-ups of the host page "UITileSlotFull" over stand-in
// engines: a table of mode x week x choice (continue, give up, the tower's confirmation) with its price,
// counters, saved preferences, report rows and pages, and the cases that spend nothing (too few coins, no
// prop, a game that cannot go on); the Pebblix go-back pop-up's exit, which costs no heart on a replay.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/audio/AudioManager.h"
#include "app/core/Registrations.h"
#include "app/items/ItemIds.h"
#include "app/resources/ResourcesManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/PageStubs.h"
#include "tile/TileBoardsRegistration.h"
#include "tile/TileFixture.h"
#include "tile/TileRegistration.h"
#include "tile/UITileSlotFull.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/pages/PageComponents.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/Gradient.h"
#include "ui/framework/widgets/WidgetComponents.h"

namespace lexora::testing {
namespace {

// The report rows of the pop-ups, one text each.
struct Rows {
    // The formats of the texts: lose is "isReplay,playTime,level,clickNum,leftTile", choose is
    // "choice,isReplay,spendCoin,level", and coins is "item|coins". The tests compare whole
    // strings, so a change to the order of the fields breaks the expected rows.
    std::vector<std::string> lose, choose, hints, coins;
    std::vector<int> buyAddresses;
};

// Turns each report call into a text in the shared Rows. The fixture holds the same Rows, so a
// test reads the texts there after this object has been handed to AnalyticsApi.
class RowAnalytics : public AnalyticsApi::Absent {
public:
    explicit RowAnalytics(std::shared_ptr<Rows> r) : r_(std::move(r)) {}
    void PutTileLevelLosePopup(int isReplay, int playTime, int level, int clickNum, int leftTile) override {
        r_->lose.push_back(Join({isReplay, playTime, level, clickNum, leftTile}));
    }
    void PutTileLevelChoose(int choice, int isReplay, int spendCoin, int level) override {
        r_->choose.push_back(Join({choice, isReplay, spendCoin, level}));
    }
    void PutTileHintConsume(int id) override { r_->hints.push_back(std::to_string(id)); }
    void PutCoinConsumeNew(const std::string& item, int coins) override { r_->coins.push_back(item + "|" + std::to_string(coins)); }
    // The comma depends on whether anything has been written yet: {0, 42, 5} gives "0", then
    // "0,42", then "0,42,5". An empty list gives an empty string.
    static std::string Join(std::initializer_list<int> values) {
        std::string s;
        for (int v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
        return s;
    }

private:
    std::shared_ptr<Rows> r_;
};

// Keeps the behaviour of FakeShop but notes the buy address given before a purchase page opens;
// the second argument is dropped.
class AddressShop : public FakeShop {
public:
    AddressShop(std::shared_ptr<Neighbours> n, std::shared_ptr<Rows> r) : FakeShop(std::move(n)), r_(std::move(r)) {}
    void SetPurchaseSource(int buyAddress, int) override { r_->buyAddresses.push_back(buyAddress); }

private:
    std::shared_ptr<Rows> r_;
};

// A stand-in for the jam (5), Pebblix (6) or screw (7) engine: whether the ended game can go on, its
// continues and its leavings.
struct ContinueEngine {
    // Read by the engine at the moment of the question, so a test can change it after the engine
    // has been registered.
    bool canContinue = true;
    std::vector<bool> continues;  // withProp per continue
    int leaves = 0;
    // The engine made here keeps a reference to this object and no state of its own, so this
    // object must outlive it. The engine's methods are const, and they can still record because
    // they write through that reference.
    std::unique_ptr<TileEngine> Make() {
        class Engine : public TileEngine {
        public:
            explicit Engine(ContinueEngine& fake) : fake_(fake) {}
            std::string LevelTableSuffix() const override { return ""; }
            void StartLevel(const TileLevelStart&) const override {}
            bool CanContinue() const override { return fake_.canContinue; }
            void Continue(bool withProp) const override { fake_.continues.push_back(withProp); }
            void LeaveLevel() const override { ++fake_.leaves; }

        private:
            ContinueEngine& fake_;
        };
        return std::make_unique<Engine>(*this);
    }
};

class MiniGamePopupsTest : public TileHubTest {
protected:
    MiniGamePopupsTest() {
        AudioManager::Instance()->Init();
        RegisterPageComponents();
        RegisterWidgetComponents();
        RegisterMessageComponents();
        RegisterTile();
        RegisterTileBoards();
        // The rows must exist before the next two lines, which hand the same object to the
        // analytics and the shop.
        rows = std::make_shared<Rows>();
        AnalyticsApi::Install(std::make_shared<RowAnalytics>(rows));
        ShopApi::Install(std::make_shared<AddressShop>(neighbours, rows));
        stubs = std::make_unique<PageStubs>(false);
        root = ResourcesManager::Instance()->Instantiate("UI/Root/UIRoot", nullptr, false);
        manager = root->GetComponent<PageManager>();
        manager->Init();
        for (const char* page : {"UITileGameStart", "LexoraShop", "UITilePropPack", "UITilePropPack_3D", "UITileStamina", "GameReward"}) stubs->Add(page);
        stubs->Add("UIMiniGamePage", true);
        std::vector<Row> levels;
        // The third column is 100 plus the level number, so level 3 carries "103". The screw case
        // with too few coins looks for that number in the cached level info.
        for (int i = 1; i <= 20; ++i) levels.push_back({i, 0, std::to_string(100 + i)});
        SetLevels(levels);
        // The week opens with an empty tower table, so a test that wants the tower adds its row
        // and opens the week again.
        ChangeConfig("DELETE FROM TowerTopConfig");
        OpenWeek();
        Hub().JoinActivity();
        Hub().SetCurLevelIndex(3);
        Hub().SetMaxReachLevelIndex(3);
        Hub().SetPlayingLevelIndex(3);
        // The keys are play modes and match ModeRow::playMode. Each engine points back to the
        // fixture's own member, where the tests read the continues and leavings.
        TileEngines::Register(5, jam.Make());
        TileEngines::Register(7, screw.Make());
        TileEngines::Register(6, pebblix.Make());
        TileEngines::Register(3, tile3d.Make());
        // The level's page has to be the current full page before a pop-up opens; the tests check
        // that a continue leaves it there and that giving up replaces it.
        manager->OpenUI("UIMiniGamePage");
        Seconds(1);
    }
    // This body runs before the members are destroyed, so the four fake engines' records still
    // exist while the registrations are reset.
    ~MiniGamePopupsTest() override {
        stubs.reset();
        Registrations::ResetAll();
    }

    // Sixty frames make a second. The added half rounds to the nearest frame, so a product that
    // falls just under a whole number does not lose one: Seconds(1) is int(60.5) = 60 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Counts every opening recorded so far, not the pages open now. A test therefore takes the
    // count first and expects one more afterwards.
    int Opened(const std::string& page) const {
        int n = 0;
        for (const auto& o : stubs->OpenedPages()) n += o.name == page ? 1 : 0;
        return n;
    }
    // Looks the host up afresh among the active pages and skips one that is listed but no longer
    // open. Null means that no pop-up is showing, which the tests use as the sign that it closed.
    UITileSlotFull* Host() const {
        for (const auto& page : manager->ActivePages()) {
            auto* host = dynamic_cast<UITileSlotFull*>(page.Get());
            if (host && host->isOpen) return host;
        }
        return nullptr;
    }
    // Opens the host as a failed game would and gives it a second to settle. The play time of 42.7
    // appears as 42 in the report rows, and the 9 tiles left appear in the rows of the screw and
    // 3D pop-ups. The result is null if the host did not open.
    UITileSlotFull* OpenHost(SlotFullPageMode mode, int replayCount = 0) {
        auto param = std::make_shared<UITileSlotFullParam>();
        param->mode = static_cast<int>(mode);
        param->replayCount = replayCount;
        param->playTime = 42.7f;
        param->leftTile = 9;
        manager->OpenUI(UITileSlotFull::kPageName, param);
        Seconds(1);
        return Host();
    }
    std::string Describe(UITileSlotFull* host) const {
        return host->gameObject()->FindChild("Panel/PropPanel/DescribeText")->GetComponent<engine::Text>()->text();
    }
    int Hearts() { return TilePropManager::Instance()->GetPropCount(19001); }
    int Coins() { return Player().GetBalance(); }
    // Takes the whole balance before adding, so the result is exactly n whatever the last case
    // left: with 80 coins, SetCoins(100) removes 80 and adds 100.
    void SetCoins(int n) {
        Player().UseProp(kCoinItemId, Coins());
        Player().AddProp(kCoinItemId, n);
    }
    // Gives the name of whatever full page is current, the failure page or the game page, and an
    // empty string when there is none.
    std::string FailPage() {
        PageBase* page = manager->GetCurrentFullPage();
        return page ? page->PageName() : "";
    }

    // Tests empty this by assigning to the object, not by making a new pointer. The analytics and
    // the shop share the pointer made in the constructor and would go on writing to the old rows.
    std::shared_ptr<Rows> rows;
    ContinueEngine jam, screw, pebblix, tile3d;
    std::unique_ptr<PageStubs> stubs;
    engine::GameObject* root = nullptr;
    PageManager* manager = nullptr;
};

// The two tower choices begin with a left click that brings up the confirmation; TowerGiveUp then
// clicks left again and TowerContinue clicks right.
enum class Choice { Continue, GiveUp, TowerGiveUp, TowerContinue };

// What each failure pop-up shows, pays and reports, on level 5 after one coin continue (its price is the
// second, 20), with replay count 1 where the pop-up reports it.
struct ModeRow {
    SlotFullPageMode mode;
    const char* name;
    int playMode;
    PopupIcon propIcon;
    const char* describeProp;
    const char* describeCoin;
    const char* loseRow;         // "isReplay,playTime,level,clickNum,leftTile"
    // Only the pop-ups that report a replay carry 1 here. The test also passes the value in as the
    // page's replay count, so the jam's 1 goes in through the parameter and must come out in the
    // rows.
    int replay;                  // r of the give-up and the confirmation's rows
    // Holds for the first showing only; a continue from the tower's confirmation reports 6 in
    // every mode.
    int firstChoice;             // the continue's choice code on the first showing
    // A continue paid with a prop reports 3 instead, in every mode.
    int coinReplay;              // the isReplay code of a coin continue
    const char* coinConsume;     // the coin-consume row's name of a coin continue, "" for none
    // True for the time-up alone: in a prop week it still shows the coin icon and the price of 20.
    bool coinsOnly;              // paid with coins in a week with props too
    // Whether a continue turns the saved heart flag from 1 to 0. The two 3D pop-ups leave it at 1.
    bool clearsOwedHeart;
};

// The test stores 7 clicks and passes 9 tiles left for every mode, so a 0 in a lose row means that
// this pop-up does not report the value. The screw row shows both, the 3D rows show the tiles
// only, and the jam and Pebblix rows show neither.
const ModeRow kModeRows[] = {
    {SlotFullPageMode::Jam3DFailed, "jam", 5, PopupIcon::Jam3DReplace, "The tray is full! Park figures in front of it and keep playing?",
     "The tray is full! Park figures in front of it and keep playing?", "1,42,5,0,0", 1, 2, 3, "Tile_PlayOn", false, true},
    {SlotFullPageMode::ScrewFailed, "screw", 7, PopupIcon::Screw_ExtraSlot, "No hole left! Open one more and keep level 5?",
     "No hole left! Open one more and keep level 5?", "0,42,5,7,9", 0, 2, 1, "", false, true},
    {SlotFullPageMode::PebblixFailed, "pebblix", 6, PopupIcon::Recall, "The bar is full! Take back three tiles and keep playing?",
     "The bar is full! Take back three tiles and keep playing?", "1,42,5,0,0", 1, 2, 3, "Tile_PlayOn", false, true},
    {SlotFullPageMode::Tile3D, "3D full bar", 3, PopupIcon::Tile3D_Revert, "The bar is full! Use a Revert to send a tile back and keep playing?",
     "The bar is full! Send its tiles back to the pile and keep playing?", "0,42,5,0,9", 0, 2, 1, "Tile_PlayOn", false, false},
    {SlotFullPageMode::Tile3DTimeup, "3D time-up", 3, PopupIcon::Coin, "Out of time! Get 180 more seconds and keep playing?",
     "Out of time! Get 180 more seconds and keep playing?", "0,42,5,0,9", 0, 4, 1, "Tile_PlayOnTimes", true, false},
};

// Runs 5 modes x 2 weeks x 4 choices = 40 cases on one fixture. Each case must therefore set
// everything it later checks, because the case before it has spent coins, moved counters and
// perhaps left the failure page open.
TEST_F(MiniGamePopupsTest, EachModeWeekAndChoicePaysCountsReportsAndLeavesAsItShould) {
    // The time-up text expected in the table quotes this number of seconds.
    SetConstant(17, "180");
    auto engineOf = [&](int playMode) -> ContinueEngine& { return playMode == 5 ? jam : playMode == 7 ? screw : playMode == 6 ? pebblix : tile3d; };
    for (const ModeRow& m : kModeRows) {
        for (bool propWeek : {false, true}) {
            for (auto choice : {Choice::Continue, Choice::GiveUp, Choice::TowerGiveUp, Choice::TowerContinue}) {
                const bool tower = choice == Choice::TowerGiveUp || choice == Choice::TowerContinue;
                SCOPED_TRACE(::testing::Message() << m.name << (propWeek ? " prop" : " coin") << " week, choice " << static_cast<int>(choice));
                // A fresh level with its heart at stake, one earlier coin continue (the price is the second).
                ChangeConfig("DELETE FROM TowerTopConfig");
                // The row decides what the first left click does: with it the player is asked
                // again, without it the level ends at once. It has to be in place before OpenWeek.
                if (tower) ChangeConfig("INSERT INTO TowerTopConfig VALUES (0, 1, 10, '3&3', '10010,50&10010,60', 3, 0)");
                OpenWeek();
                // Level 5: above the tower's opening level.
                Hub().SetCurLevelIndex(5);
                Hub().SetMaxReachLevelIndex(5);
                Hub().SetPlayingLevelIndex(5);
                // A value other than 0 lets the two outcomes be told apart: a continue must keep
                // the 2 and giving up must bring it to 0.
                Hub().SetContinuousNum(2);
                TowerTopManager* towerTop = Hub().towerTop.get();
                if (tower) {
                    ASSERT_TRUE(towerTop && towerTop->IsOpen());
                    // Starts at 2 so that giving up in the tower can be seen to bring it to 1.
                    towerTop->SetFailureNumber(2);
                }
                // The player's tag chooses the kind of week, and the next line makes sure that it
                // did, since every later expectation depends on it.
                neighbours->userTag = propWeek ? 1001 : 999;
                ASSERT_EQ(Hub().UseProp(), propWeek);
                // One continue already made moves the price on from the first, 10, to the second,
                // 20.
                TileGameArchive::SetPlayonTimes(1);
                TileGameArchive::SetCoinPlayonTimes(1);
                TileGameArchive::SetClickNum(7);
                UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 1);
                UPlayerPrefs::SetInt(TileGameManager::kCurLevel, 5);
                SetCoins(100);
                // One of each continue prop, which is the count the button must show in a prop
                // week.
                for (int prop : {19028, 19036, 19002, 19021}) TilePropManager::Instance()->SetPropCount(prop, 1);
                // Tops up a heart in each case, so the cases that give up do not use them up over
                // the long run.
                TilePropManager::Instance()->AddProp(19001, 1);
                *rows = Rows{};
                ContinueEngine& engine = engineOf(m.playMode);
                // All four are cleared, not just this mode's, because the Pebblix leavings are
                // checked in every mode that gives up.
                for (ContinueEngine* e : {&jam, &screw, &pebblix, &tile3d}) {
                    e->continues.clear();
                    e->leaves = 0;
                }
                // Taken after the top-up, so the later comparisons see only what the pop-up itself
                // takes.
                const int hearts = Hearts();
                // For the time-up in a prop week this is false although propWeek is true, so the
                // price, the coins and the counters below follow the coin rules.
                const bool paidWithProp = propWeek && !m.coinsOnly;

                UITileSlotFull* host = OpenHost(m.mode, m.replay);
                ASSERT_NE(host, nullptr);
                ASSERT_NE(host->Popup(), nullptr);
                PopupBtnController* right = host->Popup()->RightButton();
                ASSERT_NE(right, nullptr);
                // The Pebblix continue keeps the layout's colour.
                if (m.mode != SlotFullPageMode::PebblixFailed) { EXPECT_EQ(right->Color(), PopupColor::Purple); }
                if (paidWithProp) {
                    EXPECT_EQ(right->IconIndex(), static_cast<int>(m.propIcon));
                    EXPECT_EQ(right->Count(), 1);
                } else {
                    EXPECT_EQ(right->IconIndex(), static_cast<int>(PopupIcon::Coin));
                    EXPECT_EQ(right->Count(), 20) << "the level's second continue price";
                }
                // The text follows the kind of week, not the way of paying. The time-up pays with
                // coins in both weeks, and its two texts are the same.
                EXPECT_EQ(Describe(host), propWeek ? m.describeProp : m.describeCoin);
                ASSERT_EQ(rows->lose.size(), 1u);
                EXPECT_EQ(rows->lose[0], m.loseRow);

                if (tower) {
                    host->ClickLeft();
                    Seconds(1);
                    // The confirmation is looked up again instead of using the earlier pointer,
                    // because it may be another page object.
                    host = Host();
                    ASSERT_NE(host, nullptr) << "asked again";
                    EXPECT_TRUE(host->Param()->secondPopup);
                    EXPECT_EQ(Hearts(), hearts);
                    ASSERT_EQ(rows->choose.size(), 1u);
                    EXPECT_EQ(rows->choose[0], "0," + std::to_string(m.replay) + ",0,5");
                    // Drops the row of the first click, so the checks after the final choice can
                    // expect exactly one row in both kinds of case.
                    rows->choose.clear();
                    EXPECT_EQ(rows->lose.size(), 2u) << "the confirmation is a new showing";
                }
                if (choice == Choice::Continue || choice == Choice::TowerContinue) {
                    host->ClickRight();
                    Seconds(1);
                    EXPECT_EQ(Host(), nullptr) << "the host closes";
                    // Exactly one continue, with the flag telling the engine whether a prop paid
                    // for it.
                    EXPECT_EQ(engine.continues, std::vector<bool>{paidWithProp});
                    EXPECT_EQ(Coins(), paidWithProp ? 100 : 80);
                    EXPECT_EQ(TileGameArchive::GetPlayonTimes(), 2);
                    // The coin counter moves only when coins were paid, from 1 to 2, while the
                    // total above counts both kinds.
                    EXPECT_EQ(TileGameArchive::GetCoinPlayonTimes(), paidWithProp ? 1 : 2);
                    // The default of -1 matches neither expected value, so a missing key fails the
                    // check.
                    EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, -1), m.clearsOwedHeart ? 0 : 1);
                    EXPECT_EQ(UPlayerPrefs::GetInt(TileGameManager::kCurLevel, 0), 5);
                    EXPECT_EQ(Hearts(), hearts);
                    EXPECT_EQ(Hub().ContinuousNum(), 2);
                    const int code = tower ? 6 : m.firstChoice;
                    ASSERT_EQ(rows->choose.size(), 1u);
                    // For example, the screw in a coin week without the tower gives "2,1,20,5", in
                    // a prop week "2,3,0,5", and the jam from the tower's confirmation with coins
                    // "6,3,20,5".
                    EXPECT_EQ(rows->choose[0], std::to_string(code) + "," + (paidWithProp ? "3" : std::to_string(m.coinReplay)) + "," +
                                                   (paidWithProp ? "0" : "20") + ",5");
                    // An empty name in the table means no row: the screw continue costs 20 coins
                    // but reports no coin consumption.
                    const std::vector<std::string> coinRows = !paidWithProp && *m.coinConsume
                                                                  ? std::vector<std::string>{std::string(m.coinConsume) + "|20"}
                                                                  : std::vector<std::string>{};
                    EXPECT_EQ(rows->coins, coinRows);
                    EXPECT_EQ(FailPage(), "UIMiniGamePage") << "the game goes on";
                } else {
                    host->ClickLeft();
                    Seconds(1);
                    EXPECT_EQ(Hearts(), hearts - 1);
                    EXPECT_EQ(TileGameArchive::GetPlayonTimes(), 0);
                    EXPECT_EQ(TileGameArchive::GetCoinPlayonTimes(), 0);
                    // The default is 1, so the check passes only if the 0 was really stored.
                    EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 1), 0) << "a kill now takes no second heart";
                    EXPECT_EQ(Hub().ContinuousNum(), 0);
                    // Read only in the tower cases, where the pointer was checked above; without
                    // the tower it may be null.
                    if (tower) { EXPECT_EQ(towerTop->failureNumber, 1); }
                    EXPECT_EQ(Coins(), 100);
                    EXPECT_TRUE(engine.continues.empty());
                    EXPECT_EQ(pebblix.leaves, m.playMode == 6 ? 1 : 0) << "the Pebblix game closes its window";
                    ASSERT_EQ(rows->choose.size(), 1u);
                    // The confirmation reports giving up as 5 and the first showing as 0: the jam
                    // gives "5,1,0,5" with the tower and "0,1,0,5" without it.
                    EXPECT_EQ(rows->choose[0], std::string(tower ? "5" : "0") + "," + std::to_string(m.replay) + ",0,5");
                    EXPECT_EQ(FailPage(), "UITileGameFail");
                    // The next case's game page.
                    manager->OpenUI("UIMiniGamePage");
                    Seconds(1);
                }
            }
        }
    }
}

// The failure pop-ups that can be paid either way, each once per kind of week. The right click
// must open the shop or the prop pack and leave coins, counters, heart flag and engines as they
// were.
TEST_F(MiniGamePopupsTest, TooFewCoinsOrNoPropSendsThePlayerAwayAndSpendsNothing) {
    struct Case {
        SlotFullPageMode mode;
        bool propWeek;
        const char* page;
        int buyAddress;
    };
    for (const Case& c : {Case{SlotFullPageMode::Jam3DFailed, false, "LexoraShop", -1}, Case{SlotFullPageMode::Jam3DFailed, true, "UITilePropPack", 24},
                          Case{SlotFullPageMode::ScrewFailed, false, "LexoraShop", -1}, Case{SlotFullPageMode::ScrewFailed, true, "UITilePropPack", 28},
                          Case{SlotFullPageMode::PebblixFailed, false, "LexoraShop", -1},
                          Case{SlotFullPageMode::PebblixFailed, true, "UITilePropPack", 25},
                          Case{SlotFullPageMode::Tile3D, false, "LexoraShop", -1}, Case{SlotFullPageMode::Tile3D, true, "UITilePropPack_3D", 16}}) {
        // True for every mode except the screw, so it covers Pebblix and the 3D bar too; it
        // chooses the expected level info further down.
        const bool isJam = c.mode != SlotFullPageMode::ScrewFailed;
        SCOPED_TRACE(::testing::Message() << SlotFullPageModeName(c.mode) << (c.propWeek ? " prop" : " coin") << " week");
        neighbours->userTag = c.propWeek ? 1001 : 999;
        TileGameArchive::SetPlayonTimes(0);
        TileGameArchive::SetCoinPlayonTimes(0);
        // Cleared first, so a 103 found at the end was written during this case and not left by an
        // earlier one.
        TileGameArchive::SetLevelInfo(-1);
        UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 1);
        // One coin short of the first continue's price of 10.
        SetCoins(9);
        TilePropManager::Instance()->SetPropCount(19028, 0);
        TilePropManager::Instance()->SetPropCount(19036, 0);
        TilePropManager::Instance()->SetPropCount(19002, 0);
        TilePropManager::Instance()->SetPropCount(19021, 0);
        *rows = Rows{};
        const int opened = Opened(c.page);
        UITileSlotFull* host = OpenHost(c.mode);
        ASSERT_NE(host, nullptr);
        if (!c.propWeek) { EXPECT_EQ(host->Popup()->RightButton()->Count(), 10); }
        host->ClickRight();
        Seconds(1);
        EXPECT_EQ(Opened(c.page), opened + 1);
        // The coin cases carry -1 because their way leads to the shop page, and no buy address is
        // checked for them.
        if (c.buyAddress > 0) { EXPECT_EQ(rows->buyAddresses, std::vector<int>{c.buyAddress}); }
        EXPECT_EQ(Coins(), 9);
        EXPECT_TRUE(jam.continues.empty() && screw.continues.empty() && pebblix.continues.empty() && tile3d.continues.empty());
        EXPECT_EQ(TileGameArchive::GetPlayonTimes(), 0);
        EXPECT_EQ(TileGameArchive::GetCoinPlayonTimes(), 0);
        EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0), 1);
        EXPECT_TRUE(rows->choose.empty());
        // The screw level keeps its board for the return; the jam keeps its own scene.
        EXPECT_EQ(TileGameArchive::GetCacheLevelInfo(), isJam ? -1 : 103);
        manager->CloseCurrentPage();  // the shop or the pack, without a purchase
        Seconds(1);
        ASSERT_NE(Host(), nullptr) << "the pop-up stays";
        // Gives up so that the pop-up is gone and the next case starts from the game page.
        Host()->ClickLeft();
        Seconds(1);
        manager->OpenUI("UIMiniGamePage");
        Seconds(1);
    }
}

TEST_F(MiniGamePopupsTest, AFullHoldingRowOrNoClosedSlotShowsTheNoRoomTextAndADeadGreyButton) {
    for (auto mode : {SlotFullPageMode::Jam3DFailed, SlotFullPageMode::ScrewFailed}) {
        const bool isJam = mode == SlotFullPageMode::Jam3DFailed;
        SCOPED_TRACE(isJam ? "jam" : "screw");
        (isJam ? jam : screw).canContinue = false;
        // Enough for the price, so the refusal can only come from the engine's answer and not from
        // a lack of coins.
        SetCoins(100);
        UITileSlotFull* host = OpenHost(mode);
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(Describe(host), "No room left to continue this level.");
        PopupBtnController* right = host->Popup()->RightButton();
        EXPECT_EQ(right->Color(), PopupColor::Gray);
        EXPECT_FALSE(right->btn.Get()->IsInteractable());
        // Calls the host directly and so goes past the disabled button; the click must still spend
        // nothing and continue nothing.
        host->ClickRight();
        Seconds(1);
        EXPECT_EQ(Coins(), 100);
        EXPECT_TRUE(jam.continues.empty() && screw.continues.empty());
        EXPECT_EQ(TileGameArchive::GetPlayonTimes(), 0);
        ASSERT_NE(Host(), nullptr) << "nothing happens";
        Host()->ClickLeft();
        Seconds(1);
        EXPECT_EQ(FailPage(), "UITileGameFail");
        manager->OpenUI("UIMiniGamePage");
        Seconds(1);
    }
}

TEST_F(MiniGamePopupsTest, AScrewContinueOnAReplayLeavesTheProgressWhereItWas) {
    Hub().SetCurLevelIndex(5);
    Hub().SetMaxReachLevelIndex(5);
    // Playing level 2 with the progress at 5 makes this a replay. A continue that saved the played
    // level would put 2 where the checks below expect 5.
    Hub().SetPlayingLevelIndex(2);
    SetCoins(100);
    UITileSlotFull* host = OpenHost(SlotFullPageMode::ScrewFailed);
    ASSERT_NE(host, nullptr);
    host->ClickRight();
    Seconds(1);
    EXPECT_EQ(screw.continues, std::vector<bool>{false});
    EXPECT_EQ(Hub().CurLevelIndex(), 5);
    EXPECT_EQ(UPlayerPrefs::GetInt(TileGameManager::kCurLevel, 0), 5);
}

// Both outcomes clear the heart flag and the continue count; what a replay is spared is the heart
// itself and the reset of the run of wins kept in ContinuousNum.
TEST_F(MiniGamePopupsTest, LeavingAPebblixOr3DLevelThroughItsGoBackPopupCostsAHeartUnlessItIsAReplay) {
    for (auto [mode, replay] : {std::pair{SlotFullPageMode::PebblixGoBack, false}, std::pair{SlotFullPageMode::PebblixGoBack, true},
                                std::pair{SlotFullPageMode::GoBack3D, false}, std::pair{SlotFullPageMode::GoBack3D, true}}) {
        const bool isPebblix = mode == SlotFullPageMode::PebblixGoBack;
        SCOPED_TRACE(::testing::Message() << SlotFullPageModeName(mode) << (replay ? ", a replay" : ", the current level"));
        Hub().SetCurLevelIndex(5);
        Hub().SetMaxReachLevelIndex(5);
        Hub().SetPlayingLevelIndex(replay ? 2 : 5);
        Hub().SetContinuousNum(2);
        TileGameArchive::SetPlayonTimes(1);
        // Differs from the 42.7 that OpenHost passes, so the check below shows that the page's
        // value did not overwrite the stored one.
        TileGameArchive::SetTileGamePlayTime(30);
        UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 1);
        TilePropManager::Instance()->AddProp(19001, 1);
        pebblix.leaves = 0;
        *rows = Rows{};
        const int hearts = Hearts();
        const int starts = Opened("UITileGameStart");
        UITileSlotFull* host = OpenHost(mode);
        ASSERT_NE(host, nullptr);
        ASSERT_NE(host->Popup(), nullptr);
        // The text is the same on a replay, although no heart is taken then.
        EXPECT_EQ(Describe(host), "If you leave now, you will lose a life!");
        EXPECT_EQ(host->Popup()->LeftButton()->Color(), isPebblix ? PopupColor::Orange : PopupColor::Purple);
        host->ClickLeft();
        Seconds(1);
        EXPECT_EQ(Hearts(), replay ? hearts : hearts - 1);
        EXPECT_EQ(Hub().ContinuousNum(), replay ? 2 : 0);
        EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 1), 0) << "a kill now takes no second heart";
        EXPECT_EQ(TileGameArchive::GetPlayonTimes(), 0);
        EXPECT_EQ(TileGameArchive::GetTileGamePlayTime(), 30) << "the go-back keeps the stored play time";
        EXPECT_EQ(pebblix.leaves, isPebblix ? 1 : 0) << "the Pebblix game closes its window; the 3D scene is unloaded";
        EXPECT_EQ(Hub().PlayingChessboardID, "");
        EXPECT_EQ(Opened("UITileGameStart"), starts + 1);
        // The go-back pop-up is not a failure, so leaving through it reports no choice.
        EXPECT_TRUE(rows->choose.empty());
        manager->OpenUI("UIMiniGamePage");
        Seconds(1);
    }
}

}  // namespace
}  // namespace lexora::testing

namespace lexora::testing {
namespace {

// The shared pop-up page's title bar: the three 3D pop-ups colour it from lilac at the top to violet at
// the bottom; every other pop-up shows it plain, also on the same page after a 3D one.
TEST_F(MiniGamePopupsTest, OnlyThe3DPopupsColourTheTitleBarWithTheirGradient) {
    // Converted from floats to Color32 once, so the comparisons below are between stored colour
    // values and need no tolerance.
    const engine::Color32 top = engine::Color32::From({0.75f, 0.42f, 1.0f, 1}), bottom = engine::Color32::From({0.67f, 0.33f, 0.95f, 1});
    // Plain pop-ups come between the coloured ones, so a gradient left on from the 3D pop-up
    // before would be caught.
    for (auto [mode, coloured] : {std::pair{SlotFullPageMode::Tile3D, true}, std::pair{SlotFullPageMode::Jam3DFailed, false},
                                  std::pair{SlotFullPageMode::Tile3DTimeup, true}, std::pair{SlotFullPageMode::ScrewFailed, false},
                                  std::pair{SlotFullPageMode::GoBack3D, true}, std::pair{SlotFullPageMode::PebblixGoBack, false},
                                  std::pair{SlotFullPageMode::PebblixFailed, false}}) {
        SCOPED_TRACE(SlotFullPageModeName(mode));
        UITileSlotFull* host = OpenHost(mode);
        ASSERT_NE(host, nullptr);
        auto* gradient = host->gameObject()->FindChild("Panel/TitleBg")->GetComponent<Gradient>();
        ASSERT_NE(gradient, nullptr) << "the layout's title bar carries a gradient";
        EXPECT_EQ(gradient->Enabled(), coloured);
        if (coloured) {
            EXPECT_EQ(gradient->topColor, top);
            EXPECT_EQ(gradient->bottomColor, bottom);
            // As drawn: the bar's highest vertices take the top colour, its lowest the bottom one.
            ASSERT_NE(gradient->graphic(), nullptr);
            // Called for its effect: the mesh has to be built before the vertices are read, and
            // the result itself is not needed.
            gradient->graphic()->GetMesh();
            const auto& vertices = gradient->Vertices();
            // Must stop the test here, because minmax_element on an empty range returns the end,
            // which may not be read.
            ASSERT_FALSE(vertices.empty());
            // The pair comes smallest first, so low is the vertex with the least y and high the
            // one with the greatest, the top edge of the bar.
            const auto [low, high] = std::minmax_element(vertices.begin(), vertices.end(),
                                                         [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
            EXPECT_EQ(high->color, top);
            EXPECT_EQ(low->color, bottom);
        }
        // No choice is clicked in this test, so the host is closed by hand before the next mode
        // opens.
        host->Close();
        Seconds(1);
    }
}

}  // namespace
}  // namespace lexora::testing
