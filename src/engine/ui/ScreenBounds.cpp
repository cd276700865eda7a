#include "engine/ui/ScreenBounds.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool ScreenBounds(GameObject* go, Rect* out) {
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    const Camera* camera = nullptr;
    for (GameObject* o = go; o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) {
            camera = c->EventCamera();
            break;
        }
    }
    *out = RectTransformUtility::TransformedBounds(go->LocalToWorldMatrix(), rt->GetRect(), camera);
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
