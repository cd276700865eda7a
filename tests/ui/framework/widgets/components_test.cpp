// Small components, UI utilities, screen adapters, the reward preview bubble and the explain bubble.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/messages/MessageComponents.h"
#include "ui/framework/messages/Popup.h"
#include "tile/PopupModeAttribute.h"
#include "ui/framework/messages/UIBubbleTips.h"
#include "ui/framework/widgets/AniEvent.h"
#include "ui/framework/widgets/BackgroundAdapter.h"
#include "ui/framework/widgets/BlurMask.h"
#include "ui/framework/widgets/EffectAlphaUtility.h"
#include "ui/framework/widgets/EffectLoader.h"
#include "ui/framework/widgets/GeometricScaling.h"
#include "ui/framework/widgets/IPhoneXAdapter.h"
#include "ui/framework/widgets/Rotate.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "WidgetFixture.h"

using namespace lexora;
using lexora::testing::LogCapture;
using lexora::testing::WidgetTest;

namespace {

class ComponentsTest : public WidgetTest {
protected:
    // The base constructor has already registered the widget components. This adds the message
    // ones, which the popup and bubble tests need.
    ComponentsTest() { RegisterMessageComponents(); }
};

// A second registration under the same name doesn't replace the first, so "Hit" adds just 1 to the
// list. An unknown name is passed over without a call.
TEST_F(ComponentsTest, AniEventCallsTheFirstRegistration) {
    auto* e = Node("Anim")->AddComponent<AniEvent>();
    std::vector<int> calls;
    e->RegisterFunction([&] { calls.push_back(1); }, "Hit");
    e->RegisterFunction([&] { calls.push_back(2); }, "Hit");
    e->RegisterFunction({}, "Empty");
    e->AniFunc("Hit");
    e->AniFunc("Unknown");
    // Capturing starts after the "Unknown" call, so the message checked below must come from the
    // name registered with an empty function.
    LogCapture log;
    e->AniFunc("Empty");
    EXPECT_EQ(calls, std::vector<int>{1});
    EXPECT_TRUE(log.Contains("[AniEvent] no find function"));
}

TEST_F(ComponentsTest, EffectLoaderPathsAndInvalidType) {
    EXPECT_EQ(EffectLoader::GetEffectPath(EffectLoader::EffectType::ClaimGold), "Effect/effect_jinbi_baofa");
    EXPECT_EQ(EffectLoader::GetEffectPath(EffectLoader::EffectType::WheelTrail), "Effect/EFF_UIWheel_PromptTrail");
    LogCapture log;
    // The cast makes a value outside the enum. GetEffectPath logs its number and returns no path,
    // and LoadEffect answers the same value with null.
    EXPECT_EQ(EffectLoader::GetEffectPath(static_cast<EffectLoader::EffectType>(5)), std::nullopt);
    EXPECT_TRUE(log.Contains("GetEffectPath: Invalid EffectType: 5"));
    EXPECT_EQ(EffectLoader::LoadEffect(static_cast<EffectLoader::EffectType>(5), canvasObject), nullptr);
}

TEST_F(ComponentsTest, EffectAlphaFadesAllGraphicsKeepingTheirColour) {
    engine::GameObject* root = Node("Effect");
    auto* a = Node("A", root)->AddComponent<engine::Image>();
    engine::GameObject* hidden = Node("B", root);
    auto* b = hidden->AddComponent<engine::Image>();
    // Switched off before the fader is even added, so B is reached only if inactive children are
    // gathered too.
    hidden->SetActive(false);
    a->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* fade = root->AddComponent<EffectAlphaUtility>();
    fade->DOFade(0, 0.5f);
    int n = FramesUntil([&] { return !fade->Fading(); });
    // 0.5 s is 30 frames. The tolerance leaves room for the frames in which the fade starts and
    // ends.
    EXPECT_NEAR(n, 31, 2);
    EXPECT_FLOAT_EQ(fade->Alpha, 0);
    EXPECT_FLOAT_EQ(a->color().a, 0);
    EXPECT_FLOAT_EQ(a->color().g, 0.4f);
    EXPECT_FLOAT_EQ(b->color().a, 0);  // gathered although inactive
}

TEST_F(ComponentsTest, RotateTurnsOnGameTime) {
    auto* r = Node("Spinner")->AddComponent<Rotate>();
    Frames(1);
    // The start angle is read after one frame, and the turn is measured from there: 60 frames are
    // 1 s and add 100 degrees about y.
    float start = r->angle.y;
    Frames(60);
    EXPECT_NEAR(r->angle.y - start, 100, 0.5);
    // With the time scale at 0, another 60 frames must leave the total at the same 100 degrees.
    engine::Time::SetTimeScale(0);
    Frames(60);
    EXPECT_NEAR(r->angle.y - start, 100, 0.5);
}

// RenewInHomepage does nothing while the homepage flag is down. When that flag is up, the call
// consumes it and raises NeedRenew instead. Both flags are static, so they belong to no single
// mask, and the test first makes sure that both are down.
TEST_F(ComponentsTest, BlurMaskFlags) {
    // A new game starts with neither flag up.
    ASSERT_FALSE(BlurMask::NeedRenew);
    ASSERT_FALSE(BlurMask::NeedRenewInHomepage);
    LogCapture log;
    BlurMask::RenewInHomepage("home");
    EXPECT_FALSE(BlurMask::NeedRenew);
    BlurMask::NeedRenewInHomepage = true;
    BlurMask::RenewInHomepage("home");
    EXPECT_TRUE(BlurMask::NeedRenew);
    EXPECT_FALSE(BlurMask::NeedRenewInHomepage);
    EXPECT_TRUE(log.Contains("[Blur] renew: home"));
}

TEST_F(ComponentsTest, ChildHelpersAndSiblingOrder) {
    engine::GameObject* parent = Node("Parent");
    for (int i = 0; i < 3; ++i) Node("C" + std::to_string(i), parent);
    // The children must be gone as soon as the call returns, since the count is read without
    // running a frame.
    UGUIUtility::ClearChild(parent);
    EXPECT_EQ(parent->ChildCount(), 0u);
    engine::GameObject* a = UGUIUtility::AddChild(parent);
    engine::GameObject* b = UGUIUtility::AddChild(parent);
    engine::GameObject* c = Node("Moved");
    c->SetLocalPosition({5, 6, 7});
    c->SetLocalScale({2, 2, 2});
    // INT_MAX means first and INT_MIN means last, the reverse of what the numbers suggest. The
    // order goes from a, b to c, a, b, then to a, b, c, and with a at index 1 to b, a, c. The move
    // also resets the local position and scale.
    UGUIUtility::SetCusParent(c, parent, INT_MAX);
    EXPECT_EQ(parent->GetChild(0), c);
    EXPECT_EQ(c->LocalPosition(), engine::Vec3());
    EXPECT_EQ(c->LocalScale(), engine::Vec3::One());
    UGUIUtility::SetCusParent(c, parent, INT_MIN);
    EXPECT_EQ(parent->GetChild(2), c);
    UGUIUtility::SetCusParent(a, parent, 1);
    EXPECT_EQ(parent->GetChild(1), a);
    EXPECT_EQ(parent->GetChild(0), b);
    // The templated form names the new node after its component type.
    auto* rot = UGUIUtility::AddChild<Rotate>(parent);
    EXPECT_EQ(rot->gameObject()->Name(), "Rotate");
    // The cast picks the overload that takes a GameObject, since a bare nullptr wouldn't name a
    // type. A null child gives null back.
    EXPECT_EQ(UGUIUtility::AddChild(parent, static_cast<engine::GameObject*>(nullptr)), nullptr);
}

TEST_F(ComponentsTest, ResetPivotKeepsThePlace) {
    auto* rect = Node("Box", nullptr, {200, 100})->GetComponent<engine::RectTransform>();
    engine::Vec3 before = rect->gameObject()->LocalPosition();
    // The pivot goes from the centre to the lower left corner. To keep the 200 x 100 box where it
    // is, the position has to move by half its size, -100 and -50.
    UGUIUtility::ResetPivot(rect, {0, 0});
    engine::Vec3 after = rect->gameObject()->LocalPosition();
    EXPECT_FLOAT_EQ(after.x - before.x, -100);
    EXPECT_FLOAT_EQ(after.y - before.y, -50);
    EXPECT_EQ(rect->Pivot(), (engine::Vec2{0, 0}));
}

TEST_F(ComponentsTest, ScreenFitAndBackgroundCover) {
    struct Row {
        int w, h;
        float backgroundScale;
    };
    // At 1080 x 2400 the width ratio is 1080 / 720 = 1.5 and the height ratio 2400 / 1280 = 1.875,
    // so covering the screen takes 1.875 / 1.5 = 1.25. At 1080 x 1920 both ratios are 1.5 and the
    // scale stays 1.
    for (Row r : std::vector<Row>{{1080, 2400, 1.25f}, {1080, 1920, 1.0f}}) {
        Eng().SetScreenSize(r.w, r.h);
        if (r.h == 2400) {
            engine::Vec3 f = UGUIUtility::GetScreenFitFactor(720, 1280, true);
            EXPECT_FLOAT_EQ(f.x, 1.25f);
            EXPECT_FLOAT_EQ(f.z, 1.25f);
        }
        engine::GameObject* bg = Node("Background", nullptr, {720, 1280});
        bg->AddComponent<BackgroundAdapter>();
        EXPECT_FLOAT_EQ(bg->LocalScale().x, r.backgroundScale) << r.h;
    }
}

// The flags add up as the test goes on: scale is still set when bottom is switched on, so 68 is
// the allowance for both together. The node itself stays at the origin, as an allowance is applied
// on notched devices only.
TEST_F(ComponentsTest, NotchAdapterAllowances) {
    auto* top = Node("Top")->AddComponent<IPhoneXAdapter>();
    EXPECT_EQ(top->Allowance(), 110);
    top->scale = true;
    EXPECT_EQ(top->Allowance(), 73);
    top->bottom = true;
    EXPECT_EQ(top->Allowance(), 68);
    EXPECT_EQ(top->gameObject()->LocalPosition(), engine::Vec3());  // no notched devices here
}

TEST_F(ComponentsTest, PopupSizeAndPlacement) {
    engine::GameObject* bubble = Node("Popup");
    engine::GameObject* rootNode = Node("Root", bubble);
    engine::GameObject* panel = Node("Panel", rootNode, {100, 150});
    engine::GameObject* row = Node("Layout", panel);
    // The popup's references are all filled in before the batch ends and before SetReward uses
    // them.
    Eng().BeginBatch();
    auto* popup = bubble->AddComponent<Popup>();
    popup->root = rootNode;
    popup->layout = row;
    popup->popup = panel->GetComponent<engine::RectTransform>();
    Eng().EndBatch();
    std::vector<PropLocalData> three = {{10010, 1}, {10002, 2}, {10003, 3}};
    popup->localPosition = {-400, 0};
    popup->SetReward(7, three, 0.0f);
    // Three rewards widen the panel from 100 to 550, while the height keeps its 150.
    EXPECT_EQ(popup->popup->SizeDelta(), (engine::Vec2{550, 150}));
    EXPECT_FLOAT_EQ(panel->LocalPosition().x, 225);  // 550/2 - (-400) - 450
    // With 40 as the last argument the panel lands at x = 40, where 0 had made the popup work out
    // x from localPosition.
    popup->SetReward(8, three, 40.0f);
    EXPECT_FLOAT_EQ(panel->LocalPosition().x, 40);
    EXPECT_EQ(popup->RewardId(), 8);
    popup->Show(true);
    EXPECT_TRUE(popup->IsShowing());
    // Hide(false) closes the popup but remembers the reward id. Hide(true) also forgets it, which
    // leaves -1.
    popup->Hide(false);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(popup->RewardId(), 8);
    popup->Hide(true);
    EXPECT_EQ(popup->RewardId(), -1);
}

TEST_F(ComponentsTest, PopupModeTags) {
    EXPECT_EQ(PopupModeAttribute::ClassFor(SlotFullPageMode::ScrewFailed), "ScrewFailedPopup");
    // A mode without a tagged class gives no name rather than an empty one.
    EXPECT_EQ(PopupModeAttribute::ClassFor(SlotFullPageMode::MajiangFailed), std::nullopt);
    EXPECT_EQ(PopupModeAttribute::ClassFor(SlotFullPageMode::PebblixUseMagnet), std::nullopt);
    // The exact count means that tagging another class, or removing a tag, has to change this
    // number too.
    EXPECT_EQ(PopupModeAttribute::TaggedClasses().size(), 13u);
}

TEST_F(ComponentsTest, BubbleShowsNextToTheElementAndATapHidesIt) {
    engine::GameObject* cover = Node("BubbleTips", nullptr, {720, 1280});
    cover->AddComponent<engine::Image>();
    cover->AddComponent<engine::Button>();
    // The test never assigns the bubble's text field, so the component has to find it among these
    // nodes. They are therefore built before it is added.
    engine::GameObject* root = Node("Root", cover, {200, 60});
    TextNode("Text", root);
    auto* tips = cover->AddComponent<UIBubbleTips>();
    EXPECT_EQ(UIBubbleTips::Instance(), tips);
    EXPECT_FALSE(tips->Showing());
    EXPECT_FALSE(cover->GetComponent<engine::Image>()->RaycastTarget());  // touches pass through

    engine::GameObject* element = Node("Cup", nullptr, {80, 40});
    element->SetLocalPosition({100, 200, 0});
    auto* helper = element->AddComponent<BubbleHelper>();
    helper->Show("Cups won");
    EXPECT_TRUE(tips->Showing());
    EXPECT_EQ(tips->tipsText->text(), "Cups won");
    // The element and the bubble have different parents, so the element's world position is
    // converted into the cover's local space before comparing.
    engine::Vec3 expected = cover->InverseTransformPoint(element->Position());
    EXPECT_FLOAT_EQ(root->LocalPosition().x, expected.x);
    // Without an offset the bubble sits half the element's height below its centre: 40 / 2 = 20.
    EXPECT_FLOAT_EQ(root->LocalPosition().y, expected.y - 20);
    EXPECT_TRUE(cover->GetComponent<engine::Image>()->RaycastTarget());
    // A set offset replaces the half-height drop instead of adding to it, so y is 50 above the
    // centre and not 30.
    helper->offset = {0, 50, 0};
    helper->Show("Again");
    EXPECT_FLOAT_EQ(root->LocalPosition().y, expected.y + 50);
    // Hiding also turns the cover's raycast target off again. Left on, the invisible full-size
    // cover would go on taking touches.
    cover->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(tips->Showing());
    EXPECT_FALSE(cover->GetComponent<engine::Image>()->RaycastTarget());
}

}  // namespace

