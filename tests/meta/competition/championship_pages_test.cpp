// The rules the championship and season pages draw by: the ranking's scroll position, the pinned own
// row, the place badges, the entry after the end, the crown slider (top level included), the crown
// gain's steps, the middle-crossing announcement and the names of other players.
#include <gtest/gtest.h>

#include <map>

#include "meta/competition/ChampionshipPageRules.h"

namespace lexora::testing {
namespace {

using namespace champpages;

TEST(ChampionshipPageRules, ScrollPositionBringsTheOwnRowIntoView) {
    struct Case {
        float H, h, y, want;
    } cases[] = {
        {5000, 1000, -55, 1},           // the first row: the top
        {5000, 1000, -4945, 0},         // the last row: the bottom
        {5000, 1000, -2500, 0.4375f},   // (5000 - 2500 - 750) / 4000
        {5000, 1000, 2500, 0.4375f},    // the row's height is taken as its size
        {800, 1000, -400, 1},           // content that fits the view stays at the top
        {1000, 1000, -400, 1},          // no division by a zero scroll range
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ScrollPerfectPos(c.H, c.h, c.y), c.want) << c.H << " " << c.h << " " << c.y;
}

TEST(ChampionshipPageRules, TheOwnRowPinsOnlyOutsideTheView) {
    // A row of 110 with its pivot in the middle over a viewport of 600: the edges are -55 and -545.
    const HoverParams p = InitHoverParam(110, 0.5f, 600);
    EXPECT_FLOAT_EQ(p.upPosY, -55);
    EXPECT_FLOAT_EQ(p.downPosY, -545);
    struct Case {
        int index;
        float y;
        PinSide want;
    } cases[] = {
        {20, -1200, PinSide::Bottom},  // below the view
        {20, -545.5f, PinSide::Bottom},
        {20, -545, PinSide::None},     // on the bottom edge: in view
        {20, -300, PinSide::None},     // inside
        {20, -55, PinSide::None},      // on the top edge
        {20, 40, PinSide::Top},        // scrolled above the view
        {1, -55, PinSide::None},       // rank 1 at the top needs no pin
        {1, -800, PinSide::Bottom},    // rank 1 scrolled below the view pins at the bottom
        {0, -1200, PinSide::None},     // no own row: nothing pins
        {0, 400, PinSide::None},
    };
    for (const Case& c : cases) EXPECT_EQ(PinOf(c.index, c.y, p), c.want) << c.index << " " << c.y;
}

TEST(ChampionshipPageRules, BadgesOnlyOnTheTopPlaces) {
    struct Case {
        int rank, children, want;
    } cases[] = {{1, 3, 0}, {3, 3, 2}, {4, 3, -1}, {0, 3, -1}, {-1, 3, -1}, {10, 10, 9}, {11, 10, -1}, {5, 3, -1}, {1, 0, -1}};
    for (const Case& c : cases) EXPECT_EQ(BadgeChild(c.rank, c.children), c.want) << c.rank << "/" << c.children;
}

TEST(ChampionshipPageRules, TheEntryAfterTheEndNeedsARewardAndTimeHeld) {
    EntryInputs ended;
    ended.systemOpened = true;
    struct Case {
        bool unclaimed, claimed;
        long long hold;
        bool shown;
    } cases[] = {
        {true, false, 5, true},  {false, true, 5, true},  {true, false, 1, true},
        {true, false, 0, false},  // the hold ran out: hidden even with a reward waiting
        {false, false, 100, false},
        {true, false, -30, false},
    };
    for (const Case& c : cases) {
        EntryInputs in = ended;
        in.rewardUnclaimed = c.unclaimed;
        in.rewardClaimed = c.claimed;
        in.holdSeconds = c.hold;
        const EntryLook look = EntryLookOf(in);
        EXPECT_EQ(look.shown, c.shown) << c.unclaimed << c.claimed << " " << c.hold;
        EXPECT_EQ(look.rank, c.shown);
    }
    EntryInputs running;
    running.systemOpened = running.onProgressing = running.showChampion = true;
    EXPECT_TRUE(EntryLookOf(running).shown);
    EXPECT_FALSE(EntryLookOf(running).rank) << "no rank before joining a room";
    running.inRoom = true;
    EXPECT_TRUE(EntryLookOf(running).rank);
    running.showChampion = false;
    EXPECT_FALSE(EntryLookOf(running).shown);
    running.showChampion = true;
    running.systemOpened = false;
    EXPECT_FALSE(EntryLookOf(running).shown);
}

TEST(ChampionshipPageRules, CrownSlider) {
    struct Case {
        int points, cur, next;
        float position;
        int level, want;
    } cases[] = {
        {35, 20, 50, 1, 1, 50},       // resting on the shown level
        {35, 20, 50, 0.5f, 1, 75},    // half way to the lower crown: grows towards full
        {35, 20, 50, 0, 1, 100},      // at the lower crown: full
        {35, 20, 50, -3, 1, 100},     // beyond it: still full
        {35, 20, 50, 1.5f, 1, 25},    // half way to the higher crown: empties
        {35, 20, 50, 2, 1, 0},
        {20, 20, 50, 1, 1, 0},
        {650, 650, 650, 10, 10, 100},  // the top level: no next threshold, drawn full
        {700, 650, 650, 9.5f, 10, 100},
        {700, 650, 650, 10.5f, 10, 50},
        {10, 20, 50, 1, 1, 0},        // below the threshold (a damaged record) is never negative
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CrownSliderPercent(c.points, c.cur, c.next, c.position, c.level), c.want)
            << c.points << " " << c.cur << " " << c.next << " at " << c.position;
    }
}

TEST(ChampionshipPageRules, CrownGainStepsOneLevelPerFilledSlider) {
    const std::map<int, int> thresholds = {{0, 0}, {1, 20}, {2, 50}, {3, 90}, {4, 140}};
    auto at = [&thresholds](int level) { return thresholds.at(level); };
    // From level 0 with 60 points: levels 1 and 2 fill, level 2's slider stops at 10 of 40.
    auto steps = CrownGainSteps(60, 0, 4, at);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_TRUE(steps[0].filled && steps[0].moveUp);
    EXPECT_TRUE(steps[1].filled && steps[1].moveUp);
    EXPECT_FALSE(steps[2].filled);
    EXPECT_EQ(steps[2].level, 2);
    EXPECT_EQ(steps[2].value, 10);
    EXPECT_EQ(steps[2].total, 40);
    // Reaching the top level hides the slider and ends there.
    steps = CrownGainSteps(500, 2, 4, at);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_TRUE(steps[1].hideSlider);
    EXPECT_EQ(steps[1].level + 1, 4);
    // Exactly on a threshold fills that level.
    steps = CrownGainSteps(50, 1, 4, at);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_TRUE(steps[0].filled);
    EXPECT_EQ(steps[1].value, 0);
    // Already at the top: nothing to step.
    EXPECT_TRUE(CrownGainSteps(900, 4, 4, at).empty());
}

TEST(ChampionshipPageRules, CountUpTime) {
    EXPECT_FLOAT_EQ(CrownGainCountTime(100, 4, 4, 2, true, 0.3f, 140), 1);
    EXPECT_FLOAT_EQ(CrownGainCountTime(200, 4, 4, 2, false, 0.3f, 140), (0.3f + 0.1f) * 2);
    EXPECT_FLOAT_EQ(CrownGainCountTime(60, 2, 4, 2, false, 0.3f, 50), 0.3f * 3 + 0.1f * 2);
    EXPECT_FLOAT_EQ(CrownGainCountTime(50, 2, 4, 2, false, 0.3f, 50), 0.3f * 2 + 0.1f * 1);
}

TEST(ChampionshipPageRules, MiddleCrossingAnnouncesOncePerCell) {
    struct Case {
        float last, now;
        bool crosses;
    } cases[] = {{0.4f, 0.5f, true}, {0.31f, 0.7f, true}, {0.3f, 0.6f, false}, {0.2f, 0.6f, false}, {0.6f, 0.5f, true},
                 {0.6f, 0.31f, true}, {0.6f, 0.3f, false}, {0.5f, 0.4f, false}, {0.45f, 0.48f, false}, {0.55f, 0.7f, false}};
    for (const Case& c : cases) EXPECT_EQ(CrossesMiddle(c.last, c.now), c.crosses) << c.last << " -> " << c.now;
    int last = -1;
    EXPECT_TRUE(ShouldAnnounce(0.4f, 0.6f, 3, last));
    EXPECT_EQ(last, 3);
    EXPECT_FALSE(ShouldAnnounce(0.6f, 0.4f, 3, last)) << "the same cell twice in a row";
    EXPECT_TRUE(ShouldAnnounce(0.6f, 0.4f, 4, last));
    EXPECT_TRUE(ShouldAnnounce(0.4f, 0.6f, 3, last)) << "another cell came between";
    EXPECT_FALSE(ShouldAnnounce(0.2f, 0.25f, 5, last));
    EXPECT_EQ(last, 3);
}

TEST(ChampionshipPageRules, StateTextsAndOtherNames) {
    EXPECT_EQ(SeasonStateText(0), 70222);
    EXPECT_EQ(SeasonStateText(1), 70223);
    EXPECT_EQ(SeasonStateText(2), 70224);
    EXPECT_EQ(SeasonStateText(3), 70224);
    EXPECT_EQ(OtherRowName("r-17", ""), "Player");
    EXPECT_EQ(OtherRowName("r-17", "r-17"), "Player") << "the id is never shown";
    EXPECT_EQ(OtherRowName("r-17", "<b>Ann</b>"), "<b>Ann</b>") << "markup stays text; the label draws it plain";
    EXPECT_EQ(OwnRowName("d-1", ""), "YOU");
    EXPECT_EQ(OwnRowName("d-1", "d-1"), "YOU") << "the own id is never shown either";
    EXPECT_EQ(OwnRowName("d-1", "Ann"), "Ann");
    EXPECT_FLOAT_EQ(SeasonListPos(-70, 140, 2000, 1000), 1);
    EXPECT_FLOAT_EQ(SeasonListPos(-1070, 140, 2000, 1000), 0);
    EXPECT_FLOAT_EQ(SeasonListPos(-570, 140, 2000, 1000), 0.5f);
    EXPECT_FLOAT_EQ(SeasonListPos(-570, 140, 900, 1000), 1);
}

}  // namespace
}  // namespace lexora::testing
