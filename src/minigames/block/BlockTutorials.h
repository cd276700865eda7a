// The first two block levels of the tile activity teach the rules: their first round is fixed, and the
// tutorial lets offered piece 0 take one board position only. Their journey rows' starting boards must
// let that placement complete a line (the content check replays it).
#pragma once

#include <array>
#include <cstdint>

#include "minigames/block/Vector2Int.h"

namespace lexora::block {

struct BlockTutorial {
    int levelIndex;                    // the tile activity's level index
    int mode;                          // the GameModeType its rows play
    std::array<int64_t, 3> pieces;     // catalogue keys of the fixed first round, slots 0 to 2
    Vector2Int firstPiecePosition;     // the only position of piece 0
};

inline constexpr std::array<BlockTutorial, 2> kBlockTutorials = {{
    {1, 2, {100, 61, 112}, {2, 2}},  // the score rules
    {2, 1, {110, 120, 100}, {0, 3}},  // the gem rules
}};

}  // namespace lexora::block
