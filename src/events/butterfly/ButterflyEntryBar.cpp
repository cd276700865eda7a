/*
 * Tracks two running positions, the snapshot's (lastE, lastH) and the target's (curE, curH). It
 * first spends without a step what was already hatched or full, then adds one full bar for each
 * further cost the eggs cover. Without isRefresh that fill loop is skipped and the last bar shows
 * the eggs left over.
 */
#include "events/butterfly/ButterflyEntryBar.h"

#include <algorithm>

namespace lexora {

ButterflyBarPlan PlanButterflyBar(const ButterflyBarInput& in) {
    ButterflyBarPlan plan;
    auto cost = [&in](int k) { return std::max(1, in.cost ? in.cost(k) : 1); };
    auto bar = [&](int value, int total, bool sound) { plan.steps.push_back({ButterflyBarStep::Kind::Bar, value, total, sound}); };
    int badge = in.badgeShown;
    auto setBadge = [&](int n) {
        badge = n;
        plan.steps.push_back({ButterflyBarStep::Kind::Badge, n, 0, false});
    };
    const int E = in.egg, H = in.hatchCount;

    if (!in.alreadyHatched) {
        const int need = cost(H + 1);
        bar(E > 0 ? need : 0, need, in.isAni);
        setBadge(in.count);
        plan.snapshotEgg = 0;
        plan.snapshotHatch = H;
        return plan;
    }

    int lastE = in.snapshotEgg, lastH = in.snapshotHatch, curE = E, curH = H;
    if (E == 0) bar(0, cost(lastH + 1), false);
    // Catch up the hatches made since the snapshot.
    while (lastH < curH) {
        if (lastE == 0) {
            lastH = curH;
            break;
        }
        if (lastE < cost(lastH + 1)) plan.warnings.push_back("Not enough energy for a hatch the snapshot counted");
        lastE -= cost(lastH + 1);
        lastH += 1;
    }
    if (curE < lastE) plan.warnings.push_back("The energy went down since the snapshot");
    // Bars that were already full in the snapshot.
    while (lastE > cost(lastH + 1)) {
        // The test is strict, so an exactly full bar is left for the refresh branch below. With
        // cost 10, 25 eggs in the snapshot and 32 now, lastE falls to 5 and curE to 12; a refresh
        // then plays 10/10, 0/10 (if animated) and 2/10.
        const int c = cost(lastH + 1);
        lastE -= c;
        curE -= c;
        lastH += 1;
    }
    int need = cost(lastH + 1);
    if (lastE == need && in.isRefresh) {
        bar(0, need, false);
        lastH += 1;
        curE -= need;
        need = cost(lastH + 1);
        lastE = 0;
    }
    if (lastH != 0) curH = lastH;
    while (curE > need && in.isRefresh) {
        bar(need, need, in.isAni);
        setBadge(std::min(badge + 1, in.count));
        curE -= need;
        curH += 1;
        need = cost(curH + 1);
        // Past the cap the emptying step is skipped, but the final bar below still plays.
        if (curH > in.maxButterflyNum) break;
        if (in.isAni) bar(0, need, false);
    }
    bar(curE, need, in.isAni);
    if (in.isFin) setBadge(in.count);
    plan.snapshotEgg = E;
    plan.snapshotHatch = H;
    return plan;
}

}  // namespace lexora
