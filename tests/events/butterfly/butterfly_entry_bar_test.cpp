// The entrance's bar routine as a plan, over a table of cases: the first visit (never hatched, with and
// without eggs), the roll-over after a first hatch (7 eggs from a snapshot of 0 at cost 3: two fills,
// then 1 of 3), no roll-over without isRefresh, the catch-up of hatches made since the snapshot, the
// scene's cap on fills, and a bad cost that must not hang the routine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/butterfly/ButterflyEntryBar.h"

namespace lexora::testing {
namespace {

using K = ButterflyBarStep::Kind;

ButterflyBarStep Bar(int v, int t, bool sound = false) { return {K::Bar, v, t, sound}; }
ButterflyBarStep Badge(int n) { return {K::Badge, n, 0, false}; }

std::string Show(const std::vector<ButterflyBarStep>& steps) {
    std::string s;
    for (const auto& st : steps) {
        s += st.kind == K::Bar ? "bar " + std::to_string(st.value) + "/" + std::to_string(st.total) + (st.sound ? "~" : "")
                               : "badge " + std::to_string(st.value);
        s += "; ";
    }
    return s;
}

struct Case {
    const char* name;
    ButterflyBarInput in;
    std::vector<ButterflyBarStep> steps;
    int snapshotEgg, snapshotHatch;
};

ButterflyBarInput Input(int egg, int hatch, int count, bool ani, bool fin, bool refresh, bool hatched, int snapEgg, int snapHatch,
                        int maxNum = 40, int cost = 3) {
    ButterflyBarInput in;
    in.egg = egg;
    in.hatchCount = hatch;
    in.count = count;
    in.isAni = ani;
    in.isFin = fin;
    in.isRefresh = refresh;
    in.alreadyHatched = hatched;
    in.snapshotEgg = snapEgg;
    in.snapshotHatch = snapHatch;
    in.maxButterflyNum = maxNum;
    in.cost = [cost](int) { return cost; };
    return in;
}

TEST(ButterflyEntryBarTest, PlansTheBarMovesBadgesAndSnapshotOfEachCase) {
    const std::vector<Case> cases = {
        {"first visit with eggs: the bar is full toward the first hatch", Input(2, 0, 1, false, true, true, false, 0, 0),
         {Bar(3, 3), Badge(1)}, 0, 0},
        {"first visit without eggs: the bar is empty", Input(0, 0, 0, true, true, true, false, 0, 0), {Bar(0, 3, true), Badge(0)}, 0, 0},
        {"after a first hatch, 7 eggs from a snapshot of 0: two fills, then 1/3", Input(7, 1, 2, true, true, true, true, 0, 1),
         {Bar(3, 3, true), Badge(1), Bar(0, 3), Bar(3, 3, true), Badge(2), Bar(0, 3), Bar(1, 3, true), Badge(2)}, 7, 1},
        {"without isRefresh nothing rolls over", Input(7, 1, 2, true, false, false, true, 0, 1), {Bar(7, 3, true)}, 7, 1},
        {"the badge never passes its target", Input(10, 1, 1, false, true, true, true, 0, 1),
         {Bar(3, 3), Badge(1), Bar(3, 3), Badge(1), Bar(3, 3), Badge(1), Bar(1, 3), Badge(1)}, 10, 1},
        {"the fill loop stops past the scene's cap", Input(10, 1, 3, false, true, true, true, 0, 1, 2),
         {Bar(3, 3), Badge(1), Bar(3, 3), Badge(2), Bar(4, 3), Badge(3)}, 10, 1},
        {"no eggs: the bar empties first", Input(0, 2, 0, false, true, true, true, 3, 1), {Bar(0, 3), Bar(0, 3), Badge(0)}, 0, 2},
        {"a hatch made since the snapshot is caught up", Input(2, 2, 0, false, true, true, true, 5, 1), {Bar(2, 3), Badge(0)}, 2, 2},
        {"a full snapshot bar rolls over first", Input(4, 1, 1, false, true, true, true, 3, 1), {Bar(0, 3), Bar(1, 3), Badge(1)}, 4, 1},
    };
    for (const Case& c : cases) {
        const ButterflyBarPlan plan = PlanButterflyBar(c.in);
        EXPECT_EQ(Show(plan.steps), Show(c.steps)) << c.name;
        EXPECT_EQ(plan.snapshotEgg, c.snapshotEgg) << c.name;
        EXPECT_EQ(plan.snapshotHatch, c.snapshotHatch) << c.name;
    }
}

TEST(ButterflyEntryBarTest, ACostBelowOneCountsAsOneSoTheRoutineEnds) {
    ButterflyBarInput in = Input(6, 1, 2, false, true, true, true, 0, 1, 40, 0);
    const ButterflyBarPlan plan = PlanButterflyBar(in);
    ASSERT_FALSE(plan.steps.empty());
    EXPECT_LE(plan.steps.size(), 20u);
    in.cost = nullptr;
    EXPECT_FALSE(PlanButterflyBar(in).steps.empty());
}

TEST(ButterflyEntryBarTest, AnInconsistentSnapshotIsReportedAndTheRoutineGoesOn) {
    // The snapshot holds fewer eggs than the hatch made since cost, and more than the state now.
    const ButterflyBarPlan plan = PlanButterflyBar(Input(1, 2, 0, false, true, true, true, 2, 1));
    EXPECT_EQ(plan.warnings, (std::vector<std::string>{"Not enough energy for a hatch the snapshot counted"}));
    const ButterflyBarPlan more = PlanButterflyBar(Input(1, 1, 0, false, true, true, true, 2, 1));
    EXPECT_EQ(more.warnings, (std::vector<std::string>{"The energy went down since the snapshot"}));
    EXPECT_EQ(more.snapshotEgg, 1);
}

}  // namespace
}  // namespace lexora::testing
