// The props of the play page: what a press on a prop button charges (stock, coins, the free first level,
// the shop or the free-prop advert when coins run short, and nothing for a use that did nothing), the
// board hint's marks and the answer it takes, the answer-list hint's choice of letters, the bees from the
// stock and from rewards with their coins and counter, the time-limited hint's free letter, the exchange
// gift's countdown, which buttons show on tutorial levels, and the idle shake.
#include <gtest/gtest.h>

#include <set>

#include "PlayPageFixture.h"
#include "analytics/BQAnalyReport.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/TimeLimitPropManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "home/UiMain.h"
#include "support/PageStubs.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "word/Cell.h"
#include "word/GameSceneController.h"
#include "word/LevelAnalyData.h"
#include "word/LevelData.h"
#include "word/MapData.h"
#include "app/helpers/WordText.h"
#include "word/ui/UIBeeIcon.h"

namespace lexora::testing {
namespace {

// kHint marks letters on the board and kListHint opens letters in the answer list; each has a
// stock of its own.
constexpr int kHint = 10002;
constexpr int kShuffle = 10003;
constexpr int kListHint = 10011;
constexpr int kBee = 10013;
constexpr int kCoins = kCoinItemId;

// One record of either event. For E_UseProp the second number is the coins paid, 0 from the stock;
// for E_PropTaskProgress it is the amount of progress.
struct Use {
    int prop, coins;
    bool operator==(const Use&) const = default;
};

// Listens to the two events for the whole test and collects them in uses and taskProgress, in the
// order raised. The lists are not emptied between steps, so a test that checks a later step clears
// them first.
class PropsTest : public PlayPageTest {
protected:
    PropsTest() {
        onUse_ = Callback<int32_t, int32_t>::Make([this](int32_t id, int32_t coins) { uses.push_back({id, coins}); });
        onTask_ = Callback<int32_t, int32_t>::Make([this](int32_t id, int32_t n) { taskProgress.push_back({id, n}); });
        EventDispatcher::AddEventListener(EventKey::E_UseProp, onUse_);
        EventDispatcher::AddEventListener(EventKey::E_PropTaskProgress, onTask_);
        ShowEveryProp();
    }
    // The touch count lives in the shared event system, so a test that stops between setting and
    // resetting it must not leave a second finger to the next one.
    ~PropsTest() override { engine::EventSystem::Current().SetExtraTouches(0); }

    // Every prop button shows, as after the tutorial levels.
    static void ShowEveryProp() {
        DataManager::Instance()->SetBool("GuideLevelsActive", false);
        EventDispatcher::TriggerEvent<EventKey::E_RefreshPropsActiveState>();
    }
    PlayerData& Player() { return *DataManager::Player; }
    // Sets the stock to n instead of adding n: it adds the difference, which is negative when less
    // is wanted. With 5 held, Own(id, 2) adds -3.
    void Own(int id, int n) { Player().AddProp(id, n - Player().GetPropCount(id)); }
    UiPropItem* Prop(int id) { return Page()->GetPropItem(id); }
    // A tap on the prop button, through the pointer.
    void Tap(int id) {
        engine::GameObject* button = Prop(id)->RectTrans();
        const engine::Vec3 at = button->Position();
        Press(engine::Vec2(at.x, at.y));
        Release();
    }
    // 60 frames are one second. The added half rounds to the nearest frame, so 0.15 s gives 9 even
    // if the float product falls just short of it.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    int Marked() const {
        int n = 0;
        for (int c = 0; c < GameController::kColumns; ++c) {
            for (int r = 0; r < GameController::kRows; ++r) {
                if (Cell* cell = Board()->GetCell(c, r); cell && cell->HintFind) ++n;
            }
        }
        return n;
    }
    bool MarkedAt(int c, int r) const {
        Cell* cell = Board()->GetCell(c, r);
        return cell && cell->HintFind;
    }
    std::vector<std::string> ConsumeTypes() const {
        std::vector<std::string> types;
        for (const auto& row : BQAnalyReport::Rows()) {
            if (row.table == "HintConsumeNew") types.push_back(row.fields.at("hintType"));
        }
        return types;
    }
    // The letters of the answer's item that show.
    std::vector<int> ShownLetters(const std::string& answer) const {
        std::vector<int> shown;
        const TextBgAdapter* item = Item(answer);
        // An answer without an item in the list gives an empty vector, the same as one with every
        // letter hidden.
        for (int i = 0; item && i < item->HoleCount(); ++i) {
            if (item->LetterShown(i)) shown.push_back(i);
        }
        return shown;
    }
    // False for a missing item, hole or coin object as well as for a coin that is switched off, so
    // a true needs the whole chain to exist.
    bool HasBeeCoin(const std::string& answer, int hole) const {
        const TextBgAdapter* item = Item(answer);
        engine::GameObject* h = item ? item->GetHoleTrans(hole) : nullptr;
        engine::GameObject* coin = h ? h->FindChild("HD_Bee_Bee_Coin") : nullptr;
        return coin && coin->ActiveSelf();
    }

