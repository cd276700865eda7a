// The medal mission views' small decisions: the claim source of a tap, when the entry shows, the list
// page's layout around the banner, the stage bars a task shows, which stages offer doubling, and the older
// list page's cell plan.
#include <gtest/gtest.h>

#include "meta/achievements/ui/AchievementViewRules.h"

namespace lexora::testing {
namespace {

using namespace achievement_view;

// The flag is decided before the page name: with it set, both named pages give Inter_level.
// Without it only two names have a source of their own, and any other name tried, the empty one
// included, falls back to Inter_level.
TEST(AchievementViewRules, TheClaimSourceFollowsThePageTheListWasOpenedOn) {
    struct Case {
        const char* fullPage;
        bool inGameSucceed;
        AchivClaimAddress expected;
        const char* name;
    };
    const Case cases[] = {
        {"UIHomePage", false, AchivClaimAddress::login, "login"},
        {"UIGameMenu", false, AchivClaimAddress::GameMenu, "GameMenu"},
        // The level-complete view sits over the play page: it wins.
        {"UIGameMenu", true, AchivClaimAddress::Inter_level, "Inter_level"},
        {"UIHomePage", true, AchivClaimAddress::Inter_level, "Inter_level"},
        {"UIShop", false, AchivClaimAddress::Inter_level, "Inter_level"},
        {"", false, AchivClaimAddress::Inter_level, "Inter_level"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClaimSource(c.fullPage, c.inGameSucceed), c.expected) << c.fullPage << " " << c.inGameSucceed;
        // Compares the characters, since equality on two C strings would compare their addresses.
        EXPECT_STREQ(ClaimAddressName(ClaimSource(c.fullPage, c.inGameSucceed)), c.name);
    }
}

// All three conditions must hold at once. Guide value 2 is the lowest that passes and 3 passes
// too, so it acts as a threshold; mission ids 0 and 1 both count as no mission.
TEST(AchievementViewRules, TheEntryShowsOnlyARealMissionAfterTheGuideWhileAPeriodShows) {
    struct Case {
        bool shown;
        int guide, mission;
        bool expected;
    };
    const Case cases[] = {
        {true, 2, 1003, true},  {true, 1, 1003, false}, {true, 0, 1003, false}, {false, 2, 1003, false},
        {true, 2, 0, false},    {true, 2, 1, false},    {true, 3, 1004, true},
    };
    for (const Case& c : cases) EXPECT_EQ(EntryShows(c.shown, c.guide, c.mission), c.expected) << c.shown << c.guide << c.mission;
}

// The fraction is truncated, not rounded, so 0.999 gives 99 and 100 appears only once the progress
// is full. Values outside 0 to 1 are clamped to the nearer end.
TEST(AchievementViewRules, TheEntryPercentIsCutAndCapped) {
    EXPECT_EQ(EntryPercent(0.f), 0);
    EXPECT_EQ(EntryPercent(0.999f), 99);
    EXPECT_EQ(EntryPercent(1.f), 100);
    EXPECT_EQ(EntryPercent(1.7f), 100);
    EXPECT_EQ(EntryPercent(-0.5f), 0);
}

// The flags add independently to a base of 30: the first brings 150, the second 212, and both give
// 30 + 150 + 212 = 392.
TEST(AchievementViewRules, TheBannerOffsetAndTheLayoutOfTheRoomLeft) {
    EXPECT_EQ(BannerOffset(false, false), 30.f);
    EXPECT_EQ(BannerOffset(true, false), 180.f);
    EXPECT_EQ(BannerOffset(false, true), 242.f);
    EXPECT_EQ(BannerOffset(true, true), 392.f);
    // Page 1280, offset 180, top 120, banner 70, button 90: a room of 820.
    ListLayout tall = LayoutFor(1280, 180, 120, 70, 90, 900);
    EXPECT_EQ(tall.viewHeight, 780.f) << "taller than the room: the room less 40";
    // Centring as for shorter content would give -(820 - 780 - 30) / 2 = -5, so the capped list
    // has its own button position.
    EXPECT_EQ(tall.buttonY, -10.f);
    ListLayout shorter = LayoutFor(1280, 180, 120, 70, 90, 560);
    EXPECT_EQ(shorter.viewHeight, 560.f);
    // 820 - 560 leaves 260; less 30 and halved, that puts the button at -115.
    EXPECT_EQ(shorter.buttonY, -(820.f - 560.f - 30.f) / 2.f) << "centred in the space below, 30 higher";
    ListLayout exact = LayoutFor(1280, 180, 120, 70, 90, 820);
    // The boundary case: the cut of 40 starts only above 820, not at it.
    EXPECT_EQ(exact.viewHeight, 820.f) << "content as tall as the room keeps its height";
}

TEST(AchievementViewRules, StageBarsAndDoubling) {
    EXPECT_EQ(ShownStageCount(false, 4), 3) << "a four-stage task shows three";
    EXPECT_EQ(ShownStageCount(false, 3), 3);
    EXPECT_EQ(ShownStageCount(false, 1), 1);
    // The count here is the largest int, so the endless flag has to decide before the cap of three
    // applies.
    EXPECT_EQ(ShownStageCount(true, 2147483647), 1) << "an endless task has one bar";
    EXPECT_TRUE(WidenedBar(true, 2147483647));
    EXPECT_TRUE(WidenedBar(false, 1));
    EXPECT_FALSE(WidenedBar(false, 3));
    // Stages count from zero, so the first two can double, and only while the second argument is
    // true.
    for (int stage = 0; stage < 4; ++stage) {
        EXPECT_EQ(CanDouble(stage, true), stage <= 1) << stage;
        EXPECT_FALSE(CanDouble(stage, false)) << stage;
    }
    // The text numbers stages from one: stage 0 ends in _1.
    EXPECT_EQ(ClaimSourceText(1003, 0), "Achievement_1003_1");
    EXPECT_EQ(ClaimSourceText(1003, 2), "Achievement_1003_3");
}

TEST(AchievementViewRules, TheOlderListShowsVisibleNonLoginTasksReusesCellsAndDropsTheRest) {
    const ListPlan plan = PlanList(
        {{1, true, true}, {1003, false, true}, {1004, false, false}, {1005, false, true}, {210, false, true}}, {210, 1007, 1003});
    // Tasks keep their input order; 1 drops out by its login flag and 1004 as invisible. The extra
    // parentheses stop the macro from splitting its arguments at the commas in the braces.
    EXPECT_EQ(plan.order, (std::vector<int>{1003, 1005, 210}));
    // Follows the task order, not that of the existing cells, where 210 came first.
    EXPECT_EQ(plan.reused, (std::vector<int>{1003, 210}));
    EXPECT_EQ(plan.created, std::vector<int>{1005});
    // 1007 has a cell but no task in the list.
    EXPECT_EQ(plan.removed, std::vector<int>{1007});
    // The second 1009 is not among the shown ids, so the plan must also check against what it has
    // already appended.
    EXPECT_EQ(PlanGuideAppends({{1005, false, true}, {1006, true, true}, {1003, false, true}, {1008, false, false}, {1009, false, true},
                                {1009, false, true}},
                               {1003}),
              (std::vector<int>{1005, 1009}))
        << "expired, already shown, invisible and repeated tasks are skipped";
}

}  // namespace
}  // namespace lexora::testing
