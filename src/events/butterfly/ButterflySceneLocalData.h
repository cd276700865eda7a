// Archive row of one butterfly scene: its level, cocoons, hatches, butterflies and last season.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class ButterflySceneLocalData : public SyncBase {
    LEXORA_SYNC_RECORD(ButterflySceneLocalData)
public:
    int32_t SceneId = 0;      // key; the scene's id
    int32_t Level = 1;        // scene level, 1 when made
    int32_t Egg = 0;          // cocoons held for hatching
    int32_t HatchCount = 0;   // hatches made in this scene over all its seasons
    std::string Butterflies;  // JSON array of the scene's butterflies; empty when made
    int32_t ActivityId = 0;   // the last season that activated the scene; 0 when never
};
LEXORA_SYNC_COLUMNS(ButterflySceneLocalData, SyncColumn::Of(0, "SceneId", &ButterflySceneLocalData::SceneId),
                    SyncColumn::Of(1, "Level", &ButterflySceneLocalData::Level),
                    SyncColumn::Of(2, "Egg", &ButterflySceneLocalData::Egg),
                    SyncColumn::Of(3, "HatchCount", &ButterflySceneLocalData::HatchCount),
                    SyncColumn::Of(4, "Butterflies", &ButterflySceneLocalData::Butterflies),
                    SyncColumn::Of(5, "ActivityId", &ButterflySceneLocalData::ActivityId))

}  // namespace lexora
