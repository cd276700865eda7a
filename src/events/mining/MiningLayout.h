// The board of one mining stage: the hidden candies and the size x size grid of cells over them, its
// queries (the report counters and the entrance badge read them) and its stored JSON form. Orientation:
// a cell's posX is its row counted from the bottom, posY its column; a candy's Size.x is the rows it
// covers (its kind's height), Size.y the columns (its width), and Cells[i][j] the cell i rows above and j
// columns right of its lower-left one.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lexora {

struct Pos2DInt {
    int x = 0;
    int y = 0;
    bool operator==(const Pos2DInt&) const = default;
    static constexpr Pos2DInt zero() { return {0, 0}; }
};

class MiningCellData {
public:
    MiningCellData() = default;
    MiningCellData(int id, int row, int column) : id(id), posX(row), posY(column) {}
    bool Empty() const { return candyType < 0; }

    int id = 0;
    int posX = 0;
    int posY = 0;
    int candyId = -1;
    int candyType = -1;
    bool broken = false;
};

class MiningCandyData {
public:
    MiningCandyData() = default;
    // A candy of the kind covering rows x columns, its cells all (0, 0) until placed.
    MiningCandyData(int kind, int rows, int columns);
    int Area() const { return Size.x * Size.y; }
    // The first and last entries of Cells; (0, 0) and a log line without cells.
    Pos2DInt LeftDown() const;
    Pos2DInt RightTop() const;

    int Id = 0;
    int Type = 0;
    Pos2DInt Size;
    std::vector<std::vector<Pos2DInt>> Cells;
    bool WasFound = false;
};

class MiningLayout {
public:
    MiningLayout() = default;
    MiningLayout(int stage, std::vector<MiningCandyData> candys, std::vector<std::vector<MiningCellData>> cellLayout)
        : stage(stage), candys(std::move(candys)), cellLayout(std::move(cellLayout)) {}

    int Size() const { return static_cast<int>(cellLayout.size()); }
    const std::vector<MiningCandyData>& GetAllCandys() const { return candys; }
    std::vector<MiningCandyData> GetFoundCandys() const;
    bool AllCandyWereFound() const;
    bool LayoutHasBrokenAnyCell() const;
    int TotalCandysCount() const { return static_cast<int>(candys.size()); }
    int TotalCellCount() const;
    int GetBrokenCellCount() const;
    int AllCandysArea() const;
    int BrokenValidCellCount() const;
    // Over the candies not yet found, their cells not yet broken.
    int GetCandysNotBrokenCellCount() const;
    // Every cell of the candy from its lower-left to its upper-right one is broken.
    bool CandyIsUnClock(const MiningCandyData& candy) const;
    // The candy of that id (1-based; none past the list) and whether it is uncovered.
    bool CandyIsUnClock(int candyId, const MiningCandyData** candy) const;
    // Marks the candy found once it is uncovered; hands back the candy looked up (null for a bad id).
    MiningCandyData* RefreshCandyState(int candyId);
    MiningCellData* Cell(int row, int column);

    std::string ToJson() const;
    // The stored text read back; none when it is not a layout object. Unknown members are ignored and
    // missing ones keep their defaults.
    static std::optional<MiningLayout> FromJson(const std::string& text);
    // Whether the layout can be indexed safely as a board of the given side: the grid is side x side with
    // every cell at its own index, candies lie inside the grid over cells that name them, without
    // overlap, and their ids run 1..n. The first problem in *problem.
    bool IsWellFormed(int side, std::string* problem) const;

    int stage = 0;
    std::vector<MiningCandyData> candys;
    std::vector<std::vector<MiningCellData>> cellLayout;
};

// The reward boxes' record: exactly five (unlocked, claimed) pairs, index = stage - 1, stored as
// [{"Key":unlocked,"Value":claimed}, ...]. An empty text is five (false, false).
namespace MiningBoxes {
constexpr int kCount = 5;
using Pairs = std::vector<std::pair<bool, bool>>;
Pairs Empty();
std::string ToJson(const Pairs& pairs);
// None when the text does not read as exactly five pairs of booleans.
std::optional<Pairs> FromJson(const std::string& text);
}  // namespace MiningBoxes

}  // namespace lexora
