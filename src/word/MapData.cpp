/*
 * Builds the board of a level and holds its current state. Construction replays the layout or has
 * the builder generate a board, then fixes the grid size and turns the builder's letters into
 * cells. Shuffle makes a new builder from remainAnswers on the same grid. UpdateMapByCells and
 * ApplyArchieve replace the cells without touching the builder, so after them the builder may no
 * longer describe the board.
 */
#include "word/MapData.h"

#include <algorithm>
#include <array>

#include "app/core/Log.h"

namespace lexora {

MapData::ShuffleTuningSource MapData::ShuffleTuning;

MapCellData::MapCellData(const LevelMapBuilder_Letter& l, int wordIndex)
    : column(l.column), row(l.row), letter(l.letter), belongWordIndex(wordIndex), letterIndex(l.letterIndex) {}

MapData::MapData(LevelMapRow row, std::string layout)
    : MapData(std::make_shared<LevelMapConfigInfos>(std::move(row)), std::move(layout)) {}

// A null infos becomes an empty one, because the accessors dereference levelConfigInfo without a
// check.
MapData::MapData(std::shared_ptr<const LevelMapConfigInfos> infos, std::string layout)
    : levelConfigInfo(infos ? std::move(infos) : std::make_shared<LevelMapConfigInfos>()) {
    builder = MakeBuilder(nullptr, 0);
    remainAnswers = allAnswers();
    oriMapString = std::move(layout);
    GenerateMap(oriMapString);
    const int maxCols = levelConfig().MaxCols;
    // The size needs the generated board, and GenerateCellsData needs the size to centre it. A
    // board 6 wide and 7 high with MaxCols 8 gives 8 columns and max(7, 8 + 3) = 11 rows.
    mapColumnCount = std::max(builder->chessboardWidth, maxCols);
    mapRowCount = std::max(builder->chessboardHeight, mapColumnCount + 3);
    GenerateCellsData();
}

std::unique_ptr<LevelMapBuilder> MapData::MakeBuilder(const std::vector<std::string>* remain, int shuffleTimes) const {
    std::optional<LevelShuffleTuning> tuning;
    // Counts above 10 use the tuning of 10, while the builder gets the count unclamped; at 0 no
    // tuning is looked up.
    const int t = std::clamp(shuffleTimes, 0, 10);
    if (t >= 1 && ShuffleTuning) tuning = ShuffleTuning(t, levelConfig().FreeNum > 0 ? 1 : 0);
    return std::make_unique<LevelMapBuilder>(levelConfigInfo, remain, shuffleTimes, tuning);
}

void MapData::GenerateMap(const std::string& layout) {
    const LevelMapRow& row = levelConfig();
    if (!layout.empty()) {
        if (builder->GenerateByLayout(layout)) return;
        if (builder->isBad) {
            layoutRejected = true;
            Log::Error("MapData: layout of level " + std::to_string(levelNumber()) + " rejected, the board is generated: " +
                       builder->BadReason());
        } else {
            Log::Error("MapData: Invalid param: " + layout);
        }
    }
    builder->GenerateRandomMap(row.MaxCols, LevelMapBuilder::kMaxHeight, row.Graphic);
}

void MapData::GenerateCellsData() {
    cellsData.clear();
    const LevelMapBuilder& b = *builder;
    // Whole-number division puts the odd column on the right: 5 columns in a grid of 8 shift by 1,
    // leaving 1 free column on the left and 2 on the right.
    const int shift = (mapColumnCount - b.chessboardWidth) / 2;
    for (int c = 0; c < b.chessboardWidth; ++c) {
        for (int r = 0; r < b.chessboardHeight; ++r) {
            if (const LevelMapBuilder_Letter* l = b.Letter(c, r)) {
                MapCellData cell(*l, b.Word(l->belongWord).wordIndex);
                cell.column += shift;
                cellsData.push_back(cell);
            }
        }
    }
}

bool MapData::Shuffle(int shuffleTimes) {
    // The old builder is gone before the outcome is known: after a failure isBad() is true, while
    // cellsData still holds the previous board.
    builder = MakeBuilder(&remainAnswers, shuffleTimes);
    builder->GenerateRandomMap(mapColumnCount, mapRowCount, -1);
    if (builder->isBad) return false;
    GenerateCellsData();
    return true;
}

void MapData::UpdateMapByCells(const CellGridView& grid) {
    // The cells are gathered apart, so a view that reads cellsData still sees the old ones during
    // the scan.
    std::vector<MapCellData> cells;
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r)
            if (auto cell = grid(c, r)) cells.push_back(*cell);
    cellsData = std::move(cells);
}

bool MapData::ApplyArchieve(const MapArchive& saved) {
    auto refuse = [&](const std::string& why) {
        Log::Error("MapData.ApplyArchieve: save of level " + std::to_string(levelNumber()) +
                                " refused: " + why);
        return false;
    };
    if (saved.mapColumnCount < 1 || saved.mapColumnCount > kGridColumns || saved.mapRowCount < 1 ||
        saved.mapRowCount > kGridRows)
        return refuse("grid size " + std::to_string(saved.mapColumnCount) + " x " + std::to_string(saved.mapRowCount));
    std::array<bool, kGridColumns * kGridRows> taken{};
    for (const MapCellData& cell : saved.cellsData) {
        if (cell.column < 0 || cell.column >= saved.mapColumnCount || cell.row < 0 || cell.row >= saved.mapRowCount)
            return refuse("cell outside the grid");
        bool& t = taken[static_cast<size_t>(cell.column * kGridRows + cell.row)];
        if (t) return refuse("two cells in one place");
        t = true;
    }
    // The checks all come before the first assignment, so a refused save leaves the map as it was.
    mapRowCount = saved.mapRowCount;
    mapColumnCount = saved.mapColumnCount;
    remainAnswers = saved.remainAnswers;
    cellsData = saved.cellsData;
    return true;
}

std::string MapData::GameStep() const {
    // With 5 answers, 3 of them left and FreeNum 3, found is 2 and the step is Free; the next find
    // makes it Line.
    const int found = static_cast<int>(allAnswers().size()) - static_cast<int>(remainAnswers.size());
    return found < levelConfig().FreeNum ? "Free" : "Line";
}

}  // namespace lexora
