// Bonus-word stages: the stage past the table, its realignment with the bonus words found, the bee a
// full stage earns (with the next stage's count of answers), the bee kept in stock when the level is
// being won or no answer is left, the fixed stage of daily levels, and the list page that a second tap
// closes, laid out on the screen with the bee line and without it.
#include <gtest/gtest.h>

#include "PlayPageFixture.h"
#include "analytics/BQAnalyReport.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenBounds.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/pages/UISystemConfig.h"
#include "word/ui/ExtraWordButton.h"
#include "word/ui/UiExtraWord.h"

namespace lexora::testing {
namespace {

constexpr int kDaily = 100001;
// TEN is a word of the list and no answer; CAT and DOG are the answers.
const std::vector<std::string> kBoard = {"TEN..", "CATZZ", "DOGZZ"};
const std::vector<std::string> kAnswers = {"CAT", "DOG"};

class BonusWordsTest : public PlayPageTest {
protected:
    PlayerData& Player() { return *DataManager::Player; }
    ExtraWordButton* Button() { return Page()->ExtraWord(); }
    // Sets the lifetime count and the stored stage, then starts the level (its button realigns).
    void StartWith(int found, int stage, int levelId = 40001, bool makeCurrent = true) {
        Player().ExtraWordCount = found;
        Player().ExtraRewardId = stage;
        StartBoard(kBoard, kAnswers, levelId, makeCurrent);
        SettleStart();
    }
    bool HasBeeCoins(const std::string& answer) {
        TextBgAdapter* item = Item(answer);
        return item && item->GetHoleTrans(1)->FindChild("HD_Bee_Bee_Coin")->ActiveSelf();
    }
};

TEST_F(BonusWordsTest, StagesPastTheTableRepeatTheLastRow) {
    StartWith(0, 1);
    struct Stage {
        int id, min, words, answers;
    };
    // The shipped table: 1 [0, 5) 1 answer, 2 [5, 15) 1, 3 [15, 30) 2, 4 [30, 50) 2, 5 [50, 75) 3.
    for (const Stage& s : {Stage{1, 0, 5, 1}, Stage{3, 15, 15, 2}, Stage{5, 50, 25, 3}, Stage{6, 75, 25, 3}, Stage{7, 100, 25, 3},
                           Stage{10, 175, 25, 3}}) {
        Player().ExtraRewardId = s.id;
        const ExtraWordConfig c = ExtraWordButton::GetExtraWordConfig();
        EXPECT_EQ(c.Id, s.id);
        EXPECT_EQ(c.MinWordNum, s.min) << s.id;
        EXPECT_EQ(c.WordNum, s.words) << s.id;
        EXPECT_EQ(c.ItemIDA, 10013);
        EXPECT_EQ(c.ItemNumA, s.answers) << s.id;
    }
}

TEST_F(BonusWordsTest, TheStageIsRealignedWithTheBonusWordsFoundAtEveryLevelStart) {
    struct Case {
        int found, before, after;
    };
    for (const Case& c : {Case{0, 4, 1}, Case{7, 1, 2}, Case{14, 5, 2}, Case{49, 1, 4}, Case{74, 1, 5}, Case{75, 1, 6}, Case{99, 2, 6},
                          Case{100, 3, 7}}) {
        StartWith(c.found, c.before);
        EXPECT_EQ(Player().ExtraRewardId, c.after) << c.found;
        EXPECT_EQ(Button()->CurrentConfig().Id, c.after) << c.found;
    }
}

TEST_F(BonusWordsTest, ALastStageOfNoWordsLeavesTheStageAsItIs) {
    // A table whose last row needs no words cannot be extrapolated: the stage stays and it is logged.
    auto db = DataManager::Instance()->ConfigSQLite3Operate;
    SQLite3Operate writer(db->Path(), SQLite3OpenFlags::ReadWrite);
    ASSERT_TRUE(writer.Exec("INSERT INTO ExtraWordConfig VALUES (6, 75, 0, 10013, 3, 10010, 0)"));
    StartWith(100, 6);
    EXPECT_EQ(Player().ExtraRewardId, 6);
    EXPECT_TRUE(log.Contains("needs no words"));
}

TEST_F(BonusWordsTest, ADailyLevelUsesTheFixedStageAndStillRealignsOnItsOwnCount) {
    Player().DailyExtraWords = "ONE|TWO|SIX";
    StartWith(40, 4, kDaily, false);
    const ExtraWordConfig& c = Button()->CurrentConfig();
    EXPECT_EQ(c.Id, 0);
    EXPECT_EQ(c.WordNum, ExtraWordButton::kFixedStageWords);
    EXPECT_EQ(c.ItemNumA, 0);
    // Three daily bonus words lie in the first stage.
    EXPECT_EQ(Player().ExtraRewardId, 1);
    // The slider shows in a daily level and barely moves.
    engine::Image* fill = Button()->slider.Get();
    ASSERT_TRUE(fill);
    EXPECT_TRUE(fill->gameObject()->Parent()->ActiveSelf());
    EXPECT_NEAR(fill->fillAmount(), 3.0f / 99999.0f, 1e-6);
    // A replayed main level hides it.
    Player().CurrentLevel = 40005;
    StartWith(40, 4, 40002, false);
    EXPECT_FALSE(fill->gameObject()->Parent()->ActiveSelf());
}

TEST_F(BonusWordsTest, AFullStageSendsABeeThatOpensTheNextStagesNumberOfAnswers) {
    // Stage 2 opens one answer, stage 3 two: the bonus word that fills stage 2 earns a bee for two. The
    // player has seen the bee tutorial, so the bee flies at once.
    DataManager::Instance()->SetBool("GuideBee", true);
    StartWith(14, 2);
    ASSERT_EQ(Button()->CurrentConfig().ItemNumA, 1);
    const int stock = Player().GetBee();
    BQAnalyReport::Clear();
    Swipe(0, 2, 2, 2);  // TEN
    EXPECT_EQ(Player().ExtraRewardId, 3);
    EXPECT_EQ(Button()->CurrentConfig().ItemNumA, 2);
    Frames(30);
    EXPECT_TRUE(Button()->IsPlayingFullAnimation());
    Frames(170);  // the "add" and "full" animations, 3.17 s
    EXPECT_FALSE(Button()->IsPlayingFullAnimation());
    EXPECT_EQ(Board()->BeeAnswerList().size(), 2u);
    Frames(60);  // the bees fly to their answers and on along them, 1 s
    EXPECT_TRUE(HasBeeCoins("CAT"));
    EXPECT_TRUE(HasBeeCoins("DOG"));
    EXPECT_EQ(Player().GetBee(), stock);
    bool reported = false;
    for (const auto& row : BQAnalyReport::Rows()) {
        reported |= row.table == "HintConsumeNew" && row.fields.count("hintType") && row.fields.at("hintType") == "beehint_bonus";
    }
    EXPECT_TRUE(reported);
}

TEST_F(BonusWordsTest, ABeeEarnedWhileTheLevelIsBeingWonGoesToTheStock) {
    StartWith(14, 2);
    const int stock = Player().GetBee();
    Swipe(0, 2, 2, 2);
    Board()->isOnSucceed = true;
    Frames(200);
    EXPECT_EQ(Player().GetBee(), stock + 1);
    EXPECT_TRUE(Board()->BeeAnswerList().empty());
    Board()->isOnSucceed = false;
}

TEST_F(BonusWordsTest, ABeeWithNoAnswerLeftForItGoesToTheStock) {
    StartWith(14, 2);
    const int stock = Player().GetBee();
    // Both answers already carry bees.
    ASSERT_EQ(Board()->GetBeeAnswers(2).size(), 2u);
    Swipe(0, 2, 2, 2);
    Frames(200);
    EXPECT_EQ(Player().GetBee(), stock + 1);
}

TEST_F(BonusWordsTest, BeesWaitForTheBeeTutorialAndFlyWhenItCloses) {
    // The tutorial page exists in this game (a row of the page table); it has not been shown yet.
    auto db = DataManager::Instance()->ConfigSQLite3Operate;
    SQLite3Operate writer(db->Path(), SQLite3OpenFlags::ReadWrite);
    writer.InsertT(UISystemConfig("UIGuideBee", "UI/Tips/UIWindowTips", false, false, 2, 0, "", 0.7, false, 0, "", ""));
    DataManager::Instance()->SetBool("GuideBee", false);
    StartWith(14, 2);
    Swipe(0, 2, 2, 2);
    Frames(200);
    EXPECT_EQ(Page()->extarWordRewardBeeNum, 2);
    ASSERT_TRUE(Page()->extarWoradWordAnswers);
    EXPECT_EQ(Page()->extarWoradWordAnswers->size(), 2u);
    EXPECT_FALSE(HasBeeCoins("CAT"));
    // The tutorial marks itself shown when it opens; its closing sends the waiting bees.
    DataManager::Instance()->SetBool("GuideBee", true);
    EventDispatcher::TriggerEvent<EventKey::E_PageClosed>(std::string("UIGuideBee"), static_cast<PageBase*>(nullptr));
    EXPECT_EQ(Page()->extarWordRewardBeeNum, -1);
    Frames(60);  // the bees' flight
    EXPECT_TRUE(HasBeeCoins("CAT"));
    EXPECT_TRUE(HasBeeCoins("DOG"));
}

TEST_F(BonusWordsTest, TheButtonCountsTheLevelsBonusWordsAndItsSecondTapClosesTheList) {
    StartWith(0, 1);
    Swipe(0, 2, 2, 2);
    Frames(40);
    EXPECT_EQ(Button()->countText->text(), "1");
    EXPECT_NEAR(Button()->slider->fillAmount(), 1.0f / 5.0f, 1e-6);
    PageManager* pages = PageManager::Instance();
    Button()->OnExtraBtnClicked();
    Frames(30);
    ASSERT_EQ(pages->GetCurrentUIName(), ExtraWordButton::kPageName);
    // The button stays above the list while it is open, and the list shows the word.
    EXPECT_TRUE(Button()->canvas->overrideSorting);
    auto* list = dynamic_cast<UiExtraWord*>(pages->CurrentPage());
    ASSERT_TRUE(list);
    ASSERT_GE(list->WordItems().size(), 1u);
    EXPECT_EQ(list->WordItems()[0]->text(), "TEN");
    EXPECT_EQ(Board()->BlackSpotPage(), 2);
    Button()->OnExtraBtnClicked();
    Frames(30);
    EXPECT_NE(pages->GetCurrentUIName(), ExtraWordButton::kPageName);
    EXPECT_FALSE(Button()->canvas->overrideSorting);
    EXPECT_EQ(Board()->BlackSpotPage(), 1);
}

// The list's two layouts, from its top down: the heading, the bee line (new main levels only), the
// words; the close button at the top; all on the screen and every part with a height.
TEST_F(BonusWordsTest, TheListLaysOutWithTheBeeLineAndWithout) {
    for (bool mainLevel : {true, false}) {
        SCOPED_TRACE(mainLevel ? "new main level" : "replayed level");
        if (!mainLevel) Player().CurrentLevel = 40005;  // 40002 is then a replayed main level
        StartWith(0, 1, mainLevel ? 40001 : 40002, mainLevel);
        Swipe(0, 2, 2, 2);
        Frames(40);
        Button()->OnExtraBtnClicked();
        Frames(30);
        auto* list = dynamic_cast<UiExtraWord*>(PageManager::Instance()->CurrentPage());
        ASSERT_TRUE(list);
        engine::GameObject* root = list->gameObject();
        auto bounds = [&](const char* path) {
            engine::Rect r;
            engine::GameObject* go = root->FindChild(path);
            EXPECT_TRUE(go && engine::ScreenBounds(go, &r)) << path;
            EXPECT_TRUE(go && engine::LiesOnScreen(go)) << path;
            return r;
        };
        const engine::Rect panel = bounds("Panel"), title = bounds("Panel/Title"), heading = bounds("Panel/Title/TitleWord"),
                           words = bounds("Panel/Title/Scroll View"), close = bounds("Panel/Title/Close");
        EXPECT_GT(title.height, 0);
        EXPECT_EQ(root->FindChild("Panel/BeeInfo")->ActiveSelf(), mainLevel);
        // Screen rectangles grow upwards: the heading is above the words, near the panel's top.
        EXPECT_LE(heading.yMax(), panel.yMax());
        EXPECT_GE(heading.yMin(), words.yMax());
        EXPECT_GE(close.yMin(), words.yMax());
        if (mainLevel) {
            const engine::Rect bee = bounds("Panel/BeeInfo");
            EXPECT_LE(bee.yMax(), heading.yMin() + 1);
            EXPECT_GE(bee.yMin(), words.yMax() - 1);
        }
        EXPECT_EQ(list->WordItems()[0]->text(), "TEN");
        list->Close();
        Frames(30);
    }
}

}  // namespace
}  // namespace lexora::testing
