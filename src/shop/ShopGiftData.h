// Archive row of a gift pack on offer: its product id and when it was shown.
#pragma once

#include <memory>
#include <string>

#include "data/records/SyncBase.h"
#include "engine/DateTime.h"

namespace lexora {

class ShopConfig;

class ShopGiftData : public SyncBase {
    LEXORA_SYNC_RECORD(ShopGiftData)
public:
    std::string GiftId;     // the pack's product id; key
    std::string StartTime;  // when the pack was shown, in 100-nanosecond ticks since the year 1, decimal

    ShopGiftData() = default;
    ShopGiftData(std::string giftId, const engine::DateTime& start);

    // The pack's catalogue row, looked up once (a missing row logs and is looked up again next time).
    const std::shared_ptr<ShopConfig>& ShopCfg();
    // On server time. A start that is neither ticks nor a date is restarted now (and saved).
    engine::DateTime GetStartTime();
    // Start plus the row's lifetime; the start without a row.
    engine::DateTime GetEndTime();
    // The end is before the current server time.
    bool IsOverTime();

private:
    std::shared_ptr<ShopConfig> shopConfig;
};
LEXORA_SYNC_COLUMNS(ShopGiftData, SyncColumn::Of(0, "GiftId", &ShopGiftData::GiftId),
                    SyncColumn::Of(1, "StartTime", &ShopGiftData::StartTime))

}  // namespace lexora
