// Small helpers the pages share for their parts: showing or hiding a part that may be missing, and
// finding a component on a child by its slash path. Every helper leaves an absent part alone.
#pragma once

#include <string_view>
#include <type_traits>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace lexora {

// Shows or hides the object (nothing when it is null).
inline void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
// Shows or hides the component's object.
inline void SetShown(engine::Component* component, bool shown) {
    if (component && component->gameObject()) component->gameObject()->SetActive(shown);
}
// The same through a handle of an object or of a component.
template <class T>
void SetShown(const engine::Handle<T>& handle, bool shown) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        SetShown(handle.Get(), shown);
    } else {
        SetShown(static_cast<engine::Component*>(handle.Get()), shown);
    }
}

// Shows or hides the child at the slash path below root (nothing when either is missing).
inline void SetShown(engine::GameObject* root, std::string_view path, bool shown) {
    SetShown(root ? root->FindChild(path) : nullptr, shown);
}

// The first T on the child at the slash path below root; null when either is missing.
template <class T>
T* FindPart(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = root ? root->FindChild(path) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace lexora
