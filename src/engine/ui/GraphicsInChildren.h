// The graphics of a subtree of one graphic type (Image, Text, ...), found by their engine type bit: the
// same list, in the same order, as GameObject::GetComponentsInChildren<T>, without a dynamic_cast for
// every other component of the subtree (rect transforms, layouts, effects).
#pragma once

#include <type_traits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
void CollectGraphicsInChildren(const GameObject* go, std::vector<T*>& out, bool includeInactive) {
    static_assert(std::is_base_of_v<Graphic, T>, "a graphic type");
    if (!includeInactive && !go->ActiveInHierarchy()) return;
    go->ForEachComponent([&](Component* c) {
        if (!(c->EngineTypeFlags() & uiflags::kGraphic)) return;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    });
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        const GameObject* child = go->GetChild(i);
        if (child->IsAlive()) CollectGraphicsInChildren<T>(child, out, includeInactive);
    }
}

template <class T>
std::vector<T*> GraphicsInChildren(const GameObject* go, bool includeInactive = false) {
    std::vector<T*> out;
    if (go) CollectGraphicsInChildren<T>(go, out, includeInactive);
    return out;
}

}  // namespace engine
