// The jam tray: a row of places in front of the field. Arriving items are queued and placed one a
// frame, each at the right end of the first group of its colour (shifting the items behind it) or in
// the first empty place; three equal items side by side vanish; a last place taken without a triple
// loses the map. In front of the tray lies a holding row of 7 cells, where the replace prop parks up to
// three items from the right end of the tray.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "minigames/jam/JamClock.h"
#include "minigames/jam/TileItem.h"

namespace lexora::jam {

// One tray place.
class Slot {
public:
    explicit Slot(int position = 0) : position_(position) {}
    VirusItem* GetVirusItem() const { return virusItem_; }
    // Stores the item and, when there is one, sends it walking to this place.
    void SetVirusItem(VirusItem* item) {
        virusItem_ = item;
        if (item) item->DoPlace(this);
    }
    // Stores the item without moving it.
    void SetItem(VirusItem* item) { virusItem_ = item; }
    void ItemDoPlace() {
        if (virusItem_) virusItem_->DoPlace(this);
    }
    // The held item vanishes (Disappear) and the place empties.
    void RemoveVirusItem();
    int GetColor() const;
    int Position() const { return position_; }

private:
    VirusItem* virusItem_ = nullptr;
    int position_;
};

class Board {
public:
    static constexpr int MatchNum = 3;
    static constexpr int MaxReplaceNum = 7;

    // places: the tray's places (the template has 7); clock: for the undo cool-down.
    explicit Board(JamClock* clock, int places = 7);
    ~Board();

    // The host's sound call for a removed triple ("Tile_Brick_eliminate").
    std::function<void(const char*)> playSound;

    void Clear();
    void PlaceColor(VirusItem* item) { waitingPlace_.push_back(item); }
    // The per-frame placing step.
    void Update();
    bool DoPlace(VirusItem* item);
    int ColorExisted(int virusColor);
    void BackMoveSlotItem(int startIndex);
    void FrontMoveSlotItem(int startIndex, int moveLength);
    bool Matched();
    // True when the map is lost (no triple and the tray is full).
    bool DetectSlot();
    bool IsFull() const;
    int AvailableSlotCount() const;
    TileItem* Undo();
    void ResetUndo() { isUndo_ = false; }
    bool CanReplace() const;
    bool Replace();
    int HandCount() const;
    int HandColorCount() const;
    int ReplaceCount() const;
    std::vector<int> GetPlaceColorInfo() const;
    int GetPullColor() const;
    int GetPullPosition(int virusColor);

    int PurgeCount = 0;
    bool playing = true;

    Slot& SlotAt(int i) { return slots_[static_cast<size_t>(i)]; }
    int SlotCount() const { return static_cast<int>(slots_.size()); }
    VirusItem* Holding(int cell) const { return replace_[static_cast<size_t>(cell)]; }
    const std::vector<VirusItem*>& Waiting() const { return waitingPlace_; }
    bool IsUndoing() const { return isUndo_; }
    // An item left the holding row on its own (tapped back into the tray queue).
    void TakeFromHolding(VirusItem* item);

private:
    JamClock* clock_;
    std::vector<Slot> slots_;
    std::vector<VirusItem*> waitingPlace_;
    std::array<VirusItem*, MaxReplaceNum> replace_{};
    bool isUndo_ = false;
    JamClock::Token undoReset_ = 0;
};

}  // namespace lexora::jam
