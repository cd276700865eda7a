// Rectangle transforms, canvas scaling and screen conversions.
#include "UiTestSupport.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Checks how anchors, pivot, anchored position and size delta combine into a rectangle and a local
// position, and how canvas scaling and screen conversion build on that. Parent gives a 400 x 200
// rectangle around the origin and Child places a node in it, so expected values follow from edges
// at x -200 and 200, y -100 and 100. Y grows upwards here, and GetRect is relative to the node's
// own pivot. The tests read results straight after a change, without running a frame.
class RectTest : public lexora::testing::UiTest {
protected:
    // A plain parent rectangle of 400 x 200 with its pivot in the middle, at the origin.
    RectTransform* Parent() {
        GameObject* p = CreateUINode("Parent");
        auto* rt = p->GetComponent<RectTransform>();
        rt->SetSizeDelta({400, 200});
        return rt;
    }
    static RectTransform* Child(RectTransform* parent, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos, Vec2 size) {
        auto* rt = CreateUINode("Child", parent->gameObject())->GetComponent<RectTransform>();
        rt->Set(amin, amax, pivot, pos, size);
        return rt;
    }
};

TEST_F(RectTest, AnchorsPivotAndSizeGiveTheRectangleAndLocalPosition) {
    RectTransform* parent = Parent();
    struct Case {
        Vec2 amin, amax, pivot, pos, size;
        Rect rect;
        Vec2 local;
    };
    // Size is the span between the anchors plus the size delta: in the third case 400 - 20 = 380
    // by 200 - 40 = 160. Local position is the anchor point plus the anchored position: in the
    // second case (-200, 100) + (10, -10) = (-190, 90), and in the last y is -100 + 5 = -95.
    for (const Case& c : {
             Case{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
             Case{{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {0, -50, 100, 50}, {-190, 90}},
             Case{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}, {0, 0}},
             Case{{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {-200, 0, 400, 30}, {0, -95}},
         }) {
        RectTransform* rt = Child(parent, c.amin, c.amax, c.pivot, c.pos, c.size);
        EXPECT_EQ(rt->GetRect(), c.rect);
        Vec3 lp = rt->gameObject()->LocalPosition();
        EXPECT_NEAR(lp.x, c.local.x, 1e-4);
        EXPECT_NEAR(lp.y, c.local.y, 1e-4);
        // Removed at once, so that each case starts with an empty parent.
        DestroyImmediate(rt->gameObject());
    }
}

TEST_F(RectTest, ChildrenFollowTheirParentsRectangle) {
    RectTransform* parent = Parent();
    RectTransform* corner = Child(parent, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
    RectTransform* stretch = Child(parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    RectTransform* grandchild = Child(stretch, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(corner->AnchoredPosition(), Vec2(-10, -10));
    EXPECT_NEAR(corner->gameObject()->LocalPosition().x, 290, 1e-4);  // 300 - 10
    EXPECT_NEAR(corner->gameObject()->LocalPosition().y, 140, 1e-4);
    // The stretched child follows the parent's new size less its delta: 600 - 20 = 580 by 300 - 20
    // = 280, centred on the pivot.
    EXPECT_EQ(stretch->GetRect(), Rect(-290, -140, 580, 280));
    // The grandchild sticks to the stretched child's lower-left corner.
    EXPECT_NEAR(grandchild->gameObject()->Position().x, -290, 1e-4);
    EXPECT_NEAR(grandchild->gameObject()->Position().y, -140, 1e-4);
}

TEST_F(RectTest, DirectLocalPositionWritesAndReparentingAreHonoured) {
    RectTransform* parent = Parent();
    RectTransform* rt = Child(parent, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // Writing the local position has to update the anchored position, as the later resize of the
    // parent works from the latter. The depth of 3 lies outside the anchors and must survive that
    // resize.
    rt->gameObject()->SetLocalPosition({0, 0, 3});
    EXPECT_EQ(rt->AnchoredPosition(), Vec2(200, 100));  // the parent's lower-left is at (-200, -100)
    parent->SetSizeDelta({200, 100});
    // The parent's lower-left corner is now at (-100, -50); the anchored (200, 100) is kept, so x
    // becomes -100 + 200 = 100.
    EXPECT_NEAR(rt->gameObject()->LocalPosition().x, 100, 1e-4);
    EXPECT_NEAR(rt->gameObject()->LocalPosition().z, 3, 1e-6);
    // Re-parenting keeps the world position and derives the anchored position from it.
    GameObject* other = CreateUINode("Other");
    other->SetLocalPosition({50, 0, 0});
    other->GetComponent<RectTransform>()->SetSizeDelta({100, 100});
    Vec3 world = rt->gameObject()->Position();
    rt->SetParent(other, true);
    EXPECT_NEAR(rt->gameObject()->Position().x, world.x, 1e-4);
    // The new parent's lower-left corner is at (50 - 50, 0 - 50) = (0, -50) in the world. The node
    // stays at world (100, 50), so its anchored position becomes (100, 100).
    EXPECT_EQ(rt->AnchoredPosition(), Vec2(world.x - 50 + 50, world.y + 50));
}

TEST_F(RectTest, SizeWithCurrentAnchorsOffsetsAndPivotChange) {
    RectTransform* parent = Parent();
    RectTransform* rt = Child(parent, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 20});
    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
    // The anchors already span the parent's 400, so a width of 300 needs a delta of 300 - 400 =
    // -100; the height is left alone.
    EXPECT_EQ(rt->SizeDelta(), Vec2(-100, 20));
    EXPECT_EQ(rt->GetRect().width, 300);
    RectTransform* box = Child(parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    EXPECT_EQ(box->OffsetMin(), Vec2(-100, -50));
    EXPECT_EQ(box->OffsetMax(), Vec2(100, 50));
    // A new pivot keeps the anchored position: the rectangle moves around it.
    box->SetPivot({0, 0});
    EXPECT_EQ(box->GetRect(), Rect(0, 0, 200, 100));
    EXPECT_EQ(box->AnchoredPosition(), Vec2(0, 0));
}

TEST_F(RectTest, RootCanvasIsTheScreenDividedByTheScaleFactor) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    // Match 0 scales by width and match 1 by height against 720 x 1280: 1080 / 720 = 1.5 and 2400
    // / 1280 = 1.875. The second case thus gets a canvas of 720 x 1600 units, the third one of 576
    // x 1280.
    for (const Case& c : {Case{720, 1280, 0, 1}, Case{1080, 2400, 0, 1.5f}, Case{1080, 2400, 1, 1.875f},
                          Case{360, 640, 0, 0.5f}}) {
        Eng().SetScreenSize(c.w, c.h);
        GameObject* go = CreateUINode("Canvas");
        auto* scaler = go->AddComponent<CanvasScaler>();
        // Set before the Canvas is added, since the scale factor is read below without a frame in
        // between.
        scaler->matchWidthOrHeight = c.match;
        go->AddComponent<Canvas>();
        auto* rt = go->GetComponent<RectTransform>();
        EXPECT_NEAR(go->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-4);
        EXPECT_NEAR(rt->GetRect().width, c.w / c.scale, 1e-3);
        EXPECT_NEAR(rt->GetRect().height, c.h / c.scale, 1e-3);
        auto corners = rt->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, 0, 1e-3);
        // World corners are in screen pixels, not canvas units: the scale factor brings the top
        // edge back to the full screen height.
        EXPECT_NEAR(corners[2].y, c.h, 1e-3);
        DestroyImmediate(go);
    }
}

TEST_F(RectTest, ScreenPointsConvertIntoRectangles) {
    GameObject* canvas = CreateUINode("Canvas");
    canvas->AddComponent<Canvas>();
    auto* box = CreateUINode("Box", canvas)->GetComponent<RectTransform>();
    box->Set({0, 0}, {0, 0}, {0, 0}, {100, 200}, {50, 50});
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {110, 220}, nullptr, &local));
    // The result is relative to the box's pivot, its lower-left corner at (100, 200): 110 - 100 =
    // 10 and 220 - 200 = 20.
    EXPECT_NEAR(local.x, 10, 1e-4);
    EXPECT_NEAR(local.y, 20, 1e-4);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {149, 249}));
    // The box covers x 100 to 150 and y 200 to 250, so 151 misses by one while 149 is still
    // inside.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {151, 249}));
    // Turned on its edge the rectangle has no point under the screen point.
    box->gameObject()->SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {110, 220}, nullptr, &local));
}

}  // namespace