    std::vector<Use> uses;
    std::vector<Use> taskProgress;

private:
    Callback<int32_t, int32_t> onUse_;
    Callback<int32_t, int32_t> onTask_;
};

TEST_F(PropsTest, APressIsPaidFromTheStockOrWithCoinsOrIsFreeOnThePropsFirstLevelOrSendsThePlayerToTheShop) {
    PageStubs stubs(false);
    stubs.Add("UIAdFreeProp");
    stubs.Add("LexoraShop");
    const int unlock = ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_Spyglass_Level);
    struct Case {
        const char* name;
        int level, owned, coins;
        bool advertOffered;
        int ownedAfter, coinsAfter;
        std::vector<Use> uses, task;
        const char* page;  // opened, or ""
        std::vector<std::string> consumes;
        int marked;
    };
    // With coins the price is 100, so 500 becomes 400, and in this table only that way of paying
    // moves the consume task forward. From the stock 2 becomes 1 and the use is raised with 0
    // coins; the free first level changes neither number and reports a kind of its own, hint1AD.
    // The two cases short of coins leave no use, no mark and no report row.
    const Case cases[] = {
        {"from_the_stock", 40001, 2, 500, false, 1, 500, {{kHint, 0}}, {}, "", {"hint11"}, 1},
        {"with_coins", 40001, 0, 500, false, 0, 400, {{kHint, 100}}, {{kHint, 1}}, "", {"hint1"}, 1},
        {"short_of_coins_the_advert", 40001, 0, 50, true, 0, 50, {}, {}, "UIAdFreeProp", {}, 0},
        {"short_of_coins_the_shop", 40001, 0, 50, false, 0, 50, {}, {}, "LexoraShop", {}, 0},
        {"its_first_level", unlock, 0, 500, false, 0, 500, {{kHint, 0}}, {}, "", {"hint1AD"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scripted<scripted::Adverts>().canShowFreePropPanel = [c](int id) { return c.advertOffered && id == kHint; };
        StartBoard({"CAT", "DOG"}, {"DOG", "CAT"}, c.level);
        SettleStart();
        Own(kHint, c.owned);
        Own(kCoins, c.coins);
        ASSERT_TRUE(Prop(kHint)->IsActive());
        // The count, or the price (no price on the free level).
        if (c.owned) {
            EXPECT_EQ(Prop(kHint)->CountText()->text(), std::to_string(c.owned));
        } else {
            EXPECT_EQ(Prop(kHint)->CoastText()->text(), c.level == unlock ? "" : std::to_string(Prop(kHint)->PropPrice()));
        }
        uses.clear();
        taskProgress.clear();
        BQAnalyReport::Clear();
        // The stub list and the no-money count grow over the cases, so the checks compare with the
        // values from before the tap.
        const size_t pagesBefore = stubs.OpenedPages().size();
        const int noMoney = LevelAnalyData::Instance()->GetNoMoneyTime();
        Tap(kHint);
        Seconds(0.4f);
        EXPECT_EQ(Player().GetPropCount(kHint), c.ownedAfter);
        EXPECT_EQ(Player().GetBalance(), c.coinsAfter);
        EXPECT_EQ(uses, c.uses);
        EXPECT_EQ(taskProgress, c.task);
        EXPECT_EQ(Marked(), c.marked);
        EXPECT_EQ(ConsumeTypes(), c.consumes);
        const bool opened = stubs.OpenedPages().size() > pagesBefore;
        EXPECT_EQ(opened ? stubs.OpenedPages().back().name : "", c.page);
        // Only being sent to the shop counts as being out of money; the advert offer does not.
        EXPECT_EQ(LevelAnalyData::Instance()->GetNoMoneyTime() - noMoney, std::string(c.page) == "LexoraShop" ? 1 : 0);
        if (opened) PageManager::Instance()->CloseCurrentPage();
        Frames(30);
    }
}

// After the one shuffle that is charged, the expected balance stays at 500 less its price to the
// end: each later press must leave it and the cleared uses list alone.
TEST_F(PropsTest, PressesThatDoNothingChargeNothing) {
    Own(kCoins, 500);
    auto* bar = dynamic_cast<UiMain*>(PageManager::Instance()->GetUiMain());
    ASSERT_TRUE(bar);

    // A shuffle of a board that can only be laid out one way leaves every letter in place.
    StartBoard({"A", "A", "A"}, {"AAA"});
    SettleStart();
    Tap(kShuffle);
    Seconds(1);
    EXPECT_EQ(Player().GetBalance(), 500);
    EXPECT_TRUE(uses.empty());
    // One that moves letters is charged.
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    Tap(kShuffle);
    Seconds(1);
    EXPECT_EQ(Player().GetBalance(), 500 - Prop(kShuffle)->PropPrice());
    EXPECT_EQ(uses, (std::vector<Use>{{kShuffle, Prop(kShuffle)->PropPrice()}}));
    uses.clear();

    // A second finger on the screen.
    engine::EventSystem::Current().SetExtraTouches(1);
    Tap(kHint);
    Seconds(0.4f);
    engine::EventSystem::Current().SetExtraTouches(0);
    EXPECT_EQ(Marked(), 0);

    // The answer-list hint when no letter is left to open: the toast, and nothing charged.
    for (const std::string& answer : {std::string("DOG"), std::string("CAT")}) {
        TopWordHintInfo opened(answer);
        for (int i = 0; i < 3; ++i) opened.SetHintFlag(i);
        Board()->topWordHintInfoDic[answer] = opened;
    }
    // Emptied first, so a toast left by an earlier press cannot pass for this one. The text is
    // read right after the tap, without a frame in between.
    bar->toastText->SetText("");
    Tap(kListHint);
    EXPECT_EQ(bar->toastText->text(), LocalLanguage::Instance()->Item(GameController::kHintBusyToast));

    // The answer-list hint that finds no letter although some are hidden (no target configured).
    Board()->topWordHintInfoDic.clear();
    // With the records gone every letter is hidden again, so it is the target count of 0 that
    // makes the search come back empty. Two are put in stock so that a charge would show there.
    Page()->fillTargetWordsCount = 0;
    Own(kListHint, 2);
    Tap(kListHint);
    Seconds(1);
    EXPECT_EQ(Player().GetPropCount(kListHint), 2);
    EXPECT_EQ(Player().GetBalance(), 500 - Prop(kShuffle)->PropPrice());
    EXPECT_TRUE(uses.empty());
}

// CATS lies in row 1 above DOG, so the letters to mark are at (0,1) to (3,1). Two are marked by
// hand; the first tap has to go on with the T and the second with the S.
TEST_F(PropsTest, TheBoardHintSkipsMarkedLettersAndItsLastLetterTakesTheAnswerAFifthOfASecondLater) {
    StartBoard({"CATS", "DOG."}, {"DOG", "CATS"});
    SettleStart();
    ASSERT_TRUE(Board()->NextAnswer);
    const WordAnswer next = *Board()->NextAnswer;
    ASSERT_EQ(next.Answer, "CATS");
    // Its first two letters were marked before.
    Board()->SetPromptActive(0, 1, true);
    Board()->SetPromptActive(1, 1, true);
    Own(kHint, 5);
    log.Clear();
    Tap(kHint);
    // The tap takes one lock at once while the mark itself comes later; the lock must be gone
    // again two frames after the 0.3 s.
    EXPECT_EQ(LockCount(), 1);
    EXPECT_FALSE(MarkedAt(2, 1));
    Seconds(0.3f);
    EXPECT_TRUE(MarkedAt(2, 1));
    EXPECT_EQ(Sounds("hint"), 1u);
    EXPECT_EQ(Page()->PromptList().size(), 3u);
    Frames(2);
    EXPECT_EQ(LockCount(), 0);

    // The last letter: the answer goes 0.2 s after its mark, with one found-word event.
    events.clear();
    Tap(kHint);
    Seconds(0.3f);
    EXPECT_TRUE(MarkedAt(3, 1));
    // The mark is there by 0.3 s, nothing has been taken by 0.45 s and the word is taken by 0.55
    // s. With 0.2 s between the two, the mark falls between 0.25 and 0.3 s after the tap.
    EXPECT_TRUE(events.empty());
    Seconds(0.15f);
    EXPECT_TRUE(events.empty());
    Seconds(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"FindWord CATS"}));
    EXPECT_EQ(Sounds("hint"), 2u);
    Frames(20);
    EXPECT_EQ(Grid(), (std::vector<std::string>{"DOG."}));
    EXPECT_TRUE(Page()->PromptList().empty());
    EXPECT_EQ(LockCount(), 0);
    // Taking the answer has written the progress without a call from the test; the archive is read
    // back from the stored string.
    auto saved = ArchiveUtility::ParseArchive(UPlayerPrefs::GetString(ArchiveUtility::kNormalKey, ""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->remainAnswers, (std::vector<std::string>{"DOG"}));
}

TEST_F(PropsTest, AHintOnAnAnswerWhoseLettersAreAllMarkedTakesItWithoutANewMark) {
    // Every letter marked, but the answer not taken (a reveal cut off in its last fifth of a second).
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    ASSERT_TRUE(Board()->NextAnswer);
    ASSERT_EQ(Board()->NextAnswer->Answer, "CAT");
    // Marks C, A and T in row 1 directly, without the hint, so the page has not run its own end of
    // the word.
    for (int c = 0; c < 3; ++c) Board()->SetPromptActive(c, 1, true);
    Own(kHint, 1);
    log.Clear();
    events.clear();
    Tap(kHint);
    // Taken within 0.25 s, earlier than a newly marked last letter would allow (more than 0.45 s),
    // and without the hint sound. The press still costs the one hint in stock, although it made no
    // mark.
    Seconds(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"FindWord CAT"}));
    EXPECT_EQ(Sounds("hint"), 0u);
    Frames(20);
    EXPECT_EQ(Grid(), (std::vector<std::string>{"DOG"}));
    EXPECT_EQ(Marked(), 0);
    EXPECT_EQ(Page()->CurAnswerIndex(), 0);
    EXPECT_EQ(LockCount(), 0);
    EXPECT_EQ(Player().GetPropCount(kHint), 0);
}

