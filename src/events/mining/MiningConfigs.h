// The mining event's configuration rows (shared configuration database): one row per stage with its
// board size, its candies, its reward box and its fixed layout, and one row per candy kind with the
// rows and columns it covers. The schedule rows (MiningOpenConfig) belong to the activity scheduler.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class MiningStageConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MiningStageConfig)
public:
    int32_t id = 0;
    int32_t size = 0;
    // "kind,count;kind,count"
    std::string gemInfo;
    // "itemId,count;itemId,count"
    std::string chestReward;
    std::string chestUI;
    std::string iconUI;
    std::string topBannerUI;
    // "kind;row,column&kind;row,column": each candy's lower-left cell.
    std::string DefultLayout;
};
LEXORA_SYNC_COLUMNS(MiningStageConfig, SyncColumn::Of(0, "id", &MiningStageConfig::id),
                    SyncColumn::Of(1, "size", &MiningStageConfig::size),
                    SyncColumn::Of(2, "gemInfo", &MiningStageConfig::gemInfo),
                    SyncColumn::Of(3, "chestReward", &MiningStageConfig::chestReward),
                    SyncColumn::Of(4, "chestUI", &MiningStageConfig::chestUI),
                    SyncColumn::Of(5, "iconUI", &MiningStageConfig::iconUI),
                    SyncColumn::Of(6, "topBannerUI", &MiningStageConfig::topBannerUI),
                    SyncColumn::Of(7, "DefultLayout", &MiningStageConfig::DefultLayout))

class MiningCandyConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MiningCandyConfig)
public:
    int32_t id = 0;
    int32_t width = 0;   // columns covered
    int32_t height = 0;  // rows covered
    std::string image;
    int32_t rotate = 0;
};
LEXORA_SYNC_COLUMNS(MiningCandyConfig, SyncColumn::Of(0, "id", &MiningCandyConfig::id),
                    SyncColumn::Of(1, "width", &MiningCandyConfig::width),
                    SyncColumn::Of(2, "height", &MiningCandyConfig::height),
                    SyncColumn::Of(3, "image", &MiningCandyConfig::image),
                    SyncColumn::Of(4, "rotate", &MiningCandyConfig::rotate))

}  // namespace lexora
