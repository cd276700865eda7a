// Fuzzes the archive's saved JSON records as the game reads them back: the in-level save (first byte
// even: read, checked against the level it names and, when it passes, taken over by the board), the
// collectibles save and the segment settings (odd). A save that passes the check must give a board whose
// cells lie inside its grid, one per place; every record read must write and read back unchanged.
//
// With LEXORA_FUZZ_WRITE_SEEDS=DIR the target writes a fresh save of each of its levels into DIR, as
// inputs with the selector "L" (the seeds in fuzz/corpus/archive_records were made so).
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/archive/ArchiveUtility.h"
#include "data/archive/PlayerTagOnLineData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Random.h"
#include "word/MapData.h"
#include "word/WordGameData.h"
#include "support/FuzzEngine.h"

namespace {

using namespace lexora;
using fuzz::Check;
using nlohmann::ordered_json;

LevelMapRow Row(int id, const std::vector<std::string>& words, int maxCols) {
    LevelMapRow row;
    row.Id = id;
    row.LevelId = id;
    row.AnswerNum = static_cast<int>(words.size());
    row.MaxCols = maxCols;
    for (size_t i = 0; i < words.size(); ++i) row.Words[i] = words[i];
    return row;
}

const std::vector<LevelMapRow>& Levels() {
    static const std::vector<LevelMapRow> levels = {
        Row(40001, {"CAT", "DOG"}, 3),
        Row(40002, {"STONE", "NOTES", "SET"}, 6),
        Row(40003, {"PLANET", "PLANT", "LATE", "PANEL", "NEAT"}, 7),
    };
    return levels;
}

void WriteSeeds(const std::string& dir) {
    int n = 0;
    for (const LevelMapRow& row : Levels()) {
        engine::Random::InitState(1);
        MapData map(row, "");
        NormalArchiveCache save;
        static_cast<ArchiveLevelState&>(save) = WordGameData::LevelState(map);
        save.foundAnswer = std::vector<std::string>{};
        std::ofstream(dir + "/level-" + std::to_string(++n) + ".json") << "L" << ordered_json(save).dump();
        // The same level with its first answer found.
        if (save.remainAnswers.size() > 1) {
            save.foundAnswer->push_back(save.remainAnswers.front());
            save.FindAnswerTimes = std::map<std::string, int>{{save.remainAnswers.front(), 1}};
            std::ofstream(dir + "/level-" + std::to_string(n) + "-found.json") << "L" << ordered_json(save).dump();
        }
    }
}

void LevelSave(uint8_t selector, const std::string& text) {
    const std::optional<NormalArchiveCache> save = ArchiveUtility::ParseArchive(text);
    if (!save) return;
    const ordered_json written = *save;
    const std::optional<NormalArchiveCache> back = ArchiveUtility::ParseArchive(written.dump());
    Check(back && ordered_json(*back) == written, "an in-level save reads back differently");

    // The level the save would be resumed in: the level it names (by its answers), laid out as saved.
    for (const LevelMapRow& row : Levels()) {
        if (row.Words[0] != (save->allAnswers.empty() ? "" : save->allAnswers[0]) && (selector & 2) == 0) continue;
        engine::Random::InitState(selector);
        MapData map(row, save->oriMapString);
        if (!ArchiveUtility::IsArchiveValid(save, WordGameData::LevelState(map))) continue;
        if (!map.ApplyArchieve(WordGameData::BoardOf(*save))) continue;
        Check(map.mapColumnCount >= 1 && map.mapColumnCount <= MapData::kGridColumns && map.mapRowCount >= 1,
              "a resumed board has no grid");
        std::vector<bool> taken(static_cast<size_t>(map.mapColumnCount * map.mapRowCount));
        for (const auto& c : map.cellsData) {
            Check(c.column >= 0 && c.column < map.mapColumnCount && c.row >= 0 && c.row < map.mapRowCount,
                  "a resumed cell lies outside its grid");
            const size_t at = static_cast<size_t>(c.column * map.mapRowCount + c.row);
            Check(!taken[at], "two resumed cells share a place");
            taken[at] = true;
            Check(c.belongWordIndex >= 0 && c.belongWordIndex < static_cast<int>(map.allAnswers().size()),
                  "a resumed cell belongs to no answer");
        }
    }
}

void OtherRecords(uint8_t selector, const std::string& text) {
    if (selector & 2) {
        if (auto cache = ArchiveUtility::ParseLevelOutputArchive(text)) {
            const ordered_json written = *cache;
            auto back = ArchiveUtility::ParseLevelOutputArchive(written.dump());
            Check(back && ordered_json(*back) == written, "a collectibles save reads back differently");
            ArchiveUtility::IsLevelOutputArchiveValid(cache, *cache);
        }
    } else {
        UPlayerPrefs::SetString(PlayerTagOnLineData::kPrefsKey, text);
        const PlayerTagOnLineData data = PlayerTagOnLineData::Load();
        data.GetHighiapToCampaighConfig();
        data.GetCampaignToFreeConfig();
        for (int cents : {0, 1, 1500, 1501, 9999900, -1}) PlayerTagOnLineData::GetVipPlayerTag(cents);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartEngine();
    if (const char* dir = std::getenv("LEXORA_FUZZ_WRITE_SEEDS")) WriteSeeds(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in = fuzz::Input::Of(data, size);
    const std::string text(in.rest);
    if (in.selector % 2 == 0) {
        LevelSave(in.selector, text);
    } else {
        OtherRecords(in.selector, text);
    }
    return 0;
}
