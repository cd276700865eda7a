/*
 * Turns the hand-written jam/maps.txt and jam/settings.txt into two CSV tables and, for each drawn
 * map, a prefab and a terrain file. ReadMaps reads the grids into DrawnMaps, handing setting lines
 * to Setting, and ReadWeek fills a Week with the level chains and prices. JamCommand then joins
 * them: a level names groups by its chain, a group names a map. The readers stop at their first
 * fault, while faults in maps or in these links are collected and printed together, and output
 * starts only when there are none.
 */
#include "ContentJam.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ContentText.h"
#include "minigames/jam/JamMapData.h"

namespace lexora::content {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPackage = "Bundles/Jam3dPackage/BundleResources";

using text::CsvCell;
using text::Option;
using text::ReadFile;
using text::ToInt;
using text::Trim;
using text::Words;
using text::WriteText;

// One map in two halves that are written to separate files: map holds the items and blockers,
// terrain the cells. Both number cells as row * size + column, so they must be filled with the
// same gridSize.
struct DrawnMap {
    int prefab = 0;
    jam::MapData map;
    jam::GridConfig terrain;
};

// A map's setting line for an item or blocker at a cell (row * size + column):
//   spawn CELL capacity N direction left|up|right|down    pin CELL yaw DEGREES range N
//   key CELL colour C    lock CELL colour C               ice CELL hits N    grass CELL [hits 0]
//   twins CELL horizontal|vertical [spawner CELL order N]
bool Setting(DrawnMap& drawn, const std::vector<std::string>& w, std::string& error) {
    int cell = 0;
    if (w.size() < 2 || !ToInt(w[1], cell)) {
        error = w[0] + " wants a cell number";
        return false;
    }
    // Looks for name followed by a number from the third word on, so such pairs may stand in any
    // order. A missing name leaves v as it was, which is how optional values keep their defaults.
    auto value = [&](const std::string& name, int& v) {
        for (size_t i = 2; i + 1 < w.size(); ++i) {
            if (w[i] == name) return ToInt(w[i + 1], v);
        }
        return false;
    };
    // Blockers are added as new entries, whatever is drawn at the cell; the other settings change
    // an item that is already there.
    if (w[0] == "ice" || w[0] == "grass" || w[0] == "twins") {
        jam::MapBlocker b;
        b.type = w[0] == "ice" ? "Ice" : w[0] == "grass" ? "Grass" : "Twins";
        b.index = cell;
        b.blood = w[0] == "grass" ? 0 : 1;
        if (w[0] == "grass") value("hits", b.blood);  // refused by the map checks unless 0
        if (w[0] == "ice" && !value("hits", b.blood)) {
            error = "ice wants: ice CELL hits N";
            return false;
        }
        if (w[0] == "twins") {
            if (w.size() < 3 || (w[2] != "horizontal" && w[2] != "vertical")) {
                error = "twins wants: twins CELL horizontal|vertical [spawner CELL order N]";
                return false;
            }
            b.direction = w[2] == "horizontal" ? 0 : 1;
            if (value("spawner", b.spawnerIndex) && !value("order", b.spawnOrder)) {
                error = "twins inside a spawner want its order";
                return false;
            }
        }
        drawn.map.blockers.push_back(b);
        return true;
    }
    jam::MapItem* item = nullptr;
    // Finds the item drawn at the cell, so a spawn, pin, key or lock line has to come after the
    // row that draws it; before that, item stays null and the line is refused.
    for (jam::MapItem& i : drawn.map.items) {
        if (i.index == cell) item = &i;
    }
    const std::string kind = w[0] == "spawn" ? "Spawn" : w[0] == "pin" ? "Pin" : w[0] == "key" ? "Key" : "Lock";
    if (!item || item->kind != kind) {
        error = w[0] + " names cell " + std::to_string(cell) + ", where no " + kind + " is drawn";
        return false;
    }
    bool ok = true;
    if (w[0] == "spawn") {
        ok = value("capacity", item->capacity);
        // The position in this list is the stored direction: left 0, up 1, right 2, down 3.
        // Without a direction word the item keeps the 3 that ReadMaps gave it; an unknown side
        // fails the line.
        const std::vector<std::string> sides = {"left", "up", "right", "down"};
        for (size_t i = 2; i + 1 < w.size(); ++i) {
            if (w[i] != "direction") continue;
            auto at = std::find(sides.begin(), sides.end(), w[i + 1]);
            ok = ok && at != sides.end();
            if (at != sides.end()) item->direction = static_cast<int>(at - sides.begin());
        }
    } else if (w[0] == "pin") {
        int yaw = 0;
        ok = value("yaw", yaw) && value("range", item->affectRange);
        item->yaw = static_cast<float>(yaw);
    } else {
        ok = value("colour", item->keysColor);
    }
    if (!ok) error = "malformed setting: " + w[0] + " " + std::to_string(cell);
    return ok;
}

// The maps of maps.txt; false with the reason (file:line) for a malformed one.
bool ReadMaps(const fs::path& file, std::map<int, DrawnMap>& maps, std::string& error) {
    std::string text;
    if (!ReadFile(file, text, error)) return false;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Points into maps; std::map does not move its entries on insertion, so it stays valid while
    // more maps are added.
    DrawnMap* current = nullptr;
    int row = 0;
    auto where = [&] { return file.string() + ":" + std::to_string(number) + ": "; };
    while (std::getline(lines, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> w = Words(line);
        if (w[0] == "map") {
            // A map is known to be complete only when the next one starts, so the row count is
            // checked here, and after the loop for the last map.
            if (current && row != current->map.gridSize) {
                error = where() + "map " + std::to_string(current->prefab) + " has " + std::to_string(row) + " rows";
                return false;
            }
            int prefab = 0, colours = 0;
            if (w.size() < 4 || !ToInt(w[1], prefab) || w[2] != "colours" || !ToInt(w[3], colours)) {
                error = where() + "want: map PREFAB colours N [swap STEP TIMER]";
                return false;
            }
            // Checked before maps[prefab] below, which would hand back the earlier drawing and mix
            // the two.
            if (maps.count(prefab)) {
                error = where() + "map " + std::to_string(prefab) + " is drawn twice";
                return false;
            }
            current = &maps[prefab];
            current->prefab = prefab;
            current->terrain.uniqueColorsCount = colours;
            current->map.gridSize = 0;
            if (w.size() >= 7 && w[4] == "swap") {
                if (!ToInt(w[5], current->map.swapSetting.swapStep) || !ToInt(w[6], current->map.swapSetting.swapTimer)) {
                    error = where() + "swap wants two integers";
                    return false;
                }
            } else if (w.size() != 4) {
                error = where() + "want: map PREFAB colours N [swap STEP TIMER]";
                return false;
            }
            row = 0;
            continue;
        }
        if (!current) {
            error = where() + "a row before the first map line";
            return false;
        }
        // Each of these words, like "map", has a letter that is no cell mark, so a drawn row
        // cannot be taken for a setting. A new mark must keep that true.
        if (w[0] == "spawn" || w[0] == "pin" || w[0] == "key" || w[0] == "lock" || w[0] == "ice" || w[0] == "twins" || w[0] == "grass") {
            if (!Setting(*current, w, error)) {
                error = where() + error;
                return false;
            }
            continue;
        }
        // The first row's length fixes both width and height: a first row of 8 characters demands
        // 8 rows of 8.
        if (current->map.gridSize == 0) current->map.gridSize = static_cast<int>(line.size());
        const int g = current->map.gridSize;
        if (static_cast<int>(line.size()) != g || row >= g) {
            error = where() + "map " + std::to_string(current->prefab) + " is not a square of " + std::to_string(g) + " cells";
            return false;
        }
        for (int col = 0; col < g; ++col) {
            const char c = line[static_cast<size_t>(col)];
            const int index = row * g + col;
            switch (c) {
                // An x leaves no entry in cellInfo at all, unlike ~, which adds the cell with
                // false.
                case 'x': break;
                case '.': current->terrain.cellInfo.push_back({index, true}); break;
                case '~': current->terrain.cellInfo.push_back({index, false}); break;
                case 'o':
                    current->terrain.cellInfo.push_back({index, true});
                    current->map.items.push_back({"Figure", index, 1, 0, 0, 2, 0});
                    break;
                case '*':
                    current->terrain.cellInfo.push_back({index, false});
                    current->map.items.push_back({"Foliage", index, 0, 0, 0, 2, 0});
                    break;
                case 'f':
                case 's':
                case 'p':
                case 'k':
                case 'l': {
                    current->terrain.cellInfo.push_back({index, true});
                    const char* kind = c == 'f' ? "Fake" : c == 's' ? "Spawn" : c == 'p' ? "Pin" : c == 'k' ? "Key" : "Lock";
                    // A spawner holds three and feeds the cell below it; a pin points right over two cells.
                    current->map.items.push_back({kind, index, c == 'f' ? 1 : c == 's' ? 3 : 0, 3, 0, 2, 0});
                    // These flags are derived from the drawing, so the file has no setting for
                    // them. A lock sets none of its own.
                    if (c == 'f') current->map.hasFake = true;
                    if (c == 's') current->map.hasSpawn = true;
                    if (c == 'p') current->map.hasPin = true;
                    if (c == 'k') current->map.hasKey = true;
                    break;
                }
                default:
                    error = where() + "'" + std::string(1, c) + "' is not a cell (. ~ o f s p k l * x)";
                    return false;
            }
        }
        ++row;
    }
    if (current && row != current->map.gridSize) {
        error = file.string() + ": map " + std::to_string(current->prefab) + " has " + std::to_string(row) + " rows";
        return false;
    }
    return true;
}

// One group line: the map it uses and its exchange steps, kept as the text of the file and empty
// for "-". Level chains refer to it by id.
struct Group {
    int id = 0, prefab = 0, threshold = 0;
    std::string steps;
};

// The settings file as read. Links between its parts, from chains to groups and from groups to
// maps, are not checked until JamCommand, so the lines may come in any order.
struct Week {
    int levels = 0, checkpointEvery = 5, replayCoin = 0, time = 0;
    std::string reward, checkpointReward;
    std::vector<int> playon;
    std::map<int, Group> groups;
    std::map<int, std::vector<int>> chains;
    std::set<int> addLevels;
};

bool ReadWeek(const fs::path& file, Week& week, std::string& error) {
    std::string text;
    if (!ReadFile(file, text, error)) return false;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> w = Words(line);
        const std::string where = file.string() + ":" + std::to_string(number) + ": ";
        auto one = [&](int& v) {
            if (w.size() != 2 || !ToInt(w[1], v)) {
                error = where + w[0] + " wants one integer";
                return false;
            }
            return true;
        };
        if (w[0] == "levels") {
            if (!one(week.levels)) return false;
        } else if (w[0] == "checkpoint") {
            if (!one(week.checkpointEvery)) return false;
        } else if (w[0] == "replayCoin") {
            if (!one(week.replayCoin)) return false;
        } else if (w[0] == "time") {
            if (!one(week.time)) return false;
        } else if (w[0] == "reward" && w.size() == 2) {
            // The word count is part of the condition here and in the branches below, so a known
            // setting with the wrong number of words ends up as an unknown setting.
            week.reward = w[1];
        } else if (w[0] == "checkpointReward" && w.size() == 2) {
            week.checkpointReward = w[1];
        } else if (w[0] == "playon" && w.size() == 5) {
            for (size_t i = 1; i < 5; ++i) {
                int v = 0;
                if (!ToInt(w[i], v)) {
                    error = where + "playon wants four integers";
                    return false;
                }
                week.playon.push_back(v);
            }
        } else if (w[0] == "group" && w.size() == 8 && w[2] == "map" && w[4] == "threshold" && w[6] == "steps") {
            Group g;
            if (!ToInt(w[1], g.id) || !ToInt(w[3], g.prefab) || !ToInt(w[5], g.threshold)) {
                error = where + "group wants integers for its id, map and threshold";
                return false;
            }
            g.steps = w[7] == "-" ? "" : w[7];
            std::string why;
            // Called for its verdict alone: the split result is dropped and the table gets the
            // text as written.
            if (!jam::SplitStepsExchange(g.steps, &why)) {
                error = where + "group " + std::to_string(g.id) + ": " + why;
                return false;
            }
            // A second line with the same id replaces the first, as does a second chain for a
            // level.
            week.groups[g.id] = g;
        } else if (w[0] == "addLevels" && w.size() == 2) {
            if (!text::ReadLevelList(w[1], week.addLevels)) {
                error = where + "addLevels wants level numbers separated by commas";
                return false;
            }
        } else if (w[0] == "level" && w.size() == 4 && w[2] == "chain") {
            int level = 0;
            if (!ToInt(w[1], level)) {
                error = where + "level wants an integer";
                return false;
            }
            std::vector<int> chain;
            std::istringstream ids(w[3]);
            for (std::string id; std::getline(ids, id, ',');) {
                int v = 0;
                if (!ToInt(id, v)) {
                    error = where + "the chain \"" + w[3] + "\" is not a list of group ids";
                    return false;
                }
                chain.push_back(v);
            }
            week.chains[level] = chain;
        } else {
            error = where + "unknown setting: " + line;
            return false;
        }
    }
    // playon is the one setting that ReadWeek insists on, and only once: a second line would make
    // eight prices. Four are needed because JamCommand writes them straight into four columns.
    if (week.playon.size() != 4) {
        error = file.string() + ": playon wants four prices";
        return false;
    }
    return true;
}

}  // namespace

