// Fuzzes the layout parser and the level map builder: the first byte picks a level, the rest is the
// layout text. Every board must stay inside its grid and hold only the level's answers.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "word/MapData.h"

namespace {

// The column limit doubles as level id and as offset of the row id (3 gives 40003), so two levels
// in the table need different limits to stay distinct.
lexora::LevelMapRow Row(const std::vector<std::string>& words, int maxCols, int freeNum) {
    lexora::LevelMapRow row;
    row.Id = 40000 + maxCols;
    row.LevelId = maxCols;
    row.AnswerNum = 2;
    row.FreeNum = freeNum;
    row.ReverseRate = 40;
    row.FreeReverseRate = 50;
    row.MaxCols = maxCols;
    for (size_t i = 0; i < words.size(); ++i) row.Words[i] = words[i];
    return row;
}

// Built once on the first call and then shared by every input. The last level has a 13-letter word
// but only 10 columns: it cannot lie along a row and just fits the 13-row bound checked below.
const std::vector<lexora::LevelMapRow>& Levels() {
    static const std::vector<lexora::LevelMapRow> levels = {
        Row({"CAT", "DOG"}, 3, 0),
        Row({"STONE", "NOTES", "SET"}, 6, 1),
        Row({"PLANET", "PLANT", "LATE", "PANEL", "NEAT", "TAPE", "LEAP"}, 7, 2),
        Row({"ABCDEFGHIJKLM", "NOP", "QRSTUVW"}, 10, 0),
    };
    return levels;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Seeding from the input makes a finding repeatable. The same byte picks the level: 5 seeds
    // with 5 and takes index 5 % 4 = 1.
    engine::Random::InitState(data[0]);
    const auto& row = Levels()[data[0] % Levels().size()];
    std::string layout(reinterpret_cast<const char*>(data + 1), size - 1);

    lexora::MapData map(row, layout);
    Check(map.mapColumnCount >= 1 && map.mapColumnCount <= 10 && map.mapRowCount >= 1 && map.mapRowCount <= 13);
    for (const auto& c : map.cellsData) {
        Check(c.column >= 0 && c.column < map.mapColumnCount && c.row >= 0 && c.row < map.mapRowCount);
        Check(c.belongWordIndex >= 0 && c.belongWordIndex < static_cast<int>(map.allAnswers().size()));
    }
    // The bounds above hold for a bad map too; only the cell count is excused. Otherwise each
    // letter has its own cell, with none shared between words: CAT and DOG need 6.
    if (!map.isBad()) {
        size_t letters = 0;
        for (const auto& w : map.allAnswers()) letters += w.size();
        Check(map.cellsData.size() == letters);
    }
    return 0;
}
