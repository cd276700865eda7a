// Archive row of a gift pack on offer: its product id and when it was shown.
#pragma once

#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class ShopGiftData : public SyncBase {
    LEXORA_SYNC_RECORD(ShopGiftData)
public:
    std::string GiftId;     // the pack's product id; key
    std::string StartTime;  // when the pack was shown, in 100-nanosecond ticks since the year 1, decimal
};
LEXORA_SYNC_COLUMNS(ShopGiftData, SyncColumn::Of(0, "GiftId", &ShopGiftData::GiftId),
                    SyncColumn::Of(1, "StartTime", &ShopGiftData::StartTime))

}  // namespace lexora
