// The jam map files, in our own JSON form, and their checks (shared by the game and the content build):
//
// Terrain (Terrain_<prefab>): {"uniqueColorsCount": 2, "cellInfo": [{"index": 12, "walkable": true}, ...]}
//   cell = row * gridSize + column; row gridSize - 1 is the exit row; unlisted cells do not exist.
// Map (the template Level_<prefab> carries it in its JamMap component's "map" field):
//   {"gridSize": 16, "swapSetting": {"swapStep": 1, "swapTimer": 1}, "hasFake": false, "hasKey": false,
//    "hasSpawn": false, "hasPin": false,
//    "items": [{"kind": "Figure|Fake|Spawn|Pin|Key|Lock|Foliage", "index": 37, "capacity": 1,
//               "direction": 3, "yaw": 0, "affectRange": 2, "keysColor": 0}, ...],
//    "blockers": [{"type": "Ice|Twins|Grass", "index": 37, "blood": 1, "direction": 0, "spawnOrder": 0,
//                  "spawnerIndex": 0}, ...]}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "minigames/jam/JamTypes.h"

namespace lexora::jam {

struct CellInfo {
    int index = 0;
    bool walkable = false;
};

struct GridConfig {
    std::vector<CellInfo> cellInfo;
    int uniqueColorsCount = 0;
    // The file text: an indented object, "uniqueColorsCount" first.
    std::string ToJson() const;
    // nullopt (with the reason) for a text that is not a terrain file.
    static std::optional<GridConfig> Parse(std::string_view text, std::string* error);
};

struct MapItem {
    std::string kind = "Figure";
    int index = 0;
    int capacity = 1;
    int direction = 0;
    float yaw = 0;
    int affectRange = 2;
    int keysColor = 0;
};

struct MapBlocker {
    std::string type = "Ice";
    int index = 0;
    int blood = 0;
    int direction = 0;
    int spawnOrder = -1;  // twins: -1 for a pair on the field
    int spawnerIndex = 0;
};

struct MapData {
    int gridSize = 16;
    SwapSetting swapSetting;
    bool hasFake = false, hasKey = false, hasSpawn = false, hasPin = false;
    std::vector<MapItem> items;
    std::vector<MapBlocker> blockers;
    static std::optional<MapData> Parse(std::string_view text, std::string* error);
    std::string ToJson() const;
};

// The item kind names of map files; Figure is the plain figure.
std::optional<TileItemType> ItemKindType(std::string_view kind);

// The refusals of a map with its terrain: capacities that do not add up to a multiple of 3, an item
// outside the square or two on one cell, a key without a lock of its colour, a pin whose far cell is not
// walkable, foliage on a walkable cell, a grass blocker with hits or ice off the walkable cells, and on the first level fewer than three standing figures of one
// colour (the rules tutorial taps three). Each entry is one reason; empty when the map is sound.
std::vector<std::string> CheckMap(const MapData& map, const GridConfig& terrain, bool firstLevel);

// A steps-exchange text: "timer,step;timer,step;..." split at ';' ("" gives no entries; a trailing ';'
// gives an empty last entry, which falls back to the template's setting). nullopt (with the reason) when
// a non-empty entry is not two integers separated by ','.
std::optional<std::vector<std::string>> SplitStepsExchange(std::string_view text, std::string* error);
// One entry "timer,step"; nullopt when it is not two integers.
std::optional<SwapSetting> ParseSwapEntry(std::string_view entry);

}  // namespace lexora::jam
