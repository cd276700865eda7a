/*
 * Converts between world positions and screen pixels through one shared factor, UnitsPerPixel,
 * which lets ScreenToWorldPoint undo WorldToScreenPoint. A world offset is first turned into the
 * camera's own axes, where z is the distance in front and the screen centre is the origin.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/Application.h"
#include "engine/GameObject.h"

namespace engine {

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }

float Camera::UnitsPerPixel(float distance) const {
    float h = static_cast<float>(PixelHeight());
    if (h <= 0) return 1;
    if (orthographic) return 2 * orthographicSize / h;
    // fieldOfView spans the full angle in degrees, so dividing by 360 gives half of it in radians:
    // 60 becomes 30 degrees.
    float half = fieldOfView * std::numbers::pi_v<float> / 360.0f;
    return 2 * distance * std::tan(half) / h;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    GameObject* go = gameObject();
    Vec3 view = go->Rotation().Inverse() * (world - go->Position());
    float w = static_cast<float>(PixelWidth()), h = static_cast<float>(PixelHeight());
    float upp = UnitsPerPixel(orthographic ? 1 : view.z);
    // A perspective camera has no pixel size at its own plane (view.z 0), so such a point maps to
    // the screen centre instead of dividing by zero.
    if (upp == 0) return {w / 2, h / 2, view.z};
    return {w / 2 + view.x / upp, h / 2 + view.y / upp, view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    GameObject* go = gameObject();
    float w = static_cast<float>(PixelWidth()), h = static_cast<float>(PixelHeight());
    float upp = UnitsPerPixel(screen.z);
    Vec3 view{(screen.x - w / 2) * upp, (screen.y - h / 2) * upp, screen.z};
    return go->Position() + go->Rotation() * view;
}

Camera* Camera::Main() {
    GameObject* go = GameObject::FindWithTag("MainCamera");
    return go ? go->GetComponent<Camera>() : nullptr;
}

}  // namespace engine
