/*
 * Swaps a widget's head icon: SetDymaticIcon loads the avatar template for an id, instantiates it
 * under the widget and copies its sprite into the widget's image. The instance stays only when the
 * installed test calls the id animated; otherwise it is destroyed once its sprite has been taken.
 * The test is one function-local static shared by every widget, so installing it changes the
 * answer for later calls on all of them.
 */
#include "ui/framework/widgets/UIGifPlayer.h"

#include <string>

#include "app/core/Log.h"
#include "app/resources/ResourcesManager.h"
#include "engine/assets/Template.h"
#include "app/core/ClassState.h"

namespace lexora {

namespace {
std::function<bool(int)>& DynamicTest() {
    static std::function<bool(int)> test;
    // Initialised once, on the first call, which registers a reset that empties the test again.
    static const bool listed = (Registrations::AddReset([] { DynamicTest() = nullptr; }), WatchState("UIGifPlayer dynamic head test", test), true);
    (void)listed;
    return test;
}
}  // namespace

void UIGifPlayer::SetDynamicHeadIconTest(std::function<bool(int)> test) { DynamicTest() = std::move(test); }

bool UIGifPlayer::IsRewardDynamicHeadIcon(int pID) {
    auto& test = DynamicTest();
    // Calling an empty std::function throws, so without a test every id counts as still.
    return test && test(pID);
}

void UIGifPlayer::Awake() { showImage_ = GetComponent<engine::Image>(); }

void UIGifPlayer::SetDymaticIcon(int pHeadIconID) {
    // Removed before the load, so a failed load leaves no animated copy, while the still sprite
    // stays as it was.
    if (animatedCopy_) engine::DestroyImmediate(animatedCopy_.Get());
    animatedCopy_.Reset();
    const std::string id = std::to_string(pHeadIconID);
    const std::string path = "UI/Tournament/TourAvatar" + id;
    std::shared_ptr<engine::Template> avatar = ResourcesManager::Instance()->Load<engine::Template>(path);
    if (!avatar) {
        Log::Error("Load head icon fail, ID: " + id + "path:" + path);
        return;
    }
    engine::GameObject* copy = avatar->Instantiate(gameObject());
    engine::Image* image = copy ? copy->GetComponent<engine::Image>() : nullptr;
    if (!image) {
        Log::Error("head icon GetComponent fail, ID: " + id + "  path:" + path);
        if (copy) engine::DestroyImmediate(copy);
        return;
    }
    if (!showImage_) showImage_ = GetComponent<engine::Image>();
    if (showImage_) showImage_->SetSprite(image->sprite());
    if (!IsRewardDynamicHeadIcon(pHeadIconID)) {
        engine::DestroyImmediate(copy);
        return;
    }
    copy->SetLocalPosition({});
    copy->SetLocalScale(engine::Vec3::One());
    copy->SetLocalRotation(engine::Quat::Identity());
    // The copy takes the widget's own size, whatever size the template has.
    if (auto* own = GetComponent<engine::RectTransform>()) {
        if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({own->Width(), own->Height()});
    }
    animatedCopy_ = copy;
}

}  // namespace lexora
