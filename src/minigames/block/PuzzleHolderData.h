// The hold slot: keeps one piece aside (item number 3), can be locked (locking drops its piece), and
// is written and read as the holder text of a saved game. It takes a piece at the end of a drag, in
// the normal slot of E_PuzzleItemEndDrag (after the board has placed, before the game manager), when
// it is empty and the piece was dragged onto it; the slot's view marks IsDraggedIntoHolder only while
// the slot is unlocked and empty.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/core/ListenerLifetime.h"
#include "minigames/block/PuzzleItemData.h"

namespace engine {
class PointerEventData;
}

namespace lexora::block {

class PuzzleHost;

class PuzzleHolderData : public ListenerLifetime {
public:
    static constexpr int HOLDER_ITEM_NUMBER = 3;

    explicit PuzzleHolderData(const PuzzleHost* host) : mHost(host) {}

    // Creates the slot's item (number 3), then subscribes E_PuzzleItemEndDrag.
    void Init();
    PuzzleItemData* GetPuzzleItemData() const { return mPuzzleItemData.get(); }
    bool IsEmpty() const { return !mPuzzleItemData || mPuzzleItemData->IsEmpty(); }
    bool Locked() const { return mLocked; }
    // Nothing when unchanged; else stores it (locking drops the held piece) and raises
    // E_ChangeHolderLockState.
    void SetLocked(bool locked);
    // Takes the dragged piece when the slot is empty and the piece was dragged onto it, then raises
    // E_PuzzleItemHolded with the dragged item's number (which empties that item).
    void OnPuzzleItemEndDrag(engine::PointerEventData* pointer, PuzzleItemData* item, bool canPlace, bool intoHolder);
    void Reset();

    // "ID_rot~annexes" of the held piece as it was dealt (shape and gems alike), e.g. "7_2~"; "" when
    // empty. Texts of older versions wrote a turned piece as it lay: they read as written.
    std::string Serialize() const;
    // Reads the text after Reset(); fewer than two pieces before "~" is logged and read as empty.
    // Colours are not stored: the slot keeps the colour of the piece it held last.
    void Deserialize(std::string_view text);

private:
    const PuzzleHost* mHost;
    std::unique_ptr<PuzzleItemData> mPuzzleItemData;
    bool mLocked = false;
};

}  // namespace lexora::block
