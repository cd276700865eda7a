/*
 * Takes one owner's handlers off the whole bus in a single call, leaving other owners' handlers
 * and triggerEvents alone.
 */
#include "tile/modes/screw/EventManager.h"

namespace lexora::screw {

// A new Multicast member needs its line here; a call already running still finishes its snapshot,
// removed handlers included.
void EventManager::RemoveAll(const void* owner) {
    OnHoleSlotRemove.Remove(owner);
    OnBoxAddScrew.Remove(owner);
    OnHoleSlotAddScrew.Remove(owner);
    OnBoardJointEnabled.Remove(owner);
    OnBoxRefresh.Remove(owner);
    OnEliminateScrew.Remove(owner);
    OnAddHoleSlot.Remove(owner);
    OnAddBox.Remove(owner);
    OnBoxAnimationDone.Remove(owner);
    OnHoleSlotAnimationDone.Remove(owner);
    OnBoxEntryAnimationDone.Remove(owner);
    OnClickAddHoleSlot.Remove(owner);
    OnClickHammer.Remove(owner);
    OnClickToolbox.Remove(owner);
    OnChangeClickState.Remove(owner);
    OnTriggerReplay.Remove(owner);
    CheckCanExtraSlotUse.Remove(owner);
    GetScrews.Remove(owner);
    EliminateScrewDirectly.Remove(owner);
}

}  // namespace lexora::screw
