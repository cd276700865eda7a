// The butterfly entrance's bar routine as a plan: from the state to show (eggs, hatches), the snapshot the
// bar last showed and the hatch costs, the bar moves and badge changes to play in order, and the snapshot
// to keep. The entrance plays the plan (animated or at once); the plan itself decides nothing visual.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lexora {

struct ButterflyBarStep {
    enum class Kind { Bar, Badge };
    Kind kind = Kind::Bar;
    int value = 0;       // the bar's value, or the badge's number
    int total = 0;       // the bar's total
    bool sound = false;  // the collect sound plays with this move

    bool operator==(const ButterflyBarStep&) const = default;
};

struct ButterflyBarInput {
    int egg = 0;           // E: the eggs to show
    int hatchCount = 0;    // H: the hatches to show
    int count = 0;         // the badge's target (the hatchable count)
    bool isAni = false;
    bool isFin = false;
    bool isRefresh = false;
    bool alreadyHatched = false;  // some scene has hatched
    int snapshotEgg = 0;          // what the bar last showed
    int snapshotHatch = 0;
    int badgeShown = 0;           // the number the badge shows now
    int maxButterflyNum = 0;      // the scene's cap on the fill loop
    // The eggs hatch k costs; a cost below 1 is taken as 1, so no loop can run for ever.
    std::function<int(int)> cost;
};

struct ButterflyBarPlan {
    std::vector<ButterflyBarStep> steps;
    int snapshotEgg = 0;
    int snapshotHatch = 0;
    std::vector<std::string> warnings;  // the inconsistencies the catch-up met (logged by the entrance)
};

ButterflyBarPlan PlanButterflyBar(const ButterflyBarInput& in);

}  // namespace lexora
