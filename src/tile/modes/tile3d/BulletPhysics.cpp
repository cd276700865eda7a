// The pile's physics on Bullet (libbullet-dev): box colliders, a fixed 60 Hz step, bodies taken out of
// the world while off, per-pair collision ignoring, and ray casts filtered by layer.
#ifdef LEXORA_HAVE_BULLET

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "tile/modes/tile3d/Physics3D.h"

namespace lexora::tile3d {

namespace {

using engine::Vec3;

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Below these speeds a tile counts as lying still.
constexpr float kRestLinear = 0.1f, kRestAngular = 0.2f;

class BulletPhysics final : public Physics3D {
public:
    BulletPhysics()
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        world_.setGravity({0, -9.81f, 0});
        // A body slow for a quarter of a second sleeps. A tile at the top of its flight is slower than
        // the sleeping speed for 2 x 1.0 / 9.81 = 0.2 s, less than that: no tile stops in the air.
        gDeactivationTime = 0.25f;
    }
    ~BulletPhysics() override {
        for (Body& b : bodies_) {
            if (b.inWorld) world_.removeRigidBody(b.body.get());
        }
    }
    int AddBox(Vec3 position, Vec3 halfExtents, int layer, bool dynamic) override {
        Body b;
        b.layer = layer;
        b.dynamic = dynamic;
        b.shape = std::make_unique<btBoxShape>(ToBt(halfExtents));
        btTransform t;
        t.setIdentity();
        t.setOrigin(ToBt(position));
        b.motion = std::make_unique<btDefaultMotionState>(t);
        const btScalar mass = dynamic ? 1 : 0;
        btVector3 inertia(0, 0, 0);
        if (dynamic) b.shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), b.shape.get(), inertia);
        // Tiles are flat and light: no bounce, strong damping (a pushed tile's flight ends within about
        // a second and a half, as heavy as air on a card) and friction that lets a tile slide off the
        // heap rather than teeter on it, so that a pushed pile rests within two seconds of the push.
        info.m_friction = 0.6f;
        info.m_restitution = 0.0f;
        info.m_linearDamping = 0.96f;
        info.m_angularDamping = 0.95f;
        info.m_linearSleepingThreshold = 1.0f;
        info.m_angularSleepingThreshold = 2.5f;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserIndex(static_cast<int>(bodies_.size()));
        bodies_.push_back(std::move(b));
        Body& added = bodies_.back();
        if (!dynamic) Add(added);
        return static_cast<int>(bodies_.size()) - 1;
    }
    void SetEnabled(int body, bool enabled) override {
        Body& b = bodies_.at(static_cast<size_t>(body));
        if (enabled && !b.inWorld) {
            b.body->setLinearVelocity({0, 0, 0});
            b.body->setAngularVelocity({0, 0, 0});
            Add(b);
            SetFrozen(body, false);
        } else if (!enabled && b.inWorld) {
            world_.removeRigidBody(b.body.get());
            b.inWorld = false;
        }
    }
    void SetFrozen(int body, bool frozen) override {
        Body& b = bodies_.at(static_cast<size_t>(body));
        b.frozen = frozen;
        const btVector3 factor = frozen ? btVector3(0, 0, 0) : btVector3(1, 1, 1);
        b.body->setLinearFactor(factor);
        b.body->setAngularFactor(factor);
        if (frozen) {
            b.body->setLinearVelocity({0, 0, 0});
            b.body->setAngularVelocity({0, 0, 0});
        }
        b.body->activate(true);
    }
    void SetPose(int body, Vec3 position, engine::Quat rotation) override {
        Body& b = bodies_.at(static_cast<size_t>(body));
        btTransform t;
        t.setOrigin(ToBt(position));
        t.setRotation({rotation.x, rotation.y, rotation.z, rotation.w});
        b.body->setWorldTransform(t);
        b.motion->setWorldTransform(t);
        b.body->activate(true);
    }
    BodyPose Pose(int body) const override {
        const Body& b = bodies_.at(static_cast<size_t>(body));
        btTransform t;
        b.motion->getWorldTransform(t);
        const btQuaternion q = t.getRotation();
        return {FromBt(t.getOrigin()), engine::Quat(q.x(), q.y(), q.z(), q.w())};
    }
    void SetHalfExtents(int body, Vec3 halfExtents) override {
        Body& b = bodies_.at(static_cast<size_t>(body));
        const bool was = b.inWorld;
        if (was) {
            world_.removeRigidBody(b.body.get());
            b.inWorld = false;
        }
        b.shape = std::make_unique<btBoxShape>(ToBt(halfExtents));
        btVector3 inertia(0, 0, 0);
        if (b.dynamic) b.shape->calculateLocalInertia(1, inertia);
        b.body->setCollisionShape(b.shape.get());
        if (b.dynamic) b.body->setMassProps(1, inertia);
        if (was) Add(b);
    }
    void ApplyImpulse(int body, Vec3 impulse) override {
        Body& b = bodies_.at(static_cast<size_t>(body));
        if (!b.dynamic || !b.inWorld || b.frozen) return;
        b.body->activate(true);
        b.body->applyCentralImpulse(ToBt(impulse));
    }
    void IgnoreCollision(int a, int b, bool ignore) override {
        btRigidBody* x = bodies_.at(static_cast<size_t>(a)).body.get();
        btRigidBody* y = bodies_.at(static_cast<size_t>(b)).body.get();
        x->setIgnoreCollisionCheck(y, ignore);
        y->setIgnoreCollisionCheck(x, ignore);
        x->activate(true);
    }
    void Step() override { world_.stepSimulation(kStep, 0, kStep); }
    std::optional<int> RayCast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask) const override {
        const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        hit.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        hit.m_collisionFilterMask = static_cast<int>(layerMask);
        world_.rayTest(from, to, hit);
        if (!hit.hasHit() || !hit.m_collisionObject) return std::nullopt;
        return hit.m_collisionObject->getUserIndex();
    }
    bool Resting(int body) const override {
        const Body& b = bodies_.at(static_cast<size_t>(body));
        if (!b.dynamic || !b.inWorld || b.frozen || !b.body->isActive()) return true;
        return b.body->getLinearVelocity().length() < kRestLinear && b.body->getAngularVelocity().length() < kRestAngular;
    }
    int BodyCount() const override { return static_cast<int>(bodies_.size()); }

private:
    struct Body {
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        int layer = 0;
        bool dynamic = false, inWorld = false, frozen = false;
    };
    void Add(Body& b) {
        // The body's layer is its collision group (layer 18 is the mask 0x40000); it collides with all.
        const int group = b.layer >= 0 && b.layer < 31 ? (1 << b.layer) : 1;
        world_.addRigidBody(b.body.get(), group, btBroadphaseProxy::AllFilter);
        b.inWorld = true;
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    mutable btDiscreteDynamicsWorld world_;
    std::vector<Body> bodies_;
};

}  // namespace

std::unique_ptr<Physics3D> MakePhysics() { return std::make_unique<BulletPhysics>(); }
const char* PhysicsName() { return "bullet"; }

}  // namespace lexora::tile3d

#endif  // LEXORA_HAVE_BULLET
