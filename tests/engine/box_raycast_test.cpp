// The engine's 3D picking: a ray from a camera through a screen point against box colliders. The nearest
// box along the ray wins; a box turns and scales with its object; boxes of inactive objects, disabled
// ones and those beyond the distance are not hit; a destroyed collider leaves the list.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "support/EngineOnlyFixture.h"

namespace lexora::testing {
namespace {

// Places box colliders in a scene and casts rays at them, checking whether something is hit, which
// object it is and how far away. Box builds a named object with a collider, and the tests
// recognise a hit by that name. The first tests give a ray directly as an origin and a direction;
// the last derives it from a camera and a screen point. Adding the component is all it takes for
// Physics to find a box.
class BoxRaycastTest : public EngineOnlyTest {};

// The size is the full edge length, centred on the position, so a size of 2 reaches 1 to either
// side. The collider belongs to its object and goes when that is destroyed.
engine::BoxCollider* Box(const char* name, engine::Vec3 at, engine::Vec3 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    return box;
}

TEST_F(BoxRaycastTest, TheNearestBoxOnTheRayIsHit) {
    Box("Far", {0, 0, 50}, {2, 2, 2});
    Box("Near", {0, 0, 10}, {2, 2, 2});
    // Closest in depth, but it spans x from 4 to 6 while the ray runs along x = 0. Far is created
    // before Near, so the first box made does not win by its order.
    Box("Aside", {5, 0, 5}, {2, 2, 2});
    const auto hit = engine::Physics::Raycast({{0, 0, -100}, {0, 0, 1}}, 1000);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->Name(), "Near");
    // Near spans z from 9 to 11, so a ray from -100 enters it at 9, after 109 units.
    EXPECT_NEAR(hit->distance, 109, 1e-3);
    EXPECT_NEAR(hit->point.z, 9, 1e-3);
    EXPECT_FALSE(engine::Physics::Raycast({{0, 0, -100}, {0, 0, 1}}, 50)) << "beyond the distance";
    EXPECT_FALSE(engine::Physics::Raycast({{0, 0, -100}, {0, 0, -1}}, 1000)) << "behind the origin";
    EXPECT_FALSE(engine::Physics::Raycast({{0, 0, -100}, {0, 0, 0}}, 1000)) << "no direction";
}

TEST_F(BoxRaycastTest, ABoxTurnsAndScalesWithItsObject) {
    engine::BoxCollider* box = Box("Turned", {0, 0, 10}, {4, 1, 1});
    EXPECT_TRUE(engine::Physics::Raycast({{1.5f, 0, 0}, {0, 0, 1}}, 100));
    box->gameObject()->SetLocalEulerAngles({0, 0, 90});
    // The turn swaps the half extents: x shrinks from 2 to 0.5 and y grows from 0.5 to 2, so 1.5
    // now misses sideways and hits upwards.
    EXPECT_FALSE(engine::Physics::Raycast({{1.5f, 0, 0}, {0, 0, 1}}, 100)) << "the long side now stands upright";
    EXPECT_TRUE(engine::Physics::Raycast({{0, 1.5f, 0}, {0, 0, 1}}, 100));
    box->gameObject()->SetLocalEulerAngles({0, 0, 0});
    // The turn is undone first so that scale acts alone: the half height grows from 0.5 to 1.5,
    // which takes in the ray at 1.2.
    box->gameObject()->SetLocalScale({1, 3, 1});
    EXPECT_TRUE(engine::Physics::Raycast({{0, 1.2f, 0}, {0, 0, 1}}, 100));
}

TEST_F(BoxRaycastTest, InactiveDisabledAndDestroyedBoxesAreNotHit) {
    engine::BoxCollider* a = Box("A", {0, 0, 10}, {2, 2, 2});
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, 100));
    a->gameObject()->SetActive(true);
    EXPECT_TRUE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, 100));
    a->SetEnabled(false);
    EXPECT_FALSE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, 100));
    a->SetEnabled(true);
    const size_t before = engine::Physics::Colliders().size();
    // Destroyed at once, so the list is checked without running a frame in between.
    engine::DestroyImmediate(a->gameObject());
    EXPECT_EQ(engine::Physics::Colliders().size(), before - 1);
    EXPECT_FALSE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, 100));
}

TEST_F(BoxRaycastTest, AnOrthographicCameraCastsStraightAheadThroughTheScreenPoint) {
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    camera->orthographicSize = h / 2;  // one unit a pixel
    // With half the screen height as size and the camera at the screen's centre, world x and y
    // equal screen pixels, so the same numbers serve for the box and the point.
    cam->SetPosition({w / 2, h / 2, -1000});
    Box("Target", {w / 2 + 100, h / 2 - 50, 100}, {40, 40, 1});
    const engine::Ray ray = engine::Physics::ScreenPointToRay(*camera, {w / 2 + 100, h / 2 - 50});
    EXPECT_NEAR(ray.origin.x, w / 2 + 100, 1e-2);
    EXPECT_NEAR(ray.origin.y, h / 2 - 50, 1e-2);
    const auto hit = engine::Physics::Raycast(ray, 1e5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->Name(), "Target");
    // Target reaches 20 to either side of w / 2 + 100, so its edge is at + 120 and a point at +
    // 140 passes it.
    EXPECT_FALSE(engine::Physics::Raycast(engine::Physics::ScreenPointToRay(*camera, {w / 2 + 140, h / 2 - 50}), 1e5f));
}

}  // namespace
}  // namespace lexora::testing
