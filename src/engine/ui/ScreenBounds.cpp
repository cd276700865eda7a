/*
 * Computes a node's axis-aligned box in screen pixels, optionally cut down by the masks above it,
 * and tests whether the box fits on the screen. The other two functions build on ScreenBounds,
 * which projects the node's rectangle through the camera of the nearest enabled canvas.
 */
#include "engine/ui/ScreenBounds.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool ScreenBounds(GameObject* go, Rect* out) {
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    const Camera* camera = nullptr;
    // The search starts at the node itself, so a canvas object uses its own camera. With no
    // enabled canvas the camera stays null and world x and y count as pixels.
    for (GameObject* o = go; o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) {
            camera = c->EventCamera();
            break;
        }
    }
    *out = RectTransformUtility::TransformedBounds(go->LocalToWorldMatrix(), rt->GetRect(), camera);
    return true;
}

bool VisibleScreenBounds(GameObject* go, Rect* out) {
    if (!ScreenBounds(go, out)) return false;
    // Starts at the parent: a mask on the node itself does not cut its own box.
    for (GameObject* o = go->Parent(); o; o = o->Parent()) {
        auto* rectMask = o->GetComponent<RectMask2D>();
        auto* mask = o->GetComponent<Mask>();
        auto* graphic = mask ? o->GetComponent<Graphic>() : nullptr;
        const bool clips = (rectMask && rectMask->Enabled()) || (mask && mask->Enabled() && graphic && graphic->Enabled());
        Rect bounds;
        if (!clips || !ScreenBounds(o, &bounds)) continue;
        // A node spanning 0 to 100 under a mask spanning 60 to 200 keeps 60 to 100. Under a mask
        // from 150 to 200 the width would be 100 - 150 = -50 and is raised to 0, and further masks
        // cannot make it grow again.
        const float x0 = std::max(out->xMin(), bounds.xMin()), y0 = std::max(out->yMin(), bounds.yMin());
        const float x1 = std::min(out->xMax(), bounds.xMax()), y1 = std::min(out->yMax(), bounds.yMax());
        *out = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    return true;
}

bool LiesOnScreen(GameObject* go) {
    Rect r;
    if (!ScreenBounds(go, &r) || r.width <= 0 || r.height <= 0) return false;
    constexpr float kSlack = 0.5f;
    return r.xMin() >= -kSlack && r.yMin() >= -kSlack && r.xMax() <= static_cast<float>(Screen::Width()) + kSlack &&
           r.yMax() <= static_cast<float>(Screen::Height()) + kSlack;
}

}  // namespace engine
