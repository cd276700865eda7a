/*
 * Turns "name = value" settings into the CSV level tables that say which boards each level uses.
 * TileLevelsStep runs WriteLevelTable per table; it reads the settings, lets TileLevelTable check
 * them and build the whole text, and only then opens the target, so bad settings leave an existing
 * table alone. The result lands in the generated db folder, where TileLayoutsStep looks first, so
 * it has to be written before the layouts are made. Boards are drawn from one seeded TileRandom,
 * so the order of draws is part of the output.
 */
#include "ContentTileLevels.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "ContentText.h"
#include "tile/TileRandom.h"

namespace lexora::content {

namespace {

using text::CsvCell;
using text::ToInt;
using text::Trim;

namespace fs = std::filesystem;

// "a-b" or "a".
bool ToRange(const std::string& text, int& lo, int& hi) {
    // The search starts at index 1 so that a leading minus stays a sign: "-5-3" is -5 to 3. "7"
    // gives 7 for both ends, and "9-3" is refused.
    const size_t dash = text.find('-', 1);
    if (dash == std::string::npos) return ToInt(text, lo) && ToInt(text, hi);
    return ToInt(text.substr(0, dash), lo) && ToInt(text.substr(dash + 1), hi) && lo <= hi;
}

// Splits on white space. Empty text succeeds with an empty list, so callers that need values test
// for that themselves.
bool ToInts(const std::string& text, std::vector<int>& out) {
    std::istringstream in(text);
    out.clear();
    for (std::string piece; in >> piece;) {
        int v = 0;
        if (!ToInt(piece, v)) return false;
        out.push_back(v);
    }
    return true;
}

}  // namespace

// error must be empty on entry, because the number helper below takes any text in it as a failure.
// csv is not touched until all settings have passed.
bool TileLevelTable(const std::string& settingsText, std::string& csv, std::string& error) {
    std::map<std::string, std::string> settings;
    std::istringstream lines(settingsText);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        // '#' starts a remark anywhere in a line, so a value cannot contain one.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            error = "tiles settings line " + std::to_string(lineNumber) + " is not \"name = value\"";
            return false;
        }
        // Splits at the first '=', so a value may hold more of them. A repeated name keeps its
        // last value.
        settings[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    // A setting that is present but empty passes here; an absent one is an error.
    auto text = [&](const char* name, std::string& out) {
        auto it = settings.find(name);
        if (it == settings.end()) {
            error = std::string("tiles settings lack ") + name;
            return false;
        }
        out = it->second;
        return true;
    };
    auto number = [&](const char* name, int& out) {
        std::string t;
        if (!text(name, t)) return false;
        if (!ToInt(t, out)) error = std::string("tiles setting ") + name + " is not a number: " + t;
        return error.empty();
    };
    int seed = 0, levels = 0, every = 0, replay = 0, scale = 0, time = 0, reDeal = 0;
    int boardLo = 0, boardHi = 0, perLo = 0, perHi = 0;
    std::string boards, perLevel, levelReward, checkpointReward, playon, hard;
    std::vector<int> playonCoins, hardLevels, icons;
    std::string iconText;
    if (!number("seed", seed) || !number("levels", levels) || !number("checkpoint-every", every) ||
        !number("replay-coin", replay) || !text("icon-number", iconText) || !number("scale", scale) || !number("time", time) ||
        !number("re-deal", reDeal) || !text("boards", boards) || !text("boards-per-level", perLevel) ||
        !text("level-reward", levelReward) || !text("checkpoint-reward", checkpointReward) || !text("playon-coins", playon) ||
        !text("hard-levels", hard)) {
        return false;
    }
    if (!ToRange(boards, boardLo, boardHi) || !ToRange(perLevel, perLo, perHi) || perLo < 1) {
        error = "tiles settings: boards or boards-per-level is not a range";
        return false;
    }
    if (!ToInts(playon, playonCoins) || playonCoins.size() != 4) {
        error = "tiles settings: playon-coins must be four numbers";
        return false;
    }
    // One kind count for every level, or a list the levels take in turn.
    if (!ToInts(iconText, icons) || icons.empty()) {
        error = "tiles settings: icon-number must be one or more numbers";
        return false;
    }
    // The first level's own board (a layout laid by hand), when named.
    int firstBoard = 0;
    if (settings.count("first-board") && (!ToInt(settings["first-board"], firstBoard) || firstBoard <= 0)) {
        error = "tiles settings: first-board is not a board id";
        return false;
    }
    if (!ToInts(hard, hardLevels)) {
        error = "tiles settings: hard-levels must be numbers";
        return false;
    }
    // A level's boards are all different, so the range must hold at least perHi of them. With
    // boards 1-3 and up to 4 per level, the drawing loop below would never end.
    if (levels < 1 || every < 1 || boardHi - boardLo + 1 < perHi) {
        error = "tiles settings: need at least one level, a checkpoint step and enough boards for a level";
        return false;
    }
    const std::set<int> hardSet(hardLevels.begin(), hardLevels.end());
    TileRandom random(static_cast<uint64_t>(seed));
    // The cells vector below must keep these nineteen columns in this order.
    csv = "Id:INTEGER,LevelReward:TEXT,Checkpoint:INTEGER,CheckpointReward:TEXT,AddLevelCheckpointReward:TEXT,"
          "isAddLevel:INTEGER,HardMark:INTEGER,Chapter:INTEGER,Chessboard:TEXT,SeedGroup:TEXT,Scale:INTEGER,"
          "ReplayCoin:INTEGER,PlayonCoin1:INTEGER,PlayonCoin2:INTEGER,PlayonCoin3:INTEGER,PlayonCoin4:INTEGER,"
          "IconNumber:INTEGER,Time1:INTEGER,ReDealCardNew:INTEGER\n";
    for (int id = 1; id <= levels; ++id) {
        const int count = random.Range(perLo, perHi);
        std::vector<int> chosen;
        while (static_cast<int>(chosen.size()) < count) {
            const int board = random.Range(boardLo, boardHi);
            // A board already chosen is drawn again, so the number of draws per level varies.
            if (std::find(chosen.begin(), chosen.end(), board) == chosen.end()) chosen.push_back(board);
        }
        std::string chessboard;
        for (size_t i = 0; i < chosen.size(); ++i) chessboard += (i ? "," : "") + std::to_string(chosen[i]);
        // Replaces the list after the draws are done, so naming a first board leaves the boards of
        // later levels unchanged.
        if (id == 1 && firstBoard > 0) chessboard = std::to_string(firstBoard);
        // With a step of 5, levels 5, 10 and 15 are checkpoints.
        const bool checkpoint = id % every == 0;
        // The icon list is taken in turn: "7 8 9" gives levels 1 to 4 the values 7, 8, 9, 7.
        const std::vector<std::string> cells = {
            std::to_string(id), levelReward, checkpoint ? "1" : "0", checkpoint ? checkpointReward : "", "", "0",
            hardSet.count(id) ? "1" : "0", "0", chessboard, "", std::to_string(scale), std::to_string(replay),
            std::to_string(playonCoins[0]), std::to_string(playonCoins[1]), std::to_string(playonCoins[2]),
            std::to_string(playonCoins[3]), std::to_string(icons[static_cast<size_t>(id - 1) % icons.size()]), std::to_string(time), std::to_string(reDeal)};
        for (size_t i = 0; i < cells.size(); ++i) csv += (i ? "," : "") + CsvCell(cells[i]);
        csv += "\n";
    }
    return true;
}

namespace {

bool WriteLevelTable(const std::string& content, const std::string& generated, const char* settingsFile, const char* tableName) {
    std::ifstream in(fs::path(content) / settingsFile, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "lexora-content: cannot read %s/%s\n", content.c_str(), settingsFile);
        return false;
    }
    std::stringstream settings;
    settings << in.rdbuf();
    std::string csv, error;
    if (!TileLevelTable(settings.str(), csv, error)) {
        std::fprintf(stderr, "lexora-content: %s\n", error.c_str());
        return false;
    }
    // Static.db is a folder here, holding one CSV file per table.
    const fs::path file = fs::path(generated) / "db" / "Static.db" / (std::string(tableName) + ".csv");
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream table(file, std::ios::binary | std::ios::trunc);
    table << csv;
    if (!table) {
        std::fprintf(stderr, "lexora-content: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

bool TileLevelsStep(const std::string& content, const std::string& generated) {
    // The settings for this table are required: if they cannot be read, the step fails before the
    // second table is considered.
    if (!WriteLevelTable(content, generated, kTileSettingsFile, "Tile_LevelConfig")) return false;
    // The mahjong week's table, when its settings are shipped.
    if (!fs::exists(fs::path(content) / kTileMajiangSettingsFile)) return true;
    return WriteLevelTable(content, generated, kTileMajiangSettingsFile, "Tile_LevelConfig_Majiang");
}

}  // namespace lexora::content
