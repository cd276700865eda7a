// The 2D physics the screw boards need, behind a small interface: boards as bodies of convex pieces on
// one of eight layers, a hinge at a remaining screw, free fall, point queries for taps and circle
// overlaps for the covered-screw test. Box2DPhysics runs it on Box2D at a fixed 60 Hz step, so a run
// repeats; tests use a fake with authored shapes.
//
// Box2D (Debian's libbox2d-dev) rather than a hang-and-fall of our own: boards of one layer touch and
// push each other while they swing and fall, which needs contacts; Box2D also gives the hinge, convex
// polygon fixtures of up to eight vertices, category and mask bits for the layers, and point and circle
// queries that allocate nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace lexora::screw {

struct BodyPose {
    engine::Vec2 position;
    float angleDegrees = 0;
};

class Physics2D {
public:
    static constexpr float kStepSeconds = 1.0f / 60.0f;
    static constexpr int kMaxQueryHits = 5;

    virtual ~Physics2D() = default;
    // A board that does not move by itself; its pieces in board coordinates. Returns the body's id.
    virtual int AddBoard(const std::vector<std::vector<engine::Vec2>>& pieces, engine::Vec2 position, float angleDegrees,
                         int layer) = 0;
    // The board hangs on a hinge at the board point (it turns dynamic and swings).
    virtual void Hang(int body, engine::Vec2 localAnchor) = 0;
    // The hinge goes (when there is one) and the board falls freely.
    virtual void Drop(int body) = 0;
    // A moving board stops where it is and no longer moves.
    virtual void Freeze(int body) = 0;
    // A trigger: found by point queries, covering nothing.
    virtual void SetTrigger(int body, bool trigger) = 0;
    virtual bool IsTrigger(int body) const = 0;
    virtual void Remove(int body) = 0;
    virtual void Step() = 0;
    virtual BodyPose Pose(int body) const = 0;
    // The bodies under the point, triggers included, at most `max` (kMaxQueryHits) written to `out`.
    virtual int QueryPoint(engine::Vec2 point, int* out, int max) = 0;
    // Whether a board that is not a trigger, on one of the layers of the mask (bit i: layer i), overlaps
    // the circle.
    virtual bool OverlapCircle(engine::Vec2 centre, float radius, uint32_t layerMask) = 0;
};

std::unique_ptr<Physics2D> MakeBox2DPhysics();

}  // namespace lexora::screw
