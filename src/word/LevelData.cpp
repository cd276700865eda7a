/*
 * Builds a playable level from a configuration row and keeps the row and its map together. The
 * constructor copies the row first and loads the map from that copy, so the caller's row need not
 * outlive the call. ShuffleMap works on the map in place and, when that fails, goes back to the
 * stored row to load a new one.
 */
#include "word/LevelData.h"

#include "analytics/AnalyticsApi.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "word/WordGameData.h"

namespace lexora {

namespace {

constexpr int kFirstLevel = 40000;

::lexora::LevelConfig RowOrFirstLevel(const ::lexora::LevelConfig* row) {
    if (row) return *row;
    Log::Error("LevelData: LevelConfig is null!");
    // With the table or the row missing, a default LevelConfig is returned, so the constructor has
    // a row to work with in each case.
    const auto& levels = DataManager::Instance()->LevelCfgSQL;
    auto first = levels ? levels->SelectTbyId<::lexora::LevelConfig>(Value(kFirstLevel)) : nullptr;
    return first ? *first : ::lexora::LevelConfig();
}

}  // namespace

LevelData::LevelData(const ::lexora::LevelConfig* pLevelConfig) : LevelConfig(RowOrFirstLevel(pLevelConfig)) {
    MapData = WordGameData::LoadLevelMapData(LevelConfig);
    const int id = LevelConfig.Id;
    // What is neither a new main level, nor daily, nor endless is a replay of an old main level.
    if (!CommonMethod::IsNewMainLevel(id) && !CommonMethod::IsDailyLevel(id) && !CommonMethod::IsEndlessLevel(id)) {
        ShuffleMap(0);
    }
}

LevelData::LevelData(::lexora::LevelConfig row, std::unique_ptr<::lexora::MapData> map)
    : LevelConfig(std::move(row)), MapData(std::move(map)) {}

void LevelData::ShuffleMap(int pShuffleTimes) {
    if (MapData->Shuffle(pShuffleTimes)) return;
    AnalyticsApi::Current().PutLevelError();
    Log::Error("LevelData.ShuffleMap: the remaining answers of level " + std::to_string(LevelConfig.Id) +
               " could not be laid out; the level's board is made again");
    // The assignment destroys the old map, so pointers into it no longer hold after a failed
    // shuffle.
    MapData = WordGameData::LoadLevelMapData(LevelConfig);
}

}  // namespace lexora
