/*
 * Builds a checked layout JSON for each board id the level tables name, and checks the packaged
 * layouts against the built database. TileLayoutsStep gathers boards through AddTileLevelTable,
 * then parses a fixed layout or calls GenerateTileLayout, which places tiles with LayOut and gives
 * them kinds with Deal or DealTriples. ValidateTileBoards fills the same TileLevelTables from
 * Static.db and also ends in CheckBoardLayout, so both paths share one reading of the tables and
 * one set of rules. Layout choices draw from mt19937 engines seeded by the settings seed and the
 * board id, so adding, dropping or reordering a draw changes generated boards.
 */
#include "ContentTileLayouts.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "ContentText.h"
#include "ContentBuild.h"
#include "engine/anim/AnimationCurve.h"
#include "tile/deal/StrictGenerateNew.h"
#include "tile/engine2d/TileCoverGraph.h"
#include "tile/engine2d/TileGeometry.h"
#include "tile/engine2d/TileLayoutRules.h"

namespace lexora::content {

namespace fs = std::filesystem;

namespace {

using text::Trim;

// These names serve as CSV file stems, as SQL table names and, for kPairTable, as the test that
// marks a board as used for pairs.
constexpr const char* kTripleTable = "Tile_LevelConfig";
constexpr const char* kPairTable = "Tile_LevelConfig_Majiang";

// A file that cannot be opened reads as an empty string. ReadSettings then keeps its defaults, and
// the write loop of TileLayoutsStep sees a missing target as different from the new text.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteText(const fs::path& p, const std::string& text) {
    std::error_code ec;
    // An error here is left unread: without the folder the stream below fails to open, and the
    // return value reports that.
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Takes plain digits only, so "", "-3" and "1.5" give nullopt while "007" gives 7. The limit of
// nine digits keeps the largest value, 999999999, within int, so stoi cannot throw.
std::optional<int> Decimal(const std::string& s) {
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return std::stoi(s);
}

// The seed and face count of content/tiles/boards/settings.txt ("seed N", "faces N").
struct TileSettings {
    uint32_t seed = 1;
    int faces = kTileFaceCount;
};

TileSettings ReadSettings(const std::string& contentDir) {
    TileSettings s;
    std::istringstream lines(ReadText(fs::path(contentDir) / kTileBoardsDir / "settings.txt"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string key;
        long long value = 0;
        // A line without a word followed by a number is skipped, which lets remarks and blank
        // lines through. When a key comes twice the later line wins.
        if (!(words >> key >> value)) continue;
        // The cast wraps modulo 2^32, so a seed of -1 becomes 4294967295.
        if (key == "seed") s.seed = static_cast<uint32_t>(value);
        if (key == "faces") s.faces = static_cast<int>(value);
    }
    return s;
}

// One row of curve.csv: from this level on (interpolated towards the next row). dealFrom and dealTo:
// the difficulty curve the deal generator follows on the board, straight from the first triple to the
// last (0 the easiest row, 1 the hardest).
struct CurveRow {
    // These defaults form the whole curve when no row can be read, and a row without the two deal
    // columns keeps 0 and 0.5 for them.
    double level = 1, tiles = 21, floors = 3, kinds = 7, dark = 0, dealFrom = 0, dealTo = 0.5;
};

std::vector<CurveRow> ReadCurve(const std::string& contentDir) {
    std::vector<CurveRow> rows;
    auto csv = ParseCsv(ReadText(fs::path(contentDir) / kTileBoardsDir / "curve.csv"));
    // Row 0 is the header.
    for (size_t i = 1; i < csv.size(); ++i) {
        if (csv[i].size() < 5 || Trim(csv[i][0]).empty() || Trim(csv[i][0])[0] == '#') continue;
        CurveRow r;
        try {
            // stod throws on text that does not start with a number, and the catch below drops the
            // whole row, also when just a deal column is bad.
            r = {std::stod(csv[i][0]), std::stod(csv[i][1]), std::stod(csv[i][2]), std::stod(csv[i][3]), std::stod(csv[i][4])};
            if (csv[i].size() >= 7) {
                r.dealFrom = std::clamp(std::stod(csv[i][5]), 0.0, 1.0);
                r.dealTo = std::clamp(std::stod(csv[i][6]), 0.0, 1.0);
            }
        } catch (const std::exception&) {
            continue;
        }
        rows.push_back(r);
    }
    // CurveAt needs the rows in ascending level order and at least one of them; these two lines
    // ensure both.
    std::sort(rows.begin(), rows.end(), [](const CurveRow& a, const CurveRow& b) { return a.level < b.level; });
    if (rows.empty()) rows.push_back(CurveRow());
    return rows;
}

// Levels before the first row take that row and levels past the last take the last one. Between
// rows the values are linear: with 21 tiles at level 1 and 41 at level 11, level 6 has t = 0.5 and
// gets 31 tiles.
CurveRow CurveAt(const std::vector<CurveRow>& curve, int level) {
    if (level <= curve.front().level) return curve.front();
    for (size_t i = 1; i < curve.size(); ++i) {
        if (level <= curve[i].level) {
            const CurveRow& a = curve[i - 1];
            const CurveRow& b = curve[i];
            // The divisor is above zero even when two rows share a level: the earlier tests have
            // shown that level is greater than a.level, and here it is at most b.level.
            const double t = (level - a.level) / (b.level - a.level);
            auto lerp = [t](double x, double y) { return x + (y - x) * t; };
            return {double(level),         lerp(a.tiles, b.tiles),       lerp(a.floors, b.floors), lerp(a.kinds, b.kinds),
                    lerp(a.dark, b.dark),  lerp(a.dealFrom, b.dealFrom), lerp(a.dealTo, b.dealTo)};
        }
    }
    return curve.back();
}

// Gives a value from 0 to n - 1. An empty range returns 0 without using up a random number. Plain
// modulo on mt19937, whose output the standard fixes, gives the same value with any standard
// library.
uint32_t Draw(std::mt19937& rng, uint32_t n) { return n == 0 ? 0 : rng() % n; }

// x and y count half tiles, so neighbours on a floor are 2 apart and the next floor is shifted by
// 1. floor is 1-based, unlike the loop index f in LayOut. isLook is false for the dark stack
// tiles.
struct LaidTile {
    int x = 0, y = 0, floor = 1;
    bool isLook = true;
};

// A centred pyramid of `light` tiles on `floors` floors, and `dark` tiles in stacks below.
bool LayOut(int light, int floors, int dark, std::mt19937& rng, std::vector<LaidTile>& out, std::string& error) {
    int w = 3, h = 3;
    // Floor f offers (cw - f) by (ch - f) cells: a 4 by 4 board with 3 floors has 16 + 9 + 4 = 29.
    // The max calls stop two negative sides from multiplying into a positive count.
    auto capacity = [&](int cw, int ch) {
        int c = 0;
        for (int f = 0; f < floors; ++f) c += std::max(0, cw - f) * std::max(0, ch - f);
        return c;
    };
    // Asks for 15 percent more cells than tiles, as unsupported cells and mirrored pairs leave
    // some unused. For 21 light tiles it wants 25, which on 3 floors passes over 3 by 3 (14 cells)
    // and takes 4 by 4 (29).
    const int wanted = static_cast<int>(std::ceil(light * 1.15));
    bool found = false;
    for (int size = 3; size <= 9 && !found; ++size) {
        for (int cw : {size, size - 1}) {
            // Width stays within 3 to 7, so size 8 can only give 7 by 8 and size 9 gives nothing.
            // The largest board, 7 by 9, comes from the fallback below, which does not check
            // capacity; the carry test further down decides whether the tiles fit.
            if (cw < 3 || cw > 7) continue;
            const int ch = size;
            if (capacity(cw, ch) >= wanted) {
                w = cw;
                h = ch;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        w = 7;
        h = 9;
    }
    std::vector<int> quota(floors);
    const int total = capacity(w, h);
    int assigned = 0;
    for (int f = 0; f < floors; ++f) {
        // Each floor's share follows its cell count, rounded down. With 21 tiles on 4 by 4 and 3
        // floors: 21 * 16 / 29 = 11, then 6, then 2, which is 19 in all.
        quota[f] = light * std::max(0, w - f) * std::max(0, h - f) / std::max(1, total);
        assigned += quota[f];
    }
    // Hands out what rounding lost, one tile per floor from the lowest, so the quotas add up to
    // exactly light: 11, 6, 2 become 12, 7, 2.
    for (int f = 0; assigned < light; f = (f + 1) % floors, ++assigned) ++quota[f];

    std::vector<std::vector<LaidTile>> chosen(floors);
    // A tile above the ground must overlap a tile already chosen on the floor directly below.
    // Floors therefore have to be filled from the bottom up.
    auto supported = [&](int f, int x, int y) {
        if (f == 0) return true;
        for (const LaidTile& t : chosen[f - 1]) {
            if (TileUtils::Collide(TileCell{x, y}, TileCell{t.x, t.y})) return true;
        }
        return false;
    };
    // Tiles a floor could not take are added to the next floor's quota.
    int carry = 0;
    for (int f = 0; f < floors; ++f) {
        const int cols = w - f, rows = h - f;
        if (cols <= 0 || rows <= 0) {
            carry += quota[f];
            continue;
        }
        int want = quota[f] + carry;
        // Kept doubled so that it stays an integer. It equals 2 * (w - 1) on every floor, so all
        // floors share one mirror axis: for w = 4 the x values are 0, 2, 4, 6 on the ground and 1,
        // 3, 5 above, both with cx2 = 6.
        const int cx2 = 2 * f + 2 * (cols - 1);  // twice the centre x
        const double cy = f + (rows - 1);
        struct Group {
            double score;
            std::vector<std::pair<int, int>> cells;
        };
        std::vector<Group> groups;
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < cols; ++i) {
                const int x = f + 2 * i, y = f + 2 * j;
                const int mirror = cx2 - x;
                // The left cell creates the group for both halves, so the right half is skipped.
                // Support is tested for the left cell alone; the floor below was itself filled in
                // mirrored groups.
                if (mirror < x) continue;
                if (!supported(f, x, y)) continue;
                Group g;
                const double dx = x - cx2 / 2.0, dy = y - cy;
                // Squared distance from the centre plus a random 0 to 3.996. The random part stays
                // below 4, the squared distance of one tile step from the centre, so it roughens
                // the outline while tiles still gather in the middle.
                g.score = dx * dx + dy * dy + Draw(rng, 1000) / 250.0;
                g.cells.push_back({x, y});
                if (mirror != x) g.cells.push_back({mirror, y});
                groups.push_back(g);
            }
        }
        // Stable, so groups of equal score keep their scan order and the result does not hang on
        // the library's sort.
        std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.score < b.score; });
        for (const Group& g : groups) {
            if (want <= 0) break;
            // With one tile still wanted, pairs are passed over and the search goes on for a cell
            // on the mirror axis. A floor with an even number of columns has no such cell, so the
            // tile is carried on.
            if (static_cast<int>(g.cells.size()) > want) continue;
            for (auto [x, y] : g.cells) chosen[f].push_back({x, y, f + 1, true});
            want -= static_cast<int>(g.cells.size());
        }
        carry = want;
    }
    // What did not fit goes wherever a supported cell is left, lowest floor first.
    for (int f = 0; f < floors && carry > 0; ++f) {
        for (int j = 0; j < h - f && carry > 0; ++j) {
            for (int i = 0; i < w - f && carry > 0; ++i) {
                const int x = f + 2 * i, y = f + 2 * j;
                const bool taken = std::any_of(chosen[f].begin(), chosen[f].end(), [&](const LaidTile& t) { return t.x == x && t.y == y; });
                if (taken || !supported(f, x, y)) continue;
                // This pass fills single cells, so it can break the mirror symmetry. A tile placed
                // here can support cells on the next floor, which the loop reaches later.
                chosen[f].push_back({x, y, f + 1, true});
                --carry;
            }
        }
    }
    if (carry > 0) {
        error = "the light tiles do not fit a " + std::to_string(w) + " by " + std::to_string(h) + " board";
        return false;
    }
    out.clear();
    for (auto& floor : chosen) {
        // Rows first, then columns, with floors ascending. The position in out is what ties a tile
        // to its card later on.
        std::sort(floor.begin(), floor.end(), [](const LaidTile& a, const LaidTile& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        out.insert(out.end(), floor.begin(), floor.end());
    }
    // Up to five dark tiles form one stack at the left column; six or more are split between the
    // left and right columns, the first stack taking the odd one: 7 gives 4 and 3. Tiles of a
    // stack share one cell and differ only in floor, and y = -4 lies two tile steps from the
    // board's row 0.
    const int stacks = dark >= 6 ? 2 : (dark > 0 ? 1 : 0);
    for (int s = 0; s < stacks; ++s) {
        const int height = dark / stacks + (s < dark % stacks ? 1 : 0);
        const int x = s == 0 ? 0 : 2 * (w - 1);
        for (int k = 0; k < height; ++k) out.push_back({x, -4, k + 1, false});
    }
    return true;
}

// Deals the kinds: the layout tapped in a seeded order, each `group` consecutive tiles one kind.
std::vector<int> Deal(const std::vector<LaidTile>& tiles, int kinds, int faces, int group, std::mt19937& rng) {
    std::vector<TileCoverGraph::Tile> cells;
    for (const LaidTile& t : tiles) cells.push_back({TileUtils::V2ToId(t.x, t.y), t.floor});
    TileCoverGraph graph;
    graph.Build(cells);
    const int n = static_cast<int>(tiles.size());
    std::vector<int> above(n);
    std::vector<int> free;
    for (int i = 0; i < n; ++i) {
        // Counts the tiles still lying directly on this one; at zero the tile can be tapped.
        above[i] = static_cast<int>(graph.DirectAbove(i).size());
        if (above[i] == 0) free.push_back(i);
    }
    std::vector<int> faceOrder(faces);
    for (int i = 0; i < faces; ++i) faceOrder[i] = i;
    // Shuffles the faces, so that with fewer kinds than faces the seed also decides which pictures
    // appear.
    for (int i = faces - 1; i > 0; --i) std::swap(faceOrder[i], faceOrder[Draw(rng, i + 1)]);
    // Keeps the index into faceOrder in range.
    kinds = std::clamp(kinds, 1, faces);
    std::vector<int> cards(n, 0);
    int picked = 0;
    while (!free.empty()) {
        const size_t at = Draw(rng, static_cast<uint32_t>(free.size()));
        const int tile = free[at];
        free.erase(free.begin() + static_cast<long>(at));
        // With a group of 3 and 7 kinds, taps 0 to 2 get the first face, taps 3 to 5 the second,
        // and taps 21 to 23 the first again.
        cards[tile] = faceOrder[(picked / group) % kinds];
        ++picked;
        for (int lower : graph.DirectBelow(tile)) {
            // A tile becomes free when its last cover goes, so it enters the list once.
            if (--above[lower] == 0) free.push_back(lower);
        }
    }
    return cards;
}

// Deals a triple board with the deal generator along the curve from `from` to `to`, `kinds` faces mapped
// onto the face pictures in a seeded order. Empty when the generator could not deal it whole (it fell
// back, or refused the layout), with the reason.
std::vector<int> DealTriples(const std::vector<LaidTile>& tiles, int kinds, int faces, double from, double to, uint32_t seed,
                             std::string& error) {
    std::vector<deal::DealPosition> positions;
    for (const LaidTile& t : tiles) positions.push_back({TileUtils::V2ToId(t.x, t.y), t.floor, t.isLook ? 1 : 0});
    // Declared before gen, so it outlives the pointer gen is given.
    const engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, static_cast<float>(from), 1, static_cast<float>(to));
    std::mt19937 engine(seed);  // the tool's own generator
    deal::StrictGenerateNew gen(positions, &curve);
    gen.SetRandom(deal::DealRandom(engine));
    gen.SetLogging(false);
    // Clears the top bit so that the int is never negative.
    gen.SetSeed(static_cast<int>(seed & 0x7fffffff));
    gen.SetM14(std::clamp(kinds, 1, faces));
    const deal::DealResult r = gen.OnRandom();
    if (!r.ok) {
        error = "the deal generator refused the layout: " + r.error;
        return {};
    }
    // A fallback deal counts as a failure, which makes TileLayoutsStep try its next seed.
    if (r.fellBack) {
        error = "the deal generator found no clearable deal";
        return {};
    }
    std::vector<int> faceOrder(faces);
    for (int i = 0; i < faces; ++i) faceOrder[i] = i;
    for (int i = faces - 1; i > 0; --i) std::swap(faceOrder[i], faceOrder[Draw(engine, i + 1)]);
    std::vector<int> cards;
    // The generator's cards are taken as 1-based: card 1 gets faceOrder[0].
    for (int c : r.cards) cards.push_back(faceOrder[static_cast<size_t>(c - 1)]);
    return cards;
}

// Rounds to the nearest multiple of unit, but never below one unit. With a unit of 3, 22 gives 21,
// 23 gives 24 and 0.4 gives 3.
int RoundTo(double v, int unit) { return std::max(unit, static_cast<int>(std::lround(v / unit)) * unit); }

// Looks one level down, for <dbRoot>/<folder>/<table>.csv. A root that is not a directory gives an
// empty list.
std::vector<std::string> TableFiles(const fs::path& dbRoot) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(dbRoot, ec)) return files;
    for (const auto& folder : fs::directory_iterator(dbRoot, ec)) {
        if (!folder.is_directory()) continue;
        for (const char* table : {kTripleTable, kPairTable}) {
            const fs::path file = folder.path() / (std::string(table) + ".csv");
            if (fs::exists(file)) files.push_back(file.string());
        }
    }
    // Directory iteration has no fixed order; sorting keeps the order of tables and messages the
    // same between runs.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void AddTileLevelTable(const std::string& table, const std::vector<std::vector<std::string>>& rows, TileLevelTables& out) {
    // Set before the rows are looked at, so a table without rows still counts as found.
    out.any = true;
    if (rows.empty()) return;
    int idColumn = -1, boardColumn = -1;
    for (size_t c = 0; c < rows[0].size(); ++c) {
        // Drops the type from "Id:INTEGER". Column names from SQLite, as ValidateTileBoards passes
        // them, have no colon; find then returns npos and the whole name is kept.
        const std::string name = Trim(rows[0][c].substr(0, rows[0][c].find(':')));
        if (name == "Id") idColumn = static_cast<int>(c);
        if (name == "Chessboard") boardColumn = static_cast<int>(c);
    }
    if (idColumn < 0 || boardColumn < 0) {
        out.errors.push_back(table + " has no Id or Chessboard column");
        return;
    }
    const bool pairs = table == kPairTable;
    int position = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        if (row.size() <= static_cast<size_t>(std::max(idColumn, boardColumn))) continue;
        const std::optional<int> id = Decimal(Trim(row[idColumn]));
        if (!id || *id <= 0) continue;  // the readers take rows with Id > 0
        // Only rows with a valid Id advance the position. After a mismatch the row is still read
        // under its position: Ids 1, 2, 4 report the 4 and count it as level 3.
        ++position;
        if (*id != position) {
            out.errors.push_back(table + " row " + std::to_string(position) + " has the Id " + std::to_string(*id) +
                                 ", not its position " + std::to_string(position));
        }
        const std::string chessboard = Trim(row[boardColumn]);
        if (chessboard.empty()) {
            out.errors.push_back(table + " level " + std::to_string(position) + " names no board");
            continue;
        }
        std::stringstream entries(chessboard);
        for (std::string entry; std::getline(entries, entry, ',');) {
            // Text from '&' on is ignored, so "12&3" names board 12. An empty entry, as in
            // "12,,13", is an error.
            const std::optional<int> board = Decimal(Trim(entry.substr(0, entry.find('&'))));
            if (!board) {
                out.errors.push_back(table + " level " + std::to_string(position) + " names the board \"" + entry +
                                     "\", which is not a board id");
                continue;
            }
            // Entries build up over both tables: a board at level 8 of one and level 3 of the
            // other ends with firstLevel 3 and both flags set. A firstLevel of 0 means not set
            // yet.
            TileBoardUse& use = out.boards[*board];
            if (use.firstLevel == 0 || position < use.firstLevel) use.firstLevel = position;
            (pairs ? use.pairs : use.triples) = true;
            if (pairs && position == 1) use.firstPairLevel = true;
        }
    }
}