TEST_F(PropsTest, MarksFollowTheFallingGridAndANewNextAnswerStartsAtItsFirstLetter) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    ASSERT_TRUE(Board()->NextAnswer);
    ASSERT_EQ(Board()->NextAnswer->Answer, "CAT");
    ASSERT_EQ(Board()->NextAnswer->PosY, 1);
    Own(kHint, 5);
    Tap(kHint);
    Seconds(0.4f);
    EXPECT_TRUE(MarkedAt(0, 1));

    // DOG below is swiped: CAT falls a row and its mark with it.
    Swipe(0, 0, 2, 0);
    Frames(30);
    EXPECT_EQ(Grid(), (std::vector<std::string>{"CAT"}));
    EXPECT_TRUE(MarkedAt(0, 0));
    EXPECT_EQ(Marked(), 1);
    // The board chose its next answer again: the hint starts over, takes up the marked C and marks A.
    Tap(kHint);
    Seconds(0.4f);
    EXPECT_TRUE(MarkedAt(1, 0));
    EXPECT_EQ(Page()->CurAnswerIndex(), 2);
    EXPECT_EQ(Page()->PromptList().size(), 2u);

    // A manual shuffle drops the marks.
    Own(kShuffle, 1);
    Tap(kShuffle);
    // Read before any frame runs, so the marks go with the press itself; the second look, a second
    // later, shows that the shuffle brings none back.
    EXPECT_EQ(Marked(), 0);
    EXPECT_TRUE(Page()->PromptList().empty());
    Seconds(1);
    EXPECT_EQ(Marked(), 0);
}

