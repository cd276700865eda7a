// Archive row of an owned medal kind: how many, when they were picked up, and an extra value. Reward
// descriptions carry medals in this form too.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class MedalOwned : public SyncBase {
    LEXORA_SYNC_RECORD(MedalOwned)
public:
    MedalOwned() = default;
    MedalOwned(int32_t id, int32_t count, std::string pickTime, std::string extral)
        : Id(id), Count(count), Extral(std::move(extral)), PickTime(std::move(pickTime)) {}

    int32_t Id = 0;        // the medal's item id; key
    int32_t Count = 0;     // number owned
    std::string Extral;    // "-1" for an ordinary medal, else the progress value of an endless task's medal
    std::string PickTime;  // "yyyy-MM-dd HH:mm:ss" pick times joined by "&", newest first, at most 21
};
LEXORA_SYNC_COLUMNS(MedalOwned, SyncColumn::Of(0, "Id", &MedalOwned::Id), SyncColumn::Of(1, "Count", &MedalOwned::Count),
                    SyncColumn::Of(2, "Extral", &MedalOwned::Extral),
                    SyncColumn::Of(3, "PickTime", &MedalOwned::PickTime))

}  // namespace lexora
