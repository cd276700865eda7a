// The model of one word level in play: its answers, the board's cells in grid coordinates, the grid
// size, the answers not found yet, the layout text the board came from and the collectibles on it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "word/LevelMapBuilder.h"
#include "word/LevelMapConfigInfos.h"
#include "word/MapCellData.h"

namespace lexora {

class LevelOutputData;

// The saved part of a board that a restore takes over.
struct MapArchive {
    int mapRowCount = 0;
    int mapColumnCount = 0;
    std::vector<std::string> remainAnswers;
    std::vector<MapCellData> cellsData;
};

class MapData {
public:
    static constexpr char SERIALIZE_SEPARATOR = LevelMapBuilder::kLayoutSeparator;
    static constexpr int kGridColumns = LevelMapBuilder::kMaxWidth;
    static constexpr int kGridRows = LevelMapBuilder::kMaxHeight;

    // A layout of two parts split by "&" is replayed; an empty, invalid or malformed one is
    // replaced by a random board.
    MapData(LevelMapRow row, std::string layout);
    MapData(std::shared_ptr<const LevelMapConfigInfos> infos, std::string layout);

    // A new random board of the remaining answers on the same grid size; false (cells untouched)
    // when the builder failed.
    bool Shuffle(int shuffleTimes);
    // The board's cells from the live grid [column, row]: the view gives the cell at a place or nothing.
    using CellGridView = std::function<std::optional<MapCellData>(int column, int row)>;
    void UpdateMapByCells(const CellGridView& grid);
    // Size, remaining answers and cells from the in-level save; a save whose size or cells leave
    // the grid is logged and refused (false).
    bool ApplyArchieve(const MapArchive& saved);

    const LevelMapRow& levelConfig() const { return levelConfigInfo->levelConfig; }
    int configID() const { return levelConfigInfo->configID; }
    int levelNumber() const { return levelConfigInfo->levelNumber; }
    const std::string& themeName() const { return levelConfigInfo->ThemeName; }
    const std::vector<std::string>& allAnswers() const { return levelConfigInfo->allWords; }
    bool isBad() const { return builder->isBad; }
    const std::string& OriMapString() const { return oriMapString; }
    // "Free" while fewer answers than the row's FreeNum are found, else "Line".
    std::string GameStep() const;
    // True when the stored layout was replaced by a random board because it was malformed.
    bool LayoutRejected() const { return layoutRejected; }

    // The shuffle tuning row for (shuffle count 1 to 10, map step 0 or 1); set by the data layer.
    using ShuffleTuningSource = std::function<std::optional<LevelShuffleTuning>(int shuffleUseTimes, int mapStep)>;
    static ShuffleTuningSource ShuffleTuning;

    std::shared_ptr<const LevelMapConfigInfos> levelConfigInfo;
    std::unique_ptr<LevelMapBuilder> builder;
    int mapRowCount = 0;
    int mapColumnCount = 0;
    std::vector<MapCellData> cellsData;
    std::vector<std::string> remainAnswers;
    std::string oriMapString;
    // The collectibles an event lays on the answer letters; none when no event lays any.
    std::shared_ptr<::lexora::LevelOutputData> LevelOutputData;

private:
    void GenerateMap(const std::string& layout);
    void GenerateCellsData();
    std::unique_ptr<LevelMapBuilder> MakeBuilder(const std::vector<std::string>* remain, int shuffleTimes) const;

    bool layoutRejected = false;
};

}  // namespace lexora
