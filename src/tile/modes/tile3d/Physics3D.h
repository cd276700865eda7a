// The 3D tile pile's physics, behind a small interface: boxes that are dynamic (the tiles) or static
// (the ground and walls), switched on or off, frozen in place, pushed by impulses, kept from colliding
// in chosen pairs, stepped at a fixed rate, and a ray cast against a layer mask.
//
// Two implementations: Bullet's (when the build has it, MakePhysics) and a deterministic stand-in
// (MakeStandInPhysics) whose boxes stay axis-aligned: they fall straight down, stack on what is below,
// slide to rest inside the walls and report ray hits from where they lie. The tests use the stand-in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Math.h"

namespace lexora::tile3d {

struct BodyPose {
    engine::Vec3 position;
    engine::Quat rotation;
};

class Physics3D {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    virtual ~Physics3D() = default;
    // A box of the half extents at the position. A dynamic box starts switched off (no mass, no
    // collider, frozen); a static one collides from the start.
    virtual int AddBox(engine::Vec3 position, engine::Vec3 halfExtents, int layer, bool dynamic) = 0;
    // On: mass 1, gravity, collider on, no constraints. Off: mass 0, no gravity, collider off, frozen.
    virtual void SetEnabled(int body, bool enabled) = 0;
    // Freezes position and rotation (all constraints) of an enabled body.
    virtual void SetFrozen(int body, bool frozen) = 0;
    virtual void SetPose(int body, engine::Vec3 position, engine::Quat rotation) = 0;
    virtual BodyPose Pose(int body) const = 0;
    virtual void SetHalfExtents(int body, engine::Vec3 halfExtents) = 0;
    virtual void ApplyImpulse(int body, engine::Vec3 impulse) = 0;
    virtual void IgnoreCollision(int a, int b, bool ignore) = 0;
    // One fixed step of kStep seconds.
    virtual void Step() = 0;
    // The nearest enabled body whose layer is in the mask that the ray hits within the distance.
    virtual std::optional<int> RayCast(engine::Vec3 origin, engine::Vec3 direction, float maxDistance, uint32_t layerMask) const = 0;
    // At rest (asleep), or not moving at all (off, frozen, static).
    virtual bool Resting(int body) const = 0;
    virtual int BodyCount() const = 0;
};

// The pile area's static boxes: the ground (its top at y 0), the side and back walls, and the front
// wall at z frontWallZ (which reverted tiles pass); returns the front wall's body.
int AddPileWalls(Physics3D& physics, float frontWallZ);

std::unique_ptr<Physics3D> MakeStandInPhysics();
// Bullet when the build has it, else the stand-in.
std::unique_ptr<Physics3D> MakePhysics();
// The name of what MakePhysics makes ("bullet" or "stand-in").
const char* PhysicsName();

}  // namespace lexora::tile3d
