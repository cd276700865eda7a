/*
 * Turns the block puzzle's hand-written levels and week settings into two CSV tables and one board
 * text per journey row. BlockCommand drives it: ReadBlockJourney fills a map of rows by id,
 * ReadSettings fills a WeekSettings, and BlockBoardText converts a row's grid. Both readers finish
 * before output begins, so a failure in either leaves nothing written. Row ids tie the halves
 * together, as the week's levels name journey rows by id. Failures travel up as false with a
 * reason in error, which BlockCommand prints.
 */
#include "ContentBlock.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "ContentText.h"
#include "minigames/block/ChessboardData.h"

namespace fs = std::filesystem;

namespace lexora::content {

namespace {

using text::CsvCell;
using text::Option;
using text::ReadFile;
using text::ToInt;
using text::Trim;
using text::WriteText;

// "a-b" or "a": the integers of the range.
bool ReadRange(const std::string& text, int& low, int& high) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!ToInt(text, low)) return false;
        high = low;
        return true;
    }
    return ToInt(text.substr(0, dash), low) && ToInt(text.substr(dash + 1), high) && low <= high;
}

// firstLevels is indexed by level minus one and holds that level's row ids. rowsLow to rowsHigh,
// both ends included, is the pool for the levels after those.
struct WeekSettings {
    uint32_t seed = 0;
    int levels = 0;
    int checkpointEvery = 5;
    std::set<int> hardLevels;
    std::vector<std::vector<int>> firstLevels;
    int rowsLow = 0, rowsHigh = 0;
    int perLevelLow = 1, perLevelHigh = 1;
    std::string levelReward, checkpointReward;
    int replayCoin = 0;
    std::vector<int> playonCoins;
    int hardness = 0;
};

// Gathers the lines into a map by name first, then picks out and checks the values. The order of
// lines therefore does not matter, a repeated name keeps its last value and an unknown name is
// ignored.
bool ReadSettings(const fs::path& file, WeekSettings& s, std::string& error) {
    std::string text;
    if (!ReadFile(file, text, error)) return false;
    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            error = file.filename().string() + ":" + std::to_string(number) + ": expected \"name = value\"";
            return false;
        }
        values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    auto need = [&](const char* name) -> const std::string* {
        auto it = values.find(name);
        if (it != values.end() && !it->second.empty()) return &it->second;
        error = file.filename().string() + ": missing " + name;
        return nullptr;
    };
    // Words that are not integers are skipped without an error, so a caller that needs a fixed
    // number must check the size, as playon-coins does.
    auto ints = [](const std::string& text) {
        std::vector<int> out;
        std::istringstream in(text);
        std::string word;
        while (in >> word) {
            int v = 0;
            if (ToInt(word, v)) out.push_back(v);
        }
        return out;
    };
    int seed = 0;
    const std::string* v = nullptr;
    // need has already given a reason when the name is missing; the comma expression supplies one
    // for a value that does not parse. Both branches yield false.
    if (!(v = need("seed")) || !ToInt(*v, seed)) return error.empty() ? (error = "block settings: bad seed", false) : false;
    s.seed = static_cast<uint32_t>(seed);
    if (!(v = need("levels")) || !ToInt(*v, s.levels) || s.levels < 2) {
        if (error.empty()) error = "block settings: levels must be 2 or more";
        return false;
    }
    // An absent value keeps the default of 5. One that does not parse becomes 0, which
    // BlockCommand takes as a week without checkpoints.
    if ((v = need("checkpoint-every")) && !ToInt(*v, s.checkpointEvery)) s.checkpointEvery = 0;
    if (values.count("hard-levels")) {
        for (int level : ints(values["hard-levels"])) s.hardLevels.insert(level);
    }
    if (!(v = need("first-levels"))) return false;
    std::istringstream first(*v);
    std::string group;
    // Semicolons part the levels, commas the rows of a level: "4,7;9" gives level 1 rows 4 and 7
    // and level 2 row 9. BlockCommand checks later that these rows exist.
    while (std::getline(first, group, ';')) {
        std::vector<int> rows;
        std::istringstream ids(group);
        std::string id;
        while (std::getline(ids, id, ',')) {
            int row = 0;
            if (!ToInt(id, row)) {
                error = "block settings: first-levels: \"" + Trim(id) + "\" is no row id";
                return false;
            }
            rows.push_back(row);
        }
        s.firstLevels.push_back(rows);
    }
    if (!(v = need("rows")) || !ReadRange(*v, s.rowsLow, s.rowsHigh)) {
        if (error.empty()) error = "block settings: rows must be a range \"a-b\"";
        return false;
    }
    // For rows 11-20 the upper bound is 20 - 11 + 1 = 10. BlockCommand takes up to perLevelHigh
    // ids from the front of a pool of that size, so a larger number would run past its end.
    if (!(v = need("rows-per-level")) || !ReadRange(*v, s.perLevelLow, s.perLevelHigh) || s.perLevelLow < 1 ||
        s.perLevelHigh > s.rowsHigh - s.rowsLow + 1) {
        if (error.empty()) error = "block settings: rows-per-level must be a range within the rows";
        return false;
    }
    if (!(v = need("level-reward"))) return false;
    s.levelReward = *v;
    if (!(v = need("checkpoint-reward"))) return false;
    s.checkpointReward = *v;
    if (!(v = need("replay-coin")) || !ToInt(*v, s.replayCoin)) return error.empty() ? (error = "block settings: bad replay-coin", false) : false;
    if (!(v = need("playon-coins"))) return false;
    s.playonCoins = ints(*v);
    if (s.playonCoins.size() != 4) {
        error = "block settings: playon-coins needs four prices";
        return false;
    }
    if (!(v = need("hardness")) || !ToInt(*v, s.hardness)) return error.empty() ? (error = "block settings: bad hardness", false) : false;
    return true;
}

}  // namespace

