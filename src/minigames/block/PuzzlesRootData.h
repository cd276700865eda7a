// The three offered pieces: dealt three at a time, written and read as the offered-pieces text of a
// saved game.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "minigames/block/PuzzleData.h"
#include "minigames/block/PuzzleItemData.h"

namespace lexora::block {

class PuzzleHost;

class PuzzlesRootData {
public:
    static constexpr int PUZZLES_COUNT = 3;

    // The host (the game manager) answers the board, the rotate mode and the mode; it must outlive this.
    explicit PuzzlesRootData(const PuzzleHost* host) : mHost(host) {}

    // Creates the items numbered 0, 1, 2, which subscribe their events in that order.
    void Init();
    // Deals up to three shapes into items 0, 1, 2 (optionally shuffled first), with three different
    // colours, or every piece in the board's colour in Journey_EraseCellsCount. A none entry empties
    // its item; items past the array are left as they are.
    void SetPuzzlesRootData(std::vector<PuzzlePtr> shapes, bool shuffle);
    // Reorders in place: for each i, j uniform over the array (engine random), swapped when different.
    static void ShufflePuzzles(std::vector<PuzzlePtr>& shapes);
    void CheckPuzzleCanPlace();
    void Reset();
    bool IsEmpty() const;
    // The non-empty items in number order.
    std::vector<PuzzleItemData*> GetCurrentPuzzleItems() const;
    PuzzleItemData* GetPuzzleItemData(int index) const {
        return index >= 0 && index < PUZZLES_COUNT ? PuzzleItemsData[static_cast<size_t>(index)].get() : nullptr;
    }

    // "item_ID_rot~annexes" per non-empty item joined by "&", each piece as dealt (shape and gems):
    // "0_12_1~2_0,1&2_5_0~"; "" when all three are empty.
    std::string Serialize() const;
    // Reads the text after Reset(). An entry with fewer than three pieces before "~" or an item number
    // outside 0 to 2 stops the reading (logged); a shape the catalogue lacks leaves its item empty.
    // Colours are not stored: three are drawn anew.
    void Deserialize(std::string_view text);

    std::array<std::unique_ptr<PuzzleItemData>, PUZZLES_COUNT> PuzzleItemsData;

private:
    int DealtColor(const std::vector<int32_t>& colors, int index) const;

    const PuzzleHost* mHost;
};

}  // namespace lexora::block
