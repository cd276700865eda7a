// The block puzzle's fixed numbers: the views' cell grid, the rebirth feed and the generator's switches.
#pragma once

namespace lexora::block {

// Compile-time constants with no state, so a change reaches only code rebuilt against this header.
struct CommonConstant {
    static constexpr int CELL_SIZE = 95;
    static constexpr int CELL_SPACING = 5;
    // The step from one cell's origin to the next: 95 + 5 = 100, so the fourth cell starts 300
    // units after the first.
    static constexpr int CELL_INTERVAL = CELL_SIZE + CELL_SPACING;
    static constexpr float PUZZLE_MOVE_OFFSET = 150.0f;
    // RebirthNewRound loads this count and the sixth deal after it brings the counter to -1,
    // ending the rebirth rounds.
    static constexpr int RebirthFeedRoundCount = 5;
    static constexpr int MaxInterruptRound = 1;
    static constexpr bool riddleDieValid = true;
    static constexpr int riddleDieUnlockScore = 0;
    static constexpr int riddleDieUnlcokCellsCount = 32;
    static constexpr bool mustValid = true;
    static constexpr int mustUnlockScore = 30000;
    static constexpr int mustDieUnlockCellsCount = 30;
    static constexpr int defaultCriticalScore = 3000;
    static constexpr int continuousFillUpRoundCount = 3;
    static constexpr int replacePuzzleIndex = 1;
    static constexpr int convertComboTimes = 11;
    static constexpr int convertScore = 3000;
};

}  // namespace lexora::block
