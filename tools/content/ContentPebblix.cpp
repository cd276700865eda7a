/*
 * Builds the Pebblix tables: reads the week settings and level list, proves that every level can
 * be won, then writes one CSV of week rows and one text per level. Laid levels go to the search as
 * typed, while dealt ones are generated from a seed that moves on until the search finds a win.
 * Both kinds are played by the game's own Lua rules in a single Lua state, which must have loaded
 * the rules and the search before the first level is tried. Level and week errors are collected
 * and reported together, and output begins only when there are none.
 */
#include "ContentPebblix.h"

#include <lua.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "ContentText.h"

namespace lexora::content {

namespace fs = std::filesystem;

namespace {

using text::ToInt;
using text::Words;
using text::WriteText;

// Handed to solve.lua as the third argument of each search.
constexpr int kSolveLimit = 200000;
// A deal with seed 5 tries seeds 5 to 104 at most.
constexpr int kDealTries = 100;

// The keyword that opens a level picks the half in use: a board fills only the laid text, a deal
// only the numbers. A laid text therefore has to carry its own slots line if it wants one.
struct Level {
    std::string name;
    // Laid by hand: the text as written; dealt: the pyramid's settings.
    std::string laid;
    bool dealt = false;
    int kinds = 0, cols = 0, rows = 0, layers = 0, ice = 0, seed = 1, slots = 7;
};

// The name becomes a file name and a map key, so path separators, dots, spaces and upper case are
// refused: week_01 passes, Week-1 does not.
bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// The pyramid: layer l has (cols - l) x (rows - l) tiles two half-tiles apart, shifted by l half-tiles;
// the kinds dealt in threes and shuffled by the seed; ice on the first tiles of a seeded order of
// layer 0.
std::string Deal(const Level& level, int seed, std::string& error) {
    struct Spot {
        int x, y, layer;
    };
    std::vector<Spot> spots;
    for (int l = 0; l < level.layers; ++l) {
        for (int r = 0; r < level.rows - l; ++r) {
            // Centres each layer on 0. With 4 columns, layer 0 has x at -3, -1, 1, 3 and layer 1
            // at -2, 0, 2, so an upper tile lies halfway between those below it.
            for (int c = 0; c < level.cols - l; ++c) spots.push_back({-(level.cols - 1) + l + 2 * c, -(level.rows - 1) + l + 2 * r, l});
        }
    }
    // The count depends on the sizes alone: 4 x 3 with 2 layers gives 12 + 6 = 18 tiles and
    // passes, 3 x 3 with 2 layers gives 9 + 4 = 13 and fails.
    if (spots.size() % 3 != 0) {
        error = "the pyramid has " + std::to_string(spots.size()) + " tiles, not a multiple of 3";
        return "";
    }
    std::vector<int> kinds;
    // Each run of three spots gets one kind, starting again at 1 after the last. 18 tiles with 4
    // kinds get 1, 2, 3, 4, 1, 2, so the count of each kind stays a multiple of 3.
    for (size_t i = 0; i < spots.size(); ++i) kinds.push_back(static_cast<int>((i / 3) % static_cast<size_t>(level.kinds)) + 1);
    std::mt19937 random(static_cast<uint32_t>(seed));
    // Shuffles by hand because the draws of std::shuffle are left to the library, while mt19937 is
    // fixed by the standard. Changing this loop or the order of draws would change the boards of
    // existing seeds.
    for (size_t i = kinds.size(); i > 1; --i) std::swap(kinds[i - 1], kinds[random() % i]);
    std::vector<size_t> bottom;
    for (size_t i = 0; i < spots.size(); ++i) {
        if (spots[i].layer == 0) bottom.push_back(i);
    }
    // Draws after the kinds are settled, so changing ice leaves the kinds in place for the same
    // seed, and a higher number adds frozen tiles to those already chosen.
    for (size_t i = bottom.size(); i > 1; --i) std::swap(bottom[i - 1], bottom[random() % i]);
    std::set<size_t> frozen(bottom.begin(), bottom.begin() + std::min<size_t>(bottom.size(), static_cast<size_t>(level.ice)));
    std::string out = "# Pebblix level " + level.name + ", dealt with seed " + std::to_string(seed) + "\nslots " + std::to_string(level.slots) + "\n";
    for (size_t i = 0; i < spots.size(); ++i) {
        out += "tile " + std::to_string(kinds[i]) + " " + std::to_string(spots[i].x) + " " + std::to_string(spots[i].y) + " " +
               std::to_string(spots[i].layer) + (frozen.count(i) ? " 1" : "") + "\n";
    }
    return out;
}

// The game's rules and the search, in a Lua state of their own.
class Player {
public:
    Player() : L(luaL_newstate()) {
        // Scripts get these four libraries only; io, os and require stay undefined for them.
        for (const luaL_Reg& lib : {luaL_Reg{LUA_GNAME, luaopen_base}, luaL_Reg{LUA_TABLIBNAME, luaopen_table},
                                    luaL_Reg{LUA_STRLIBNAME, luaopen_string}, luaL_Reg{LUA_MATHLIBNAME, luaopen_math}}) {
            luaL_requiref(L, lib.name, lib.func, 1);
            lua_pop(L, 1);
        }
        // No file access from the scripts under test.
        for (const char* name : {"dofile", "loadfile"}) {
            lua_pushnil(L);
            lua_setglobal(L, name);
        }
    }
    ~Player() { lua_close(L); }
    // The destructor closes the state, so a copy would close it a second time.
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Runs the file's chunk and keeps its one result in the registry.
    bool Load(const fs::path& file, int& ref, std::string& error) {
        std::string source;
        if (!text::ReadFile(file, source, error)) return false;
        // Mode "t" accepts source text only, and a failed compile or run leaves its message on top
        // of the stack.
        if (luaL_loadbufferx(L, source.data(), source.size(), file.filename().string().c_str(), "t") != LUA_OK ||
            lua_pcall(L, 0, 1, 0) != LUA_OK) {
            error = file.string() + ": " + lua_tostring(L, -1);
            lua_pop(L, 1);
            return false;
        }
        // luaL_ref pops the result and keeps it from being collected. The number is valid only in
        // this state, so both scripts must be loaded by the same Player.
        ref = luaL_ref(L, LUA_REGISTRYINDEX);
        return true;
    }