// The caller's seed drives the randomness; the settings are read here for the face count alone. On
// failure error is set and the returned asset has no blocks or levels.
DataAsset GenerateTileLayout(int boardId, const TileBoardUse& use, const std::string& contentDir, uint32_t seed, std::string& error) {
    const TileSettings settings = ReadSettings(contentDir);
    const CurveRow at = CurveAt(ReadCurve(contentDir), std::max(1, use.firstLevel));
    // The tile count must divide into whole matches: by 3 for triples, by 2 for pairs, and by 6
    // when both use the board. group is the matching run length for Deal.
    const int unit = use.pairs && use.triples ? 6 : (use.pairs ? 2 : 3);
    const int group = use.triples ? (use.pairs ? 6 : 3) : 2;
    int tiles = RoundTo(at.tiles, unit);
    // The first pair level gets at least 12 tiles, whatever the curve says.
    if (use.firstPairLevel) tiles = std::max(tiles, RoundTo(12, unit));
    const int floors = std::max(1, static_cast<int>(std::lround(at.floors)));
    // At most a third of the tiles are dark, and they are part of the total, so LayOut gets the
    // rest as light ones.
    const int dark = std::clamp(static_cast<int>(std::lround(at.dark)), 0, tiles / 3);
    // The multiplier is odd, so different board ids give different engine seeds under the same
    // seed value.
    std::mt19937 rng(seed ^ (static_cast<uint32_t>(boardId) * 2654435761u));
    std::vector<LaidTile> laid;
    DataAsset asset;
    if (!LayOut(tiles - dark, floors, dark, rng, laid, error)) return asset;
    const int kinds = static_cast<int>(std::lround(at.kinds));
    // Triple boards are dealt by the deal generator; boards a mahjong table names keep the pair deal.
    const std::vector<int> cards = use.pairs ? Deal(laid, kinds, settings.faces, group, rng)
                                             : DealTriples(laid, kinds, settings.faces, at.dealFrom, at.dealTo, rng(), error);
    if (cards.size() != laid.size()) return asset;
    for (size_t i = 0; i < laid.size(); ++i) {
        // y goes in before x. The card is stored in the block and again in the level's cards, both
        // in the order of laid.
        asset.blocks.push_back({laid[i].isLook, TileUtils::V2ToB2(laid[i].y), TileUtils::V2ToB2(laid[i].x), laid[i].floor, cards[i]});
    }
    asset.spacePercent = {100, 40, 100};
    DataLevel level;
    level.cards = cards;
    asset.levels.push_back(level);
    return asset;
}

