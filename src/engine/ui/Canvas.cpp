/*
 * Fits root canvases to the screen and tells nested ones which scale and camera apply to them.
 * Questions about scale and camera climb to the outermost enabled canvas first, so a nested canvas
 * answers as its root does. UpdatePlacement turns the scale factor into a world scale, position
 * and rectangle, and keeps the placed values so that it can return early when nothing has changed.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

bool Canvas::IsRootCanvas() const {
    GameObject* go = gameObject();
    for (GameObject* o = go ? go->Parent() : nullptr; o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled() && o->ActiveInHierarchy()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    GameObject* go = gameObject();
    for (GameObject* o = go ? go->Parent() : nullptr; o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    }
    return root;
}

float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    GameObject* go = root->gameObject();
    auto* scaler = go ? go->GetComponent<CanvasScaler>() : nullptr;
    if (!scaler || !scaler->Enabled()) return 1;
    return scaler->ComputeScaleFactor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

const Camera* Canvas::EventCamera() const {
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->worldCamera.Get();
}

void Canvas::UpdatePlacement() {
    if (!IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    GameObject* go = gameObject();
    RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    float s = scaleFactor();
    if (s <= 0) s = 1;
    // With no camera to use, a camera-mode canvas falls through to the overlay placement in screen
    // pixels.
    const Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    Vec3 center{w / 2, h / 2, 0};
    Quat rotation = Quat::Identity();
    float worldScale = s;
    if (cam) {
        GameObject* camGo = cam->gameObject();
        rotation = camGo->Rotation();
        center = camGo->Position() + rotation * Vec3(0, 0, planeDistance);
        worldScale = s * cam->UnitsPerPixel(planeDistance);
    }
    // The position is compared too, so a canvas that something else has moved is placed again even
    // when screen and scale are unchanged.
    bool same = placedW_ == w && placedH_ == h && placedScale_ == worldScale && go->Position() == center;
    if (same) return;
    placedW_ = w;
    placedH_ = h;
    placedScale_ = worldScale;
    go->SetRotation(rotation);
    Vec3 parentScale = go->Parent() ? go->Parent()->LossyScale() : Vec3::One();
    // Makes up for the parent's scale: 2 under a parent scaled 4 gives a local 0.5. A zero parent
    // axis leaves the value undivided.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    go->SetLocalScale({div(worldScale, parentScale.x), div(worldScale, parentScale.y), div(worldScale, parentScale.z)});
    go->SetPosition(center);
    // A 1440x2560 screen at factor 2 gets a 720x1280 rectangle.
    rt->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, rt->AnchoredPosition(), {w / s, h / s});
}

void Canvas::ForceUpdateCanvases() { UISystem::Get().UpdateCanvases(); }

void Canvas::OnEnable() {
    UISystem::Get().RegisterCanvas(this);
    // No screen width is -1, so the unchanged test cannot pass and a re-enabled root canvas is
    // placed afresh.
    placedW_ = -1;
    UpdatePlacement();
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Find()) ui->UnregisterCanvas(this);
}

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    float kw = screenWidth / referenceResolution.x, kh = screenHeight / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(kw, kh);
        case ScreenMatchMode::Shrink:
            return std::max(kw, kh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blending logarithms lets a doubling and a halving cancel out: ratios 2 and 0.5 at m
            // = 0.5 give 2^0 = 1, where a plain average would give 1.25.
            float logW = std::log2(kw), logH = std::log2(kh);
            return std::pow(2.0f, logW + (logH - logW) * m);
        }
    }
}

// Climbs from the object; the first enabled group that is not interactable refuses. A group that
// ignores its parents ends the climb, but only after its own interactable flag has been checked.
bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const GameObject* o = go; o; o = o->Parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace engine