namespace {

TEST_F(ComponentsTest, PanelScalesToCoverTheUnmatchedAxis) {
    Eng().SetScreenSize(1080, 2400);
    engine::GameObject* canvas = Node("Scaled", nullptr, {720, 1280});
    // Matching by width makes the canvas scale 1080 / 720 = 1.5, so the height is the axis left
    // uncovered. The 1280 high panel reaches 1920 of the 2400 pixels and needs another 1.25.
    canvas->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0;
    engine::GameObject* panel = Node("Panel", canvas, {720, 1280});
    panel->AddComponent<GeometricScaling>();
    Frames(1);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.25f);  // 2400 / (1280 x 1.5)
}

// With no rewards the panel stays 100 wide, and the limits cross: the lower is 21.27 and the upper
// -21.27. The result depends on which limit is applied last. std::clamp can't stand in here, as it
// is undefined when the lower limit is above the upper. The layout field is left unset as well, so
// SetReward must work without it.
TEST_F(ComponentsTest, PopupWithNoRewardsClampsToTheLowerBound) {
    engine::GameObject* bubble = Node("Popup");
    engine::GameObject* rootNode = Node("Root", bubble);
    engine::GameObject* panel = Node("Panel", rootNode, {100, 150});
    auto* popup = bubble->AddComponent<Popup>();
    popup->root = rootNode;
    popup->popup = panel->GetComponent<engine::RectTransform>();
    popup->SetReward(1, {}, 0.0f);
    popup->Show(false);
    // Width 100: the range runs from 1.27 - 50 + 70 down to 50 - 1.27 - 70; the lower bound wins.
    EXPECT_FLOAT_EQ(panel->LocalPosition().x, 1.27f - 50 + 70);
}

}  // namespace
