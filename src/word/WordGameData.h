// Where the word kernel meets the data layer: the map of a level row with its packaged layout, the
// theme name of a row, and the shuffle tuning row of the static database.
#pragma once

#include <memory>
#include <optional>

#include "data/archive/ArchiveUtility.h"
#include "word/LevelMapBuilder.h"
#include "word/LevelMapConfigInfos.h"
#include "word/MapData.h"

namespace lexora {

class LevelConfig;

class WordGameData {
public:
    // The columns of the row the map reads.
    static LevelMapRow RowOf(const LevelConfig& row);
    // The answers and reverse flags of the row, with its theme name: for an endless level the
    // EndlessLevelNameConfig text of the current theme name id, else the level name of the row's Theme.
    static std::shared_ptr<LevelMapConfigInfos> ConfigInfos(const LevelConfig& row);
    // A new map of the row, replayed from its packaged layout or generated when it has none.
    static std::unique_ptr<MapData> LoadLevelMapData(const LevelConfig& row);
    // The first LevelShuffleConfig row with these ShuffleUseTimes and MapStep, or nothing.
    static std::optional<LevelShuffleTuning> FindShuffleTuning(int shuffleUseTimes, int mapStep);
    // The level as the in-level save records it: level id, size, cells (letters as one-character texts),
    // answers.
    static ArchiveLevelState LevelState(const MapData& map);
    // The board part of a save, as the map takes it over.
    static MapArchive BoardOf(const NormalArchiveCache& saved);
    // Makes MapData look the shuffle tuning up in the static database.
    static void Install();
};

}  // namespace lexora