    // Parses the level text with the rules and searches a win: the taps, or an error.
    bool Solve(int rules, int solve, const std::string& level, std::vector<int>& taps, std::string& error) {
        taps.clear();
        lua_rawgeti(L, LUA_REGISTRYINDEX, rules);
        lua_getfield(L, -1, "Parse");
        lua_pushlstring(L, level.data(), level.size());
        // Asks for exactly two results, the level and a message; Lua fills missing ones with nil,
        // hence the "?" fallback below.
        if (lua_pcall(L, 1, 2, 0) != LUA_OK) {
            error = std::string("the rules' Parse failed: ") + lua_tostring(L, -1);
            lua_settop(L, 0);
            return false;
        }
        if (lua_isnil(L, -2)) {
            error = std::string("the rules refuse the level: ") + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
            lua_settop(L, 0);
            return false;
        }
        lua_pop(L, 1);  // the level stays at -1, the rules below it
        lua_rawgeti(L, LUA_REGISTRYINDEX, solve);
        // Both pushes use -3 because the first one moves the stack: it copies the rules, and the
        // second then finds the level there. The call is solve(rules, level, limit).
        lua_pushvalue(L, -3);
        lua_pushvalue(L, -3);
        lua_pushinteger(L, kSolveLimit);
        if (lua_pcall(L, 3, 1, 0) != LUA_OK) {
            error = std::string("the search failed: ") + lua_tostring(L, -1);
            lua_settop(L, 0);
            return false;
        }
        // Any result other than a table counts as no win.
        const bool won = lua_istable(L, -1);
        if (won) {
            const lua_Unsigned n = lua_rawlen(L, -1);
            for (lua_Unsigned i = 1; i <= n; ++i) {
                lua_rawgeti(L, -1, static_cast<lua_Integer>(i));
                taps.push_back(static_cast<int>(lua_tointeger(L, -1)));
                lua_pop(L, 1);
            }
        } else {
            error = "the rules cannot play it to a win";
        }
        // Every way out empties the stack for the next level; the scripts survive in the registry.
        lua_settop(L, 0);
        return won;
    }

private:
    lua_State* L;
};

}  // namespace

int PebblixCommand(const std::vector<std::string>& args) {
    const std::string content = text::Option(args, "--content"), out = text::Option(args, "--out"), assets = text::Option(args, "--assets");
    const auto fail = [](const std::string& e) {
        std::fprintf(stderr, "lexora-content pebblix: %s\n", e.c_str());
        return 1;
    };
    if (content.empty() || out.empty() || assets.empty()) return fail("usage: lexora-content pebblix --content DIR --out DIR --assets DIR");
    const fs::path dir = fs::path(content) / "pebblix";
    const fs::path rulesFile = fs::path(content) / "assets/Bundles/Pebblix/LuaScripts/pebblix/rules.lua.txt";

    text::TileWeek week;
    {
        std::ifstream in(dir / "settings.txt");
        if (!in) return fail("cannot read " + (dir / "settings.txt").string());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            // Without a '#', find gives npos and substr keeps the whole line.
            const std::vector<std::string> w = Words(line.substr(0, line.find('#')));
            if (w.empty()) continue;
            std::string error;
            // False means an unknown key, while a known key with a bad value comes back through
            // error, so both need checking.
            if (!text::ReadWeekSetting(w, "boards", week, error)) return fail("settings.txt:" + std::to_string(n) + ": unknown setting: " + line);
            if (!error.empty()) return fail("settings.txt:" + std::to_string(n) + ": " + error);
        }
        if (week.playon.size() != 4) return fail("settings.txt: playon wants four prices");
    }

