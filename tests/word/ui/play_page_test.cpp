// The play page around a level: the top bar's buttons and level text, the level-start title and the
// theme line (daily levels show their calendar day), the collect counter and the items flying into it,
// the tournament stars, the combo glow and the answer area's reactions.
#include <gtest/gtest.h>

#include "PlayPageFixture.h"
#include "app/core/FeatureGates.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/UiMain.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "word/Cell.h"
#include "word/GameSceneController.h"
#include "word/ui/ComboBGEffect.h"

namespace lexora::testing {
namespace {

constexpr int kDaily = 100001;

// The helpers look objects up through Page() on each call and keep nothing. Bar() is null if the
// main UI is not a UiMain.
class PlayPage : public PlayPageTest {
protected:
    engine::GameObject* Find(const std::string& path) const { return Page()->gameObject()->FindChild(path); }
    engine::Text* TextAt(const std::string& path) const { return UGUIUtility::FindComponent<engine::Text>(Page()->gameObject(), path); }
    UiMain* Bar() const { return dynamic_cast<UiMain*>(PageManager::Instance()->GetUiMain()); }
    engine::GameObject* LevelText() const { return Find("Panel/Top/Level"); }
};

// Each case sets up one state of the level, calls SetMainUIButtons once and reads back which
// buttons of the main bar and which label show. The shop button must show and the settings button
// must not in all six cases, so these two have no column.
TEST_F(PlayPage, TheTopBarShowsTheButtonsAndLevelTextOfTheLevelsState) {
    struct Case {
        const char* name;
        int level;
        bool championship, butterfly, won, achievements;
        bool back, cup, medal, levelText;
        int tourScore;  // E_UpdateTourPlayingScore raised with it, -1: not raised
    };
    // Only the plain main level and the achievements case keep the level text; championship, daily
    // level, collect panel and a won level each take it away.
    const Case cases[] = {
        {"main_level", 40001, false, false, false, false, true, false, false, true, -1},
        {"championship", 40001, true, false, false, true, true, true, false, false, 7},
        {"daily_level", kDaily, false, false, false, false, true, false, false, false, -1},
        {"butterfly_with_the_collect_panel_up", 40001, false, true, false, false, true, false, false, false, -1},
        {"won", 40001, false, false, true, false, false, false, false, false, -1},
        {"achievements", 40001, false, false, false, true, true, false, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so the hooks of the championship case must not reach the
        // daily level after it, which expects no cup. This has to run before the case sets its own
        // hooks.
        scripted::Unscript();
        if (c.championship) {
            scripted::Competition& hooks = Scripted<scripted::Competition>();
            hooks.Running();
            hooks.shown = [] { return true; };
            hooks.localScore = [](int) { return 7; };
        }
        if (c.butterfly) Scripted<scripted::Butterfly>().Collecting();
        // Captures a copy of the case, because the registered function may outlive the local
        // table. Every case registers its own answer, false included.
        FeatureGates::Register(FeatureGate::AchievementLimitTimeShown, [c] { return c.achievements; });
        StartBoard({"CAT", "DOG"}, {"DOG", "CAT"}, c.level, c.level != kDaily);
        SettleStart();
        std::vector<int> scores;
        // Listens only around SetMainUIButtons, so scores raised while the level started do not
        // count. It writes into a vector local to this round and is therefore removed before the
        // round ends.
        auto listener = Callback<int32_t>::Make([&](int32_t s) { scores.push_back(s); });
        EventDispatcher::AddEventListener(EventKey::E_UpdateTourPlayingScore, listener);
        if (c.butterfly) Find("Panel/Top/TopCollect")->SetActive(true);
        Find("Panel")->GetComponent<engine::Animator>()->SetBool("Success", c.won);
        Page()->SetMainUIButtons("");
        EventDispatcher::RemoveEventListener(EventKey::E_UpdateTourPlayingScore, listener);
        EXPECT_EQ(Bar()->backShown, c.back);
        EXPECT_EQ(Bar()->cupShown, c.cup);
        EXPECT_EQ(Bar()->medalShown, c.medal);
        EXPECT_TRUE(Bar()->shopShown);
        EXPECT_FALSE(Bar()->settingShown);
        EXPECT_EQ(LevelText()->ActiveSelf(), c.levelText);
        // Compares the whole list: 7 must be raised exactly once in the championship case, and -1
        // stands for an empty list, so a stray event fails too.
        EXPECT_EQ(scores, c.tourScore < 0 ? std::vector<int>{} : std::vector<int>{c.tourScore});
        if (c.levelText) {
            EXPECT_EQ(TextAt("Panel/Top/Level")->text(), "Level 2");
        }
        Find("Panel/Top/TopCollect")->SetActive(false);
    }
}

TEST_F(PlayPage, TheTitleAndThemeLineShowTheThemeInCapitalsAndADailyLevelItsDay) {
    // Theme 11 is "Farm Animals".
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"}, 40001, true, std::nullopt, "11");
    // 20 frames in, the title still stands at full scale; SettleStart below runs on until it has
    // shrunk to 0 and the theme line has faded in.
    Frames(20);
    // The title puts the words of the theme on separate lines, while the line at the top keeps
    // them on one with a space.
    EXPECT_EQ(TextAt("Panel/StartThemeAnim/Text")->text(), "FARM\nANIMALS");
    EXPECT_FALSE(Find("Panel/StartThemeAnim/DailyIcon")->ActiveSelf());
    EXPECT_NEAR(Find("Panel/StartThemeAnim")->LocalScale().x, 1, 1e-3);
    SettleStart();
    EXPECT_EQ(TextAt("Panel/Top/Theme")->text(), "FARM ANIMALS");
    EXPECT_NEAR(TextAt("Panel/Top/Theme")->color().a, 1, 1e-3);
    // The title has left.
    EXPECT_NEAR(Find("Panel/StartThemeAnim")->LocalScale().x, 0, 1e-3);

    // The hook is set before StartBoard because the daily icon takes its month from it during the
    // start: month 3 reads "March". Theme 11 is passed again, yet both theme texts must stay empty
    // on a daily level.
    Scripted<scripted::Daily>().playDate = [] { return std::optional<engine::DateTime>(engine::DateTime(2026, 3, 5)); };
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"}, kDaily, false, std::nullopt, "11");
    Frames(20);
    EXPECT_EQ(TextAt("Panel/StartThemeAnim/Text")->text(), "");
    EXPECT_TRUE(Find("Panel/StartThemeAnim/DailyIcon")->ActiveSelf());
    EXPECT_EQ(TextAt("Panel/StartThemeAnim/DailyIcon/MonthText")->text(), "March");
    SettleStart();
    EXPECT_EQ(TextAt("Panel/Top/Theme")->text(), "");
    EXPECT_TRUE(Find("Panel/Top/DailyIcon")->ActiveSelf());
    EXPECT_NEAR(Find("Panel/Top/DailyIcon")->LocalScale().x, 0.6, 1e-3);
    EXPECT_FALSE(LevelText()->ActiveSelf());
}

TEST_F(PlayPage, TheLevelStartShowsTheAnswerListAndThePropBarAndEndsWithItsEvent) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    Frames(60);
    EXPECT_FALSE(Find("Panel/Top/Answercontent")->ActiveSelf());
    EXPECT_FALSE(Find("Panel/Props")->ActiveSelf());
    SettleStart();
    EXPECT_TRUE(Find("Panel/Top/Answercontent")->ActiveSelf());
    EXPECT_TRUE(Find("Panel/Props")->ActiveSelf());
    EXPECT_NEAR(Find("Panel/Props")->GetComponent<engine::CanvasGroup>()->alpha, 1, 1e-3);
    EXPECT_TRUE(Scene()->IsInGameMenu);
}

TEST_F(PlayPage, ARestoredLevelRevealsItsFoundAnswersWithTheAnswerList) {
    // The arguments are the rows still on the board, the answers still to find and the answers
    // already found.
    NormalArchiveCache saved = Progress({"CAT"}, {"CAT"}, {"DOG"});
    StartBoard({"CAT"}, {"DOG", "CAT"}, 40001, true, saved);
    // Half a second in, the found answer is still covered: its reveal belongs to the start
    // sequence and not to the loading of the board.
    Frames(30);
    EXPECT_FALSE(Shown("DOG"));
    SettleStart();
    EXPECT_TRUE(Shown("DOG"));
    EXPECT_FALSE(Shown("CAT"));
}

TEST_F(PlayPage, TheCollectCounterRunsDownAsTheItemsLeaveIt) {
    scripted::Portrait& hooks = Scripted<scripted::Portrait>();
    hooks.shownInPlay = [] { return true; };
    hooks.outputOpen = [] { return true; };
    Scripted<scripted::WordGame>().levelOutput = [] { return WordGameApi::CollectOutput{2, 5, 8}; };
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    engine::GameObject* panel = Find("Panel/Top/TopCollect");
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_NEAR(panel->LocalPosition().y, UiGameMenu::kCollectPanelShown, 1e-3);
    EXPECT_FALSE(LevelText()->ActiveSelf());
    engine::Text* text = TextAt("Panel/Top/TopCollect/Image/Text");
    EXPECT_EQ(text->text(), "5/8");
    std::vector<std::string> shown;
    // The raised value is not what shows: 4 gives "4/8" and 5 gives "3/8", so the text goes down
    // while the value goes up. Both fit the total less the value, 8 - 4 = 4 and 8 - 5 = 3.
    for (int left : {4, 5}) {
        EventDispatcher::TriggerEvent<EventKey::E_ItemTopCollectStateChange>(static_cast<int32_t>(left));
        shown.push_back(text->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4/8", "3/8"}));
}

TEST_F(PlayPage, CollectItemsFlyFromTheAnswersCellsAndAnnounceThemselvesUntilTheLastAnswer) {
    int collected = 0;
    Scripted<scripted::Passes>().collecting = [] { return true; };
    Scripted<scripted::WordGame>().levelOutput = [&collected] { return WordGameApi::CollectOutput{3, collected, 4}; };
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    int achieved = 0;
    auto listener = Callback<>::Make([&] { ++achieved; });
    EventDispatcher::AddEventListener(EventKey::E_CollectItemAchieve, listener);
    // DOG carries two items, CAT none at first.
    Board()->GetCell(0, 0)->CollectType = CellCollectType::Shell;
    Board()->GetCell(2, 0)->CollectType = CellCollectType::Shell;
    collected = 2;
    Swipe(0, 0, 2, 0);
    Frames(90);  // 0.25 s wait, 0.8 s flight, the icon's punch
    EXPECT_EQ(achieved, 2);
    EXPECT_EQ(TextAt("Panel/Top/TopCollect/Image/Text")->text(), "2/4");
    // An answer without collectibles starts no flight; the last answer's items stay quiet.
    Board()->GetCell(1, 0)->CollectType = CellCollectType::Shell;
    // CAT has fallen to row 0, so the same swipe now takes it, and with it the item put on its A.
    // The count of events stays at 2.
    Swipe(0, 0, 2, 0);
    Frames(90);
    EXPECT_EQ(achieved, 2);
    EventDispatcher::RemoveEventListener(EventKey::E_CollectItemAchieve, listener);
}

TEST_F(PlayPage, TournamentStarsFlyToTheCupForTheScoreOfTheLevel) {
    scripted::Competition& hooks = Scripted<scripted::Competition>();
    int score = 0;
    hooks.Running();
    hooks.shown = [] { return true; };
    hooks.localScore = [&score](int) { return score; };
    // Three answers for two swipes: EMU stays on the board, so the level is not won while the
    // stars fly.
    StartBoard({"EMU", "CAT", "DOG"}, {"DOG", "CAT", "EMU"});
    SettleStart();
    std::vector<int> shownScores;
    auto listener = Callback<int32_t>::Make([&](int32_t s) { shownScores.push_back(s); });
    EventDispatcher::AddEventListener(EventKey::E_UpdateTourPlayingScore, listener);
    // The score is changed before each swipe and the flights are awaited together. The listener
    // must see 1 and then 2, not the later score twice.
    score = 1;
    Swipe(0, 0, 2, 0);
    score = 2;
    Swipe(0, 0, 2, 0);
    Frames(90);
    EXPECT_EQ(Page()->flyCount, 2);
    EXPECT_EQ(shownScores, (std::vector<int>{1, 2}));
    EventDispatcher::RemoveEventListener(EventKey::E_UpdateTourPlayingScore, listener);

    // The win waits for stars still due, at most 60 frames.
    Page()->champFlyTotal = 5;
    const int64_t start = engine::Time::FrameCount();
    Page()->StartRoutine(Page()->WaitChampFlyAni());
    while (Page()->champFlyTotal != 0 && engine::Time::FrameCount() - start < 100) Frames(1);
    EXPECT_EQ(engine::Time::FrameCount() - start, 60);
    EXPECT_EQ(Page()->champFlyTotal, 0);
}

TEST_F(PlayPage, TheComboGlowGrowsWithTheComboAndGoesWithAWrongWord) {
    // The rows run from top to bottom and row 0 is the lowest, so CATPIG is swiped first. EEL is
    // never taken, which keeps the level unfinished when the wrong word comes.
    StartBoard({"TZZ...", "DOGEEL", "CATPIG"}, {"CAT", "PIG", "DOG", "EEL"});
    SettleStart();
    engine::GameObject* normal = Find("Panel/ComboBG/BG_Combo");
    engine::GameObject* strong = Find("Panel/ComboBG/BG_Combo_max");
    const engine::Vec3 rest = Find("Panel/ComboBG")->GetComponent<ComboBGEffect>()->OriginLocalScale();
    EXPECT_FALSE(normal->ActiveSelf());
    Swipe(0, 0, 2, 0);
    Frames(50);
    EXPECT_TRUE(normal->ActiveSelf());
    EXPECT_NEAR(normal->LocalScale().x, rest.x, 1e-3);
    Swipe(3, 0, 5, 0);
    Swipe(0, 0, 2, 0);  // DOG fallen to row 0: three in a row
    Frames(110);
    EXPECT_TRUE(strong->ActiveSelf());
    EXPECT_FALSE(normal->ActiveSelf());
    Swipe(0, 0, 2, 0);  // TZZ: no word
    Frames(60);
    EXPECT_FALSE(strong->ActiveSelf());
}

TEST_F(PlayPage, TheAnswerAreaHidesForTheSoloRewardBarAndShowsAfterIt) {
    StartBoard({"CAT", "DOG"}, {"DOG", "CAT"});
    SettleStart();
    auto* animator = Find("Panel/Top/Answercontent/Answer")->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    // No transition takes the triggers in this template, so they can be read back.
    EventDispatcher::TriggerEvent<EventKey::E_ShowOrHideSoloRewardBar>(true);
    EXPECT_TRUE(animator->GetBool("Hide"));
    EventDispatcher::TriggerEvent<EventKey::E_ShowOrHideSoloRewardBar>(false);
    EXPECT_TRUE(animator->GetBool("Show"));
}

}  // namespace
}  // namespace lexora::testing