// PickHint3Word is called directly and only fills picks; no letter is opened, so it can be asked
// again and again on the same board. The map is handed over without being emptied, and each result
// must be built anew: a MONKEY left from an earlier call would break the later comparisons.
TEST_F(PropsTest, TheAnswerListHintOpensFirstLettersOfTheLongestReadableAnswersThenRandomOnes) {
    // Readable: MONKEY, HORSE, GOAT, CAT; EMU is not on the board.
    StartBoard({"MONKEY", "HORSE.", "GOAT..", "CAT..."}, {"CAT", "GOAT", "HORSE", "MONKEY", "EMU"});
    SettleStart();
    OrderedMap<std::string, std::vector<int>> picks;
    auto picked = [&] {
        std::vector<std::pair<std::string, std::vector<int>>> out;
        for (const auto& [answer, letters] : picks) out.emplace_back(answer, letters);
        return out;
    };
    using Picks = std::vector<std::pair<std::string, std::vector<int>>>;

    // Three targets, three letters: the first letters of the three longest.
    Page()->fillTargetWordsCount = 3;
    Page()->fillBulletLetterCount = 3;
    ASSERT_TRUE(Page()->PickHint3Word(picks));
    EXPECT_EQ(picked(), (Picks{{"MONKEY", {0}}, {"HORSE", {0}}, {"GOAT", {0}}}));

    // Three targets, four letters: a second pass gives the first target one more, a random hidden one.
    Page()->fillBulletLetterCount = 4;
    std::set<int> seconds;
    for (int run = 0; run < 40; ++run) {
        ASSERT_TRUE(Page()->PickHint3Word(picks));
        const Picks p = picked();
        ASSERT_EQ(p.size(), 3u);
        ASSERT_EQ(p[0].first, "MONKEY");
        ASSERT_EQ(p[0].second.size(), 2u);
        EXPECT_EQ(p[0].second[0], 0);
        EXPECT_GE(p[0].second[1], 1);
        EXPECT_LE(p[0].second[1], 5);
        seconds.insert(p[0].second[1]);
        EXPECT_EQ(p[1], (std::pair<std::string, std::vector<int>>{"HORSE", {0}}));
        EXPECT_EQ(p[2], (std::pair<std::string, std::vector<int>>{"GOAT", {0}}));
    }
    EXPECT_GT(seconds.size(), 1u);

    // An answer whose letters are all open is never a target; a record's hidden letters come first.
    TopWordHintInfo monkey("MONKEY");
    for (int i = 0; i < 6; ++i) monkey.SetHintFlag(i);
    Board()->topWordHintInfoDic["MONKEY"] = monkey;
    TopWordHintInfo horse("HORSE");
    horse.SetHintFlag(0);
    horse.SetHintFlag(1);
    Board()->topWordHintInfoDic["HORSE"] = horse;
    // MONKEY drops out and CAT moves up to be the third target. HORSE has letters 0 and 1 open, so
    // its first hidden one is 2.
    Page()->fillBulletLetterCount = 3;
    ASSERT_TRUE(Page()->PickHint3Word(picks));
    EXPECT_EQ(picked(), (Picks{{"HORSE", {2}}, {"GOAT", {0}}, {"CAT", {0}}}));
    // The unreadable answer comes after the readable ones (past the third target, its letter is random).
    Page()->fillTargetWordsCount = 5;
    Page()->fillBulletLetterCount = 4;
    ASSERT_TRUE(Page()->PickHint3Word(picks));
    const Picks four = picked();
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ((Picks{four[0], four[1], four[2]}), (Picks{{"HORSE", {2}}, {"GOAT", {0}}, {"CAT", {0}}}));
    EXPECT_EQ(four[3].first, "EMU");
    EXPECT_EQ(four[3].second.size(), 1u);
}

