#include "word/WordGameData.h"

#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/DataManager.h"
#include "data/records/ConfigRecords.h"
#include "data/remote/LevelMapLoadUtility.h"
#include "word/EndlessLevelManager.h"
#include "word/WordGameConfigs.h"

namespace lexora {

LevelMapRow WordGameData::RowOf(const LevelConfig& row) {
    LevelMapRow r;
    r.Id = row.Id;
    r.LevelId = row.LevelId;
    r.ChapterId = row.ChapterId;
    r.AnswerNum = row.AnswerNum;
    r.FreeNum = row.FreeNum;
    r.FreeReverseRate = row.FreeReverseRate;
    r.ReverseRate = row.ReverseRate;
    r.Theme = row.Theme;
    r.Words = row.Word;
    r.Graphic = row.Graphic;
    r.MaxCols = row.MaxCols;
    r.WordsReverse = row.WordReverse;
    return r;
}

std::shared_ptr<LevelMapConfigInfos> WordGameData::ConfigInfos(const LevelConfig& row) {
    auto infos = std::make_shared<LevelMapConfigInfos>(RowOf(row));
    if (CommonMethod::IsEndlessLevel(row.Id)) {
        const int textId = EndlessLevelManager::Instance()->CurrentThemeTextID();
        auto& sql = DataManager::Instance()->EndlessLevelSQL;
        auto name = sql ? sql->SelectTbyId<EndlessLevelNameConfig>(Value(textId)) : nullptr;
        infos->ThemeName = name ? name->Text : "";
    } else {
        // A Theme that is not a number logs the parse failure and names no level.
        infos->ThemeName = LocalLanguage::Instance()->GetLevelName(CommonMethod::TryParseInt(row.Theme));
    }
    return infos;
}

std::unique_ptr<MapData> WordGameData::LoadLevelMapData(const LevelConfig& row) {
    return std::make_unique<MapData>(ConfigInfos(row), LevelMapLoadUtility::LoadLevelMapDataNew(row));
}

std::optional<LevelShuffleTuning> WordGameData::FindShuffleTuning(int shuffleUseTimes, int mapStep) {
    auto rows = DataManager::Instance()->SelectConfigArrayT<LevelShuffleConfig>(
        {"ShuffleUseTimes", "MapStep"}, {"=", "="}, {Value(shuffleUseTimes), Value(mapStep)}, {"AND"});
    if (rows.empty() || !rows.front()) return std::nullopt;
    return LevelShuffleTuning{rows.front()->ReverseMulti, rows.front()->AddAnswerCount};
}

void WordGameData::Install() { MapData::ShuffleTuning = &WordGameData::FindShuffleTuning; }

}  // namespace lexora
