/*
 * Joins the word game's maps to the configuration tables and the saved archive. A level row is
 * copied, given its theme name and combined with the loaded layout into a MapData, to which an
 * event may add collectibles. LevelState turns a map into the archive's form, and BoardOf turns a
 * saved board back into cells. Letters are UTF-8 text in the archive but single UTF-16 units on
 * the board.
 */
#include "word/WordGameData.h"

#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/DataManager.h"
#include "data/records/ConfigRecords.h"
#include "data/remote/LevelMapLoadUtility.h"
#include "events/portrait/PortraitApi.h"
#include "meta/passes/PassesApi.h"
#include "word/EndlessLevelManager.h"
#include "word/LevelOutputData.h"
#include "word/WordGameConfigs.h"
#include "app/helpers/WordText.h"

namespace lexora {

// Copies by hand, so a new column the map code needs must be added here too. Word and WordReverse
// become Words and WordsReverse.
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
        // The name follows the manager's current theme, not the row, so the manager must already
        // stand on this level's theme. Without the database or the name's row it stays empty.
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
    auto map = std::make_unique<MapData>(ConfigInfos(row), LevelMapLoadUtility::LoadLevelMapDataNew(row));
    // Events lay their collectibles only in new main and endless levels: the portrait event first, else
    // the mini pass.
    if (CommonMethod::IsPlayNewMainLevelOrMasterLevel()) {
        if (PortraitApi::Current().Collecting()) {
            // Takes the map itself, so the layout has to be loaded before this point.
            map->LevelOutputData = std::make_shared<LevelOutputData>(*map, CellCollectType::Acron, PortraitApi::Current().ActivityId());
        } else if (PassesApi::Current().MiniPassCollecting()) {
            map->LevelOutputData = std::make_shared<LevelOutputData>(*map, CellCollectType::Shell, PassesApi::Current().MiniPassActivityID());
        }
    }
    return map;
}

// Both values must match: the third shuffle with mapStep 1 looks for ShuffleUseTimes = 3 AND
// MapStep = 1. If several rows match, the first one counts.
std::optional<LevelShuffleTuning> WordGameData::FindShuffleTuning(int shuffleUseTimes, int mapStep) {
    auto rows = DataManager::Instance()->SelectConfigArrayT<LevelShuffleConfig>(
        {"ShuffleUseTimes", "MapStep"}, {"=", "="}, {Value(shuffleUseTimes), Value(mapStep)}, {"AND"});
    if (rows.empty() || !rows.front()) return std::nullopt;
    return LevelShuffleTuning{rows.front()->ReverseMulti, rows.front()->AddAnswerCount};
}

ArchiveLevelState WordGameData::LevelState(const MapData& map) {
    ArchiveLevelState level;
    level.levelNumber = map.configID();
    level.mapRowCount = map.mapRowCount;
    level.mapColumnCount = map.mapColumnCount;
    level.cellsData.reserve(map.cellsData.size());
    for (const MapCellData& c : map.cellsData) {
        // Values are matched by position, so their order must follow ArchiveCell; two swapped
        // integers would still compile.
        level.cellsData.push_back({c.column, c.row, wordtext::ToUtf8(c.letter), c.belongWordIndex, c.letterIndex, c.hintFind,
                                   c.dailyHintFind, c.cocoon});
    }
    level.allAnswers = map.allAnswers();
    level.remainAnswers = map.remainAnswers;
    level.oriMapString = map.OriMapString();
    return level;
}

// Restores only the grid and the remaining answers.
MapArchive WordGameData::BoardOf(const NormalArchiveCache& saved) {
    MapArchive board;
    board.mapRowCount = saved.mapRowCount;
    board.mapColumnCount = saved.mapColumnCount;
    board.remainAnswers = saved.remainAnswers;
    for (const ArchiveCell& c : saved.cellsData) {
        const std::u16string letter = wordtext::ToU16(c.letter);
        // Empty text becomes the null character; of longer text only the first UTF-16 unit is
        // kept.
        MapCellData cell(c.column, c.row, letter.empty() ? u'\0' : letter[0], c.belongWordIndex, c.letterIndex);
        // The constructor call above does not take these three, so they are copied separately or
        // the restored cell would lose them.
        cell.hintFind = c.hintFind;
        cell.dailyHintFind = c.dailyHintFind;
        cell.cocoon = c.cocoon;
        board.cellsData.push_back(cell);
    }
    return board;
}

void WordGameData::Install() { MapData::ShuffleTuning = &WordGameData::FindShuffleTuning; }

}  // namespace lexora