TEST_F(PropsTest, OpenedLettersAndMarkedLettersSurviveARestart) {
    StartLevel(40002);
    SettleStart();
    Own(kHint, 1);
    Own(kListHint, 1);
    // Two targets and two letters give two answers with one letter each; which ones is left to the
    // hint, so they are read from the records.
    Page()->fillTargetWordsCount = 2;
    Page()->fillBulletLetterCount = 2;
    Tap(kListHint);
    // The letters open 0.6 s later; the hint is busy until the white frame moves.
    EXPECT_FALSE(Page()->Hint2AfterEffect());
    Seconds(0.8f);
    EXPECT_TRUE(Page()->Hint2AfterEffect());
    EXPECT_EQ(uses, (std::vector<Use>{{kListHint, 0}}));
    std::map<std::string, std::vector<int>> opened;
    for (const auto& [answer, record] : Board()->topWordHintInfoDic) opened[answer] = record.GetExposedSlots();
    ASSERT_EQ(opened.size(), 2u);
    for (const auto& [answer, letters] : opened) EXPECT_EQ(ShownLetters(answer), letters) << answer;
    Tap(kHint);
    Seconds(0.5f);
    ASSERT_EQ(Marked(), 1);
    const WordAnswer hinted = *Board()->NextAnswer;

    DataManager::Instance()->UpdatePlayerData();
    RestartGame();
    StartLevel(40002);
    SettleStart();
    for (const auto& [answer, letters] : opened) EXPECT_EQ(ShownLetters(answer), letters) << answer;
    EXPECT_EQ(Marked(), 1);
    // The one mark stood on the first letter of the next answer, so PosX and PosY name its cell.
    // An index of 1 means that the next hint goes on with the second letter.
    EXPECT_TRUE(MarkedAt(hinted.PosX, hinted.PosY));
    EXPECT_EQ(Page()->PromptList().size(), 1u);
    EXPECT_EQ(Page()->CurAnswerIndex(), 1);
}

// Six of the ten answers are on the board.
const std::vector<std::string> kTenRows = {"CAT", "DOG", "EEL", "PIG", "OWL", "EMU"};
const std::vector<std::string> kTenAnswers = {"CAT", "DOG", "EEL", "PIG", "OWL", "EMU", "FOX", "ANT", "BEE", "COW"};

TEST_F(PropsTest, StockBeesFlyIntoAFreshLevelOnlyAndTheCounterCountsThemDown) {
    Own(kBee, 3);
    StartBoard(kTenRows, kTenAnswers);
    SettleStart();
    // The smallest of the stock 3, the readable 6, half the answers less one 4 and the bee item's 3.
    EXPECT_EQ(Player().GetBee(), 0);
    ASSERT_EQ(Board()->BeeAnswerList().size(), 3u);
    for (const std::string& answer : Board()->BeeAnswerList()) {
        EXPECT_EQ(ShownLetters(answer), (std::vector<int>{0})) << answer;
        EXPECT_TRUE(HasBeeCoin(answer, 1)) << answer;
        EXPECT_TRUE(HasBeeCoin(answer, 2)) << answer;
    }
    UIBeeIcon* counter = Page()->BeeIcon();
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->BeeCount(), 0);
    EXPECT_EQ(counter->beeCountText->text(), "0");
    EXPECT_FALSE(Scene()->IsFlyingBee);
    EXPECT_EQ(LockCount(), 0);

    // A resumed level after an answer: no stock bee.
    Own(kBee, 3);
    Swipe(0, 5, 2, 5);  // CAT
    Frames(60);
    std::vector<std::string> rest(kTenRows.begin() + 1, kTenRows.end());
    std::vector<std::string> remain(kTenAnswers.begin() + 1, kTenAnswers.end());
    StartBoard(rest, kTenAnswers, 40001, true, Progress(rest, remain, {"CAT"}));
    SettleStart();
    EXPECT_EQ(Player().GetBee(), 3);
    EXPECT_TRUE(Board()->BeeAnswerList().empty());
}