// A board used by both kinds of table is checked under both rule sets, and one with neither flag
// is checked as a triple board.
std::vector<std::string> CheckBoardLayout(int boardId, const DataAsset& layout, const TileBoardUse& use, int faceCount) {
    std::vector<std::string> errors;
    auto add = [&](const std::vector<std::string>& found) {
        for (const std::string& e : found) {
            // A fault that both rule sets report is listed once.
            if (std::find(errors.begin(), errors.end(), e) == errors.end()) errors.push_back(e);
        }
    };
    TileLayoutCheck check;
    check.faceCount = faceCount;
    if (use.triples || !use.pairs) add(CheckTileLayout(layout, check));
    if (use.pairs) {
        // Changes the shared check object, so the triple check has to come first.
        check.rules = TileRuleSet::Pairs;
        check.firstMahjongLevel = use.firstPairLevel;
        add(CheckTileLayout(layout, check));
    }
    for (std::string& e : errors) e = "tile board " + std::to_string(boardId) + ": " + e;
    return errors;
}

// Returns 0 on success and 1 on failure. Problems are collected over all tables and boards, so one
// run reports them together.
int TileLayoutsStep(const std::string& contentDir, const std::string& generatedDir, const std::string& assetsDir) {
    const fs::path generated(generatedDir);
    std::error_code ec;
    TileLevelTables tables;
    std::set<std::string> seen;  // "<db folder>/<table>": a generated table replaces the content one
    for (const fs::path& root : {generated / "db", fs::path(contentDir) / "db"}) {
        for (const std::string& file : TableFiles(root)) {
            const fs::path p(file);
            const std::string key = p.parent_path().filename().string() + "/" + p.stem().string();
            // The first file with a key wins, which is why the generated root comes before the
            // content root. A key looks like "Static.db/Tile_LevelConfig".
            if (!seen.insert(key).second) continue;
            AddTileLevelTable(p.stem().string(), ParseCsv(ReadText(p)), tables);
        }
    }
    if (!tables.any) {
        std::fprintf(stderr, "lexora-content: no 2D tile level table in %s or %s\n", (generated / "db").c_str(),
                     (fs::path(contentDir) / "db").c_str());
        return 1;
    }
    std::vector<std::string> errors = tables.errors;
    const TileSettings settings = ReadSettings(contentDir);
    const fs::path out = fs::path(assetsDir) / kTileLayoutsDir;
    // Every layout is made and checked first; nothing is written unless all of them pass.
    std::vector<std::pair<fs::path, std::string>> pending;
    size_t dealt = 0;  // boards dealt by the deal generator
    for (const auto& [boardId, use] : tables.boards) {
        const fs::path fixed = fs::path(contentDir) / kTileBoardsDir / "fixed" / (std::to_string(boardId) + ".json");
        DataAsset layout;
        std::vector<std::string> problems;
        // A fixed layout gets no second try: if it does not parse or breaks a rule, the step
        // fails.
        if (fs::exists(fixed)) {
            std::string why;
            std::optional<DataAsset> parsed = ParseDataAsset(ReadText(fixed), &why);
            if (!parsed) {
                errors.push_back("tile board " + std::to_string(boardId) + " (" + fixed.string() + ") does not parse: " + why);
                continue;
            }
            layout = std::move(*parsed);
            problems = CheckBoardLayout(boardId, layout, use, settings.faces);
        } else {
            // Up to 40 seeds are tried, starting with the settings seed itself. If all fail, only
            // the problems of the last attempt are reported.
            for (uint32_t attempt = 0; attempt < 40; ++attempt) {
                std::string why;
                layout = GenerateTileLayout(boardId, use, contentDir, settings.seed + attempt * 7919u, why);
                problems = why.empty() ? CheckBoardLayout(boardId, layout, use, settings.faces)
                                       : std::vector<std::string>{"tile board " + std::to_string(boardId) + ": " + why};
                if (problems.empty()) break;
            }
            if (problems.empty() && !use.pairs) ++dealt;
        }
        if (!problems.empty()) {
            errors.insert(errors.end(), problems.begin(), problems.end());
            continue;
        }
        pending.push_back({out / (std::to_string(boardId) + ".json"), SerializeDataAsset(layout)});
    }
    for (const std::string& e : errors) std::fprintf(stderr, "lexora-content: %s\n", e.c_str());
    if (!errors.empty()) {
        std::fprintf(stderr, "lexora-content: %zu error(s) in the tile boards; no layout written\n", errors.size());
        return 1;
    }
    fs::create_directories(out, ec);
    for (const auto& [target, text] : pending) {
        // A file that already holds the same text is left untouched.
        if (ReadText(target) != text && !WriteText(target, text)) {
            std::fprintf(stderr, "lexora-content: cannot write %s\n", target.c_str());
            return 1;
        }
    }
    for (const auto& entry : fs::directory_iterator(out, ec)) {
        const std::string stem = entry.path().stem().string();
        const std::optional<int> id = Decimal(stem);
        // Removes layouts left from boards no table names any more, and JSON files not named by a
        // number. Other file types stay.
        if (entry.path().extension() == ".json" && (!id || !tables.boards.count(*id))) fs::remove(entry.path(), ec);
    }
    std::fprintf(stderr, "lexora-content: %zu tile boards laid out, %zu dealt by the deal generator\n", tables.boards.size(), dealt);
    return 0;
}

