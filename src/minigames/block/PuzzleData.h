// One piece shape in one orientation, built from a BlockPool row (its table orientation) or by turning
// another orientation. Shapes are shared and never change once built: the catalogue
// (PuzzleDataManager) owns every orientation, and the board, the pieces and the saved games hold
// references into it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "minigames/block/Vector2Int.h"

namespace lexora::block {

class BlockPool;

// A Width by Height grid of filled cells, x from the left and y from the top.
struct PuzzleLayout {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Cells;  // [x + Width * y], 1 for filled

    PuzzleLayout() = default;
    PuzzleLayout(int width, int height) : Width(width), Height(height), Cells(static_cast<size_t>(width * height), 0) {}
    bool Get(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height && Cells[x + Width * y]; }
    void Set(int x, int y, bool filled) { Cells[x + Width * y] = filled ? 1 : 0; }
    bool operator==(const PuzzleLayout&) const = default;
};

class PuzzleData {
public:
    // The largest width and height of a shape: an offered piece lays its shape into a 5 by 5 grid.
    static constexpr int MAX_SIZE = 5;

    // The shape of a row in table orientation. A layout that does not read is logged ("PuzzleData:
    // invalid puzzleString" or "PuzzleData: invalid layout") and leaves a shape with no filled cells
    // and no orientation.
    explicit PuzzleData(const BlockPool& row);
    // The source shape turned n quarter turns further.
    PuzzleData(const PuzzleData& source, int n);

    int ID = 0;
    int RotateTimes = 0;  // quarter turns from the table's orientation
    int StyleID = 0;
    float ScoreMultiple = 0;
    int Width = 0;
    int Height = 0;
    int Area = 0;
    int Perimeter = 0;
    int TotalLayoutCount = 0;  // distinct orientations: 1, 2 or 4 (0 when the layout did not read)
    bool IsAlienPuzzle = false;
    int64_t UniqueID = 0;  // AllPuzzlesKey(ID, RotateTimes), the catalogue key

    bool IsBasePuzzle() const { return RotateTimes == 0; }
    bool CanRotate() const { return TotalLayoutCount > 1; }
    bool IsCellFilled(int x, int y) const {
        return x >= 0 && y >= 0 && x < MAX_SIZE && y < MAX_SIZE && ((mMask >> (x + MAX_SIZE * y)) & 1u);
    }
    const PuzzleLayout& Layout() const { return mLayout; }
    // The filled cells, row by row from the top, each row from the left.
    const std::vector<Vector2Int>& FilledCells() const { return mFilledCells; }

    // The catalogue's shape of the same ID turned n more quarter turns (this orientation again for a
    // shape with one orientation); none when the catalogue no longer has it.
    std::shared_ptr<const PuzzleData> Rotate(int n) const;

    // The layout turned n clockwise quarter turns (as seen with y growing downwards): the cell (x, y)
    // of a W by H grid lands at (H - 1 - y, x) of an H by W grid. Unchanged for n below 1.
    static PuzzleLayout RotateLayout(const PuzzleLayout& layout, int n);
    static bool IsSameLayout(const PuzzleLayout& a, const PuzzleLayout& b) { return a == b; }

    // Reads "width.height.bits". False, with the reason, for a text that is not three pieces ("invalid
    // puzzleString"), a width or height that is not an integer of 1 to MAX_SIZE, or bits that are not
    // width * height characters ("invalid layout"); the layout then has the size read, or 0 by 0.
    static bool ReadLayout(std::string_view text, PuzzleLayout& layout, std::string& error);
    // The number of distinct orientations of a layout: 1, 2 or 4.
    static int CountLayouts(const PuzzleLayout& layout);

private:
    void SetLayout(PuzzleLayout layout);

    PuzzleLayout mLayout;
    uint32_t mMask = 0;  // bit x + MAX_SIZE * y for a filled cell
    std::vector<Vector2Int> mFilledCells;
};

using PuzzlePtr = std::shared_ptr<const PuzzleData>;

}  // namespace lexora::block