    std::map<std::string, Level> levels;
    {
        std::ifstream in(dir / "levels.txt");
        if (!in) return fail("cannot read " + (dir / "levels.txt").string());
        int n = 0;
        Level* level = nullptr;
        for (std::string line; std::getline(in, line);) {
            ++n;
            const std::string where = "levels.txt:" + std::to_string(n) + ": ";
            const std::vector<std::string> w = Words(line.substr(0, line.find('#')));
            if (w.empty()) continue;
            if ((w[0] == "board" || w[0] == "deal") && w.size() >= 2) {
                if (!PlainName(w[1]) || levels.count(w[1])) return fail(where + "a new plain level name (a-z, 0-9, _) wanted");
                // Entries of a std::map do not move, so this pointer stays good while later levels
                // are added.
                level = &levels[w[1]];
                level->name = w[1];
                level->dealt = w[0] == "deal";
                if (!level->dealt) continue;
                // deal NAME KINDS COLS ROWS LAYERS [ice N] [seed S] [slots N]
                if (w.size() < 6 || !ToInt(w[2], level->kinds) || !ToInt(w[3], level->cols) || !ToInt(w[4], level->rows) ||
                    !ToInt(w[5], level->layers) || level->kinds < 1 || level->kinds > 8 || level->cols < 1 || level->cols > 7 ||
                    level->rows < 1 || level->rows > 7 || level->layers < 1 || level->layers > std::min(level->cols, level->rows)) {
                    return fail(where + "deal NAME KINDS(1-8) COLS(1-7) ROWS(1-7) LAYERS [ice N] [seed S] [slots N]");
                }
                for (size_t i = 6; i + 1 < w.size(); i += 2) {
                    int v = 0;
                    if (!ToInt(w[i + 1], v)) return fail(where + w[i] + " wants a number");
                    if (w[i] == "ice") level->ice = v;
                    else if (w[i] == "seed") level->seed = v;
                    else if (w[i] == "slots") level->slots = v;
                    else return fail(where + "unknown deal setting " + w[i]);
                }
            } else if (!level || level->dealt) {
                return fail(where + "a line of a laid level comes after its board line");
            } else {
                // Keeps the raw line, trailing comment included; blank and comment-only lines were
                // dropped above.
                level->laid += line + "\n";
            }
        }
    }

    Player player;
    int rules = 0, solve = 0;
    std::string error;
    if (!player.Load(rulesFile, rules, error) || !player.Load(dir / "solve.lua", solve, error)) return fail(error);
    std::vector<std::string> errors;
    std::map<std::string, std::string> texts;
    for (auto& [name, level] : levels) {
        std::vector<int> taps;
        if (!level.dealt) {
            if (!player.Solve(rules, solve, level.laid, taps, error)) errors.push_back("level " + name + ": " + error);
            texts[name] = "# Pebblix level " + name + ", laid by hand\n" + level.laid;
            continue;
        }
        bool won = false;
        for (int t = 0; t < kDealTries && !won; ++t) {
            const std::string dealt = Deal(level, level.seed + t, error);
            // Another seed cannot change the tile count, so a refused pyramid ends the tries with
            // Deal's error still set.
            if (dealt.empty()) break;
            if (player.Solve(rules, solve, dealt, taps, error)) {
                won = true;
                // The text names the seed that won, which may be later than the one in levels.txt.
                texts[name] = dealt;
            }
        }
        if (!won) errors.push_back("level " + name + ": " + error);
    }
    std::string rows = text::kWeekHeader;
    for (int level = 1; level <= week.levels; ++level) {
        // Every week level from 1 up needs a known board. Several may share one, and a level no
        // week row names is still checked and written.
        auto it = week.boards.find(level);
        if (it == week.boards.end() || !levels.count(it->second)) {
            errors.push_back("week level " + std::to_string(level) + " names no level of levels.txt");
            continue;
        }
        rows += text::WeekRow(week, level, it->second);
    }
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "lexora-content pebblix: %s\n", e.c_str());
        return 1;
    }
    if (!WriteText(fs::path(out) / "db" / "Static.db" / "Tile_LevelConfig_Pebblix.csv", rows, error)) return fail(error);
    for (const auto& [name, body] : texts) {
        if (!WriteText(fs::path(assets) / "Bundles" / "Pebblix" / "Datas" / (name + ".txt"), body, error)) return fail(error);
    }
    return 0;
}

}  // namespace lexora::content
