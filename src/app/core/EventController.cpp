/*
 * Keeps the listener lists of the event router, swapping in a new list for each change so that a
 * raise still walking the old one is undisturbed. An add first drops dead entries, then checks the
 * signature, then appends; a removal checks, takes out one entry and then drops the key if nothing
 * is left. An emptied slot gives up its signature, so the next listener may bring another.
 */
#include "app/core/EventController.h"

#include <algorithm>

namespace lexora {

namespace {

std::shared_ptr<const std::vector<ErasedCallback>> WithoutDead(const std::vector<ErasedCallback>& list) {
    auto out = std::make_shared<std::vector<ErasedCallback>>();
    out->reserve(list.size());
    for (const ErasedCallback& cb : list) {
        if (cb.IsAlive()) out->push_back(cb);
    }
    return out;
}

bool HasDead(const std::shared_ptr<const std::vector<ErasedCallback>>& list) {
    return list && std::any_of(list->begin(), list->end(), [](const ErasedCallback& cb) { return !cb.IsAlive(); });
}

}  // namespace

void EventController::OnListenerAdding(EventKey eventType, const ErasedCallback& listener,
                                       const SignatureInfo& signature, bool pPriority) {
    // Runs before the slot reference is taken because it may erase the key, and so that dead
    // listeners cannot hold the slot to their old signature.
    DropDead(eventType);
    EventSlots& slots = m_theRouter[eventType];
    EventSlot& slot = slots[pPriority ? 1 : 0];
    if (!slot.Empty() && !(*slot.signature_ == signature)) {
        throw EventException("Try to add not correct event " + EventKeyName(eventType) + ". Current type is " +
                             slot.signature_->shortName + ", adding type is " + signature.shortName + ".");
    }
    auto list = std::make_shared<std::vector<ErasedCallback>>();
    if (slot.list_) *list = *slot.list_;
    list->push_back(listener);
    slot.list_ = std::move(list);
    slot.signature_ = &signature;
}

// False means the key is unknown and the caller stops; true lets it go on, even for an empty slot,
// where RemoveLast finds nothing to do.
bool EventController::OnListenerRemoving(EventKey eventType, const SignatureInfo& signature, bool pPriority) {
    auto it = m_theRouter.find(eventType);
    if (it == m_theRouter.end()) return false;
    const EventSlot& slot = it->second[pPriority ? 1 : 0];
    if (slot.Empty()) return true;
    if (!(*slot.signature_ == signature)) {
        throw EventException("Remove listener " + EventKeyName(eventType) + "\" failed, Current type is " +
                             slot.signature_->fullName + ", adding type is " + signature.fullName + ".");
    }
    return true;
}

void EventController::RemoveLast(EventKey eventType, const CallbackIdentity& id, bool pPriority) {
    auto it = m_theRouter.find(eventType);
    if (it == m_theRouter.end()) return;
    EventSlot& slot = it->second[pPriority ? 1 : 0];
    if (slot.Empty()) return;
    const auto& old = *slot.list_;
    // Searching backwards makes a listener added twice lose its newest entry first.
    auto found = std::find_if(old.rbegin(), old.rend(), [&](const ErasedCallback& cb) { return cb.id == id; });
    if (found == old.rend()) return;
    auto list = std::make_shared<std::vector<ErasedCallback>>(old);
    // Turns the reverse position into an index: in A, B, A the last A is 3 from rend, so index 2
    // is erased.
    list->erase(list->begin() + (std::distance(found, old.rend()) - 1));
    if (list->empty()) {
        slot.list_.reset();
        slot.signature_ = nullptr;
    } else {
        slot.list_ = std::move(list);
    }
}

void EventController::OnListenerRemoved(EventKey eventType) {
    auto it = m_theRouter.find(eventType);
    // Both slots must be empty, since ContainsEvent reports on the key alone.
    if (it != m_theRouter.end() && it->second[0].Empty() && it->second[1].Empty()) m_theRouter.erase(it);
}

void EventController::DropDead(EventKey eventType) {
    auto it = m_theRouter.find(eventType);
    if (it == m_theRouter.end()) return;
    for (EventSlot& slot : it->second) {
        if (!HasDead(slot.list_)) continue;
        auto list = WithoutDead(*slot.list_);
        if (list->empty()) {
            slot.list_.reset();
            slot.signature_ = nullptr;
        } else {
            slot.list_ = std::move(list);
        }
    }
    OnListenerRemoved(eventType);
}

void EventController::ThrowTriggerMismatch(EventKey eventType) {
    throw EventException("TriggerEvent " + EventKeyName(eventType) + " error: types of parameters are not match.");
}

}  // namespace lexora