TEST_F(PropsTest, StockBeesWaitForTheBeeTutorialAtLevelStart) {
    PageStubs stubs(false);
    stubs.Add("UIGuideBee");
    DataManager::Instance()->SetBool("GuideBee", false);
    Own(kBee, 3);
    StartBoard(kTenRows, kTenAnswers);
    // A fixed run of frames instead of SettleStart, because the start stops at the tutorial page
    // and cannot finish before it closes.
    Frames(400);
    ASSERT_FALSE(stubs.OpenedPages().empty());
    EXPECT_EQ(stubs.OpenedPages().back().name, "UIGuideBee");
    EXPECT_TRUE(Scene()->IsFlyingBee);
    EXPECT_EQ(Player().GetBee(), 3);
    // The tutorial marks itself shown; when it closes, the bees fly and the level start goes on.
    DataManager::Instance()->SetBool("GuideBee", true);
    PageManager::Instance()->CloseCurrentPage();
    SettleStart();
    EXPECT_EQ(Player().GetBee(), 0);
    EXPECT_EQ(Board()->BeeAnswerList().size(), 3u);
}

TEST_F(PropsTest, ASixLetterBeeAnswerPaysFiveCoinsALetterAfterItsFirstWithFiveFlyingCoins) {
    StartBoard({"MONKEY", "CAT..."}, {"CAT", "MONKEY"});
    SettleStart();
    const std::vector<WordAnswer> bees = Board()->GetBeeAnswers(2);
    std::vector<WordAnswer> monkey;
    for (const WordAnswer& a : bees) {
        if (a.Answer == "MONKEY") monkey.push_back(a);
    }
    ASSERT_EQ(monkey.size(), 1u);
    Page()->UseFreeBeeProp(Page()->gameObject()->Position(), 1, monkey);
    Seconds(1.1f);
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(HasBeeCoin("MONKEY", i)) << i;

    int blinks = 0;
    auto blink = Callback<>::Make([&] { ++blinks; });
    EventDispatcher::AddEventListener(EventKey::E_BlinkGoldIcon, blink);
    const int coins = Player().GetBalance();
    // Five coins a letter: letters 1 to 5 pay 5 x 5 = 25, and the first letter, which the bee
    // opened, pays nothing.
    DataManager::Instance()->GetItemConfigById(kBee)->Param2 = "5";
    const double erased = SwipeNow(0, 1, 5, 1);
    const double landed = erased + Page()->WORD_FLY_ANIM_TIME;
    // The balance changes in one window, between 0.5 s and 0.7 s after the word has flown into the
    // list, and not when it lands. Five flying coins make the icon blink five times.
    RunUntil(landed + 0.5);
    EXPECT_EQ(Player().GetBalance(), coins);
    RunUntil(landed + 0.7);
    EXPECT_EQ(Player().GetBalance(), coins + 25);
    EXPECT_EQ(blinks, 5);
    EventDispatcher::RemoveEventListener(EventKey::E_BlinkGoldIcon, blink);
}

TEST_F(PropsTest, BeesOfARewardFlyToTheAnswersTheBoardFoundAndTheRestCountIntoTheStock) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    Own(kBee, 0);
    UIBeeIcon* counter = Page()->BeeIcon();
    ASSERT_TRUE(counter);
    counter->Init(Page());
    // A reward of 4 bees: the claim spends two on the only two answers and grants the other two.
    Page()->beeWordAnswer = Board()->GetBeeAnswers(4);
    ASSERT_EQ(Page()->beeWordAnswer.size(), 2u);
    CommonMethod::AddItem({.id = kBee, .count = 2, .from = PropFrom::Shop, .needReportLog = false,
                           .refreshGoldCount = false, .refreshPropCount = false});
    bool done = false;
    // By 1.2 s the bees have reached both answers, the callback has run and the stock holds 2. The
    // counter trails behind: it reads 2 after 1.7 s and is hidden by 2.3 s.
    Page()->HanldeBeeProp(PropLocalData(kBee, 2), nullptr, engine::Vec3(), [&] { done = true; });
    Seconds(1.2f);
    EXPECT_TRUE(HasBeeCoin("CAT", 1));
    EXPECT_TRUE(HasBeeCoin("DOG", 1));
    EXPECT_TRUE(done);
    EXPECT_EQ(Player().GetBee(), 2);
    Seconds(0.5f);
    EXPECT_EQ(counter->BeeCount(), 2);
    EXPECT_EQ(counter->beeCountText->text(), "2");
    Seconds(0.6f);
    EXPECT_FALSE(counter->gameObject()->ActiveSelf());

    // Once the level is won the counter stays still.
    Board()->isOnSucceed = true;
    EventDispatcher::TriggerEvent<EventKey::E_UseBeeProp>(static_cast<int32_t>(1));
    Frames(10);
    EXPECT_FALSE(counter->gameObject()->ActiveSelf());
    EXPECT_EQ(counter->BeeCount(), 2);
    Board()->isOnSucceed = false;
}