// Reads line by line with two pieces of state: row is the block being filled, and inGrid tells
// board lines from settings. rows should be empty on entry, since a row already in it has no
// recorded fields and fails the final check.
bool ReadBlockJourney(const std::string& contentDir, std::map<int, BlockJourneySource>& rows, std::string& error) {
    const fs::path file = fs::path(contentDir) / kBlockLevelsFile;
    std::string text;
    if (!ReadFile(file, text, error)) return false;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    BlockJourneySource* row = nullptr;
    bool inGrid = false;
    // Names seen per row id. The struct's defaults cannot show whether a value was given, because
    // mode 0 is a valid setting.
    std::map<int, std::set<std::string>> fields;
    auto where = [&] { return file.filename().string() + ":" + std::to_string(number); };
    while (std::getline(lines, line)) {
        ++number;
        const std::string trimmed = Trim(line.substr(0, line.find('#')));
        // A line holding just a comment also ends the grid, as the comment is cut before this
        // test.
        if (trimmed.empty()) {
            inGrid = false;
            continue;
        }
        // Tested before inGrid, so a new header ends a grid even without a blank line between
        // them.
        if (trimmed.rfind("[row ", 0) == 0 && trimmed.back() == ']') {
            int id = 0;
            // "[row 12]" has 8 characters, so this takes substr(5, 2), which is "12".
            if (!ToInt(trimmed.substr(5, trimmed.size() - 6), id) || id < 1 || rows.count(id)) {
                error = where() + ": a row needs a new id above 0";
                return false;
            }
            row = &rows[id];
            row->id = id;
            inGrid = false;
            continue;
        }
        if (!row) {
            error = where() + ": expected \"[row N]\"";
            return false;
        }
        if (inGrid) {
            row->grid.push_back(trimmed);
            continue;
        }
        if (trimmed == "grid:") {
            inGrid = true;
            continue;
        }
        const size_t eq = trimmed.find('=');
        if (eq == std::string::npos) {
            error = where() + ": expected \"name = value\" or \"grid:\"";
            return false;
        }
        const std::string name = Trim(trimmed.substr(0, eq));
        const std::string value = Trim(trimmed.substr(eq + 1));
        int flag = 0;
        bool ok = true;
        if (name == "board") {
            ok = ToInt(value, row->board) && row->board > 0;
        } else if (name == "mode") {
            ok = ToInt(value, row->mode) && row->mode >= 0 && row->mode <= 3;
        } else if (name == "params") {
            row->params = value;
        } else if (name == "rotations") {
            ok = ToInt(value, row->rotations) && row->rotations >= 0;
        } else if (name == "holder-off") {
            ok = ToInt(value, flag) && (flag == 0 || flag == 1);
            row->holderOff = flag == 1;
        } else {
            ok = false;
        }
        if (!ok) {
            error = where() + ": bad \"" + name + "\"";
            return false;
        }
        fields[row->id].insert(name);
    }
    // Waits for the end of the file because a block's settings may come in any order. rotations
    // and holder-off are optional. A missing grid is caught later by BlockBoardText, which refuses
    // zero lines.
    for (const auto& [id, r] : rows) {
        for (const char* name : {"board", "mode", "params"}) {
            if (!fields[id].count(name)) {
                error = file.filename().string() + ": row " + std::to_string(id) + " has no " + name;
                return false;
            }
        }
    }
    return true;
}

