// The arithmetic of the mini pass's views: the rows' stretches and bars for thresholds 10/25/45, the row
// states, the page's bar over the scroll position, the fill the ladder measures, the row the page rests
// on, the first checkpoint of the climb, and the entry's bar.
#include <gtest/gtest.h>

#include "meta/passes/minipass/MiniBPMath.h"

namespace lexora::testing {
namespace {

using S = MiniBP_ProgressItemState;

// Builds stages with ids counted from 1 and identical rewards, because only the thresholds matter
// to the row arithmetic.
std::vector<MiniBPStageReward> Stages(const std::vector<int>& thresholds) {
    std::vector<MiniBPStageReward> stages;
    for (size_t k = 0; k < thresholds.size(); ++k) stages.emplace_back(static_cast<int>(k + 1), thresholds[k], PropLocalData(10010, 1), PropLocalData(10002, 1));
    return stages;
}

TEST(MiniPassMathTest, RowsMeetHalfwayBetweenThresholdsAndTheFinalRowEndsAtItsOwn) {
    const std::vector<MiniBP_ProgressItemData> rows = MiniBPRowData(Stages({10, 25, 45}));
    ASSERT_EQ(rows.size(), 3u);
    // Each row is {start, own threshold, end}. The midpoint of 10 and 25 is 17.5 and is kept as
    // 17, and one row's end is the next row's start, so no token total falls between rows.
    const int spans[3][3] = {{0, 10, 17}, {17, 25, 35}, {35, 45, 45}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].startCount, spans[i][0]) << i;
        EXPECT_EQ(rows[i].midCount, spans[i][1]) << i;
        EXPECT_EQ(rows[i].endCount, spans[i][2]) << i;
        EXPECT_EQ(rows[i].stage, i + 1);
    }
    struct Case {
        int row, tokens;
        float bar;
    };
    // The own threshold sits at half the bar, and each half is scaled separately: 21 in row 1
    // gives (21-17)/(25-17)/2 = 0.25, and 30 gives 0.5 + (30-25)/(35-25)/2 = 0.75. The final row
    // has no second half, so reaching 45 jumps it to 1.
    for (const Case& c : {Case{1, 21, 0.25f}, Case{1, 16, 0.0f}, Case{1, 25, 0.5f}, Case{1, 30, 0.75f}, Case{1, 35, 1.0f}, Case{0, 0, 0.0f},
                          Case{0, 5, 0.25f}, Case{0, 17, 1.0f}, Case{2, 40, 0.25f}, Case{2, 45, 1.0f}, Case{2, 60, 1.0f}}) {
        EXPECT_FLOAT_EQ(MiniBPRowBar(rows[c.row], c.tokens), c.bar) << c.row << " " << c.tokens;
    }
}

TEST(MiniPassMathTest, ARowsStateFollowsTheTotalAndTheClaims) {
    EXPECT_EQ(MiniBPRowState(9, 10, false, false), S::InProgress);
    // The threshold is tested before the claims, so claim flags on an unreached row change
    // nothing.
    EXPECT_EQ(MiniBPRowState(9, 10, true, true), S::InProgress);
    EXPECT_EQ(MiniBPRowState(10, 10, false, false), S::Complete);
    EXPECT_EQ(MiniBPRowState(12, 10, true, false), S::Collected);
    EXPECT_EQ(MiniBPRowState(12, 10, true, true), S::AllCollected);
    // A paid claim alone is enough for AllCollected, even with the free reward unclaimed.
    EXPECT_EQ(MiniBPRowState(12, 10, false, true), S::AllCollected);
}

