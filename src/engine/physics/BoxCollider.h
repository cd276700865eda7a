// Box colliders and the ray cast against them: the only 3D picking the engine offers. A collider is a box
// in its object's local space (centre and size), so it turns and scales with the object; the cast finds
// the nearest enabled collider of an active object that the ray enters within the distance.
#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera;
class GameObject;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // need not be of unit length
};

class BoxCollider : public Component {
public:
    Vec3 center;
    Vec3 size = Vec3::One();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The distance along the ray (in units of a unit-length direction) at which it enters the box, or none.
    std::optional<float> Intersect(const Ray& ray) const;
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    GameObject* gameObject = nullptr;
    float distance = 0;
    Vec3 point;
};

class Physics {
public:
    // The nearest collider the ray hits within maxDistance; none when it hits nothing.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance);
    // The ray from the camera through a screen point (pixels, origin bottom-left): along the view
    // direction from the near plane for an orthographic camera, from the camera's eye otherwise.
    static Ray ScreenPointToRay(const Camera& camera, Vec2 screen);
    // The colliders now enabled (in the order they were enabled).
    static const std::vector<BoxCollider*>& Colliders();
};

}  // namespace engine