// Fills a new board and lets ChessboardData write its own format. text is assigned once the last
// cell has passed, so a failure leaves it unchanged.
bool BlockBoardText(const std::vector<std::string>& grid, std::string& text, std::string& error) {
    using block::CellAnnexe;
    using block::CellData;
    using block::CellState;
    constexpr int size = block::ChessboardData::CHESSBOARD_SIZE;
    if (grid.size() != static_cast<size_t>(size)) {
        error = "the grid has " + std::to_string(grid.size()) + " lines, not 8";
        return false;
    }
    block::ChessboardData board;
    for (int y = 0; y < size; ++y) {
        const std::string& row = grid[static_cast<size_t>(y)];
        if (row.size() != static_cast<size_t>(size)) {
            error = "grid line " + std::to_string(y + 1) + " has " + std::to_string(row.size()) + " cells, not 8";
            return false;
        }
        for (int x = 0; x < size; ++x) {
            const char c = row[static_cast<size_t>(x)];
            CellData* cell = board.GetCellData(x, y);
            if (c == '.') continue;
            if (c >= '0' && c <= '6') {
                cell->SetState(CellState::Filled);
                cell->SetColorID(c - '0', false);
            } else if (c >= 'a' && c <= 'e') {
                // The letter's place gives both the color and the annexe id: 'c' - 'a' + 1 = 3.
                cell->SetState(CellState::Filled);
                cell->SetColorID(c - 'a' + 1, false);
                cell->SetAnnexe(CellData::AnnexeIDToType(c - 'a' + 1), 1);
            } else {
                error = std::string("unknown cell '") + c + "' in grid line " + std::to_string(y + 1);
                return false;
            }
        }
    }
    text = board.Serialize();
    return true;
}

