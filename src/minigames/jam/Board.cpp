/*
 * Moves queued items into the tray, removes triples and takes items out again for undo and
 * replace. Update picks one queued item, and DoPlace stores it where ColorExisted says;
 * DetectSlot, called separately, removes a triple or reports a loss. The tray is kept packed from
 * the left: removals close their gap, and HandCount, Matched and Replace rely on it. SetVirusItem
 * sends an item walking, while SetItem only changes the pointer. The slots, the queue and the
 * holding row delete no items.
 */
#include "minigames/jam/Board.h"

#include <algorithm>
#include <map>

#include "app/core/Log.h"
#include "engine/Debug.h"

namespace lexora::jam {

void Slot::RemoveVirusItem() {
    if (!virusItem_) return;
    VirusItem* item = virusItem_;
    item->SetState(VirusState::Disappear);
    virusItem_ = nullptr;
}

int Slot::GetColor() const {
    if (!virusItem_) {
        Log::Error("[Game] get slot color error ,virus item is null :" + std::to_string(position_));
        return -1;
    }
    return virusItem_->virusColor;
}

Board::Board(JamClock* clock, int places) : clock_(clock) {
    for (int i = 0; i < places; ++i) slots_.emplace_back(i);
    playing = true;
}

Board::~Board() {
    // The pending call captures this, so it must not outlive the board.
    if (clock_ && undoReset_) clock_->Cancel(undoReset_);
}

void Board::Clear() {
    waitingPlace_.clear();
    PurgeCount = 0;
    playing = true;
    replace_.fill(nullptr);
    for (Slot& s : slots_) s.SetItem(nullptr);
}

void Board::TakeFromHolding(VirusItem* item) {
    for (VirusItem*& cell : replace_) {
        if (cell == item) {
            cell = nullptr;
            return;
        }
    }
}

void Board::Update() {
    if (waitingPlace_.empty() || !playing || isUndo_) return;
    VirusItem* candidate = nullptr;
    if (AvailableSlotCount() == 1) {
        // One place left: strict tap order.
        if (waitingPlace_.front()->State() != VirusState::WaitToPlace) return;
        candidate = waitingPlace_.front();
    } else {
        for (VirusItem* item : waitingPlace_) {
            if (item->State() == VirusState::Place) return;
        }
        for (VirusItem* item : waitingPlace_) {
            if (item->State() == VirusState::WaitToPlace) {
                candidate = item;
                break;
            }
        }
        if (!candidate) return;
    }
    TakeFromHolding(candidate);
    // A refused item stays queued and can be tried again on the next call.
    if (DoPlace(candidate)) {
        waitingPlace_.erase(std::find(waitingPlace_.begin(), waitingPlace_.end(), candidate));
    }
}

bool Board::DoPlace(VirusItem* item) {
    if (IsFull()) return false;
    const int p = ColorExisted(item->virusColor);
    if (p < 0 || p >= SlotCount()) {
        engine::Debug::LogWarning("out of slot range");
        return false;
    }
    slots_[static_cast<size_t>(p)].SetVirusItem(item);
    return true;
}

// Returns the place for a colour and, if the colour is already there, first shifts the items
// behind its group. With colours 1, 1, 2 in the tray, a new 1 gets place 2 and the 2 moves to
// place 3; a new 3 gets place 3 with no shift. After a shift the returned place still holds its
// old pointer, so the caller must fill it.
int Board::ColorExisted(int virusColor) {
    int i = 0;
    bool found = false;
    for (int s = 0; s < SlotCount(); ++s) {
        VirusItem* item = slots_[static_cast<size_t>(s)].GetVirusItem();
        if (item && item->virusColor == virusColor) {
            found = true;
            i = s + 1;
        } else if (item) {
            if (found) break;
            i = s;
        } else {
            if (!found) i = s;
            break;
        }
    }
    if (found) BackMoveSlotItem(i);
    return i;
}

void Board::BackMoveSlotItem(int startIndex) {
    const int last = SlotCount() - 1;
    if (startIndex >= last) return;
    // Runs from the right end so that each item is copied on before its own place is overwritten.
    for (int s = last; s > startIndex; --s) {
        VirusItem* moving = slots_[static_cast<size_t>(s - 1)].GetVirusItem();
        slots_[static_cast<size_t>(s)].SetVirusItem(moving);
    }
}

// Closes a gap of moveLength places. With 7 places, start 1 and length 3, places 1 to 3 take the
// items of 4 to 6, which then become empty.
void Board::FrontMoveSlotItem(int startIndex, int moveLength) {
    for (int s = std::max(0, startIndex); s < SlotCount(); ++s) {
        const int from = s + moveLength;
        slots_[static_cast<size_t>(s)].SetVirusItem(from < SlotCount() ? slots_[static_cast<size_t>(from)].GetVirusItem() : nullptr);
    }
}

// Removes at most one triple a call, the leftmost, and compares colours only, not states.
bool Board::Matched() {
    for (int s = 0; s + 2 < SlotCount(); ++s) {
        VirusItem* a = slots_[static_cast<size_t>(s)].GetVirusItem();
        if (!a) break;
        VirusItem* b = slots_[static_cast<size_t>(s + 1)].GetVirusItem();
        VirusItem* c = slots_[static_cast<size_t>(s + 2)].GetVirusItem();
        if (b && c && b->virusColor == a->virusColor && c->virusColor == a->virusColor) {
            for (VirusItem* item : {a, b, c}) TakeFromHolding(item);
            for (int k = 0; k < MatchNum; ++k) slots_[static_cast<size_t>(s + k)].RemoveVirusItem();
            FrontMoveSlotItem(s, MatchNum);
            return true;
        }
    }
    return false;
}

// The triple is tested first, so an item that fills the tray but completes a triple doesn't lose
// the map.
bool Board::DetectSlot() {
    if (Matched()) {
        if (playSound) playSound("Tile_Brick_eliminate");
        ++PurgeCount;
        return false;
    }
    return IsFull();
}

bool Board::IsFull() const {
    const VirusItem* last = slots_.empty() ? nullptr : slots_.back().GetVirusItem();
    return last && last->State() == VirusState::Place;
}

// A flag, not a count: 1 when the place before the last is taken, otherwise 0. A result of 0
// therefore doesn't mean a full tray.
int Board::AvailableSlotCount() const {
    return slots_.size() >= 2 && slots_[slots_.size() - 2].GetVirusItem() ? 1 : 0;
}

// Takes out the item with the highest introduction, the leftmost on a tie, and returns it to the
// caller; null when the tray is empty or the cool-down still runs. Without a clock, only a call to
// ResetUndo ends the cool-down.
TileItem* Board::Undo() {
    if (isUndo_) return nullptr;
    int best = -1;
    for (int s = 0; s < SlotCount(); ++s) {
        VirusItem* item = slots_[static_cast<size_t>(s)].GetVirusItem();
        if (item && (best < 0 || item->introduction > slots_[static_cast<size_t>(best)].GetVirusItem()->introduction)) best = s;
    }
    if (best < 0) return nullptr;
    VirusItem* item = slots_[static_cast<size_t>(best)].GetVirusItem();
    isUndo_ = true;
    if (clock_) {
        // If ResetUndo ended the last cool-down early, its call is still pending and would cut
        // this one short.
        if (undoReset_) clock_->Cancel(undoReset_);
        undoReset_ = clock_->After(0.5, [this] {
            undoReset_ = 0;
            ResetUndo();
        });
    }
    FrontMoveSlotItem(best, 1);
    return item;
}

bool Board::CanReplace() const {
    return std::any_of(replace_.begin(), replace_.end(), [](const VirusItem* v) { return v == nullptr; });
}

// With 5 items in the tray and only cell 0 taken, the items of places 4, 3 and 2 go to cells 1, 2
// and 3. Taking them from the right end leaves no gap. False when the tray is empty or no cell is
// free.
bool Board::Replace() {
    int n = HandCount();
    if (n == 0) return false;
    int moved = 0;
    for (int k = 0; k < MaxReplaceNum && moved < 3 && n > 0; ++k) {
        if (replace_[static_cast<size_t>(k)]) continue;
        Slot& from = slots_[static_cast<size_t>(n - 1)];
        VirusItem* item = from.GetVirusItem();
        replace_[static_cast<size_t>(k)] = item;
        item->DoReplace(k);
        from.SetItem(nullptr);
        --n;
        ++moved;
    }
    return moved > 0;
}

int Board::HandCount() const {
    int n = 0;
    while (n < SlotCount() && slots_[static_cast<size_t>(n)].GetVirusItem()) ++n;
    return n;
}

int Board::HandColorCount() const {
    std::vector<int> colours;
    for (int s = 0; s < HandCount(); ++s) {
        const int c = slots_[static_cast<size_t>(s)].GetVirusItem()->virusColor;
        if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    }
    return static_cast<int>(colours.size());
}

int Board::ReplaceCount() const {
    return static_cast<int>(std::count_if(replace_.begin(), replace_.end(), [](const VirusItem* v) { return v != nullptr; }));
}

std::vector<int> Board::GetPlaceColorInfo() const {
    std::vector<int> out;
    for (const Slot& s : slots_) {
        if (s.GetVirusItem()) out.push_back(s.GetVirusItem()->virusColor);
    }
    return out;
}

// The most frequent colour in the tray. A tie goes to the one seen first from the left, so 2, 5,
// 5, 2 gives 2; an empty tray gives 0.
int Board::GetPullColor() const {
    std::vector<std::pair<int, int>> counts;  // colour, count, in order of first appearance
    for (const Slot& s : slots_) {
        if (!s.GetVirusItem()) continue;
        const int c = s.GetVirusItem()->virusColor;
        auto it = std::find_if(counts.begin(), counts.end(), [c](const auto& p) { return p.first == c; });
        if (it == counts.end()) {
            counts.push_back({c, 1});
        } else {
            ++it->second;
        }
    }
    int colour = 0, best = 0;
    for (const auto& [c, n] : counts) {
        if (n > best) {
            best = n;
            colour = c;
        }
    }
    return colour;
}

// Not a plain lookup: ColorExisted may shift the tray to open the returned place.
int Board::GetPullPosition(int virusColor) {
    const int p = ColorExisted(virusColor);
    if (p < 0 || p >= SlotCount()) {
        engine::Debug::LogWarning("out of slot range");
        return -1;
    }
    return p;
}

}  // namespace lexora::jam
