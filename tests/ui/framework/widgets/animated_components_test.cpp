// Components driven by animators, tweens, particles and renderers: the once-only button pop-up, the
// scale button, clip lengths, the image-material bridge, the effect fader's renderers, the particle
// starter and the toast's animator.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "data/archive/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/widgets/AnimTool.h"
#include "ui/framework/widgets/ButtonPopUpAnimation.h"
#include "ui/framework/widgets/EffectAlphaUtility.h"
#include "ui/framework/widgets/ImageAnim.h"
#include "ui/framework/widgets/PlayAnimation.h"
#include "ui/framework/widgets/ScaleButton.h"
#include "WidgetFixture.h"

using namespace lexora;
using lexora::testing::WidgetTest;

namespace {

// Hands the parse error to the test report when the controller can't be built. EXPECT_TRUE doesn't
// end the function, so the null pointer still goes back to the caller. JSON that isn't well formed
// never gets that far, because parse throws.
std::shared_ptr<engine::AnimatorController> Controller(const char* json) {
    std::string error;
    auto c = engine::AnimatorController::FromJson(nlohmann::ordered_json::parse(json), &error);
    EXPECT_TRUE(c) << error;
    return c;
}

class AnimatedComponentsTest : public WidgetTest {};

// The first PlayAni hides the button at once and stores the flag under the key "RankListButton".
// One frame later the button is shown and its trigger is set. The second call finds the flag, so
// it neither hides the button nor sets the trigger.
TEST_F(AnimatedComponentsTest, ButtonPopUpPlaysOncePerPlayer) {
    DataManager::Instance()->Init();
    engine::GameObject* button = Node("RankList");
    auto* anim = button->AddComponent<engine::Animator>();
    anim->runtimeAnimatorController = Controller(R"({"parameters": [{"name": "TanChu", "type": "Trigger"}]})");
    auto* popUp = button->AddComponent<ButtonPopUpAnimation>();
    popUp->_animator = anim;
    popUp->PlayAni(ButtonPopUpAni::RankListButton, 0);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(DataManager::Instance()->GetBool("RankListButton", false));
    Frames(1);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_TRUE(anim->GetBool("TanChu"));
    // Cleared by hand, so that a trigger seen after the second PlayAni could come only from that
    // call.
    anim->ResetTrigger("TanChu");
    popUp->PlayAni(ButtonPopUpAni::RankListButton, 0);
    EXPECT_TRUE(button->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(anim->GetBool("TanChu"));
}

TEST_F(AnimatedComponentsTest, ScaleButtonRestoresItsScaleAfterTheLastClick) {
    engine::GameObject* go = Node("Scale");
    // A start scale other than 1 tells restoring the object's own scale apart from resetting it to
    // one.
    go->SetLocalScale({1.5f, 1.5f, 1.5f});
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<ScaleButton>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    engine::PointerEventData e;
    button->OnPointerClick(e);
    Frames(12);  // 0.2 s
    button->OnPointerClick(e);
    EXPECT_EQ(clicks, 2);
    Frames(12);  // 0.2 s after the second click: the first reset was cancelled
    // Now 19 frames, about 0.32 s, have passed since the second click, and the scale has to be
    // back at 1.5.
    Frames(7);
    EXPECT_EQ(go->LocalScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
}

TEST_F(AnimatedComponentsTest, ClipLengthsAndImageMaterialBridge) {
    engine::GameObject* box = Node("Box");
    auto* anim = box->AddComponent<engine::Animator>();
    // An animator without a controller gives an empty clip list, and a null animator gives a
    // length of 0.
    EXPECT_TRUE(AnimTool::GetAnimationClip(anim).empty());
    EXPECT_FLOAT_EQ(AnimTool::GetClipLength(nullptr, "DailyRewardBOXGift"), 0);
    anim->runtimeAnimatorController = Controller(R"({"clips": [{"name": "DailyRewardBOXGift", "length": 1.25}]})");
    // An ASSERT, so the test stops here if the controller's single clip isn't listed.
    ASSERT_EQ(AnimTool::GetAnimationClip(anim).size(), 1u);
    EXPECT_FLOAT_EQ(AnimTool::GetClipLength(anim, "DailyRewardBOXGift"), 1.25f);

    engine::GameObject* go = Node("Sweep");
    auto* image = go->AddComponent<engine::Image>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* bridge = go->AddComponent<ImageAnim>();
    // Each entry holds a property name, its type and whether it is copied. "_Other" is enabled but
    // has no value in the block, so the bridge also has to cope with an entry that has nothing to
    // copy.
    bridge->Property = {{"_Float1", "Float", true}, {"_Tint", "Color", false}, {"_Other", "Texture", true}};
    // The image must draw with the very material the bridge writes to, or the copied values would
    // never show.
    EXPECT_EQ(image->material(), bridge->ImageMaterial());
    renderer->PropertyBlock().SetFloat("_Float1", 0.75f);
    renderer->PropertyBlock().SetColor("_Tint", {1, 0, 0, 1});
    Frames(1);
    EXPECT_FLOAT_EQ(bridge->ImageMaterial()->GetFloat("_Float1"), 0.75f);
    EXPECT_FALSE(bridge->ImageMaterial()->HasColor("_Tint"));  // not enabled
}

// One root carries both the starter and the fader, while the mesh and the particles sit on child
// nodes. The fade therefore has to reach down the hierarchy to the mesh's material.
TEST_F(AnimatedComponentsTest, EffectAlphaReachesRenderersAndParticlesStart) {
    engine::GameObject* root = Node("Effect");
    engine::GameObject* mesh = Node("Mesh", root);
    auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
    renderer->materials.push_back(std::make_shared<engine::Material>());
    auto* ps = Node("Particles", root)->AddComponent<engine::ParticleSystem>();
    // With playOnAwake off, the particles can be playing later only because the starter played
    // them.
    ps->playOnAwake = false;
    auto* starter = root->AddComponent<PlayAnimation>();
    starter->ps = ps;
    auto* fade = root->AddComponent<EffectAlphaUtility>();
    fade->DOFade(0.25f, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(renderer->Materials()[0]->GetFloat("_Alpha"), 0.25f);
    EXPECT_TRUE(ps->isPlaying());
    // DestroyImmediate takes effect within the call, so the stop can be checked without running a
    // frame.
    engine::DestroyImmediate(starter);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(AnimatedComponentsTest, ToastDrivesItsAnimator) {
    engine::GameObject* root = Node("Toast", nullptr, {1000, 200});
    engine::GameObject* bg = Node("Background", root);
    auto* anim = root->AddComponent<engine::Animator>();
    anim->runtimeAnimatorController = Controller(R"({"parameters": [{"name": "show", "type": "Bool"}]})");
    Eng().BeginBatch();
    auto* toast = root->AddComponent<Toast>();
    toast->messageText = TextNode("Text", bg);
    toast->backgroundTransform = bg->GetComponent<engine::RectTransform>();
    toast->animator = anim;
    Eng().EndBatch();
    toast->ShowMessage("Hi", 1.0f);
    EXPECT_TRUE(anim->GetBool("show"));
    // The wait gives up after 2000 frames without failing by itself. When the bool drops, the
    // toast still counts as showing: Showing() outlasts the animator's flag.
    FramesUntil([&] { return !anim->GetBool("show"); });
    EXPECT_TRUE(toast->Showing());
}

}  // namespace
