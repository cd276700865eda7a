// The tutorial manager on the whole game: which tutorial a level start brings (only over the play page,
// the first match of the level tutorials, the bee, deferral behind a covering pop-up), the won level's
// rating and medal marks and the end of the level tutorials' window, the first bonus word, and the
// first interstitial that makes the shop tutorial due.
#include <gtest/gtest.h>

#include "meta/achievements/AchievementsApi.h"
#include "GuideFixture.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/ConstantData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"

namespace lexora::testing {
namespace {

using Names = std::vector<std::string>;

struct FakeAchievements : AchievementsApi::Absent {
    bool IsSuccessStartUp() override { return true; }
};

class TutorialsTest : public GuideGameTest {
protected:
    TutorialsTest() {
        // The shipped first level is on the play page, its start over and its swipe tutorial closed
        // unfinished: the level starts below come with it in front and nothing queued.
        Frames(240);
        CloseFirstLevelSwipeTutorial();
        EXPECT_EQ(CurrentPage(), "UIGameMenu");
        EXPECT_TRUE(Archive().GetBool("GuideSwipeWord", true));
        EXPECT_EQ(QueuedOverPlayPage(), Names{});
        Player().SyncPropFromFirebase(PlayerData::kBee, 0);
    }
    // A level start of the level as the word game raises it, with the play page as it stands.
    std::vector<std::string> LevelStart(int level) {
        Player().PlayLevel = level;
        EventDispatcher::TriggerEvent<EventKey::E_LevelStartAnimFinish>();
        return QueuedOverPlayPage();
    }
    void SetFunctionLevel(int id, int level) {
        auto db = Archive().ConfigSQLite3Operate;
        SQLite3Operate writer(db->Path(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(writer.Exec("UPDATE FunctionConfig SET Level = ? WHERE ID = ?", {Value(level), Value(id)}));
        ConstantData::Instance()->RefreshConstantConfigs();
    }
    void Won(int level) {
        Player().PlayLevel = level;
        EventDispatcher::TriggerEvent<EventKey::FinishLevel>(FinishLevelParam());
    }
};

TEST_F(TutorialsTest, EachLevelTutorialComesAtItsLevelWhileItsFlagSaysSo) {
    ASSERT_EQ(CurrentFullPage(), "UIGameMenu");
    // The shipped unlock levels: swipe 40000, hint 40002, shuffle 40004, spyglass 40008.
    struct Case {
        int level;
        Names queued;
    };
    for (const Case& c : {Case{40000, {"UIGuideSwipe"}}, Case{40002, {"UIGuideHint"}}, Case{40004, {"UIGuideShuffle"}},
                          Case{40008, {"UIGuideSpyglass"}}, Case{40001, {}}, Case{40009, {}}}) {
        EXPECT_EQ(LevelStart(c.level), c.queued) << c.level;
        for (const auto& page : c.queued) Pages()->RemoveOpenTask(page);
    }
    // A tutorial already shown, or the window of the level tutorials closed, brings nothing.
    Archive().SetBool("GuideShuffle", false);
    EXPECT_EQ(LevelStart(40004), Names{});
    Archive().SetBool("GuideLevelsActive", false);
    EXPECT_EQ(LevelStart(40002), Names{});
}

TEST_F(TutorialsTest, TheFirstMatchingLevelTutorialWinsAndTheBeeComesWithIt) {
    SetFunctionLevel(4, 40000);  // shuffle at the swipe level
    Player().SyncPropFromFirebase(PlayerData::kBee, 1);
    EXPECT_EQ(LevelStart(40000), (Names{"UIGuideSwipe", "UIGuideBee"}));
    Pages()->RemoveOpenTask("UIGuideSwipe");
    Pages()->RemoveOpenTask("UIGuideBee");
    // Once shown the bee tutorial does not come again.
    Archive().SetBool("GuideBee", true);
    EXPECT_FALSE(GuideManager::Instance()->TryShowBeeGuide());
    EXPECT_EQ(LevelStart(40001), Names{});
}

TEST_F(TutorialsTest, ALevelStartUnderAnotherFullPageChecksNothing) {
    Player().SyncPropFromFirebase(PlayerData::kBee, 1);
    ASSERT_TRUE(Opened("UIHomePage"));
    Player().PlayLevel = 40000;
    EventDispatcher::TriggerEvent<EventKey::E_LevelStartAnimFinish>();
    // Nothing queued, nothing waiting: back on the play page nothing comes either.
    EXPECT_EQ(QueuedOverPlayPage(), Names{});
    ASSERT_TRUE(Opened("UIGameMenu"));
    Frames(30);
    EXPECT_EQ(CurrentPage(), "UIGameMenu");
    EXPECT_EQ(QueuedOverPlayPage(), Names{});
}

TEST_F(TutorialsTest, ALevelStartUnderACoveringPopUpQueuesTheTutorialWhenItCloses) {
    PageBase* cover = Opened("ExtraWord");
    ASSERT_TRUE(cover);
    EXPECT_EQ(LevelStart(40000), Names{});
    Frames(30);
    EXPECT_EQ(CurrentPage(), "ExtraWord");
    const int before = OpenedCount("UIGuideSwipe");
    cover->Close();
    // The swipe tutorial opens over the play page once it is on top again.
    Frames(60);
    EXPECT_EQ(OpenedCount("UIGuideSwipe"), before + 1);
}

TEST_F(TutorialsTest, AWonLevelMarksTheRatingAndTheMedalAndClosesTheLevelTutorialsWindow) {
    AchievementsApi::Install(std::make_shared<FakeAchievements>());
    GuideManager* guides = GuideManager::Instance();
    // Without the rating page's row the prompt counts as unlocked; it is due after the rate levels.
    EXPECT_TRUE(guides->mRateUnlocked);
    EXPECT_EQ(guides->mRateShowLevels, (std::vector<int>{40020, 40040}));
    Player().CurrentLevel = 40010;
    Won(40009);
    EXPECT_FALSE(guides->NeedShowRate());
    EXPECT_TRUE(Archive().GetBool("GuideLevelsActive", true));
    EXPECT_EQ(UPlayerPrefs::GetInt("GuideMedalShowed", 0), 0);
    // A daily level never marks the medal tutorial, whatever the current level.
    Player().CurrentLevel = 40021;
    Won(100003);
    EXPECT_EQ(UPlayerPrefs::GetInt("GuideMedalShowed", 0), 0);
    EXPECT_FALSE(Archive().GetBool("GuideLevelsActive", true));  // past constant 1 (40010)
    Won(40020);
    EXPECT_TRUE(guides->NeedShowRate());
    EXPECT_EQ(UPlayerPrefs::GetInt("GuideMedalShowed", 0), 1);  // past the medal unlock level (40020)
}

TEST_F(TutorialsTest, AStoreVisitFromTheRatingPageBlocksTheRatingPrompt) {
    Archive().SetBool("GuideRateGotoStore", true);
    GuideManager::Instance()->Init();
    EXPECT_FALSE(GuideManager::Instance()->mRateUnlocked);
    Won(40020);
    EXPECT_FALSE(GuideManager::Instance()->NeedShowRate());
}

TEST_F(TutorialsTest, TheFirstBonusWordOutsideTheFirstDailyLevelBringsItsTutorialOnce) {
    auto find = [&](int level, WordType type, const std::string& word) {
        Player().PlayLevel = level;
        EventDispatcher::TriggerEvent<EventKey::FindWord>(FindWordParam(word, type, false, true));
        return QueuedOverPlayPage();
    };
    EXPECT_EQ(find(40001, WordType::Answer, "CAT"), Names{});
    EXPECT_EQ(find(GuideManager::kFirstDailyLevel, WordType::Bonus, "TEN"), Names{});
    EXPECT_EQ(find(40001, WordType::Bonus, "TEN"), Names{"UIGuideExtraWord"});
    Pages()->RemoveOpenTask("UIGuideExtraWord");
    EXPECT_EQ(find(40001, WordType::Bonus, "NET"), Names{});
}

TEST_F(TutorialsTest, TheFirstInterstitialMakesTheShopTutorialDue) {
    GuideManager::Instance()->TryShowShopGuide();
    EXPECT_EQ(QueuedOverPlayPage(), Names{});
    EventDispatcher::TriggerEvent<EventKey::E_ADInterStartShow>();
    EXPECT_TRUE(Archive().GetBool("GuideShopCanShow", false));
    EXPECT_TRUE(Archive().GetBool("GuideInterShowed", false));
    GuideManager::Instance()->TryShowShopGuide();
    ASSERT_TRUE(UntilCurrent("UIGuideShop"));
    EXPECT_FALSE(Archive().GetBool("GuideShopCanShow", true));
    EXPECT_EQ(sink->Count("tutorial_shop_show"), 1);
    Pages()->CloseCurrentPage();
    Frames(30);
    EXPECT_EQ(sink->Count("tutorial_shop_finish"), 1);
}

}  // namespace
}  // namespace lexora::testing
