// Around the board: the answers reserved for bees, the butterfly cocoons, the daily spyglass, the two
// reminders, the kept daily wrong-word record, the slowest answers and the prop uses handed in.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "home/UiMain.h"
#include "ui/framework/pages/PageManager.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/MapData.h"
#include "word/ScriptedFeatures.h"
#include "word/ui/UiGameMenu.h"

namespace lexora::testing {
namespace {

class ExtrasTest : public BoardTest {
protected:
    void OwnBees(int n) {
        PlayerData* player = DataManager::Player.get();
        player->AddProp(PlayerData::kBee, n - player->GetBee());
    }
    void Advance(double seconds) { dynamic_cast<engine::VirtualClock&>(engine::Clock::Current()).Advance(seconds); }
    // Runs frames over that many seconds of game time.
    void Seconds(float s) { Frames(static_cast<int>(s * 60)); }
    int CocoonsOnBoard() const {
        int n = 0;
        for (int c = 0; c < GameController::kColumns; ++c) {
            for (int r = 0; r < GameController::kRows; ++r) {
                if (Cell* cell = Board()->GetCell(c, r)) n += cell->Cocoon;
            }
        }
        return n;
    }
    int CocoonsSaved() const {
        auto saved = ArchiveUtility::ParseArchive(UPlayerPrefs::GetString(ArchiveUtility::kNormalKey, ""));
        int n = 0;
        for (const ArchiveCell& c : saved ? saved->cellsData : std::vector<ArchiveCell>{}) n += c.cocoon;
        return n;
    }
    void ButterflyCollects(int cocoons) {
        scripted::Butterfly& b = Scripted<scripted::Butterfly>();
        b.Collecting();
        b.cocoonCount = [cocoons](int) { return cocoons; };
        b.firstCocoonsLaid = [this] { ++firstLaid; };
    }
    int firstLaid = 0;
};

TEST_F(ExtrasTest, BeesTakeAtMostHalfTheAnswersLessOneAndNeverAnAnswerTwice) {
    struct Case {
        std::vector<std::string> rows, answers;
        int bees;
        size_t expected;
    };
    const std::vector<Case> cases = {
        // 6 answers, 5 readable (EMU is not on the board), 3 bees, 3 in the bee item: 6 / 2 - 1 = 2.
        {{"OWL...", "CATDOG", "EELPIG"}, {"CAT", "DOG", "EEL", "PIG", "OWL", "EMU"}, 3, 2},
        // Fewer than 4 answers: 1.
        {{"EEL...", "CATDOG"}, {"CAT", "DOG", "EEL"}, 3, 1},
        // The bees owned are the limit.
        {{"OWLEMU", "CATDOG", "EELPIG"}, {"CAT", "DOG", "EEL", "PIG", "OWL", "EMU"}, 1, 1},
    };
    for (const Case& c : cases) {
        // Owned after the level start, so that no stock bee flies in by itself.
        StartBoard(c.rows, c.answers);
        SettleStart();
        OwnBees(c.bees);
        const std::vector<WordAnswer> bees = Board()->GetBeeAnswers(-1);
        EXPECT_EQ(bees.size(), c.expected) << c.answers.size() << " answers, " << c.bees << " bees";
        EXPECT_EQ(Board()->BeeAnswerList().size(), c.expected);
        for (const WordAnswer& a : bees) EXPECT_TRUE(Board()->IsBeeCoinAnswer(a.Answer));
    }
    // Free bees take readable answers not reserved yet; a bee prop use starts the reservation afresh.
    OwnBees(0);
    StartBoard({"OWL...", "CATDOG", "EELPIG"}, {"CAT", "DOG", "EEL", "PIG", "OWL", "EMU"});
    SettleStart();
    const size_t first = Board()->GetBeeAnswers(2).size();
    const std::vector<WordAnswer> more = Board()->GetBeeAnswers(5);
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(more.size(), 3u);
    EXPECT_EQ(Board()->BeeAnswerList().size(), 5u);
    OwnBees(3);
    EXPECT_EQ(Board()->GetBeeAnswers(-1).size(), 2u);
    EXPECT_EQ(Board()->BeeAnswerList().size(), 2u);
}

TEST(BeeOrder, FourAndFiveLettersFirstThenSixOrThreeThenSevenAndMore) {
    std::vector<WordAnswer> answers = {{0, 0, WordOrientation::Right, "CAT"},
                                       {1, 0, WordOrientation::Right, "HORSE"},
                                       {2, 0, WordOrientation::Right, "TIGER"},
                                       {3, 0, WordOrientation::Right, "PEACOCK"},
                                       {4, 0, WordOrientation::Right, "JAGUAR"}};
    GameController::SortAnswerForBee(answers);
    std::vector<std::string> order;
    for (const WordAnswer& a : answers) order.push_back(a.Answer);
    EXPECT_EQ(order, (std::vector<std::string>{"HORSE", "TIGER", "CAT", "JAGUAR", "PEACOCK"}));
}

TEST_F(ExtrasTest, CocoonsAreLaidOnceBeforeTheFirstAnswerOfANewLevel) {
    ButterflyCollects(3);
    StartLevel(40002);
    SettleStart();
    EXPECT_EQ(CocoonsOnBoard(), 3);
    EXPECT_EQ(CocoonsSaved(), 3);
    EXPECT_EQ(firstLaid, 1);

    // The level entered again keeps its save's cocoons and lays none.
    StartLevel(40002);
    SettleStart();
    EXPECT_EQ(CocoonsOnBoard(), 3);
    EXPECT_EQ(firstLaid, 1);

    // After an answer, a restart keeps the cocoons the save holds.
    SwipeAnswer(Board()->FindAllAnswer().front());
    Frames(30);
    const int left = CocoonsSaved();
    DataManager::Instance()->UpdatePlayerData();
    RestartGame();
    firstLaid = 0;
    ButterflyCollects(3);
    StartLevel(40002);
    SettleStart();
    EXPECT_EQ(CocoonsOnBoard(), left);
    EXPECT_EQ(firstLaid, 0);

    // A replay of an old level gets none; a clear request takes them all away.
    StartLevel(40001, false);
    SettleStart();
    EXPECT_EQ(CocoonsOnBoard(), 0);
    Scripted<scripted::Butterfly>().takeClearRequest = [] { return true; };
    Scripted<scripted::Butterfly>().running = [] { return false; };
    StartLevel(40002);
    SettleStart();
    EXPECT_EQ(CocoonsOnBoard(), 0);
}

TEST_F(ExtrasTest, ABonusWordInADailyLevelLooksForAnswersUnderItsLetters) {
    std::vector<bool> results;
    auto onSpyglass = Callback<bool>::Make([&](bool found) { results.push_back(found); });
    EventDispatcher::AddEventListener(EventKey::E_DailySpyglassFinished, onSpyglass);
    // COT reads downwards through the O of the bonus word OAT.
    StartBoard({"CXX", "OAT", "TXX"}, {"COT"}, 100001, false);
    SettleStart();
    Swipe(0, 1, 2, 1);
    Frames(150);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(Board()->GetCell(0, 1)->DailyHintFind);
    EXPECT_FALSE(Board()->GetCell(1, 1)->DailyHintFind);
    auto saved = ArchiveUtility::ParseArchive(UPlayerPrefs::GetString(ArchiveUtility::kDailyKey, ""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(std::count_if(saved->cellsData.begin(), saved->cellsData.end(), [](const ArchiveCell& c) { return c.dailyHintFind; }), 1);

    // Swiped again (a known bonus word) the spyglass finds nothing new; a shuffle on the way stops it.
    Swipe(0, 1, 2, 1);
    ASSERT_TRUE(Board()->cellRoot->FindChild("DailySpyglass"));
    Board()->StartRoutine(Board()->Shuffle(false));
    EXPECT_FALSE(Board()->cellRoot->FindChild("DailySpyglass"));
    Frames(150);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(LockCount(), 0);
}

TEST_F(ExtrasTest, ASpyglassWhoseCellIsErasedOnTheWayEndsQuietly) {
    int finished = 0;
    auto onSpyglass = Callback<bool>::Make([&](bool) { ++finished; });
    EventDispatcher::AddEventListener(EventKey::E_DailySpyglassFinished, onSpyglass);
    StartBoard({"CXX", "OAT", "TXX", "DOG"}, {"COT", "DOG"}, 100001, false);
    SettleStart();
    Drag(0, 2, 2, 2);
    Release();  // OAT, a bonus word: the spyglass starts over its cells
    Swipe(0, 3, 0, 1);  // COT erases the O before the spyglass reaches it
    Frames(150);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(Board()->cellRoot->FindChild("DailySpyglass"));
    EXPECT_TRUE(Board()->GetCell(0, 0));
}

TEST_F(ExtrasTest, ThePropBarShakesEvery35SecondsAndTheGiftIconEvery40) {
    int giftShakes = 0;
    auto onGift = Callback<>::Make([&] { ++giftShakes; });
    EventDispatcher::AddEventListener(EventKey::E_GiftTipsShake, onGift);
    StartBoard({"DOGEEL", "CATPIG"}, {"CAT", "PIG", "DOG", "EEL"});
    SettleStart();
    Seconds(34);
    EXPECT_EQ(Board()->Guideanswer, 0);
    Seconds(2);
    EXPECT_EQ(Board()->Guideanswer, 1);
    EXPECT_EQ(giftShakes, 0);
    Seconds(5);  // 41 s
    EXPECT_EQ(giftShakes, 1);
    Board()->Guideanswer = 0;
    Seconds(29);  // 70 s: the second shake is due at 70, checked once a second
    Seconds(1.5f);
    EXPECT_EQ(Board()->Guideanswer, 1);
    // An answer puts the next shake 35 s after it; the gift icon keeps its own beat.
    Swipe(0, 0, 2, 0);
    EXPECT_EQ(Board()->Guideanswer, 0);
    Seconds(30);
    EXPECT_EQ(Board()->Guideanswer, 0);
    EXPECT_EQ(giftShakes, 2);
    // So does a prop use.
    EventDispatcher::TriggerEvent<EventKey::E_UseProp>(10002, 0);
    Seconds(30);
    EXPECT_EQ(Board()->Guideanswer, 0);
    EXPECT_EQ(Board()->usePropTimesTotal, 1);
    Seconds(6);
    EXPECT_EQ(Board()->Guideanswer, 1);
}

TEST_F(ExtrasTest, YesterdaysDailyWrongWordsAreForgottenAndTodaysAreKept) {
    const engine::DateTime today(2026, 3, 10, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    Scripted<scripted::Daily>().playDate = [today] { return std::optional<engine::DateTime>(today); };
    struct Case {
        const char* stored;
        int loaded;
        const char* after;
    };
    for (const Case& c : {Case{"2026-03-09&4", 0, ""}, Case{"2026-03-10&4", 4, "2026-03-10&4"}, Case{"junk&4", 0, ""},
                          Case{"2026-03-10&", 0, "2026-03-10&"}}) {
        UPlayerPrefs::SetString("DailyLevelWrongTimesInfo", c.stored);
        StartBoard({"XYZ", "CAT"}, {"CAT"}, 100001, false);
        EXPECT_EQ(Board()->persistentWrongTimes, c.loaded) << c.stored;
        EXPECT_EQ(UPlayerPrefs::GetString("DailyLevelWrongTimesInfo", "?"), c.after) << c.stored;
    }
    SettleStart();
    Swipe(0, 1, 2, 1);  // XYZ: a wrong word
    EXPECT_EQ(UPlayerPrefs::GetString("DailyLevelWrongTimesInfo", ""), "2026-03-10&1");
    // A main level keeps its own count and leaves the daily record alone.
    StartBoard({"XYZ", "CAT"}, {"CAT"});
    SettleStart();
    Swipe(0, 1, 2, 1);
    EXPECT_EQ(UPlayerPrefs::GetInt("MaxNormalLevelWrongTimes"), 1);
    EXPECT_EQ(UPlayerPrefs::GetString("DailyLevelWrongTimesInfo", ""), "2026-03-10&1");
}

TEST_F(ExtrasTest, TheFirstFoundOfTwoEqualTimesStaysAheadWhateverItsIndex) {
    StartBoard({"EEL", "CAT", "DOG"}, {"CAT", "DOG", "EEL"});
    SettleStart();
    Board()->findAnswerBeginTime = GameManager::ServerTime();
    Advance(40);
    Swipe(0, 0, 2, 0);  // DOG, index 1
    Advance(40);
    Swipe(0, 0, 2, 0);  // CAT, index 0
    Advance(12);
    Swipe(0, 0, 2, 0);  // EEL, index 2
    const auto [indexes, seconds] = Board()->GetTop3AnswerCostTime();
    EXPECT_EQ(seconds, (std::vector<int>{40, 40, 12}));
    EXPECT_EQ(indexes, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(Board()->PassLevelTimes(), 92);
}

TEST_F(ExtrasTest, PropUsesWithoutAButtonAreLoggedAndAnAnswerHintWithNothingLeftIsRefusedWithAToast) {
    StartBoard({"CAT"}, {"CAT"});
    SettleStart();
    log.Clear();
    Board()->UseProp(10013, true, false);
    EXPECT_TRUE(log.Contains("UseProp: GetPropItem return null! PropID: 10013"));
    auto* bar = dynamic_cast<UiMain*>(PageManager::Instance()->GetUiMain());
    ASSERT_TRUE(bar);
    bar->toastText->SetText("");
    EXPECT_TRUE(Board()->CanUseHint2());
    EXPECT_EQ(bar->toastText->text(), "");
    // Every letter of the only answer opened: nothing is left for the hint.
    TopWordHintInfo opened("CAT");
    for (int i = 0; i < 3; ++i) opened.SetHintFlag(i);
    Board()->topWordHintInfoDic["CAT"] = opened;
    EXPECT_FALSE(Board()->CanUseHint2());
    EXPECT_EQ(bar->toastText->text(), LocalLanguage::Instance()->Item(GameController::kHintBusyToast));
}

}  // namespace
}  // namespace lexora::testing
