// Archive row of one bingo board (key Id = festivalId * 10000 + board number). The defaults are those
// of a board before the generator fills it; the array columns hold JSON.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class BingoGameTempData : public SyncBase {
    LEXORA_SYNC_RECORD(BingoGameTempData)
public:
    int32_t Id = 0;             // key
    std::string layout;         // (N+1) x (N+1) cell states, row by row
    int32_t stepLayoutId = -1;  // the BingoStepLayoutConfig row the board was built from
    std::string steps;          // [row, column] pairs in visiting order
    int32_t currentStep = -1;   // steps taken; 0 once the board is built
    int32_t bingoType = -1;     // BingoType of the goal line
    int32_t bingoParam = -1;    // the goal line's row or column index, 0 for the cross
    std::string rewardList;     // 2N+1 [reward level, alternative index] pairs
    std::string specialPos;     // [row, column] of the golden cell; empty when none
    int32_t cellType = -1;      // picture set of the spin cells, 1 to 5
    int32_t rewardLevel = -1;   // the board's winning reward level
    int32_t sizeType = -1;      // board size N (3, 4 or 5)
};
LEXORA_SYNC_COLUMNS(BingoGameTempData, SyncColumn::Of(0, "Id", &BingoGameTempData::Id),
                    SyncColumn::Of(1, "layout", &BingoGameTempData::layout),
                    SyncColumn::Of(2, "stepLayoutId", &BingoGameTempData::stepLayoutId),
                    SyncColumn::Of(3, "steps", &BingoGameTempData::steps),
                    SyncColumn::Of(4, "currentStep", &BingoGameTempData::currentStep),
                    SyncColumn::Of(5, "bingoType", &BingoGameTempData::bingoType),
                    SyncColumn::Of(6, "bingoParam", &BingoGameTempData::bingoParam),
                    SyncColumn::Of(7, "rewardList", &BingoGameTempData::rewardList),
                    SyncColumn::Of(8, "specialPos", &BingoGameTempData::specialPos),
                    SyncColumn::Of(9, "cellType", &BingoGameTempData::cellType),
                    SyncColumn::Of(10, "rewardLevel", &BingoGameTempData::rewardLevel),
                    SyncColumn::Of(11, "sizeType", &BingoGameTempData::sizeType))

}  // namespace lexora
