// Attaches (on) or detaches one listener of an object, so that a page's attach and detach lists are
// one list. An absent object has no listener to attach or detach.
#pragma once

#include "app/core/EventDispatcher.h"

namespace lexora {

template <class T, class... P>
void WireListener(bool on, EventKey key, T* target, void (T::*method)(P...)) {
    if (!target) return;
    if (on) {
        EventDispatcher::AddEventListener(key, target, method);
    } else {
        EventDispatcher::RemoveEventListener(key, target, method);
    }
}

}  // namespace lexora
