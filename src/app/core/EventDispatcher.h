// The global event bus: a static facade over one EventController, created on first use.
//
// Listeners are removable by identity:
//   EventDispatcher::AddEventListener(EventKey::FinishLevel, this, &HomePage::OnFinishLevel);
//   EventDispatcher::RemoveEventListener(EventKey::FinishLevel, this, &HomePage::OnFinishLevel);
// or with a Callback kept by the listener (a lambda bound to its owner, or a free function).
// A listener whose object has been destroyed is never called. Raising runs the priority listeners
// first, then the normal ones, synchronously; a listener's exception reaches the raiser unchanged.
// Main thread only.
#pragma once

#include "app/core/EventController.h"

namespace lexora {

namespace detail {
template <class Declared, class Given>
struct SameEventArgs : std::false_type {};
template <class... T>
struct SameEventArgs<EventArgs<T...>, EventArgs<T...>> : std::true_type {};
}  // namespace detail

// Whether raising K with arguments of types A matches what EventKeyArgs<K> declares.
template <EventKey K, class... A>
concept EventRaisable = detail::SameEventArgs<typename EventKeyArgs<K>::Types, EventArgs<detail::Norm<A>...>>::value;

class EventDispatcher {
public:
    template <class... A>
    static void AddEventListener(EventKey eventType, const Callback<A...>& handler, bool pPriority = false) {
        Controller().AddEventListener(eventType, handler, pPriority);
    }
    template <class T, class... P>
    static void AddEventListener(EventKey eventType, T* target, void (T::*method)(P...), bool pPriority = false) {
        Controller().AddEventListener(eventType, CallbackFor<P...>(target, method), pPriority);
    }
    template <class... P>
    static void AddEventListener(EventKey eventType, void (*fn)(P...), bool pPriority = false) {
        Controller().AddEventListener(eventType, CallbackFor<P...>(fn), pPriority);
    }

    template <class... A>
    static void RemoveEventListener(EventKey eventType, const Callback<A...>& handler, bool pPriority = false) {
        Controller().RemoveEventListener(eventType, handler, pPriority);
    }
    template <class T, class... P>
    static void RemoveEventListener(EventKey eventType, T* target, void (T::*method)(P...), bool pPriority = false) {
        Controller().RemoveEventListener(eventType, CallbackFor<P...>(target, method), pPriority);
    }
    template <class... P>
    static void RemoveEventListener(EventKey eventType, void (*fn)(P...), bool pPriority = false) {
        Controller().RemoveEventListener(eventType, CallbackFor<P...>(fn), pPriority);
    }

    // Raises the event K with the arguments EventKeyArgs<K> declares for it, in order (text literals
    // count as std::string; pass 64-bit values as int64_t); other arguments do not compile.
    template <EventKey K, class... A>
    static void TriggerEvent(const A&... args) {
        static_assert(EventRaisable<K, A...>,
                      "TriggerEvent: the arguments are not the types EventKeyArgs<K> declares for this key");
        Controller().TriggerEvent(K, args...);
    }
    // Raises an event whose key is only known at run time (a configuration source names it): the
    // arguments are checked against the listeners' when it is raised, and a mismatch throws.
    template <class... A>
    static void TriggerEventByKey(EventKey eventType, const A&... args) {
        Controller().TriggerEvent(eventType, args...);
    }

    static bool ContainsEvent(EventKey eventType) { return Controller().ContainsEvent(eventType); }
    // Removes every key and every listener.
    static void Cleanup() { Controller().Cleanup(); }
    static const std::map<EventKey, EventSlots>& TheRouter() { return Controller().TheRouter(); }

private:
    static EventController& Controller();
};

}  // namespace lexora
