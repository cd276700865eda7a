// The deterministic stand-in of the pile's physics: axis-aligned boxes, gravity, stacking, walls.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "tile/modes/tile3d/Physics3D.h"

namespace lexora::tile3d {

namespace {

using engine::Vec3;

constexpr float kGravity = 9.81f;
// Resting adds one step of gravity to this, so the limit it tests is 0.05 + 9.81 / 60, about 0.21.
constexpr float kRestSpeed = 0.05f;
// Horizontal speed lost per second on a support, and in the air.
constexpr float kGroundFriction = 6.0f;
constexpr float kAirDrag = 0.5f;

// Bodies are settled one after another in index order, and a later body already sees the new
// places of the earlier ones; that fixed order makes a run repeatable. An overlap moves only the
// body being stepped and never pushes the other one.
class StandInPhysics final : public Physics3D {
public:
    int AddBox(Vec3 position, Vec3 halfExtents, int layer, bool dynamic) override {
        Body b;
        b.position = position;
        b.half = halfExtents;
        b.layer = layer;
        b.dynamic = dynamic;
        // Static boxes collide at once; a dynamic one is skipped by Step and RayCast until
        // SetEnabled turns it on.
        b.enabled = !dynamic;
        bodies_.push_back(b);
        return static_cast<int>(bodies_.size()) - 1;
    }
    // Switching either way drops the velocity, and switching on also unfreezes, so a freeze has to
    // follow the enable, not precede it.
    void SetEnabled(int body, bool enabled) override {
        Body& b = bodies_.at(static_cast<size_t>(body));
        b.enabled = enabled;
        b.frozen = !enabled;
        b.velocity = {};
    }
    void SetFrozen(int body, bool frozen) override {
        Body& b = bodies_.at(static_cast<size_t>(body));
        b.frozen = frozen;
        if (frozen) b.velocity = {};
    }
    // The velocity is kept. The rotation is only stored for Pose: the overlap and ray tests treat
    // the box as axis-aligned whatever it is.
    void SetPose(int body, Vec3 position, engine::Quat rotation) override {
        Body& b = bodies_.at(static_cast<size_t>(body));
        b.position = position;
        b.rotation = rotation;
    }
    BodyPose Pose(int body) const override {
        const Body& b = bodies_.at(static_cast<size_t>(body));
        return {b.position, b.rotation};
    }
    void SetHalfExtents(int body, Vec3 halfExtents) override { bodies_.at(static_cast<size_t>(body)).half = halfExtents; }
    void ApplyImpulse(int body, Vec3 impulse) override {
        Body& b = bodies_.at(static_cast<size_t>(body));
        if (b.dynamic && b.enabled && !b.frozen) b.velocity += impulse;  // mass 1
    }
    void IgnoreCollision(int a, int b, bool ignore) override {
        // Sorted, so that (7, 4) and (4, 7) name the same pair; Step looks pairs up in the same
        // form.
        const auto key = std::minmax(a, b);
        if (ignore) {
            ignored_.insert(key);
        } else {
            ignored_.erase(key);
        }
    }
    void Step() override {
        const float dt = kStep;
        for (size_t i = 0; i < bodies_.size(); ++i) {
            Body& a = bodies_[i];
            if (!a.dynamic || !a.enabled || a.frozen) continue;
            // Velocity changes before position, so a resting body sinks a little into its support
            // each step and is found overlapping, hence supported, again.
            a.velocity.y -= kGravity * dt;
            a.position += a.velocity * dt;
            bool supported = false;
            for (size_t j = 0; j < bodies_.size(); ++j) {
                if (j == i) continue;
                const Body& b = bodies_[j];
                if (!b.enabled || ignored_.count(std::minmax(static_cast<int>(i), static_cast<int>(j)))) continue;
                const Vec3 d = a.position - b.position;
                // Overlap depth on each axis: half sizes 0.5 and 0.5 with centres 0.8 apart
                // overlap by 0.2. Zero or less on one axis means the boxes are apart.
                const float px = a.half.x + b.half.x - std::fabs(d.x);
                const float py = a.half.y + b.half.y - std::fabs(d.y);
                const float pz = a.half.z + b.half.z - std::fabs(d.z);
                if (px <= 0 || py <= 0 || pz <= 0) continue;
                // Out along the axis of least overlap; a body mostly above the other rests on it.
                if (py <= px && py <= pz) {
                    const float s = d.y >= 0 ? 1.0f : -1.0f;
                    a.position.y += s * py;
                    // Only speed directed into the other box is cancelled; a body already moving
                    // away keeps its own.
                    if (a.velocity.y * s < 0) a.velocity.y = 0;
                    if (s > 0) supported = true;
                } else if (px <= pz) {
                    const float s = d.x >= 0 ? 1.0f : -1.0f;
                    a.position.x += s * px;
                    if (a.velocity.x * s < 0) a.velocity.x = 0;
                } else {
                    const float s = d.z >= 0 ? 1.0f : -1.0f;
                    a.position.z += s * pz;
                    if (a.velocity.z * s < 0) a.velocity.z = 0;
                }
            }
            // At 60 steps a second a supported body keeps 1 - 6 / 60 = 0.9 of its horizontal speed
            // per step, one in the air about 0.992. Vertical speed is left to gravity and
            // contacts.
            const float keep = std::max(0.0f, 1.0f - (supported ? kGroundFriction : kAirDrag) * dt);
            a.velocity.x *= keep;
            a.velocity.z *= keep;
        }
    }
    std::optional<int> RayCast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask) const override {
        std::optional<int> best;
        float bestT = maxDistance;
        for (size_t i = 0; i < bodies_.size(); ++i) {
            const Body& b = bodies_[i];
            if (!b.enabled || b.layer < 0 || b.layer > 31 || !(layerMask & (1u << b.layer))) continue;
            // The ray is inside the box between t0 and t1, narrowed axis by axis. Starting t1 at
            // bestT rejects boxes beyond the nearest hit so far. The values count lengths of
            // direction, so it must be a unit vector for maxDistance to be a distance.
            float t0 = 0, t1 = bestT;
            const float o[3] = {origin.x - b.position.x, origin.y - b.position.y, origin.z - b.position.z};
            const float dir[3] = {direction.x, direction.y, direction.z};
            const float h[3] = {b.half.x, b.half.y, b.half.z};
            bool hit = true;
            for (int k = 0; k < 3 && hit; ++k) {
                // A ray parallel to these faces can't be divided by dir; it hits only if its
                // origin already lies between them.
                if (std::fabs(dir[k]) < 1e-9f) {
                    hit = std::fabs(o[k]) <= h[k];
                    continue;
                }
                float ta = (-h[k] - o[k]) / dir[k], tb = (h[k] - o[k]) / dir[k];
                if (ta > tb) std::swap(ta, tb);
                t0 = std::max(t0, ta);
                t1 = std::min(t1, tb);
                hit = t0 <= t1;
            }
            // An origin inside a box gives t0 = 0. On equal distances the lower index stays.
            if (hit && t0 < bestT) {
                bestT = t0;
                best = static_cast<int>(i);
            }
        }
        return best;
    }
    bool Resting(int body) const override {
        const Body& b = bodies_.at(static_cast<size_t>(body));
        return !b.dynamic || !b.enabled || b.frozen || b.velocity.Length() < kRestSpeed + kGravity * kStep;
    }
    int BodyCount() const override { return static_cast<int>(bodies_.size()); }

private:
    struct Body {
        Vec3 position, half, velocity;
        engine::Quat rotation;
        int layer = 0;
        bool dynamic = false, enabled = false, frozen = false;
    };
    std::vector<Body> bodies_;
    std::set<std::pair<int, int>> ignored_;
};

}  // namespace

