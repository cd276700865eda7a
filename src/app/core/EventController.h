// The router behind the event bus: per event number two slots, 0 for normal listeners and 1 for
// priority listeners. A slot is empty or holds an ordered list of callbacks of one signature.
//
// Lists are immutable: adding or removing builds a new list, so a raise walks the list it found when
// it reached the slot (changes to that slot take effect at the next raise). Slot 0 is read only after
// slot 1 has been dispatched. A callback whose object has been destroyed is never called; such dead
// entries are dropped at the next change of their key or after a raise of it.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "app/core/Callback.h"
#include "app/core/EventException.h"
#include "app/core/EventKey.h"

namespace lexora {

class EventSlot {
public:
    bool Empty() const { return !list_ || list_->empty(); }
    size_t Count() const { return list_ ? list_->size() : 0; }
    // The signature of the listeners held, or nullptr when empty.
    const SignatureInfo* Signature() const { return Empty() ? nullptr : signature_; }

private:
    friend class EventController;
    const SignatureInfo* signature_ = nullptr;
    std::shared_ptr<const std::vector<ErasedCallback>> list_;
};

using EventSlots = std::array<EventSlot, 2>;

class EventController {
public:
    template <class... A>
    void AddEventListener(EventKey eventType, const Callback<A...>& handler, bool pPriority = false) {
        OnListenerAdding(eventType, handler.Erased(), SignatureOf<A...>(), pPriority);
    }

    template <class... A>
    void RemoveEventListener(EventKey eventType, const Callback<A...>& handler, bool pPriority = false) {
        if (OnListenerRemoving(eventType, SignatureOf<A...>(), pPriority)) {
            RemoveLast(eventType, handler.Erased().id, pPriority);
            OnListenerRemoved(eventType);
        }
    }

    template <class... A>
    void TriggerEvent(EventKey eventType, const A&... args) {
        Dispatch<detail::Norm<A>...>(eventType, detail::ConvertArg<detail::Norm<A>>(args)...);
    }

    bool ContainsEvent(EventKey eventType) const { return m_theRouter.count(eventType) != 0; }
    void Cleanup() { m_theRouter.clear(); }
    const std::map<EventKey, EventSlots>& TheRouter() const { return m_theRouter; }

private:
    template <class... N>
    void Dispatch(EventKey eventType, const N&... args) {
        using Function = typename Callback<N...>::Function;
        if (!m_theRouter.count(eventType)) return;
        bool sawDead = false;
        for (int slot : {1, 0}) {
            auto it = m_theRouter.find(eventType);
            if (it == m_theRouter.end()) break;
            const EventSlot& s = it->second[slot];
            if (s.Empty()) continue;
            std::shared_ptr<const std::vector<ErasedCallback>> snapshot = s.list_;
            if (!(*s.signature_ == SignatureOf<N...>())) ThrowTriggerMismatch(eventType);
            for (const ErasedCallback& cb : *snapshot) {
                if (!cb.IsAlive()) {
                    sawDead = true;
                    continue;
                }
                (*static_cast<const Function*>(cb.fn.get()))(args...);
            }
        }
        if (sawDead) DropDead(eventType);
    }

    void OnListenerAdding(EventKey eventType, const ErasedCallback& listener, const SignatureInfo& signature,
                          bool pPriority);
    bool OnListenerRemoving(EventKey eventType, const SignatureInfo& signature, bool pPriority);
    void OnListenerRemoved(EventKey eventType);
    void RemoveLast(EventKey eventType, const CallbackIdentity& id, bool pPriority);
    void DropDead(EventKey eventType);
    [[noreturn]] static void ThrowTriggerMismatch(EventKey eventType);

    std::map<EventKey, EventSlots> m_theRouter;
};

}  // namespace lexora
