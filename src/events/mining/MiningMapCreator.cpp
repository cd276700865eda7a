/*
 * Turns a stage's configuration row into a grid of cells and a list of numbered candies. The
 * overloads taking a stage number look the row up and pass it, with the configured candy lookup,
 * to the overloads that work from a given row. The random path parses gemInfo, sorts and numbers
 * the candies, then seeks a place for one after another; the fixed path parses DefultLayout and
 * places without testing. Both paths share the grid helpers and move their list and grid into the
 * returned MiningLayout, where a cell's candyId refers to a candy's Id.
 */
#include "events/mining/MiningMapCreator.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "engine/Split.h"

namespace lexora {

namespace {

using Grid = std::vector<std::vector<MiningCellData>>;

// Cell ids run row by row: with size 5, row 1 column 2 gets 1 * 5 + 2 = 7. A zero or negative size
// gives an empty grid.
Grid EmptyGrid(int size) {
    Grid grid(static_cast<size_t>(std::max(0, size)));
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) grid[static_cast<size_t>(r)].emplace_back(r * size + c, r, c);
    }
    return grid;
}

// Empty pieces are dropped, so a doubled or trailing separator adds no entry. The pieces are views
// into text, which must outlive them.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::string_view p : engine::Split(text, separator)) {
        if (!p.empty()) pieces.push_back(p);
    }
    return pieces;
}

// Size.x spans rows and Size.y columns. The bounds test comes before the cell is read, so a place
// reaching past the edge gives false instead of an access outside the grid.
bool CanPlace(const Grid& grid, int row, int column, const MiningCandyData& candy) {
    const int size = static_cast<int>(grid.size());
    for (int r = row; r < row + candy.Size.x; ++r) {
        for (int c = column; c < column + candy.Size.y; ++c) {
            if (r < 0 || c < 0 || r >= size || c >= size) return false;
            if (!grid[static_cast<size_t>(r)][static_cast<size_t>(c)].Empty()) return false;
        }
    }
    return true;
}

// Marks the candy's cells; places outside the grid are skipped (a fixed layout that leaves the board is a
// configuration fault the validator reports).
void PlaceCandy(Grid& grid, int row, int column, MiningCandyData& candy) {
    const int size = static_cast<int>(grid.size());
    for (int i = 0; i < candy.Size.x; ++i) {
        for (int j = 0; j < candy.Size.y; ++j) {
            const int r = row + i, c = column + j;
            // The position is stored before the bounds test, so the candy lists its full shape
            // even where no cell gets marked.
            candy.Cells[static_cast<size_t>(i)][static_cast<size_t>(j)] = {r, c};
            if (r < 0 || c < 0 || r >= size || c >= size) continue;
            MiningCellData& cell = grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
            cell.candyId = candy.Id;
            cell.candyType = candy.Type;
        }
    }
}

// An unknown kind is logged and becomes a 0 by 0 candy. In the random path that candy can't be
// placed and leads to the fixed layout; in the fixed path it stays in the list but marks no cell.
MiningCandyData MakeCandy(int kind, const MiningMapCreator::CandyLookup& candies) {
    std::shared_ptr<MiningCandyConfig> config = candies ? candies(kind) : nullptr;
    if (!config) {
        Log::Error("MiningMapCreator: no candy kind " + std::to_string(kind));
        return MiningCandyData(kind, 0, 0);
    }
    return MiningCandyData(kind, config->height, config->width);
}

std::shared_ptr<MiningStageConfig> StageRow(int stage) {
    return DataManager::Instance()->SelectConfigById<MiningStageConfig>(stage, true);
}

}  // namespace

MiningMapCreator::CandyLookup MiningMapCreator::ConfiguredCandies() {
    return [](int kind) { return DataManager::Instance()->SelectConfigById<MiningCandyConfig>(kind, true); };
}

std::optional<MiningLayout> MiningMapCreator::CreateLayout(int stage) {
    std::shared_ptr<MiningStageConfig> row = StageRow(stage);
    if (!row) return std::nullopt;
    return CreateLayout(*row, ConfiguredCandies(), nullptr);
}

