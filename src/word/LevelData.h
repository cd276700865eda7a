// The word level in play: its configuration row and its built map.
#pragma once

#include <memory>
#include <string>

#include "data/records/ConfigRecords.h"
#include "word/MapData.h"

namespace lexora {

class LevelData {
public:
    // The row's map, replayed from its layout or generated; a replay of an old main level is laid out
    // afresh once. A null row logs and plays level 40000.
    explicit LevelData(const ::lexora::LevelConfig* pLevelConfig);
    // A level of a given map (its row and board already made).
    LevelData(::lexora::LevelConfig row, std::unique_ptr<::lexora::MapData> map);

    // Lays the remaining answers out afresh; when that fails, the row's map is loaded again whole.
    void ShuffleMap(int pShuffleTimes);

    int LevelID() const { return LevelConfig.Id; }
    const std::string& ThemeName() const { return MapData->themeName(); }

    ::lexora::LevelConfig LevelConfig;
    std::unique_ptr<::lexora::MapData> MapData;
};

}  // namespace lexora