std::unique_ptr<Physics3D> MakeStandInPhysics() { return std::make_unique<StandInPhysics>(); }

// Each centre lies half a unit outside its limit and the half thickness is 0.5, so the inner faces
// fall exactly on x -3, x 3, z 3 and frontWallZ.
int AddPileWalls(Physics3D& physics, float frontWallZ) {
    constexpr float kMinX = -3.0f, kMaxX = 3.0f, kBack = 3.0f;
    physics.AddBox({0, -0.5f, 0}, {20, 0.5f, 20}, 0, false);
    physics.AddBox({kMinX - 0.5f, 10, 0}, {0.5f, 20, 20}, 0, false);
    physics.AddBox({kMaxX + 0.5f, 10, 0}, {0.5f, 20, 20}, 0, false);
    physics.AddBox({0, 10, kBack + 0.5f}, {20, 20, 0.5f}, 0, false);
    return physics.AddBox({0, 10, frontWallZ - 0.5f}, {20, 20, 0.5f}, 0, false);
}

#ifndef LEXORA_HAVE_BULLET
// Compiled only without Bullet, whose file defines the same two functions under the opposite
// condition; both at once would not link.
std::unique_ptr<Physics3D> MakePhysics() { return MakeStandInPhysics(); }
const char* PhysicsName() { return "stand-in"; }
#endif

}  // namespace lexora::tile3d
