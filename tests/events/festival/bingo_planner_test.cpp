// The bingo page's planners alone: the spin press and its magnification, the batches of a press split
// at completed boards, the flash run's steps and delays, the slider's stage crossing on whole spins and
// the tutorial's step list with the migration of older saves.
#include <gtest/gtest.h>

#include <numeric>

#include "events/festival/BingoPlanners.h"

namespace lexora::testing {
namespace {

using namespace BingoPlan;

// Gear 2 is MAX and takes as many spins as the displayed amount covers, at most 10. A press that
// cannot pay for one spin goes to the task page while tasks are open and to the shop once all are
// claimed.
TEST(BingoPlannerTest, ThePressPaysForItsMagnificationOrOpensTheShopOrTaskPage) {
    // One press per row: the first group is PlanSpin's input, and action, count and cost are the
    // expected plan. displayed and saved are separate because the amount on screen can trail the
    // stored one.
    struct Case {
        const char* what;
        int gear, displayed, saved, price;
        bool finished, allClaimed;
        SpinAction action;
        int count, cost;
    };
    // For a paid spin, cost is count times price: 250 displayed at price 10 covers 25 spins,
    // capped to 10, so 100 is paid. With 30 displayed and 250 saved the count is 3, so the
    // displayed amount sets the magnification.
    const Case cases[] = {
        {"MAX, 1 spin held", 2, 10, 10, 10, false, false, SpinAction::Spin, 1, 10},
        {"MAX, 25 spins held", 2, 250, 250, 10, false, false, SpinAction::Spin, 10, 100},
        {"MAX, 0 spins held, tasks open", 2, 5, 5, 10, false, false, SpinAction::OpenTask, 0, 0},
        {"MAX, 0 spins held, tasks claimed", 2, 0, 0, 10, false, true, SpinAction::OpenShop, 0, 0},
        {"stored gear 0 is single", 0, 250, 250, 10, false, false, SpinAction::Spin, 1, 10},
        {"stored gear 3 is single", 3, 250, 250, 10, false, false, SpinAction::Spin, 1, 10},
        {"price truncated to 0: once, no crash", 2, 250, 250, 0, false, false, SpinAction::Spin, 1, 0},
        {"display lags: MAX of the displayed 3 spins", 2, 30, 250, 10, false, false, SpinAction::Spin, 3, 30},
        {"a finished board is rebuilt, nothing paid", 1, 100, 100, 10, true, false, SpinAction::RebuildBoard, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SpinPlan plan = PlanSpin(c.gear, c.displayed, c.saved, c.price, c.finished, c.allClaimed);
        EXPECT_EQ(plan.action, c.action);
        EXPECT_EQ(plan.count, c.count);
        EXPECT_EQ(plan.cost, c.cost);
    }
    // Magnification never drops to 0 here, even with no spins held, so its result alone cannot
    // tell whether the press is affordable.
    EXPECT_EQ(Magnification(2, 0), 1);
    EXPECT_EQ(Magnification(2, 1), 1);
    EXPECT_EQ(Magnification(2, 25), 10);
    // A zero price must yield 0 spins instead of dividing by it.
    EXPECT_EQ(LeftSpinCount(250, 0), 0);
    // The gear toggles between 1 and 2, and a stored value outside that pair returns to 1.
    EXPECT_EQ(NextGear(1), 2);
    EXPECT_EQ(NextGear(2), 1);
    EXPECT_EQ(NextGear(0), 1);
    EXPECT_EQ(NextGear(3), 1);
}

// Builds a press of count spins where finalAt lists the spins that finish a board. Positions count
// from 1, so each must lie in 1..count; the index is not checked.
std::vector<BingoSpinResultData> Results(int count, std::vector<int> finalAt) {
    std::vector<BingoSpinResultData> results(static_cast<size_t>(count));
    for (int i : finalAt) results[static_cast<size_t>(i - 1)].isFinal = true;
    return results;
}

// A batch closes on the spin that finishes a board, and first is a zero-based index into the
// results. Finishing on the 4th of ten gives spins 0..3, then a batch starting at 4 with the other
// six.
TEST(BingoPlannerTest, APressSplitsIntoOneBatchPerBoardWithoutAnEmptyTrailingBatch) {
    auto batches = SplitBatches(Results(10, {4}));
    ASSERT_EQ(batches.size(), 2u) << "ten spins finishing the board on the 4th";
    EXPECT_EQ(batches[0].first, 0u);
    EXPECT_EQ(batches[0].count, 4u);
    EXPECT_TRUE(batches[0].changesBoard);
    EXPECT_EQ(batches[1].first, 4u);
    EXPECT_EQ(batches[1].count, 6u);
    EXPECT_FALSE(batches[1].changesBoard) << "one board change";

    batches = SplitBatches(Results(10, {10}));
    ASSERT_EQ(batches.size(), 1u) << "finishing on the last spin";
    EXPECT_EQ(batches[0].count, 10u);
    EXPECT_TRUE(batches[0].changesBoard);

    // Boards finished on spins 3 and 7 give batches of 3, 4 and 3 spins.
    batches = SplitBatches(Results(10, {3, 7}));
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[2].count, 3u);
    EXPECT_TRUE(SplitBatches({}).empty());
}

// The count runs over half of the duration passed in: with 1.5 it ends at 0.75, so at 0.375 it is
// halfway, 10 + 30 * 0.5 = 25. Later times hold the end value.
TEST(BingoPlannerTest, TheCounterArrivesAtHalfItsDurationAndTheBadgeCapsAt99) {
    EXPECT_EQ(CounterValue(10, 40, 0, 1.5f), 10);
    EXPECT_EQ(CounterValue(10, 40, 0.375f, 1.5f), 25);
    EXPECT_EQ(CounterValue(10, 40, 0.75f, 1.5f), 40);
    EXPECT_EQ(CounterValue(10, 40, 1.4f, 1.5f), 40);
    EXPECT_EQ(RedPointText(0), "");
    EXPECT_EQ(RedPointText(99), "99");
    EXPECT_EQ(RedPointText(100), "99+");
}

TEST(BingoPlannerTest, TheFlashRunEndsOnTheTargetAndLastsItsDuration) {
    // The run walks the locked cells by index, two full laps and then on to the target: 2 * 5 + 3
    // = 13 steps, the last on index 2.
    const FlashSchedule run = MakeFlashSchedule(5, 5, 2, 2, DefaultFlashCurve, 1, 2);
    ASSERT_EQ(run.cells.size(), 13u) << "5 locked cells, target third, 2 laps";
    EXPECT_EQ(run.cells.back(), 2);
    EXPECT_EQ(run.cells.front(), 0);
    // The 0.0f start keeps the sum in float; an int 0 would truncate every partial sum.
    EXPECT_NEAR(std::accumulate(run.delays.begin(), run.delays.end(), 0.0f), 2.0f, 1e-4);
    EXPECT_LT(run.delays.front(), run.delays.back()) << "the run slows as it reaches the target";

    // One more lap on a nearly spun board: sqrt(side - 1) >= locked cells.
    EXPECT_EQ(MakeFlashSchedule(5, 3, 0, 2, DefaultFlashCurve, 1, 2).cells.size(), 2u * 3 + 1);
    // With side 5 the limit is sqrt(4) = 2. Three locked cells keep two laps, while two locked
    // cells get a third, so both runs have 7 steps by different routes.
    EXPECT_EQ(MakeFlashSchedule(5, 2, 0, 2, DefaultFlashCurve, 1, 2).cells.size(), 3u * 2 + 1);
    EXPECT_EQ(MakeFlashSchedule(3, 1, 0, 2, DefaultFlashCurve, 1, 2).cells.size(), 4u);
    EXPECT_EQ(MakeFlashSchedule(4, 2, 5, 2, DefaultFlashCurve, 1, 2).cells.back(), 0) << "a target not among them: the first";
    // A flat curve gives no raw delays: the steps share the duration.
    const FlashSchedule flat = MakeFlashSchedule(3, 4, 1, 1, [](float) { return 1.0f; }, 1, 2);
    EXPECT_NEAR(std::accumulate(flat.delays.begin(), flat.delays.end(), 0.0f), 2.0f, 1e-4);
    EXPECT_TRUE(MakeFlashSchedule(3, 0, 0, 2, DefaultFlashCurve, 1, 2).cells.empty());
}

// keys are ascending spin totals, and the last argument is the index of the highest stage already
// reached, -1 for none. Crossed stages are reported as indices into keys, not as totals.
TEST(BingoPlannerTest, TheSliderCrossesStagesOnWholeSpins) {
    const std::vector<int> keys{5, 10, 20, 30};
    SliderAdvance a = PlanSliderAdvance(keys, 8, 12, 0);
    EXPECT_TRUE(a.animate);
    EXPECT_EQ(a.crossed, (std::vector<int>{1, 2})) << "a batch crossing 10 and 20, in order";
    EXPECT_EQ(a.shownAfter, 20);
    a = PlanSliderAdvance(keys, 9, 1, 0);
    EXPECT_EQ(a.crossed, (std::vector<int>{1})) << "reached on the batch's last spin";
    // The total moves from 10 to 11, but stage 1 was already reached, so it must not be reported
    // again.
    a = PlanSliderAdvance(keys, 10, 1, 1);
    EXPECT_TRUE(a.crossed.empty());
    a = PlanSliderAdvance(keys, 30, 5, 3);
    EXPECT_FALSE(a.animate) << "a full bar: nothing shown, no callback";
    EXPECT_TRUE(a.crossed.empty());
    a = PlanSliderAdvance({}, 0, 3, -1);
    EXPECT_FALSE(a.animate) << "no stages";
    EXPECT_EQ(Fill({}, 7), 0.0f);
    // 15 of the final 30 is half the bar.
    EXPECT_FLOAT_EQ(Fill(keys, 15), 0.5f);
    // A stage counts as reached when the total equals its key: 20 gives index 2, while 4 is below
    // the first key and gives -1.
    EXPECT_EQ(ReachedStage(keys, 4), -1);
    EXPECT_EQ(ReachedStage(keys, 20), 2);
    // Values where float products truncate below the key still cross.
    const std::vector<int> odd{3, 7, 33};
    // 6 + 27 lands exactly on 33. The move also passes 7, but the last argument already counts
    // stage 1 as reached, so only stage 2 is reported.
    EXPECT_EQ(PlanSliderAdvance(odd, 6, 27, 1).crossed, (std::vector<int>{2}));
}

// What remains to guide is the current order minus the recorded steps, kept in that order. An
// empty record is first rebuilt from the older guideStep counter.
TEST(BingoPlannerTest, TheTutorialMigratesOlderSaves) {
    struct Case {
        const char* what;
        std::vector<int> record;
        int guideStep;
        std::vector<int> order;
        std::vector<int> wantRecord;
        int wantStep;
        bool orderChanged;
        std::vector<int> toGuide;
    };
    // The order is not numeric: 6 comes last, after 9 and 10, so steps cannot be compared by size
    // to tell which comes first.
    const std::vector<int> now{2, 3, 4, 5, 9, 10, 6};
    // A counter of 4 fills the record with 2, 3, 4 and moves on to 5. A counter of 1 records
    // nothing yet also becomes 5, so the next wake reads 5 and records 2 to 5.
    const Case cases[] = {
        {"a new player", {}, 0, {}, {}, 0, true, now},
        {"empty record, guideStep 4", {}, 4, now, {2, 3, 4}, 5, false, {5, 9, 10, 6}},
        {"empty record, guideStep 1: counter only", {}, 1, now, {}, 5, false, now},
        {"the second wake of that save", {}, 5, now, {2, 3, 4, 5}, 5, false, {9, 10, 6}},
        {"an older order without 9 and 10", {2, 3, 4, 5, 6}, 5, {2, 3, 4, 5, 6}, {2, 3, 4, 5, 6}, 5, true, {9, 10}},
        {"finished", now, 7, now, now, 7, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GuideSetup s = PlanGuide(c.record, c.guideStep, c.order);
        EXPECT_EQ(s.record, c.wantRecord);
        EXPECT_EQ(s.guideStep, c.wantStep);
        EXPECT_EQ(s.orderChanged, c.orderChanged);
        EXPECT_EQ(s.toGuide, c.toGuide);
    }
}

}  // namespace
}  // namespace lexora::testing
