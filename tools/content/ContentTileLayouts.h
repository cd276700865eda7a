// The 2D tile layouts of lexora-content: one layout "Bundles/TileGameLevelData/<id>.json" for every
// board id that a shipped 2D level table names (Tile_LevelConfig for the triple and flip modes,
// Tile_LevelConfig_Majiang for mahjong), and their checks.
//
// Layouts come from content/tiles/boards/: a hand-laid one from fixed/<id>.json when it exists, else
// one generated from the board id and the seed of settings.txt along curve.csv (tile count, floors,
// card kinds and dark tiles by the level that first names the board, interpolated between the rows):
// floors of a centred half-offset pyramid, mirrored left to right, each upper tile lying on the floor
// below, the dark tiles in stacks below the board; the deal taps the layout in a seeded order and gives
// each consecutive triple (each six, for a board a mahjong table names too) one kind.
//
// The level tables are read from the table files of the database build (the generated folder first,
// then content/db): the week's table the levels part of the step has just written, and any other 2D
// table shipped; without any the step fails.
//
// The step and the validator refuse: a row whose Id is not its 1-based position, a board id that is
// not a plain number or has no layout, and a layout breaking an authoring rule (TileLayoutRules).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tile/engine2d/TileLayoutAsset.h"

namespace lexora::content {

constexpr const char* kTileBoardsDir = "tiles/boards";
constexpr const char* kTileLayoutsDir = "Bundles/TileGameLevelData";
// The faces the play page has pictures for; a card kind must be below it.
constexpr int kTileFaceCount = 20;

// The 2D level tables and the boards they name.
struct TileBoardUse {
    int firstLevel = 0;   // 1-based position of the first row naming the board
    bool triples = false;  // named by a triple/flip table
    bool pairs = false;    // named by a mahjong table
    bool firstPairLevel = false;  // the first level of a mahjong table (its rules guide points at tiles)
};
struct TileLevelTables {
    std::map<int, TileBoardUse> boards;
    std::vector<std::string> errors;
    bool any = false;
};

// Reads one table's rows (header "Name:TYPE" columns, as the database build's CSV files).
void AddTileLevelTable(const std::string& table, const std::vector<std::vector<std::string>>& rows, TileLevelTables& out);

// A layout generated for the board.
DataAsset GenerateTileLayout(int boardId, const TileBoardUse& use, const std::string& contentDir, uint32_t seed, std::string& error);

// Checks one layout of a board as the tables use it; the lines of what it breaks.
std::vector<std::string> CheckBoardLayout(int boardId, const DataAsset& layout, const TileBoardUse& use, int faceCount);

// lexora-content tiles --content DIR --out GENERATED --assets DIR: the layouts' part of the step.
int TileLayoutsStep(const std::string& contentDir, const std::string& generatedDir, const std::string& assetsDir);

// The validator's part: the built level tables of Static.db and the packaged layouts.
void ValidateTileBoards(const std::string& assetsDir, std::vector<std::string>& errors);

}  // namespace lexora::content