// Returns 0 on success, 1 for bad content or a failed write and 2 for missing options. Boards are
// written while the rows are walked and the tables at the end, so a failure in between can leave
// new boards beside old tables.
int BlockCommand(const std::vector<std::string>& args) {
    const std::string content = Option(args, "--content");
    const std::string out = Option(args, "--out");
    const std::string assets = Option(args, "--assets");
    if (content.empty() || out.empty() || assets.empty()) {
        std::fputs("usage: lexora-content block --content DIR --out DIR --assets DIR\n", stderr);
        return 2;
    }
    auto fail = [](const std::string& error) {
        std::fprintf(stderr, "lexora-content block: %s\n", error.c_str());
        return 1;
    };
    std::map<int, BlockJourneySource> rows;
    WeekSettings week;
    std::string error;
    if (!ReadBlockJourney(content, rows, error)) return fail(error);
    if (!ReadSettings(fs::path(content) / kBlockSettingsFile, week, error)) return fail(error);

    std::string journey = "ID:INTEGER,levelID:INTEGER,target:INTEGER,rewardCount:INTEGER,offHolder:INTEGER,rotateCount:INTEGER,targetParams:TEXT\n";
    std::set<int> boards;
    for (const auto& [id, row] : rows) {
        std::string text;
        if (!BlockBoardText(row.grid, text, error)) return fail("row " + std::to_string(id) + ": " + error);
        // The board number names the output file, so a second row using it would overwrite the
        // first one's board.
        if (!boards.insert(row.board).second) return fail("row " + std::to_string(id) + ": board " + std::to_string(row.board) + " is used twice");
        if (!WriteText(fs::path(assets) / kBlockBoardFolder / (std::to_string(row.board) + ".txt"), text, error)) return fail(error);
        journey += std::to_string(id) + "," + std::to_string(row.board) + "," + std::to_string(row.mode) + ",0," +
                   (row.holderOff ? "1" : "0") + "," + std::to_string(row.rotations) + "," + CsvCell(row.params) + "\n";
    }
    // Makes sure the whole pool exists, so the lookup in the level loop can fail just for
    // first-levels.
    for (int id = week.rowsLow; id <= week.rowsHigh; ++id) {
        if (!rows.count(id)) return fail("settings: rows names row " + std::to_string(id) + ", which levels.txt does not have");
    }

    // The week: the first levels as set, every later one draws distinct rows with the seed.
    std::mt19937 random(week.seed);
    std::string levels =
        "Id:INTEGER,LevelReward:TEXT,Checkpoint:INTEGER,CheckpointReward:TEXT,AddLevelCheckpointReward:TEXT,isAddLevel:INTEGER,"
        "HardMark:INTEGER,Chapter:INTEGER,Chessboard:TEXT,SeedGroup:TEXT,Scale:INTEGER,ReplayCoin:INTEGER,PlayonCoin1:INTEGER,"
        "PlayonCoin2:INTEGER,PlayonCoin3:INTEGER,PlayonCoin4:INTEGER,IconNumber:INTEGER,Time1:INTEGER,ReDealCardNew:INTEGER\n";
    for (int level = 1; level <= week.levels; ++level) {
        std::vector<int> chosen;
        // Preset levels take nothing from the generator, so adding one shifts the later draws by
        // one level.
        if (level <= static_cast<int>(week.firstLevels.size())) {
            chosen = week.firstLevels[static_cast<size_t>(level - 1)];
        } else {
            // Taking the front of a shuffled pool gives distinct rows within a level, though
            // levels may share rows. With rows 3-6, a shuffle to 5,3,6,4 and a count of 2 gives
            // "5,3".
            std::vector<int> pool;
            for (int id = week.rowsLow; id <= week.rowsHigh; ++id) pool.push_back(id);
            // The standard fixes the numbers of mt19937 but not how shuffle and
            // uniform_int_distribution use them, so another standard library may build a different
            // week from the same seed. Swapping the two draws would change it too.
            std::shuffle(pool.begin(), pool.end(), random);
            const int count = std::uniform_int_distribution<int>(week.perLevelLow, week.perLevelHigh)(random);
            chosen.assign(pool.begin(), pool.begin() + count);
        }
        std::string chessboard;
        for (int id : chosen) {
            if (!rows.count(id)) return fail("settings: level " + std::to_string(level) + " names row " + std::to_string(id) + ", which levels.txt does not have");
            chessboard += (chessboard.empty() ? "" : ",") + std::to_string(id);
        }
        // An interval of 5 marks levels 5, 10 and 15. The first test also prevents a modulo by
        // zero.
        const bool checkpoint = week.checkpointEvery > 0 && level % week.checkpointEvery == 0;
        // A row needs 19 cells in header order: twelve here, four prices and three at the end,
        // where hardness lands in Time1. LoadCsv in ContentBuild.cpp refuses a row whose cell
        // count differs from the header.
        levels += std::to_string(level) + "," + CsvCell(week.levelReward) + "," + (checkpoint ? "1" : "0") + "," +
                  CsvCell(checkpoint ? week.checkpointReward : "") + ",,0," + (week.hardLevels.count(level) ? "1" : "0") + ",0," +
                  CsvCell(chessboard) + ",,1," + std::to_string(week.replayCoin);
        for (int price : week.playonCoins) levels += "," + std::to_string(price);
        levels += ",0," + std::to_string(week.hardness) + ",0\n";
    }
    // Static.db is a folder here, the layout that Build in ContentBuild.cpp reads for generated
    // tables.
    const fs::path db = fs::path(out) / "db" / "Static.db";
    if (!WriteText(db / "BlockJourneyLevel.csv", journey, error) || !WriteText(db / "Tile_LevelConfig_Block.csv", levels, error)) return fail(error);
    return 0;
}

}  // namespace lexora::content