TEST_F(PropsTest, RewardedHintsFlyToTheirButtonWhoseCountRunsUpFromTheCountBeforeTheReward) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    Own(kHint, 1);
    // Must come before the grant: it remembers the count of 1 that the button goes on showing
    // until the reward has arrived. Called after AddItem it would remember 4 and leave nothing to
    // run up.
    Page()->GetOldPropCount();
    CommonMethod::AddItem({.id = kHint, .count = 3, .from = PropFrom::Shop, .needReportLog = false,
                           .refreshGoldCount = false, .refreshPropCount = false});
    ASSERT_EQ(Player().GetPropCount(kHint), 4);
    engine::GameObject* reward = engine::GameObject::Create("Reward", Page()->gameObject());
    bool done = false;
    Page()->PropMoveToPropIconPos(engine::Vec3(), kHint, reward, [&] { done = true; });
    // By 0.35 s the reward is on the button and hidden, but the text still reads 1 and the
    // callback has not run. It has run by 0.65 s, and by 0.95 s the text has gone up to 4.
    Seconds(0.35f);
    EXPECT_NEAR(reward->Position().x, Prop(kHint)->RectTrans()->Position().x, 1e-3);
    EXPECT_FALSE(reward->ActiveSelf());
    EXPECT_EQ(Prop(kHint)->CountText()->text(), "1");
    EXPECT_FALSE(done);
    Seconds(0.3f);
    EXPECT_TRUE(done);
    Seconds(0.3f);
    EXPECT_EQ(Prop(kHint)->CountText()->text(), "4");
}

