// Physics2D on Box2D: every board a body with one polygon fixture per convex piece; a board's layer is
// its category, and boards collide with boards of their own layer only (layers lie at different depths).
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "tile/modes/screw/Physics2D.h"

namespace lexora::screw {

namespace {

// Degrees in one radian, about 57.3: angles are divided by it on the way into Box2D and multiplied
// by it on the way out, so 90 degrees goes in as about 1.571.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// A board's id is its index in bodies_, and the methods taking an id look it up through Find, so
// an unknown or removed id does nothing or gives a default result. A board starts static, swings
// after Hang, falls after Drop and stands still again after Freeze.
class Box2DPhysics final : public Physics2D {
public:
    Box2DPhysics() : world_(b2Vec2(0.0f, -10.0f)) {
        b2BodyDef ground;
        // A static body without fixtures: it collides with nothing and serves as the fixed end of
        // the joints made in Hang.
        ground_ = world_.CreateBody(&ground);
    }

    int AddBoard(const std::vector<std::vector<engine::Vec2>>& pieces, engine::Vec2 position, float angleDegrees, int layer) override {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(position.x, position.y);
        def.angle = angleDegrees / kDegrees;
        def.angularDamping = 0.4f;
        def.linearDamping = 0.1f;
        b2Body* body = world_.CreateBody(&def);
        const int id = static_cast<int>(bodies_.size());
        // Stored as id + 1, so board 0 carries 1 and zero stays the value of a body that is no
        // board; PointQuery subtracts the 1 again.
        body->GetUserData().pointer = static_cast<uintptr_t>(id + 1);
        // Only the low three bits of the layer count: layer 2 gives bit value 4, and so does layer
        // 10.
        const uint16_t bit = static_cast<uint16_t>(1u << (layer & 7));
        for (const auto& piece : pieces) {
            b2Vec2 points[b2_maxPolygonVertices];
            const int n = std::min<int>(static_cast<int>(piece.size()), b2_maxPolygonVertices);
            for (int i = 0; i < n; ++i) points[i].Set(piece[static_cast<size_t>(i)].x, piece[static_cast<size_t>(i)].y);
            b2PolygonShape shape;
            // A polygon needs at least three points, so a smaller piece adds no fixture while the
            // board still gets its id.
            if (n < 3) continue;
            shape.Set(points, n);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = 1.0f;
            fixture.friction = 0.3f;
            fixture.filter.categoryBits = bit;
            fixture.filter.maskBits = bit;
            body->CreateFixture(&fixture);
        }
        bodies_.push_back({body, nullptr, layer});
        return id;
    }

    void Hang(int id, engine::Vec2 localAnchor) override {
        Entry* e = Find(id);
        if (!e) return;
        // The old joint goes first, so a board hangs from one anchor at most.
        DestroyJoint(*e);
        e->body->SetType(b2_dynamicBody);
        b2RevoluteJointDef def;
        // Initialize wants a world point, so the anchor is turned from board space by the board's
        // present pose; the board swings from where it is now.
        def.Initialize(ground_, e->body, e->body->GetWorldPoint(b2Vec2(localAnchor.x, localAnchor.y)));
        e->joint = world_.CreateJoint(&def);
        // SetType returns early for a body that is already dynamic, so a sleeping board has to be
        // woken here to react to its new joint.
        e->body->SetAwake(true);
    }

    void Drop(int id) override {
        Entry* e = Find(id);
        if (!e) return;
        DestroyJoint(*e);
        e->body->SetType(b2_dynamicBody);
        e->body->SetAwake(true);
    }

    void Freeze(int id) override {
        Entry* e = Find(id);
        if (!e) return;
        DestroyJoint(*e);
        // Turning static also clears the velocities; the board keeps the pose it had reached.
        e->body->SetType(b2_staticBody);
    }

