#include "app/helpers/GameExtensions.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace lexora {

using engine::GameObject;
using engine::Vec3;

namespace {

template <class F>
void WithWorld(GameObject* t, F&& f) {
    if (!t) return;
    Vec3 p = t->Position();
    f(p);
    t->SetPosition(p);
}

template <class F>
void WithLocal(GameObject* t, F&& f) {
    if (!t) return;
    Vec3 p = t->LocalPosition();
    f(p);
    t->SetLocalPosition(p);
}

template <class F>
void WithScale(GameObject* t, F&& f) {
    if (!t) return;
    Vec3 s = t->LocalScale();
    f(s);
    t->SetLocalScale(s);
}

}  // namespace

void GameExtensions::SetX(GameObject* t, float v) { WithWorld(t, [&](Vec3& p) { p.x = v; }); }
void GameExtensions::SetY(GameObject* t, float v) { WithWorld(t, [&](Vec3& p) { p.y = v; }); }
void GameExtensions::SetZ(GameObject* t, float v) { WithWorld(t, [&](Vec3& p) { p.z = v; }); }
void GameExtensions::SetPosition2D(GameObject* t, Vec3 target) {
    WithWorld(t, [&](Vec3& p) {
        p.x = target.x;
        p.y = target.y;
    });
}
void GameExtensions::SetLocalX(GameObject* t, float v) { WithLocal(t, [&](Vec3& p) { p.x = v; }); }
void GameExtensions::SetLocalY(GameObject* t, float v) { WithLocal(t, [&](Vec3& p) { p.y = v; }); }
void GameExtensions::SetLocalZ(GameObject* t, float v) { WithLocal(t, [&](Vec3& p) { p.z = v; }); }
void GameExtensions::MoveLocalX(GameObject* t, float d) { WithLocal(t, [&](Vec3& p) { p.x += d; }); }
void GameExtensions::MoveLocalY(GameObject* t, float d) { WithLocal(t, [&](Vec3& p) { p.y += d; }); }
void GameExtensions::MoveLocalZ(GameObject* t, float d) { WithLocal(t, [&](Vec3& p) { p.z += d; }); }
void GameExtensions::MoveLocalXYZ(GameObject* t, float dx, float dy, float dz) {
    WithLocal(t, [&](Vec3& p) { p += Vec3(dx, dy, dz); });
}
void GameExtensions::SetLocalScaleX(GameObject* t, float v) { WithScale(t, [&](Vec3& s) { s.x = v; }); }
void GameExtensions::SetLocalScaleY(GameObject* t, float v) { WithScale(t, [&](Vec3& s) { s.y = v; }); }
void GameExtensions::SetLocalScaleZ(GameObject* t, float v) { WithScale(t, [&](Vec3& s) { s.z = v; }); }

void GameExtensions::LookAt2D(GameObject* t, Vec3 target, float angle) {
    if (!t) return;
    Vec3 from = t->Position();
    float degrees = std::atan2(target.y - from.y, target.x - from.x) * 180.0f / 3.14159265358979f;
    t->SetRotation(engine::Quat::Euler(Vec3(0, 0, degrees + angle - 90)));
}

void GameExtensions::LookAt2D(GameObject* t, const GameObject* target, float angle) {
    if (!t || !target) return;
    LookAt2D(t, target->Position(), angle);
}

void GameExtensions::AddListener(engine::Toggle* toggle, std::function<void(bool)> call) {
    if (!toggle) return;
    toggle->onValueChanged.AddListener(toggle, [call](bool on) {
        if (call) call(on);
    });
}

void GameExtensions::AddListener(engine::Button* btn, std::function<void()> call) {
    if (!btn) return;
    btn->onClick.AddListener(btn, [call] {
        if (call) call();
    });
}

namespace {
template <class F>
void WithAnchored(engine::RectTransform* t, F&& f) {
    if (!t) return;
    Vec3 p = t->AnchoredPosition3D();
    f(p);
    t->SetAnchoredPosition3D(p);
}
}  // namespace

void GameExtensions::SetRectTransformLocalX(engine::RectTransform* t, float v) { WithAnchored(t, [&](Vec3& p) { p.x = v; }); }
void GameExtensions::SetRectTransformLocalY(engine::RectTransform* t, float v) { WithAnchored(t, [&](Vec3& p) { p.y = v; }); }
void GameExtensions::SetRectTransformLocalZ(engine::RectTransform* t, float v) { WithAnchored(t, [&](Vec3& p) { p.z = v; }); }

void GameExtensions::SetColorAlpha(engine::Graphic* graphic, float a) {
    if (graphic) graphic->SetAlpha(a);
}

void GameExtensions::Times(int count, const std::function<void()>& action) {
    for (int i = 0; i < count; ++i) action();
}

float GameExtensions::Delta(float number, float delta) { return number + engine::Random::Range(-delta, delta); }

}  // namespace lexora
