// Fly objects: the wait, the flight along the curve through the control point, the single end event,
// the destroy timer on the 0.1 s clock, and scaling.
#include <gtest/gtest.h>

#include <cmath>

#include "app/core/SingletonPool.h"
#include "app/time/TimerManager.h"
#include "engine/ui/Image.h"
#include "ui/framework/widgets/UIFlyObject.h"
#include "WidgetFixture.h"

using namespace lexora;
using lexora::testing::WidgetTest;

namespace {

class FlyObjectTest : public WidgetTest {
protected:
    // The timer manager is created before any fly object, as their destroy timers run on it. A fly
    // object starts at the origin, and the control point at (100, 400) pulls its path high above
    // the straight line to the goal at (300, 0).
    FlyObjectTest() {
        TimerManager::Instance();
        start = Node("Start", nullptr, {10, 10});
        control = Node("Control", nullptr, {10, 10});
        control->SetPosition({100, 400, 0});
        goal = Node("Goal", nullptr, {10, 10});
        goal->SetPosition({300, 0, 0});
    }
    // Sets the wait, flight and life times in seconds while the batch is open. Without a picture
    // image the obj node still exists and just lacks its Image component.
    UIFlyObject* Make(float wait, float fly, float life, bool withPicture = true) {
        engine::GameObject* go = Node("Fly", nullptr, {50, 50});
        go->SetPosition({0, 0, 0});
        engine::GameObject* picture = Node("Picture", go, {40, 40});
        if (withPicture) picture->AddComponent<engine::Image>();
        Eng().BeginBatch();
        auto* f = go->AddComponent<UIFlyObject>();
        f->control = control;
        f->target = goal;
        f->obj = picture;
        f->showTimeBeforeFly = wait;
        f->flyTime = fly;
        f->destroyTime = life;
        Eng().EndBatch();
        return f;
    }
    engine::GameObject* start = nullptr;
    engine::GameObject* control = nullptr;
    engine::GameObject* goal = nullptr;
};

TEST_F(FlyObjectTest, ArrivesAfterWaitPlusFlightFiresOnceThenDestroysOnTheTimerClock) {
    UIFlyObject* f = Make(0.2f, 0.5f, 1.0f);
    // The handle turns false once the object is destroyed, whereas the plain pointer would dangle.
    // Checks that may run after the destruction go through it.
    engine::Handle<UIFlyObject> fly(f);
    engine::GameObject* picture = f->obj.Get();
    int completed = 0, destroyed = 0;
    double t0 = engine::Time::GameTime(), arrivedAt = 0, destroyedAt = 0;
    // A null target makes the object fly to its own target field, the goal.
    f->DoFly(nullptr, [&] {
        ++completed;
        arrivedAt = engine::Time::GameTime();
    }, [&] {
        ++destroyed;
        destroyedAt = engine::Time::GameTime();
    });
    float closestToControl = 1e9f;
    // The predicate also samples the position before each frame and keeps the smallest distance to
    // the control point.
    FramesUntil([&] {
        if (fly) closestToControl = std::min(closestToControl, (fly->gameObject()->Position() - control->Position()).Length());
        return completed > 0;
    });
    // 0.2 s of waiting and 0.5 s of flight.
    EXPECT_NEAR(arrivedAt - t0, 0.7, 1.5 / 60);
    EXPECT_EQ(f->gameObject()->Position(), goal->Position());  // ends exactly on the target
    EXPECT_FALSE(picture->ActiveSelf());
    EXPECT_LT(closestToControl, 15.0f);  // the curve runs through the control point
    EXPECT_TRUE(fly);                    // hidden, but kept for the rest of its life
    FramesUntil([&] { return destroyed > 0; });
    // The life counts from DoFly and not from the arrival. The tolerance is one 0.1 s tick of the
    // timer clock plus a frame and a half.
    EXPECT_NEAR(destroyedAt - t0, 1.0, 0.1 + 1.5 / 60);
    Frames(2);
    EXPECT_FALSE(fly);
    // Two more seconds would reveal a second call of either callback.
    Frames(120);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(destroyed, 1);
}

// The life of 0.5 s ends halfway through the 1 s flight. The destroy callback still runs, but the
// arrival never happens.
TEST_F(FlyObjectTest, ShortLifeDestroysBeforeArrivalAndNeverCompletes) {
    UIFlyObject* f = Make(0.0f, 1.0f, 0.5f);
    int completed = 0, destroyed = 0;
    f->DoFly(goal, [&] { ++completed; }, [&] { ++destroyed; });
    Frames(150);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(completed, 0);
}

TEST_F(FlyObjectTest, DestroyedByItsPageCallsNothing) {
    UIFlyObject* f = Make(0.0f, 0.5f, 1.0f);
    int calls = 0;
    f->DoFly(nullptr, [&] { ++calls; }, [&] { ++calls; });
    Frames(5);
    // Destroyed from outside during the flight. Neither callback may run afterwards, though the
    // 120 frames go well past both the flight and the 1 s life.
    engine::Destroy(f->gameObject());
    Frames(120);
    EXPECT_EQ(calls, 0);
}

TEST_F(FlyObjectTest, ExplicitTargetAndScaling) {
    engine::GameObject* other = Node("Other", nullptr, {10, 10});
    other->SetPosition({-200, 50, 0});
    // The life of 5 s is far longer than the flight, so the object still exists when its position
    // and scale are read after the arrival.
    UIFlyObject* f = Make(0.0f, 0.3f, 5.0f);
    f->targetScale = 2;
    bool done = false;
    f->DoFly(other, [&] { done = true; });
    FramesUntil([&] { return done; });
    EXPECT_EQ(f->gameObject()->Position(), other->Position());
    EXPECT_FLOAT_EQ(f->gameObject()->LocalScale().x, 2);

    UIFlyObject* g = Make(0.0f, 0.3f, 5.0f);
    // A target scale of 1 means "leave the scale alone", not "grow to 1", so the 0.5 must survive
    // both the flight and the arrival.
    g->gameObject()->SetLocalScale({0.5f, 0.5f, 0.5f});
    done = false;
    g->DoFly(nullptr, [&] { done = true; });
    Frames(5);
    EXPECT_FLOAT_EQ(g->gameObject()->LocalScale().x, 0.5f);  // a target scale of 1 scales nothing
    FramesUntil([&] { return done; });
    EXPECT_FLOAT_EQ(g->gameObject()->LocalScale().x, 0.5f);
}

// Without an Image the sprite is ignored and the node keeps its 40 x 40. With one, the node takes
// the sprite's own size, 64 x 32.
TEST_F(FlyObjectTest, SetSpriteNeedsAPictureImage) {
    UIFlyObject* bare = Make(0, 0.1f, 1, false);
    bare->SetSprite(engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 4), engine::Rect(0, 0, 8, 4)));
    EXPECT_EQ(bare->obj->GetComponent<engine::RectTransform>()->SizeDelta(), (engine::Vec2{40, 40}));
    UIFlyObject* f = Make(0, 0.1f, 1);
    f->SetSprite(engine::Sprite::Create(std::make_shared<engine::Texture2D>(64, 32), engine::Rect(0, 0, 64, 32)));
    EXPECT_EQ(f->obj->GetComponent<engine::RectTransform>()->SizeDelta(), (engine::Vec2{64, 32}));
}

// The ends must match exactly, with no rounding left over. Halfway the path is at the middle point
// (100, 100) itself; a quadratic Bezier curve with the same three points would reach a height of
// only 50 there.
TEST_F(FlyObjectTest, PathEndsAndPassesTheControlPoint) {
    std::array<engine::Vec3, 3> path = {engine::Vec3(0, 0, 0), engine::Vec3(100, 100, 0), engine::Vec3(200, 0, 0)};
    EXPECT_EQ(UIFlyObject::PathPoint(path, 0), path[0]);
    EXPECT_EQ(UIFlyObject::PathPoint(path, 1), path[2]);
    engine::Vec3 mid = UIFlyObject::PathPoint(path, 0.5f);
    EXPECT_NEAR(mid.x, 100, 0.5);
    EXPECT_NEAR(mid.y, 100, 0.5);
}

}  // namespace
