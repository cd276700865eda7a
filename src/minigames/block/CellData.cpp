/*
 * Changes a block cell and tells its listeners. The state setters write the fields first, then
 * clear any kind and count the state no longer carries, and notify last, so a listener reads a
 * consistent cell.
 */
#include "minigames/block/CellData.h"

#include "app/core/Log.h"

namespace lexora::block {

namespace {
// The layer bits alone, without Filled: 1025 is 1024 + 1, so clearing one of them leaves the block
// filled.
constexpr CellState kAnnexeBit = CellState(1024);
constexpr CellState kOverlayBit = CellState(2048);
}  // namespace

CellAnnexe KnownAnnexe(int32_t id, std::string_view reader) {
    if (id >= 0 && id <= CellData::ANNEXE_TYPE_COUNT) return static_cast<CellAnnexe>(id);
    Log::Error(std::string(reader) + ": unknown annexe " + std::to_string(id) + " read as none");
    return CellAnnexe::Empty;
}

// Leaves mState alone; going from 2049 to 1 makes HasOverlay false, and the batten's kind and
// count are cleared here.
void CellData::KeepInvariant() {
    if (!HasOverlay()) {
        mOverlayID = CellOverlay::Empty;
        mOverlayCount = 0;
    }
    if (!HasAnnexe()) {
        mAnnexeID = CellAnnexe::Empty;
        mAnnexeCount = 0;
    }
}

// The position is not copied, and listeners are notified even when nothing differs.
void CellData::SetCellData(const CellData& cell) {
    mState = cell.mState;
    mAnnexeID = cell.mAnnexeID;
    mAnnexeCount = cell.mAnnexeCount;
    mOverlayID = cell.mOverlayID;
    mOverlayCount = cell.mOverlayCount;
    mOriginalColorID = cell.mOriginalColorID;
    mPreviewColorID = cell.mPreviewColorID;
    KeepInvariant();
    OnStateChange();
}

void CellData::SetCellData(CellState state, CellAnnexe annexe, CellOverlay overlay, int annexeCount, int overlayCount) {
    mState = state;
    mAnnexeID = annexe;
    mOverlayID = overlay;
    mAnnexeCount = annexeCount;
    mOverlayCount = overlayCount;
    KeepInvariant();
    OnStateChange();
}

void CellData::SetState(CellState state) {
    if (state == mState) return;
    mState = state;
    KeepInvariant();
    OnStateChange();
}

int CellData::Erase(int totalLines, bool horizontal) {
    int layer = ERASE_LAYER_BLOCK;
    if (HasOverlay()) {
        layer = ERASE_LAYER_OVERLAY;
        // A count of 1 is the batten's last erase. A damaged save may hold 0 or less: that batten goes at
        // once too, rather than absorbing every erase for ever.
        if (mOverlayCount <= 1) {
            SetState(mState & ~kOverlayBit);
        } else {
            // A batten of count 3 goes to 2, then 1, is removed by the third erase, and the fourth
            // takes the block.
            --mOverlayCount;
            OnCountChange();
        }
    } else {
        SetState(CellState::Empty);
    }
    // Raised after the change: when the block went, its annexe already reads as none here.
    OnCellErase(totalLines, horizontal, layer);
    return layer;
}

void CellData::SetAnnexe(CellAnnexe annexe, int count) {
    if (!HasState(CellState::Filled)) return;
    // Kind and count come before the bit, since adding the bit notifies listeners, which read
    // them.
    mAnnexeID = annexe;
    mAnnexeCount = count;
    AddLayerBit(kAnnexeBit);
}

void CellData::SetOverlay(CellOverlay overlay, int count) {
    if (!HasState(CellState::Filled)) return;
    mOverlayID = overlay;
    mOverlayCount = count;
    AddLayerBit(kOverlayBit);
}

void CellData::AddLayerBit(CellState bit) {
    if (HasState(bit)) {
        // Still needed when the new kind is Empty: its count must drop to 0.
        KeepInvariant();  // the state stays: no notification, as SetState gives none
    } else {
        AddState(bit);
    }
}

std::string CellData::GetDataKey() const {
    std::string key;
    key.reserve(24);
    // A filled cell with Gem2, count 1 and colour 3 gives "1025-2-1-0-0-3"; the preview colour is
    // left out.
    for (int v : {static_cast<int>(mState), AnnexeTypeToID(mAnnexeID), mAnnexeCount, static_cast<int>(mOverlayID), mOverlayCount,
                  mOriginalColorID}) {
        if (!key.empty()) key += '-';
        key += std::to_string(v);
    }
    return key;
}

engine::Color CellData::GetCellColor(int colorId) {
    switch (colorId) {
        case 0: return {0.80f, 0.25f, 0.25f};
        case 1: return {0.89f, 0.37f, 0.12f};
        case 2: return {0.85f, 0.64f, 0.11f};
        case 3: return {0.15f, 0.75f, 0.10f};
        case 4: return {0.20f, 0.68f, 0.85f};
        case 5: return {0.11f, 0.40f, 0.85f};
        case 6: return {0.51f, 0.30f, 0.73f};
        default: return {0.89f, 0.37f, 0.12f};
    }
}

}  // namespace lexora::block
