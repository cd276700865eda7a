/*
 * Parses a "width.height.bits" text into a grid and derives from it what the rest of the game asks
 * of a shape: the bit mask, the list of filled cells, the area and the number of distinct
 * orientations. A table row goes through ReadLayout, SetLayout and CountLayouts; a turned shape
 * starts from another shape's grid through RotateLayout and takes over its orientation count.
 * Rotate builds nothing: it works out a rotation number and looks the shape up in the catalogue.
 */
#include "minigames/block/PuzzleData.h"

#include "app/core/Log.h"
#include "engine/Number.h"
#include "engine/Split.h"
#include "minigames/block/BlockPool.h"
#include "minigames/block/PuzzleDataManager.h"

namespace lexora::block {

PuzzleData::PuzzleData(const BlockPool& row)
    : ID(row.ID), StyleID(row.styleID), ScoreMultiple(row.scoreMultiple), Perimeter(row.puzzlePerimeter), IsAlienPuzzle(row.isAlien) {
    // The key is set before the layout is read, so a row whose text fails still has its own key.
    UniqueID = PuzzleDataManager::AllPuzzlesKey(ID, 0);
    PuzzleLayout layout;
    std::string error;
    const bool read = ReadLayout(row.layout, layout, error);
    Width = layout.Width;
    Height = layout.Height;
    if (!read) {
        Log::Error("PuzzleData: " + error);
        return;
    }
    SetLayout(std::move(layout));
    TotalLayoutCount = CountLayouts(mLayout);
}

PuzzleData::PuzzleData(const PuzzleData& source, int n)
    : ID(source.ID),
      StyleID(source.StyleID),
      ScoreMultiple(source.ScoreMultiple),
      Perimeter(source.Perimeter),
      TotalLayoutCount(source.TotalLayoutCount),
      IsAlienPuzzle(source.IsAlienPuzzle) {
    SetLayout(RotateLayout(source.mLayout, n));
    Width = mLayout.Width;
    Height = mLayout.Height;
    const int turns = n + source.RotateTimes;
    // Turns wrap at the number of distinct orientations, not at 4: a bar with two orientations,
    // turned once from rotation 1, is back at rotation 0. A count of 0 skips the wrap, which would
    // otherwise divide by zero.
    RotateTimes = TotalLayoutCount > 0 ? ((turns % TotalLayoutCount) + TotalLayoutCount) % TotalLayoutCount : turns;
    UniqueID = PuzzleDataManager::AllPuzzlesKey(ID, RotateTimes);
}

void PuzzleData::SetLayout(PuzzleLayout layout) {
    mLayout = std::move(layout);
    mMask = 0;
    mFilledCells.clear();
    for (int y = 0; y < mLayout.Height; ++y) {
        for (int x = 0; x < mLayout.Width; ++x) {
            if (!mLayout.Get(x, y)) continue;
            mFilledCells.push_back({x, y});
            // One row of the mask is MAX_SIZE bits whatever the shape's width, so cell (1, 2) is
            // bit 1 + 5 * 2 = 11. IsCellFilled reads with the same formula; the two must change
            // together.
            if (x < MAX_SIZE && y < MAX_SIZE) mMask |= 1u << (x + MAX_SIZE * y);
        }
    }
    Area = static_cast<int>(mFilledCells.size());
}

std::shared_ptr<const PuzzleData> PuzzleData::Rotate(int n) const {
    const int count = TotalLayoutCount > 0 ? TotalLayoutCount : 1;
    // C++ keeps the sign of a remainder, hence the added count: one turn back from rotation 0 of 4
    // gives -1, then 3.
    const int rotation = (((n + RotateTimes) % count) + count) % count;
    return PuzzleDataManager::GetPuzzle(ID, rotation);
}

PuzzleLayout PuzzleData::RotateLayout(const PuzzleLayout& layout, int n) {
    PuzzleLayout out = layout;
    // Whole circles drop out, so n = 5 turns once. Each pass swaps width and height: the right end
    // (2, 0) of a 3 by 1 bar lands at (0, 2), the bottom of a 1 by 3 one.
    for (int turn = 0; turn < n % 4; ++turn) {
        PuzzleLayout turned(out.Height, out.Width);
        for (int y = 0; y < out.Height; ++y) {
            for (int x = 0; x < out.Width; ++x) turned.Set(out.Height - 1 - y, x, out.Get(x, y));
        }
        out = std::move(turned);
    }
    return out;
}

bool PuzzleData::ReadLayout(std::string_view text, PuzzleLayout& layout, std::string& error) {
    layout = PuzzleLayout();
    const auto pieces = engine::Split(text, '.');
    if (pieces.size() != 3) {
        error = "invalid puzzleString";
        return false;
    }
    int32_t width = 0, height = 0;
    if (!engine::Number::TryParseInt32(pieces[0], width) || !engine::Number::TryParseInt32(pieces[1], height) || width < 1 ||
        height < 1 || width > MAX_SIZE || height > MAX_SIZE) {
        error = "invalid layout";
        return false;
    }
    layout = PuzzleLayout(width, height);
    const std::string_view bits = pieces[2];
    // The exact length check keeps the index below inside the text. Any character other than '1'
    // then reads as an empty cell.
    if (bits.size() != static_cast<size_t>(width * height)) {
        error = "invalid layout";
        return false;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) layout.Set(x, y, bits[static_cast<size_t>(width * y + x)] == '1');
    }
    return true;
}

int PuzzleData::CountLayouts(const PuzzleLayout& layout) {
    const PuzzleLayout once = RotateLayout(layout, 1);
    // A shape unchanged by one turn has a single orientation, as a full square does. Failing that,
    // one unchanged by two turns has 2, such as a 3 by 1 bar, and the remaining shapes, such as an
    // L, have 4.
    if (layout.Width == layout.Height && IsSameLayout(once, layout)) return 1;
    return IsSameLayout(RotateLayout(once, 1), layout) ? 2 : 4;
}

}  // namespace lexora::block