    void SetTrigger(int id, bool trigger) override {
        Entry* e = Find(id);
        if (!e) return;
        for (b2Fixture* f = e->body->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(trigger);
    }

    bool IsTrigger(int id) const override {
        const Entry* e = Find(id);
        // The first fixture speaks for the board because SetTrigger sets them all alike; a board
        // without fixtures is no trigger.
        return e && e->body->GetFixtureList() && e->body->GetFixtureList()->IsSensor();
    }

    void Remove(int id) override {
        Entry* e = Find(id);
        if (!e) return;
        // Must precede DestroyBody, which frees attached joints itself and would leave e->joint
        // dangling.
        DestroyJoint(*e);
        world_.DestroyBody(e->body);
        // The entry stays as an empty place, so the other ids keep their meaning and this one is
        // not handed out again.
        e->body = nullptr;
    }

    void Step() override { world_.Step(kStepSeconds, 8, 3); }

    BodyPose Pose(int id) const override {
        const Entry* e = Find(id);
        if (!e) return {};
        const b2Vec2 p = e->body->GetPosition();
        return {{p.x, p.y}, e->body->GetAngle() * kDegrees};
    }

    int QueryPoint(engine::Vec2 point, int* out, int max) override {
        PointQuery query;
        query.point.Set(point.x, point.y);
        query.out = out;
        query.max = max;
        // The tiny box only gathers candidates; PointQuery then tests the exact point. Trigger
        // boards are reported too, unlike in OverlapCircle.
        b2AABB box;
        box.lowerBound = query.point - b2Vec2(0.001f, 0.001f);
        box.upperBound = query.point + b2Vec2(0.001f, 0.001f);
        world_.QueryAABB(&query, box);
        return query.count;
    }

    bool OverlapCircle(engine::Vec2 centre, float radius, uint32_t layerMask) override {
        CircleQuery query;
        query.circle.m_p.Set(centre.x, centre.y);
        query.circle.m_radius = radius;
        query.mask = layerMask;
        b2AABB box;
        box.lowerBound.Set(centre.x - radius, centre.y - radius);
        box.upperBound.Set(centre.x + radius, centre.y + radius);
        world_.QueryAABB(&query, box);
        return query.found;
    }

private:
    struct Entry {
        b2Body* body = nullptr;
        b2Joint* joint = nullptr;
        int layer = 0;
    };

    // Collects the bodies whose fixtures hold the point, each body once, into the caller's buffer.
    struct PointQuery final : b2QueryCallback {
        b2Vec2 point;
        int* out = nullptr;
        int max = 0;
        int count = 0;
        bool ReportFixture(b2Fixture* fixture) override {
            if (!fixture->TestPoint(point)) return true;
            const int id = static_cast<int>(fixture->GetBody()->GetUserData().pointer) - 1;
            // A board of several convex pieces can report the point once per piece, hence the
            // search for its id.
            for (int i = 0; i < count; ++i) {
                if (out[i] == id) return true;
            }
            out[count++] = id;
            // Returning false ends the query once the buffer is full.
            return count < max;
        }
    };

    struct CircleQuery final : b2QueryCallback {
        b2CircleShape circle;
        uint32_t mask = 0;
        bool found = false;
        bool ReportFixture(b2Fixture* fixture) override {
            // Triggers and layers outside the mask are passed over; returning true continues the
            // search.
            if (fixture->IsSensor() || !(fixture->GetFilterData().categoryBits & mask)) return true;
            // The circle's centre is already in world space, so its transform is the identity.
            b2Transform identity;
            identity.SetIdentity();
            if (b2TestOverlap(&circle, 0, fixture->GetShape(), 0, identity, fixture->GetBody()->GetTransform())) {
                found = true;
                return false;
            }
            return true;
        }
    };

    Entry* Find(int id) {
        return id >= 0 && id < static_cast<int>(bodies_.size()) && bodies_[static_cast<size_t>(id)].body ? &bodies_[static_cast<size_t>(id)] : nullptr;
    }
    const Entry* Find(int id) const { return const_cast<Box2DPhysics*>(this)->Find(id); }
    void DestroyJoint(Entry& e) {
        if (e.joint) world_.DestroyJoint(e.joint);
        e.joint = nullptr;
    }

    b2World world_;
    b2Body* ground_ = nullptr;
    // Holds plain pointers; the bodies and joints belong to world_.
    std::vector<Entry> bodies_;
};

}  // namespace

std::unique_ptr<Physics2D> MakeBox2DPhysics() { return std::make_unique<Box2DPhysics>(); }

}  // namespace lexora::screw
