/*
 * Moves a dragged piece into the slot, empties the slot on locking or reset, and converts its
 * content to and from the saved text. Init has to run first: until then there is no item, the slot
 * counts as empty, and both a drop and Deserialize leave it so.
 */
#include "minigames/block/PuzzleHolderData.h"

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "engine/Split.h"
#include "minigames/block/CommonMethod.h"
#include "minigames/block/PuzzleDataManager.h"

namespace lexora::block {

void PuzzleHolderData::Init() {
    // The existing item also marks the listener as subscribed, so a second call does not add it
    // twice.
    if (mPuzzleItemData) return;
    mPuzzleItemData = std::make_unique<PuzzleItemData>(HOLDER_ITEM_NUMBER, mHost);
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemEndDrag, this, &PuzzleHolderData::OnPuzzleItemEndDrag);
}

void PuzzleHolderData::SetLocked(bool locked) {
    if (locked == mLocked) return;
    mLocked = locked;
    // The piece goes before the event is raised, so listeners find the new lock state and an empty
    // slot together.
    if (locked) Reset();
    EventDispatcher::TriggerEvent<EventKey::E_ChangeHolderLockState>();
}

void PuzzleHolderData::OnPuzzleItemEndDrag(engine::PointerEventData*, PuzzleItemData* item, bool, bool) {
    if (!item || !mPuzzleItemData || !IsEmpty() || !item->DragInfo.IsDraggedIntoHolder) return;
    // The copy has to come before the event, because the dragged item is emptied in response to
    // it.
    mPuzzleItemData->SetItemDataHolded(*item);
    EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemHolded>(static_cast<int32_t>(item->PuzzleItemNumber()));
}

void PuzzleHolderData::Reset() {
    if (mPuzzleItemData) mPuzzleItemData->SetEmpty();
}

std::string PuzzleHolderData::Serialize() const {
    if (IsEmpty()) return "";
    // Saving the dealt shape rather than the turned one keeps the rotation in step with the gems
    // written after "~".
    const PuzzlePtr& dealt = mPuzzleItemData->OriginalPuzzle() ? mPuzzleItemData->OriginalPuzzle() : mPuzzleItemData->GetPuzzleData();
    return std::to_string(dealt->ID) + "_" + std::to_string(dealt->RotateTimes) + "~" + mPuzzleItemData->Serialize();
}

void PuzzleHolderData::Deserialize(std::string_view text) {
    // Emptying first means that each early return below leaves an empty slot, not the previous
    // piece.
    Reset();
    if (text.empty() || !mPuzzleItemData) return;
    const auto pieceAndAnnexes = engine::Split(text, '~');
    const auto pieces = engine::Split(pieceAndAnnexes[0], '_');
    if (pieces.size() < 2) {
        Log::Error("PuzzleHolderData.Deserialize: Invalid string " + std::string(pieceAndAnnexes[0]));
        return;
    }
    PuzzlePtr shape = PuzzleDataManager::GetPuzzle(CommonMethod::ToInt(pieces[0]), CommonMethod::ToInt(pieces[1]));
    if (!shape) return;  // the gems of a shape the catalogue lacks have no piece to sit on
    mPuzzleItemData->SetItemData(std::move(shape), nullptr);
    // Gems are read only once the shape is in place. For "7_2~" the part after "~" is empty and
    // the step is skipped.
    if (pieceAndAnnexes.size() > 1 && !pieceAndAnnexes[1].empty()) mPuzzleItemData->Deserialize(pieceAndAnnexes[1]);
}

}  // namespace lexora::block
