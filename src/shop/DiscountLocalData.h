// Archive row of a shop discount; the table is created with the archive.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class DiscountLocalData : public SyncBase {
    LEXORA_SYNC_RECORD(DiscountLocalData)
public:
    int32_t Id = 0;
    int32_t Count = 0;
    std::string BeginTime;  // empty when built

    void AddCount(int n) { Count += n; }
    void TimeUp() {
        Count = 0;
        BeginTime.clear();
    }
};
LEXORA_SYNC_COLUMNS(DiscountLocalData, SyncColumn::Of(0, "Id", &DiscountLocalData::Id),
                    SyncColumn::Of(1, "Count", &DiscountLocalData::Count),
                    SyncColumn::Of(2, "BeginTime", &DiscountLocalData::BeginTime))

}  // namespace lexora
