// Plays a level to a win with the rules and the tap resolution, as the level check of the content
// build does: boards stand where the level puts them (a board that falls leaves the play), every
// flight and slide ends at once, and a screw is tapped where it lies. A depth-first search over the
// uncovered screws, the ones the current box takes first; false when no order wins within the budget.
#pragma once

#include <string>
#include <vector>

#include "tile/modes/screw/LevelData.h"

namespace lexora::screw {

struct SolveResult {
    bool won = false;
    std::vector<int> taps;  // screw indices in tap order
    int nodes = 0;
};

SolveResult SolveLevel(const LevelData& level, const ShapeAtlas& shapes, int nodeBudget = 200000);

}  // namespace lexora::screw
