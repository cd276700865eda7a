// One cell of the block board (64 of them) or of a piece's 5 by 5 grid: its state flags, the gem it
// carries (annexe) and the batten covering it (overlay), its colours, and the notifications its view
// subscribes to.
//
// Invariant, kept after every change: a cell without an overlay (HasOverlay false) has overlay Empty
// with count 0, and a cell without an annexe (HasAnnexe false) has annexe Empty with count 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "minigames/block/Notifier.h"

namespace lexora::block {

// Bit flags; a cell "has" a state when all of its bits are set.
enum class CellState : int32_t {
    Empty = 0,
    Filled = 1,
    PlacePreview = 2,    // the dragged piece would cover this cell
    ErasePreview = 4,    // the previewed placement would erase this cell
    OnlyToPlace = 8,     // the dragged piece fits in exactly one place, this cell among it (or a forced position)
    CannotPlace = 16,    // a cell of an offered piece that fits nowhere
    Highlight = 32,      // drawn highlighted by the view; the model never sets it
    OnlyToPlaceGuid = 264,  // 256 + 8; the model never sets it
    FilledAnnexe = 1025,    // filled and carrying an annexe (bit 1024)
    FilledOverlay = 2049,   // filled and covered by an overlay (bit 2048)
};
constexpr CellState operator|(CellState a, CellState b) { return CellState(int32_t(a) | int32_t(b)); }
constexpr CellState operator&(CellState a, CellState b) { return CellState(int32_t(a) & int32_t(b)); }
constexpr CellState operator~(CellState a) { return CellState(~int32_t(a)); }

// The gem a block carries.
enum class CellAnnexe : int32_t { Empty = 0, Gem1 = 1, Gem2 = 2, Gem3 = 3, Gem4 = 4, Gem5 = 5, Gem6 = 6 };
// What covers a block: a batten absorbs erases, one per erase, before the block can go.
enum class CellOverlay : int32_t { Empty = 0, Batten = 1 };

// The annexe kind of a number read from a saved text: Gem1 to Gem6, Empty for 0, and Empty with the
// line "<reader>: unknown annexe <id> read as none" for any other number, so that no count indexed by
// kind is ever read out of range.
CellAnnexe KnownAnnexe(int32_t id, std::string_view reader);

class CellData {
public:
    static constexpr int ANNEXE_MAX_COUNT = 5;
    static constexpr int OVERLAY_MAX_COUNT = 3;
    static constexpr int ANNEXE_TYPE_COUNT = 6;
    static constexpr int JOURNEY_ANNEXE_TYPE_COUNT = 5;
    static constexpr CellState HasAnnexeState = CellState::FilledAnnexe;
    static constexpr CellState HasOverlayState = CellState::FilledOverlay;
    // Erase layers reported by OnCellErase and returned by Erase.
    static constexpr int ERASE_LAYER_BLOCK = 1;
    static constexpr int ERASE_LAYER_OVERLAY = 3;

    // An empty cell at (x, y) of its grid.
    CellData(int x, int y) : mPositionX(x), mPositionY(y) {}
    CellData(const CellData&) = delete;
    CellData& operator=(const CellData&) = delete;

    int PositionX() const { return mPositionX; }
    int PositionY() const { return mPositionY; }
    CellState State() const { return mState; }
    CellAnnexe AnnexeID() const { return mAnnexeID; }
    CellOverlay OverlayID() const { return mOverlayID; }
    int OriginalColorID() const { return mOriginalColorID; }
    int PreviewColorID() const { return mPreviewColorID; }
    int AnnexeCount() const { return mAnnexeCount; }
    int OverlayCount() const { return mOverlayCount; }

    bool HasState(CellState s) const { return (mState & s) == s; }
    bool HasAnnexe() const { return HasState(HasAnnexeState) && mAnnexeID != CellAnnexe::Empty; }
    bool HasOverlay() const { return HasState(HasOverlayState) && mOverlayID != CellOverlay::Empty; }
    // The annexe kind's number when the cell has an annexe, else 0.
    int GetAnnexeID() const { return HasAnnexe() ? AnnexeTypeToID(mAnnexeID) : 0; }
    // Filled, or (with the argument) covered by the dragged piece's preview.
    bool IsFilled(bool includePlacePreview) const {
        return HasState(CellState::Filled) || (includePlacePreview && HasState(CellState::PlacePreview));
    }
    bool CanPlace() const { return !IsFilled(false); }

    // Copies state, annexe kind and count, overlay kind and count and both colours; raises OnStateChange.
    void SetCellData(const CellData& cell);
    // Sets the five values (colours untouched); raises OnStateChange.
    void SetCellData(CellState state, CellAnnexe annexe, CellOverlay overlay, int annexeCount, int overlayCount);
    // Nothing when unchanged; else stores it, drops an annexe or overlay the state no longer carries and
    // raises OnStateChange.
    void SetState(CellState state);
    void AddState(CellState s) { SetState(mState | s); }
    void RemoveState(CellState s) { SetState(mState & ~s); }
    // Erases one layer: a batten loses one count (and goes at its last), otherwise the block goes.
    // Raises OnCellErase(total lines, horizontal, layer) and returns the layer (ERASE_LAYER_*).
    int Erase(int totalLines, bool horizontal);
    // Only on a filled cell: sets kind and count and adds FilledAnnexe.
    void SetAnnexe(CellAnnexe annexe, int count);
    // Only on a filled cell: sets kind and count and adds FilledOverlay.
    void SetOverlay(CellOverlay overlay, int count);
    // The preview colour with the flag, else the block colour; no notification.
    void SetColorID(int colorId, bool isPreview) {
        if (isPreview) {
            mPreviewColorID = colorId;
        } else {
            mOriginalColorID = colorId;
        }
    }

    static int AnnexeTypeToID(CellAnnexe kind) { return static_cast<int>(kind); }
    static CellAnnexe AnnexeIDToType(int id) { return static_cast<CellAnnexe>(id); }
    // "State-AnnexeID-AnnexeCount-OverlayID-OverlayCount-OriginalColorID", the board text's group key.
    std::string GetDataKey() const;
    // The colour of a colour id (0 to 6; any other id has the colour of 1).
    static engine::Color GetCellColor(int colorId);

    Notifier<> OnStateChange;
    Notifier<> OnCountChange;  // the overlay count dropped but the overlay stays
    Notifier<int, bool, int> OnCellErase;  // (total erased lines, horizontal, erase layer)
    Notifier<int> OnPlaceEffect;  // for the view; the model never raises it

private:
    void KeepInvariant();
    // Adds the annexe or overlay bit after its kind and count were set.
    void AddLayerBit(CellState bit);

    int mPositionX;
    int mPositionY;
    CellState mState = CellState::Empty;
    CellAnnexe mAnnexeID = CellAnnexe::Empty;
    CellOverlay mOverlayID = CellOverlay::Empty;
    int mOriginalColorID = 0;
    int mPreviewColorID = 0;
    int mAnnexeCount = 0;
    int mOverlayCount = 0;
};

}  // namespace lexora::block
