// The pages' rules that need no screen: the name line breaks (code points, so an emoji is never split),
// plain resource names, the scene list's progress label (a scene without upgrade steps shows "0 %"), the
// scene page's level text, the merge pop-up's level names, the landing ranges, the hop count per level
// under drawn values (a half, a quarter and a sixth: floating-point division), and the curve length.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "events/butterfly/ButterflyNaming.h"
#include "events/butterfly/ButterflySceneController.h"
#include "events/butterfly/UIButterScene.h"

namespace lexora::testing {
namespace {

TEST(ButterflyPagesRulesTest, NamesBreakIntoLinesByTheirLengthAndSpaces) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Bob", "Bob"},
        {"It's \"Bob\"", "It's \"Bob\""},               // 10 characters: unchanged
        {"Sky dancer wing", "Sky\ndancer\nwing"},       // 15 characters, spaces: one word a line
        {"Tiny sunny flyer", "Tiny\nsunny\nflyer"},     // 16 characters in three words: three lines
        {"abcdefghijklmnopqrst", "abcdefghij\nklmnopqrst"},
        {"\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B"
         "\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B",
         "\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B"
         "\xF0\x9F\xA6\x8B\xF0\x9F\xA6\x8B\n\xF0\x9F\xA6\x8B"},  // eleven emoji: the break falls between two
        {"", ""},
    };
    for (const auto& [typed, stored] : cases) EXPECT_EQ(ButterflyNameLines(typed), stored) << typed;
}

TEST(ButterflyPagesRulesTest, OnlyPlainNamesMayNameAResource) {
    for (const char* ok : {"bg1", "preview_101", "bf-k201.l1"}) EXPECT_TRUE(IsPlainResourceName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "../bg1", "bg/../../x", "/etc/passwd", "a\\b", "bg 1", "a..b"}) {
        EXPECT_FALSE(IsPlainResourceName(bad)) << bad;
    }
    EXPECT_FALSE(IsPlainResourceName(std::string("bg\0x", 4)));
    EXPECT_TRUE(IsPlainResourcePath("k201/bf_k201_l1"));
    for (const char* bad : {"", "/k201/x", "k201//x", "k201/../x", "k201/"}) EXPECT_FALSE(IsPlainResourcePath(bad)) << bad;
}

TEST(ButterflyPagesRulesTest, TheSceneListProgressLabelIsClampedAndDefinedForNoSteps) {
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {0, 30, "0 %"}, {10, 30, "33 %"}, {30, 30, "100 %"}, {45, 30, "100 %"}, {-2, 30, "0 %"}, {0, 0, "0 %"}, {3, 0, "100 %"},
    };
    for (const auto& [hatches, total, text] : cases) EXPECT_EQ(ButterflySceneProgressText(hatches, total), text) << hatches << "/" << total;
}

TEST(ButterflyPagesRulesTest, TheSceneLevelTextShowsTheNextLevelOnceReachedAndFullAtTheLast) {
    EXPECT_EQ(ButterflySceneLevelText(1, 5, 1, 3).number, "1");
    EXPECT_EQ(ButterflySceneLevelText(1, 5, 1, 3).label, "Lv.");
    EXPECT_EQ(ButterflySceneLevelText(2, 5, 9, 8).number, "3");
    const ButterflyLevelText last = ButterflySceneLevelText(5, 5, 30, 28);
    EXPECT_EQ(last.label, "100%");
    EXPECT_EQ(last.number, "");
    EXPECT_EQ(ButterflySceneLevelText(0, 0, 0, 0).number, "0");
    EXPECT_EQ(ButterflySceneLevelText(0, 0, 0, 0).label, "");
}

TEST(ButterflyPagesRulesTest, TheMergeLevelNamesAreTextsOfLevelsOneToThree) {
    EXPECT_EQ(ButterflyLevelNameId(1), 80019);
    EXPECT_EQ(ButterflyLevelNameId(3), 80021);
    EXPECT_EQ(ButterflyLevelNameId(0), 0);
    EXPECT_EQ(ButterflyLevelNameId(4), 0);
}

TEST(ButterflyPagesRulesTest, LandingRangesReadTheirMinimumAndMaximumWithDefaults) {
    using P = std::pair<float, float>;
    EXPECT_EQ(ButterflyEntity::ParseVector("", -45, 45), P(-45, 45));
    EXPECT_EQ(ButterflyEntity::ParseVector("10", -45, 45), P(10, 45));
    EXPECT_EQ(ButterflyEntity::ParseVector("10,20", -45, 45), P(10, 20));
}

TEST(ButterflyPagesRulesTest, SeveralHopsComeHalfTheTimeAtLevelOneAQuarterAtTwoASixthAtThree) {
    std::mt19937 g(17);
    std::uniform_real_distribution<float> draw(0, 10);
    const int n = 60000;
    const double expected[] = {0.5, 0.25, 1.0 / 6};
    for (int level = 1; level <= 3; ++level) {
        int several = 0;
        for (int i = 0; i < n; ++i) several += ButterflyEntity::HopCount(level, draw(g), 2) > 1;
        EXPECT_NEAR(static_cast<double>(several) / n, expected[level - 1], 0.01) << "level " << level;
    }
    EXPECT_EQ(ButterflyEntity::HopCount(1, 4.99f, 3), 3);
    EXPECT_EQ(ButterflyEntity::HopCount(3, 1.67f, 3), 1);
}

TEST(ButterflyPagesRulesTest, TheCurveLengthOfAStraightLineIsItsLength) {
    EXPECT_NEAR(CatmullRomLength({{0, 0, 0}, {3, 4, 0}}), 5.0f, 1e-4);
    EXPECT_NEAR(CatmullRomLength({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), 2.0f, 1e-4);
    EXPECT_EQ(CatmullRomLength({{1, 1, 1}}), 0.0f);
    // A bend is longer than its chord.
    EXPECT_GT(CatmullRomLength({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), 2.0f);
}

TEST(ButterflyPagesRulesTest, RandomSlotLeavesOutTheExceptionsAndAnswersZeroWhenNoneRemain) {
    ButterflySceneController::SetRandom(nullptr, [](int a, int) { return a; });
    EXPECT_EQ(ButterflySceneController::RandomSlot({1, 2, 3}, {1, 3}), 2);
    EXPECT_EQ(ButterflySceneController::RandomSlot({1, 2}, {1, 2}), 0);
    EXPECT_EQ(ButterflySceneController::RandomSlot({}, {}), 0);
    ButterflySceneController::SetRandom(nullptr, nullptr);
}

}  // namespace
}  // namespace lexora::testing