// Returns 0 when all files are written and 1 for anything else, wrong arguments included. A failed
// write stops the run and leaves the files written before it in place.
int JamCommand(const std::vector<std::string>& args) {
    const std::string content = Option(args, "--content"), out = Option(args, "--out"), assets = Option(args, "--assets");
    auto fail = [](const std::string& why) {
        std::fprintf(stderr, "lexora-content jam: %s\n", why.c_str());
        return 1;
    };
    if (content.empty() || out.empty() || assets.empty()) return fail("usage: lexora-content jam --content DIR --out DIR --assets DIR");
    std::string error;
    std::map<int, DrawnMap> maps;
    Week week;
    if (!ReadMaps(fs::path(content) / "jam" / "maps.txt", maps, error) || !ReadWeek(fs::path(content) / "jam" / "settings.txt", week, error)) {
        return fail(error);
    }
    // The maps of the first level carry its rules tutorial.
    std::set<int> firstMaps;
    // chains[1] adds an empty chain if level 1 has none; the level loop treats an empty chain like
    // a missing one.
    for (int id : week.chains[1]) {
        // count comes first because groups[id] would create a missing group, which would then get
        // a table row and escape the check for chains that name an unknown group.
        if (week.groups.count(id)) firstMaps.insert(week.groups[id].prefab);
    }
    std::vector<std::string> errors;
    for (auto& [prefab, drawn] : maps) {
        // Every drawn map is checked, whether or not a group uses it; the last argument tells
        // CheckMap whether the map belongs to level 1.
        for (const std::string& e : jam::CheckMap(drawn.map, drawn.terrain, firstMaps.count(prefab) > 0)) {
            errors.push_back("map " + std::to_string(prefab) + ": " + e);
        }
    }
    // Every column of the table in its order; the designers' columns (note, level type, culling mark,
    // outsets and directions) are not read by the game and ship empty.
    std::string groups =
        "Id:INTEGER,note:TEXT,prefab:INTEGER,levelType:INTEGER,markCulling:INTEGER,stepsExchange:TEXT,threshold:INTEGER,"
        "outset1:TEXT,direction1:TEXT,outset2:TEXT,direction2:TEXT\n";
    for (const auto& [id, g] : week.groups) {
        if (!maps.count(g.prefab)) errors.push_back("group " + std::to_string(id) + " names map " + std::to_string(g.prefab) + ", which maps.txt does not draw");
        // The cells must match the header's eleven columns in number and order; the four commas at
        // the end leave the outset and direction columns empty.
        groups += std::to_string(id) + ",," + std::to_string(g.prefab) + ",0,0," + CsvCell(g.steps) + "," + std::to_string(g.threshold) + ",,,,\n";
    }
    std::string levels =
        "Id:INTEGER,LevelReward:TEXT,Checkpoint:INTEGER,CheckpointReward:TEXT,AddLevelCheckpointReward:TEXT,isAddLevel:INTEGER,"
        "HardMark:INTEGER,Chapter:INTEGER,Chessboard:TEXT,SeedGroup:TEXT,Scale:INTEGER,ReplayCoin:INTEGER,PlayonCoin1:INTEGER,"
        "PlayonCoin2:INTEGER,PlayonCoin3:INTEGER,PlayonCoin4:INTEGER,IconNumber:INTEGER,Time1:INTEGER,ReDealCardNew:INTEGER\n";
    // Level rows run from 1 to levels without gaps: a missing chain is an error, and a chain for a
    // higher level gets no row.
    for (int level = 1; level <= week.levels; ++level) {
        auto chain = week.chains.find(level);
        if (chain == week.chains.end() || chain->second.empty()) {
            errors.push_back("level " + std::to_string(level) + " has no chain");
            continue;
        }
        // Each group at its place in the chain ("id&position"), so the chain plays in the order set.
        std::string chessboard;
        for (size_t i = 0; i < chain->second.size(); ++i) {
            const int id = chain->second[i];
            if (!week.groups.count(id)) errors.push_back("level " + std::to_string(level) + " names group " + std::to_string(id) + ", which has no line");
            // Positions count from 1, so the chain 12,7 becomes "12&1,7&2".
            chessboard += (i ? "," : "") + std::to_string(id) + "&" + std::to_string(i + 1);
        }
        // With checkpointEvery at 5, levels 5, 10 and 15 are checkpoints. The test for > 0 comes
        // first to avoid a remainder by zero, so 0 or less means no checkpoints.
        const bool checkpoint = week.checkpointEvery > 0 && level % week.checkpointEvery == 0;
        // Nineteen cells in the header's order, finished by the two statements below. The chain's
        // length goes into Chapter, and the checkpoint reward stays empty on other levels.
        levels += std::to_string(level) + "," + CsvCell(week.reward) + "," + (checkpoint ? "1" : "0") + "," +
                  CsvCell(checkpoint ? week.checkpointReward : "") + ",," + (week.addLevels.count(level) ? "1" : "0") + ",0," +
                  std::to_string(chain->second.size()) + "," +
                  CsvCell(chessboard) + ",,1," + std::to_string(week.replayCoin);
        for (int price : week.playon) levels += "," + std::to_string(price);
        levels += ",0," + std::to_string(week.time) + ",0\n";
    }
    // Last point before anything is written, so a faulty map or link leaves earlier output
    // untouched.
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "lexora-content jam: %s\n", e.c_str());
        return 1;
    }
    const fs::path db = fs::path(out) / "db" / "Static.db";
    if (!WriteText(db / "LevelGroup.csv", groups, error) || !WriteText(db / "Tile_LevelConfig_Jam3d.csv", levels, error)) return fail(error);
    for (const auto& [prefab, drawn] : maps) {
        nlohmann::ordered_json level;
        level["name"] = "Level_" + std::to_string(prefab);
        // The map's own JSON text is parsed again so that it is nested as JSON and not as a quoted
        // string; ordered_json keeps the keys in the order set.
        level["components"] = nlohmann::ordered_json::array(
            {nlohmann::ordered_json{{"type", "JamMap"}, {"map", nlohmann::ordered_json::parse(drawn.map.ToJson())}}});
        const fs::path root = fs::path(assets) / kPackage;
        if (!WriteText(root / "Prefabs" / "Gen" / ("Level_" + std::to_string(prefab) + ".prefab.json"), level.dump(1) + "\n", error) ||
            !WriteText(root / "Terrains" / ("Terrain_" + std::to_string(prefab) + ".json"), drawn.terrain.ToJson() + "\n", error)) {
            return fail(error);
        }
    }
    return 0;
}

}  // namespace lexora::content
