/*
 * Walks a full-screen overlay through steps kept in a map under consecutive numbers from zero. An
 * owner creates the overlay from a template, adds steps and starts it; StartGuideByStep picks the
 * next step that still has a target, and ShowStep lays out mask, arrow, message and tap listeners.
 * A tap comes back through OnClickMask, which runs the step's action and then moves on, waits or
 * ends. When the steps run out, Finish calls the owner back and then destroys the overlay.
 */
#include "tile/guide/UITileGameGuide.h"

#include <memory>

#include "app/core/Log.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimerTrigger.h"
#include "engine/Debug.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

engine::RectTransform* RectOf(engine::GameObject* go) { return go ? engine::RectTransform::Of(go) : nullptr; }

engine::Button* ButtonOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Button>() : nullptr; }

std::string Format(engine::Vec3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// The camera of the 3D scene a world step's target lives in: the last one of the known names.
engine::Camera* WorldCamera() {
    engine::Camera* found = nullptr;
    for (const char* name : {"Tile3dMainCamera", "Jam3DCamera", "ScrewJamCamera"}) {
        engine::GameObject* go = engine::GameObject::Find(name);
        // There is no break, so a later name wins: with Tile3dMainCamera and ScrewJamCamera both
        // in the scene, the second is used. An object without a camera leaves the earlier find in
        // place.
        if (auto* camera = go ? go->GetComponent<engine::Camera>() : nullptr) found = camera;
    }
    return found;
}

engine::Camera* InterfaceCamera() {
    engine::GameObject* go = engine::GameObject::Find("UICamera");
    return go ? go->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

UITileGameGuide* UITileGameGuide::Create(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = ResourcesManager::Instance()->Instantiate(kRoot + name, parent);
    UITileGameGuide* guide = go ? go->GetComponent<UITileGameGuide>() : nullptr;
    if (!guide) {
        Log::Error("UITileGameGuide: the guide template " + std::string(kRoot) + name + " has no guide overlay");
        if (go) engine::Destroy(go);
    }
    return guide;
}

void UITileGameGuide::Awake() {
    engine::Text* text = messageText.Get();
    engine::GameObject* box = text ? text->gameObject()->Parent() : nullptr;
    // Remembers where the message box rests, so each step's offset is measured from there and does
    // not add up. For a box at y 300, a step with offset -100 puts it at 200 and a following step
    // with offset 0 puts it back at 300.
    if (auto* rect = RectOf(box)) defaultMessagePos = rect->AnchoredPosition();
}

void UITileGameGuide::AddGuideStep(TileGameGuideStepData step) {
    // The number is the count so far, so keys run from 0 to maxStep - 1 without gaps and
    // StartGuideByStep can index the map without inserting blanks.
    guideSteps[maxStep] = std::move(step);
    ++maxStep;
}

void UITileGameGuide::AddCircleGuideStep(const std::string& message, engine::GameObject* target, float radius, Action onClick,
                                         bool isNeedBackgroundAction, bool isNeedAnimation, bool isWorldTransform,
                                         float yOffset, bool isUseTopMask) {
    TileGameGuideStepData step(message, circleMash.Get(), target, radius, radius, std::move(onClick), true,
                               isNeedBackgroundAction, isNeedAnimation, isWorldTransform, false, false, isUseTopMask);
    step.yOffset = yOffset;
    AddGuideStep(std::move(step));
}

void UITileGameGuide::AddFullScreenGuideStep(const std::string& message, Action onClick, float yOffset) {
    PageManager* pages = PageManager::CurrentInstance();
    const float width = pages ? pages->GetUIWidth() : 0;
    const float height = pages ? pages->GetUIHeight() : 0;
    // The overlay itself is the target, so this step is not skipped for a lost target. Without a
    // page manager the size falls to 0 by 0.
    TileGameGuideStepData step(message, nullptr, gameObject(), width, height, std::move(onClick), false, false, false,
                               false, false, false, false);
    step.yOffset = yOffset;
    AddGuideStep(std::move(step));
}

const TileGameGuideStepData* UITileGameGuide::Step(int step) const {
    auto it = guideSteps.find(step);
    return it == guideSteps.end() ? nullptr : &it->second;
}

void UITileGameGuide::StartGuide(Action finish) {
    // Stored before any step is tried, because Finish can run inside this call, when there are no
    // steps or when all their targets are gone.
    guideFinishCallBack = std::move(finish);
    started_ = true;
    if (maxStep == 0) {
        // Nothing to show: the guide ends at once so that its owner goes on.
        Log::Error("Steps is null");
        Finish();
        return;
    }
    StartGuideByStep(0);
}

void UITileGameGuide::StartGuideByStep(int step) {
    if (finished_) return;
    // A step whose target is gone is skipped; past the last one the guide ends.
    for (curStep = step; curStep < maxStep; ++curStep) {
        const TileGameGuideStepData& data = guideSteps[curStep];
        if (data.MaskPositionTransform.Get()) {
            ShowStep(data);
            return;
        }
        Log::Error("UITileGameGuide: step " + std::to_string(curStep) + " has no target and is skipped");
        // The last step has lost its target too. With three steps and the targets of 1 and 2 gone,
        // the tap on step 0 logs both and ends the guide here.
        if (curStep + 1 >= maxStep) {
            Finish();
            return;
        }
    }
    curStep = step;
    Log::Info("GuideByStep Finish");
}

// Moves arrow, opening and top mask together, so either mask is in place whichever one ShowStep
// switches on. A world target is projected to the screen and then to a local point of the overlay;
// if that fails, the direct placement below is used. The position is read once per step, so a
// target that moves later is not followed.
void UITileGameGuide::PlaceOn(engine::GameObject* target, bool world) {
    engine::GameObject* arrow = arrowImage.Get();
    engine::GameObject* opening = mask.Get();
    engine::GameObject* top = topMask ? topMask->gameObject() : nullptr;
    if (world) {
        engine::Camera* worldCamera = WorldCamera();
        engine::RectTransform* overlay = RectOf(gameObject());
        engine::Vec2 local;
        if (worldCamera && overlay) {
            const engine::Vec3 screen = worldCamera->WorldToScreenPoint(target->Position());
            if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(overlay, {screen.x, screen.y},
                                                                                 InterfaceCamera(), &local)) {
                for (engine::GameObject* go : {arrow, opening, top}) {
                    if (auto* rect = RectOf(go)) rect->SetAnchoredPosition(local);
                }
                return;
            }
        }
        // No 3D scene camera: the target is placed as an interface object.
        Log::Error("UITileGameGuide: no 3D camera projects the target " + target->Name() + "; placed directly");
    }
    const engine::Vec3 p = target->Position();
    for (engine::GameObject* go : {arrow, opening, top}) {
        if (go) go->SetPosition(p);
    }
}

// Needs a step with a live target, which StartGuideByStep has checked; the target is used here
// without a test.
void UITileGameGuide::ShowStep(const TileGameGuideStepData& step) {
    engine::GameObject* target = step.MaskPositionTransform.Get();
    if (engine::GameObject* arrow = arrowImage.Get()) arrow->SetActive(step.IsNeedArrow);
    engine::Debug::Log("mask name:" + target->Name() + ", pos:" + Format(target->Position()));
    PlaceOn(target, step.IsWorldTransform);

    if (engine::Text* text = messageText.Get()) {
        text->SetText(step.Message);
        if (auto* box = RectOf(text->gameObject()->Parent())) box->SetAnchoredPosition(defaultMessagePos + engine::Vec2(0, step.yOffset));
    }

    engine::GameObject* opening = mask.Get();
    engine::Image* openingImage = opening ? opening->GetComponent<engine::Image>() : nullptr;
    if (openingImage) openingImage->SetSprite(step.MaskShape);
    if (auto* rect = RectOf(opening)) rect->SetSizeDelta(step.MaskSize);
    engine::Image* top = topMask.Get();
    // The opening's button is inactive while the top mask is shown, so such a step relies on its
    // background action to have a tap wired here.
    if (step.IsUseTopMask) {
        if (opening) opening->SetActive(false);
        if (top) {
            top->gameObject()->SetActive(true);
            top->SetSprite(step.MaskShape);
            if (auto* rect = RectOf(top->gameObject())) rect->SetSizeDelta(step.MaskSize);
        }
    } else {
        if (opening) opening->SetActive(true);
        if (top) top->gameObject()->SetActive(false);
    }

    if (engine::GameObject* parent = opening ? opening->Parent() : nullptr) {
        if (engine::GameObject* dim = parent->FindChild("Background(Image)")) dim->SetActive(!step.IsDrag);
    }
    engine::Button* maskButton = ButtonOf(opening);
    engine::Button* backButton = ButtonOf(background.Get());
    // The buttons are reused from step to step. Without clearing, listeners would pile up and one
    // tap would call OnClickMask more than once, running past a step.
    if (maskButton) maskButton->onClick.RemoveAllListeners();
    if (backButton) backButton->onClick.RemoveAllListeners();
    if (openingImage) openingImage->SetRaycastTarget(!step.IsDrag);
    if (maskButton) maskButton->onClick.AddListener(this, [this] { OnClickMask(); });
    if (engine::GameObject* back = background.Get()) back->SetActive(!step.IsDrag);
    // Must follow the line that hides the background for drag steps, since it switches the
    // background on again when a step wants taps there.
    if (step.IsNeedBackgroundAction) {
        if (engine::GameObject* back = background.Get()) back->SetActive(true);
        if (backButton) backButton->onClick.AddListener(this, [this] { OnClickMask(); });
    }

    if (!opening) return;
    if (!step.IsNeedAnimation) {
        opening->SetLocalScale(engine::Vec3::One());
        return;
    }
    // The lock's count rides on the timer, so it comes back after the zoom whatever becomes of us.
    auto lock = std::make_shared<InputLockGuard>();
    opening->SetLocalScale(engine::Vec3(kZoomScale, kZoomScale, kZoomScale));
    engine::Tweens::Scale(opening, 1.0f, kZoomSeconds);
    std::make_shared<TimerTrigger>(kZoomSeconds, [lock]() mutable { lock.reset(); })->Run();
}

void UITileGameGuide::OnClickMask() {
    if (finished_ || !started_) return;
    const int shown = curStep;
    const TileGameGuideStepData* step = Step(shown);
    Action action = step ? step->OnClickMaskAction : nullptr;
    const bool wait = step && step->WaitCallback;
    if (action) action();
    // The action may have ended the guide or moved it on (its owner showing the next step).
    if (finished_ || curStep != shown) return;
    const int next = shown + 1;
    // Tested before the wait flag, so a last step ends the guide even when it asks to wait; an
    // earlier waiting step stays up until StartGuideByStep is called from outside.
    if (next >= maxStep) {
        Finish();
        return;
    }
    if (!wait) StartGuideByStep(next);
}

void UITileGameGuide::Finish() {
    if (finished_) return;
    // Set before the callback runs, so a tap or a second Finish from inside it does nothing. The
    // callback is also moved out first, so it can run only once.
    finished_ = true;
    Action finish = std::move(guideFinishCallBack);
    guideFinishCallBack = nullptr;
    if (finish) finish();
    engine::Destroy(gameObject());
}

}  // namespace lexora