// Works from the assets folder alone and adds its findings to errors without clearing what is
// there.
void ValidateTileBoards(const std::string& assetsDir, std::vector<std::string>& errors) {
    TileLevelTables tables;
    const fs::path dbPath = fs::path(assetsDir) / "Static.db";
    sqlite3* db = nullptr;
    if (fs::exists(dbPath) && sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (const char* table : {kTripleTable, kPairTable}) {
            sqlite3_stmt* s = nullptr;
            const std::string sql = std::string("SELECT * FROM \"") + table + "\"";
            // A table the database does not have fails to prepare and is skipped, so either table
            // may be absent.
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
                sqlite3_finalize(s);
                continue;
            }
            std::vector<std::vector<std::string>> rows(1);
            for (int c = 0; c < sqlite3_column_count(s); ++c) rows[0].push_back(sqlite3_column_name(s, c));
            while (sqlite3_step(s) == SQLITE_ROW) {
                std::vector<std::string> row;
                for (int c = 0; c < sqlite3_column_count(s); ++c) {
                    const unsigned char* t = sqlite3_column_text(s, c);
                    // SQL NULL comes back as a null pointer, which must not reach std::string.
                    row.push_back(t ? reinterpret_cast<const char*>(t) : "");
                }
                rows.push_back(std::move(row));
            }
            sqlite3_finalize(s);
            AddTileLevelTable(table, rows, tables);
        }
    }
    // Closing a null handle does nothing, which covers a missing database, and a handle from a
    // failed open must be closed too. The statements are finalized before this, as sqlite3_close
    // refuses while any is open.
    sqlite3_close(db);
    errors.insert(errors.end(), tables.errors.begin(), tables.errors.end());
    const fs::path folder = fs::path(assetsDir) / kTileLayoutsDir;
    std::map<int, TileBoardUse> boards = tables.boards;
    std::error_code ec;
    // With the error code a missing folder gives an empty loop instead of an exception; the boards
    // the tables name are then reported below as having no layout.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::optional<int> id = Decimal(entry.path().stem().string());
        if (entry.path().extension() != ".json" || !id) {
            errors.push_back("the tile layout " + entry.path().filename().string() + " is not named by a board id");
            continue;
        }
        // A packaged layout no table names is still checked, as a triple board. try_emplace leaves
        // the entries that came from the tables as they are.
        boards.try_emplace(*id, TileBoardUse{0, true, false, false});
    }
    for (const auto& [boardId, use] : boards) {
        const fs::path file = folder / (std::to_string(boardId) + ".json");
        if (!fs::exists(file)) {
            errors.push_back("tile board " + std::to_string(boardId) + " (level " + std::to_string(use.firstLevel) + ") has no layout");
            continue;
        }
        std::string why;
        std::optional<DataAsset> layout = ParseDataAsset(ReadText(file), &why);
        if (!layout) {
            errors.push_back("tile board " + std::to_string(boardId) + " does not parse: " + why);
            continue;
        }
        // The settings file is not among the assets, so the limit here is the constant and not the
        // "faces" setting.
        std::vector<std::string> problems = CheckBoardLayout(boardId, *layout, use, kTileFaceCount);
        errors.insert(errors.end(), problems.begin(), problems.end());
    }
}

}  // namespace lexora::content
