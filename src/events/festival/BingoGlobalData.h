// Archive row of the bingo feature's global state (one row, Id 0): tutorial progress and the festivals
// whose leftover tokens have been settled. The archive upgrade creates the table, upgrades older tables
// and keeps the row loaded as BingoGlobalData::Loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class BingoGlobalData : public SyncBase {
    LEXORA_SYNC_RECORD(BingoGlobalData)
public:
    int32_t Id = 0;                     // key; always 0
    int32_t guideStep = 0;              // tutorial steps finished
    std::string settledFestivals;       // JSON array of festival ids, in settling order
    std::string guideStepOrder;         // JSON array of tutorial step ids in showing order
    std::string guideStepFinishRecord;  // JSON array of finished tutorial step ids

    // Row 0, loaded or made by the archive upgrade; none once the data manager is gone.
    static inline std::shared_ptr<BingoGlobalData> Loaded;
};
LEXORA_SYNC_COLUMNS(BingoGlobalData, SyncColumn::Of(0, "Id", &BingoGlobalData::Id),
                    SyncColumn::Of(1, "guideStep", &BingoGlobalData::guideStep),
                    SyncColumn::Of(2, "settledFestivals", &BingoGlobalData::settledFestivals),
                    SyncColumn::Of(3, "guideStepOrder", &BingoGlobalData::guideStepOrder),
                    SyncColumn::Of(4, "guideStepFinishRecord", &BingoGlobalData::guideStepFinishRecord))

}  // namespace lexora