TEST_F(PropsTest, TheTimeLimitedHintGivesAFreshLevelOneFreeLetterWithoutUsingItsTime) {
    TimeLimitPropManager::Instance()->AddProp(20002, 30);
    const int before = TimeLimitPropManager::Instance()->GetRemainSeconds(20002);
    const double start = engine::Time::GameTime();
    Own(kCoins, 500);
    BQAnalyReport::Clear();
    StartLevel(40002);
    engine::GameObject* view = Page()->TimeLimitPropView();
    ASSERT_TRUE(view);
    bool shown = false;
    // Stops at the first frame with a mark, or after 900 frames. The view is looked at in each
    // frame because it shows only for part of the start and is hidden again at the end.
    for (int i = 0; i < 900 && Marked() == 0; ++i) {
        Frames(1);
        shown |= view->ActiveSelf();
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(Marked(), 1);
    SettleStart();
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_EQ(Player().GetBalance(), 500);
    EXPECT_TRUE(uses.empty());
    EXPECT_EQ(ConsumeTypes(), (std::vector<std::string>{"limitItem"}));
    // The half hour is still there but for the seconds of play.
    const int after = TimeLimitPropManager::Instance()->GetRemainSeconds(20002);
    // Only the time played may be missing. The 1 allows for the fraction of a second cut off by
    // the whole numbers.
    EXPECT_LE(after, before);
    EXPECT_GE(after, before - static_cast<int>(engine::Time::GameTime() - start) - 1);

    // The same level resumed, and a daily level: no free letter.
    Own(kHint, 0);
    StartLevel(40002);
    SettleStart();
    EXPECT_EQ(Marked(), 1);
    StartLevel(100001, false);
    SettleStart();
    EXPECT_EQ(Marked(), 0);

    // Claimed as a reward during the level: the letter 0.5 s later, from the reward's object.
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    engine::GameObject* reward = engine::GameObject::Create("Reward", Page()->gameObject());
    bool done = false;
    Page()->UseTimeLimitProp(reward, [&] { done = true; });
    // 0.7 s is too early and 0.9 s is enough: the half second is followed by the hint's own delay
    // before the mark.
    Seconds(0.7f);
    EXPECT_EQ(Marked(), 0);
    Seconds(0.2f);
    EXPECT_EQ(Marked(), 1);
    EXPECT_FALSE(reward->ActiveSelf());
    EXPECT_TRUE(done);
}

TEST_F(PropsTest, TheExchangeGiftCountsDownInDaysAndHoursOrClockTimeAndGoesWhenTheOfferEnds) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    // One day (86400), one hour (3600) and 61 seconds: with a day or more left only days and hours
    // are written.
    int seconds = 90061;
    scripted::Competition& hooks = Scripted<scripted::Competition>();
    hooks.exchangeOpen = [] { return true; };
    hooks.exchangeLeftSeconds = [&] { return seconds; };
    engine::GameObject* button = Page()->ExchangeGiftRoot();
    auto* text = UGUIUtility::FindComponent<engine::Text>(button, "TimeLimit/Text");
    ASSERT_TRUE(text);
    Page()->SetExchangeGift();
    EXPECT_TRUE(button->ActiveSelf());
    Frames(7);
    EXPECT_EQ(text->text(), "1d 1h");
    // 3726 is 1 h, 2 min and 6 s. The first text is already one second lower, and the next second
    // takes off another although the hook keeps answering 3726: after SetExchangeGift the page
    // counts by itself.
    seconds = 3726;
    Page()->SetExchangeGift();
    Frames(7);
    EXPECT_EQ(text->text(), "01:02:05");
    Seconds(1);
    EXPECT_EQ(text->text(), "01:02:04");
    seconds = 2;
    Page()->SetExchangeGift();
    Seconds(2.2f);
    EXPECT_FALSE(button->ActiveSelf());
    // Not in a daily level.
    seconds = 600;
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"}, 100001, false);
    SettleStart();
    Page()->SetExchangeGift();
    EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(PropsTest, TutorialLevelsShowThePropsIntroducedAndTheBarsFrameFitsThem) {
    const ConstantData* constants = ConstantData::Instance();
    const int spyglass = constants->GetFunctionUnlockLevel(E_FunctionConfig::E_Spyglass_Level);
    const int shuffle = constants->GetFunctionUnlockLevel(E_FunctionConfig::E_Shuffle_Level);
    const int hint = constants->GetFunctionUnlockLevel(E_FunctionConfig::E_Hint_Level);
    const int past = std::max({spyglass, shuffle, hint}) + 1;
    struct Case {
        const char* name;
        bool tutorials;
        int level;
        bool guideSpyglass, guideShuffle, guideHint;
        bool boardHint, shuffleShown, listHint, two, three;
    };
    // The second row compares the configured levels, so it holds in whatever order the props
    // unlock: the two hint buttons show there only if their own unlock level is below the
    // shuffle's. In the last two rows a button shows where its Guide flag is false, for example
    // the shuffle alone, which gets neither frame; shuffle and board hint together get the frame
    // for two.
    const Case cases[] = {
        {"tutorials_over", false, 40001, true, true, true, true, true, true, false, true},
        {"on_the_shuffles_level_before_its_tutorial", true, shuffle, true, true, true, shuffle > spyglass, false, shuffle > hint, false, false},
        {"past_every_unlock_level", true, past, true, true, true, true, true, true, false, true},
        {"the_shuffles_tutorial_shown", true, 40000, true, false, true, false, true, false, false, false},
        {"shuffle_and_board_hint", true, 40000, false, false, true, true, true, false, true, false},
    };
    DataManager* data = DataManager::Instance();
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data->SetBool("GuideLevelsActive", c.tutorials);
        data->SetBool("GuideSpyglass", c.guideSpyglass);
        data->SetBool("GuideShuffle", c.guideShuffle);
        data->SetBool("GuideHint", c.guideHint);
        // The level is changed on the player data and not by starting it; the refresh event alone
        // has to bring the buttons in line with level and flags.
        Player().CurrentLevel = c.level;
        // Both frames are hidden first, so one left from the case before cannot pass for this
        // one's.
        Page()->gameObject()->FindChild("Panel/Props/Root/TwoPropsBG")->SetActive(false);
        Page()->gameObject()->FindChild("Panel/Props/Root/ThreePropsBG")->SetActive(false);
        EventDispatcher::TriggerEvent<EventKey::E_RefreshPropsActiveState>();
        EXPECT_EQ(Prop(kHint)->IsActive(), c.boardHint);
        EXPECT_EQ(Prop(kShuffle)->IsActive(), c.shuffleShown);
        EXPECT_EQ(Prop(kListHint)->IsActive(), c.listHint);
        EXPECT_EQ(Page()->gameObject()->FindChild("Panel/Props/Root/TwoPropsBG")->ActiveSelf(), c.two);
        EXPECT_EQ(Page()->gameObject()->FindChild("Panel/Props/Root/ThreePropsBG")->ActiveSelf(), c.three);
    }
}

TEST_F(PropsTest, TheIdleShakeMovesTheBoardHintOrThePropTheConsumeTaskAsksFor) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    Page()->ShakeProp();
    EXPECT_EQ(Board()->Guideanswer, 1);
    EXPECT_TRUE(engine::Tweens::IsTweening(Prop(kHint)->RectTrans()));
    // Lets the first shake run out; otherwise the board hint could still be moving when the check
    // below expects it to stand still.
    Frames(60);
    // While the hook names a prop, that prop is shaken in place of the board hint.
    Scripted<scripted::Competition>().propTaskProp = [] { return std::optional<int>(kShuffle); };
    Page()->ShakeProp();
    EXPECT_FALSE(engine::Tweens::IsTweening(Prop(kHint)->RectTrans()));
    EXPECT_TRUE(engine::Tweens::IsTweening(Prop(kShuffle)->RectTrans()));
}

}  // namespace
}  // namespace lexora::testing
