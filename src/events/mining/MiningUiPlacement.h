// Local placement of the mining pages' nodes: a UI node by its anchored position, any other by its local
// position.
#pragma once

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace lexora::mining_ui {

inline void Place(engine::GameObject* node, engine::Vec3 at) {
    if (auto* rect = engine::RectTransform::Of(node)) {
        rect->SetAnchoredPosition({at.x, at.y});
    } else {
        node->SetLocalPosition(at);
    }
}

inline engine::Vec3 LocalOf(engine::GameObject* node) {
    if (auto* rect = engine::RectTransform::Of(node)) return rect->AnchoredPosition3D();
    return node->LocalPosition();
}

}  // namespace lexora::mining_ui
