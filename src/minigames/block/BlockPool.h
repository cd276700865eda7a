// The configuration rows of the piece shapes (table BlockPool of the configuration database), read
// through the record mapping in this column order. Their text form for logs is ColumnsText():
// "BlockPool : ID = 1, puzzleArea = 1, ...".
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora::block {

class BlockPool : public SyncBase {
    LEXORA_SYNC_RECORD(BlockPool)
public:
    BlockPool() = default;
    BlockPool(int32_t id, std::string pLayout, bool alien = false, float multiple = 1.0f)
        : ID(id), scoreMultiple(multiple), isAlien(alien), layout(std::move(pLayout)) {}

    int32_t ID = 0;               // shape id, unique in the table
    int32_t puzzleArea = 0;       // not read: the area is counted from the layout
    int32_t puzzlePerimeter = 0;  // copied into the shape
    int32_t styleID = 0;          // copied into the shape
    float scoreMultiple = 0;      // the piece's score factor
    bool isAlien = false;         // kept out of the random pool
    std::string layout;           // "width.height.bits", bits row by row from the top, '1' filled
};
LEXORA_SYNC_COLUMNS(BlockPool, SyncColumn::Of(0, "ID", &BlockPool::ID),
                    SyncColumn::Of(1, "puzzleArea", &BlockPool::puzzleArea),
                    SyncColumn::Of(2, "puzzlePerimeter", &BlockPool::puzzlePerimeter),
                    SyncColumn::Of(3, "styleID", &BlockPool::styleID),
                    SyncColumn::Of(4, "scoreMultiple", &BlockPool::scoreMultiple),
                    SyncColumn::Of(5, "isAlien", &BlockPool::isAlien),
                    SyncColumn::Of(6, "layout", &BlockPool::layout))

// The same columns without the layout; no rule of the block puzzle reads this table.
class PuzzleDataConfig : public SyncBase {
    LEXORA_SYNC_RECORD(PuzzleDataConfig)
public:
    int32_t ID = 0;
    int32_t puzzleArea = 0;
    int32_t puzzlePerimeter = 0;
    int32_t styleID = 0;
    float scoreMultiple = 0;
    bool isAlien = false;
};
LEXORA_SYNC_COLUMNS(PuzzleDataConfig, SyncColumn::Of(0, "ID", &PuzzleDataConfig::ID),
                    SyncColumn::Of(1, "puzzleArea", &PuzzleDataConfig::puzzleArea),
                    SyncColumn::Of(2, "puzzlePerimeter", &PuzzleDataConfig::puzzlePerimeter),
                    SyncColumn::Of(3, "styleID", &PuzzleDataConfig::styleID),
                    SyncColumn::Of(4, "scoreMultiple", &PuzzleDataConfig::scoreMultiple),
                    SyncColumn::Of(5, "isAlien", &PuzzleDataConfig::isAlien))

}  // namespace lexora::block
