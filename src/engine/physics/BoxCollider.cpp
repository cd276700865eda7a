/*
 * Finds what a ray hits among the enabled box colliders. Enabling a collider adds it to one shared
 * list, and disabling or destroying it takes it out; Raycast runs Intersect over that list and
 * keeps the nearest hit. The list holds plain pointers without owning them, so a collider must
 * leave it before it is freed.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

std::vector<BoxCollider*>& Live() {
    static std::vector<BoxCollider*> colliders;
    return colliders;
}

// Does nothing when the collider is absent, so being disabled and then destroyed is fine.
void Forget(BoxCollider* c) {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), c), live.end());
}

}  // namespace

void BoxCollider::OnEnable() {
    auto& live = Live();
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void BoxCollider::OnDisable() { Forget(this); }
void BoxCollider::OnDestroy() { Forget(this); }

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    const float length = std::sqrt(Vec3::Dot(ray.direction, ray.direction));
    if (length <= 0) return std::nullopt;
    const Vec3 dir = ray.direction / length;
    // Into the box's own space: the slab test against an axis-aligned box there, distances scaled back.
    const Mat4 toLocal = gameObject()->LocalToWorldMatrix().Inverse();
    const Vec3 o = toLocal.MultiplyPoint(ray.origin) - center;
    // Subtracting two transformed points cancels the translation. The result must not be
    // normalised: under a scale of 2 its length is 0.5, which keeps t in world units.
    const Vec3 d = toLocal.MultiplyPoint(ray.origin + dir) - toLocal.MultiplyPoint(ray.origin);
    const Vec3 half = size * 0.5f;
    float tMin = -std::numeric_limits<float>::infinity(), tMax = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, hs[3] = {std::abs(half.x), std::abs(half.y), std::abs(half.z)};
    for (int axis = 0; axis < 3; ++axis) {
        // The ray runs parallel to this pair of faces, so it misses if it starts outside them;
        // otherwise the axis sets no limit.
        if (std::abs(ds[axis]) < 1e-12f) {
            if (os[axis] < -hs[axis] || os[axis] > hs[axis]) return std::nullopt;
            continue;
        }
        float t1 = (-hs[axis] - os[axis]) / ds[axis], t2 = (hs[axis] - os[axis]) / ds[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    // The whole box lies behind the origin. A ray starting inside has a negative tMin and reports
    // distance 0.
    if (tMax < 0) return std::nullopt;
    // The local parameter equals the world distance: d is the image of a unit world step.
    return std::max(tMin, 0.0f);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance) {
    std::optional<RaycastHit> best;
    const float length = std::sqrt(Vec3::Dot(ray.direction, ray.direction));
    if (length <= 0) return best;
    // A copy: a hit's handler may enable or disable colliders.
    const std::vector<BoxCollider*> live = Live();
    for (BoxCollider* c : live) {
        if (!c->IsActiveAndEnabled()) continue;
        const std::optional<float> t = c->Intersect(ray);
        // At equal distances the collider enabled earlier wins.
        if (!t || *t > maxDistance || (best && best->distance <= *t)) continue;
        best = RaycastHit{c, c->gameObject(), *t, ray.origin + ray.direction / length * *t};
    }
    return best;
}

Ray Physics::ScreenPointToRay(const Camera& camera, Vec2 screen) {
    if (camera.orthographic) {
        const Vec3 origin = camera.ScreenToWorldPoint({screen.x, screen.y, camera.nearClipPlane});
        // Orthographic rays are parallel and differ only in origin.
        return {origin, camera.gameObject()->Forward()};
    }
    const Vec3 eye = camera.gameObject()->Position();
    // This direction is not of unit length; Intersect and Raycast normalise it themselves.
    return {eye, camera.ScreenToWorldPoint({screen.x, screen.y, 1}) - eye};
}

// This is the live list itself, so it changes as colliders are enabled or disabled.
const std::vector<BoxCollider*>& Physics::Colliders() { return Live(); }

}  // namespace engine