std::optional<MiningLayout> MiningMapCreator::CreateDefultLayout(int stage) {
    std::shared_ptr<MiningStageConfig> row = StageRow(stage);
    if (!row) return std::nullopt;
    MiningLayout layout = CreateDefultLayout(*row, ConfiguredCandies());
    layout.stage = stage;
    return layout;
}

MiningLayout MiningMapCreator::CreateLayout(const MiningStageConfig& row, const CandyLookup& candies, const Random& random,
                                            bool* fellBack) {
    if (fellBack) *fellBack = false;
    std::vector<MiningCandyData> list;
    for (std::string_view piece : Pieces(row.gemInfo, ';')) {
        const std::vector<std::string_view> parts = Pieces(piece, ',');
        // An entry without a count is skipped. "7,2" adds two candies of kind 7; a count of zero
        // or below adds none.
        if (parts.size() < 2) continue;
        const int kind = CommonMethod::TryParseInt(parts[0]);
        const int count = CommonMethod::TryParseInt(parts[1]);
        for (int n = 0; n < count; ++n) list.push_back(MakeCandy(kind, candies));
    }
    // Large candies go first while the board is still open, leaving the gaps to the small ones.
    // The stable sort keeps gemInfo order among equal areas.
    std::stable_sort(list.begin(), list.end(), [](const MiningCandyData& a, const MiningCandyData& b) { return a.Area() > b.Area(); });
    // Numbering follows the sort, so Id - 1 is the index in the list, and no candy gets 0.
    for (size_t k = 0; k < list.size(); ++k) list[k].Id = static_cast<int>(k) + 1;
    Grid grid = EmptyGrid(row.size);
    std::mt19937 seeded(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // The distribution requires lo <= hi, so a candy as large as the board or larger draws lo, and
    // CanPlace then decides.
    Random draw = random ? random : Random([&seeded](int lo, int hi) {
        return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi)(seeded);
    });
    for (MiningCandyData& candy : list) {
        bool placed = false;
        for (int attempt = 0; attempt < maxGenerateTime && candy.Area() > 0; ++attempt) {
            // The upper bounds keep the whole candy inside: on a board of size 5, one of 2 rows by
            // 3 columns draws r from 0 to 3 and c from 0 to 2.
            const int r = draw(0, row.size - candy.Size.x);
            const int c = draw(0, row.size - candy.Size.y);
            if (CanPlace(grid, r, c, candy)) {
                PlaceCandy(grid, r, c, candy);
                placed = true;
                break;
            }
        }
        // One unplaced candy gives up the whole random board. The half-filled grid and list are
        // dropped and the fixed layout is built afresh from the same row.
        if (!placed) {
            Log::Error("create mining layout failed , create defult layout replace!!!");
            if (fellBack) *fellBack = true;
            return CreateDefultLayout(row, candies);
        }
    }
    return MiningLayout(row.id, std::move(list), std::move(grid));
}

// Entries read "kind;row,column" joined by '&': "7;1,2" puts a candy of kind 7 with its first cell
// at row 1, column 2. Ids follow the order of the text, not the area. Since nothing tests for
// overlap here, a later candy takes over the cells it shares with an earlier one.
MiningLayout MiningMapCreator::CreateDefultLayout(const MiningStageConfig& row, const CandyLookup& candies) {
    Grid grid = EmptyGrid(row.size);
    std::vector<MiningCandyData> list;
    for (std::string_view piece : Pieces(row.DefultLayout, '&')) {
        const std::vector<std::string_view> parts = Pieces(piece, ';');
        if (parts.empty()) continue;
        MiningCandyData candy = MakeCandy(CommonMethod::TryParseInt(parts[0]), candies);
        candy.Id = static_cast<int>(list.size()) + 1;
        const std::vector<std::string_view> at = parts.size() > 1 ? Pieces(parts[1], ',') : std::vector<std::string_view>{};
        // A missing row or column counts as 0, so a bare kind lands at the first cell.
        const int r = at.size() > 0 ? CommonMethod::TryParseInt(at[0]) : 0;
        const int c = at.size() > 1 ? CommonMethod::TryParseInt(at[1]) : 0;
        PlaceCandy(grid, r, c, candy);
        list.push_back(std::move(candy));
    }
    return MiningLayout(row.id, std::move(list), std::move(grid));
}

}  // namespace lexora