TEST(MiniPassMathTest, ThePageBarFollowsTheFillOverTheScrollPositionClamped) {
    // Content 1080, view 720, bar as tall as the view.
    struct Case {
        float h, p, bar;
    };
    // The scrolled-off part is p * (1080 - 720), taken from the fill before dividing by the view:
    // (900 - 0.5 * 360) / 720 = 1.
    for (const Case& c : {Case{360, 0, 0.5f}, Case{360, 1, 0.0f}, Case{900, 0.5f, 1.0f}, Case{900, 1, 0.75f}, Case{1080, 1, 1.0f}, Case{0, 0, 0.0f}}) {
        EXPECT_FLOAT_EQ(MiniBPPageBar(c.h, c.p, 1080, 720, 1), c.bar) << c.h << " " << c.p;
    }
    EXPECT_FLOAT_EQ(MiniBPPageBar(360, 0, 1080, 720, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(MiniBPPageBar(360, 0, 1080, 0, 1), 0.0f) << "no view, no bar";
}

TEST(MiniPassMathTest, TheFillStopsAfterTheFirstRowBelowFullAndAddsTheFinalRow) {
    EXPECT_FLOAT_EQ(MiniBPMeasureFill({1, 1, 0.25f, 0, 0}, 0, 120), 120 * 2.25f);
    EXPECT_FLOAT_EQ(MiniBPMeasureFill({1, 0.5f, 1}, 0, 120), 120 * 1.5f) << "a later row's bar is not counted";
    // The second argument is the final row's bar, added as a fraction of one row height: (1 + 1 +
    // 0.5) * 120.
    EXPECT_FLOAT_EQ(MiniBPMeasureFill({1, 1}, 0.5f, 120), 120 * 2.5f);
    EXPECT_FLOAT_EQ(MiniBPMeasureFill({}, 0, 120), 0);
}

TEST(MiniPassMathTest, ThePageRestsOnTheRowThatNeedsThePlayer) {
    struct Case {
        std::vector<S> states;
        bool payed;
        int focus;
    };
    // A Collected row still needs a buyer, whose paid reward is open, but not a non-buyer. With
    // nothing to claim the last reached row is taken, and -1 means none is reached.
    const std::vector<Case> cases = {
        {{S::Collected, S::Complete, S::InProgress}, false, 1},
        {{S::Collected, S::Collected, S::InProgress}, false, 1},
        {{S::Collected, S::Complete, S::InProgress}, true, 0},
        {{S::AllCollected, S::AllCollected, S::InProgress}, true, 1},
        {{S::AllCollected, S::Collected, S::InProgress}, false, 1},
        {{S::InProgress, S::InProgress}, false, -1},
        {{S::InProgress, S::InProgress}, true, -1},
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(MiniBPFocusRow(cases[i].states, cases[i].payed), cases[i].focus) << i;
}

TEST(MiniPassMathTest, TheClimbsFirstCheckpointAndTheEntrysBar) {
    // Checkpoints are row centres, 60 + 120k, and the result lies strictly above the fill, so
    // exactly 60 moves on to 180.
    EXPECT_EQ(MiniBPFirstCheckpoint(0, 120), 60);
    EXPECT_EQ(MiniBPFirstCheckpoint(59, 120), 60);
    EXPECT_EQ(MiniBPFirstCheckpoint(60, 120), 180);
    EXPECT_EQ(MiniBPFirstCheckpoint(200, 120), 300);
    // Within a stage the bar runs from 0.11 towards 0.89, so halfway, 5 of 0 to 10, gives 0.5.
    // Only the maximum total fills it.
    EXPECT_FLOAT_EQ(MiniBPEntryBar(10, 45, 10, 25), 0.11f);
    EXPECT_LT(MiniBPEntryBar(24, 45, 10, 25), 0.89f);
    EXPECT_FLOAT_EQ(MiniBPEntryBar(0, 45, 0, 10), 0.11f);
    EXPECT_FLOAT_EQ(MiniBPEntryBar(45, 45, 45, 46), 1.0f);
    EXPECT_FLOAT_EQ(MiniBPEntryBar(5, 45, 0, 10), 0.5f);
}

}  // namespace
}  // namespace lexora::testing
