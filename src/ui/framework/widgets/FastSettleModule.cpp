/*
 * Plays the settle animation as one routine that shows the labels, starts tweens and waits between
 * them, then calls the refresh callback. The tweens run on their own beside the routine, so the
 * waits are tuned to their lengths. Set the counts after ResetState, which puts them back, and
 * before BeginSettleTask, which reads them. Objects used after a wait are held by handle, as they
 * may be destroyed meanwhile.
 */
#include "ui/framework/widgets/FastSettleModule.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lexora {

namespace {

constexpr float kJumpDelay = 0.1f;
constexpr float kJumpTime = 0.3f;
constexpr float kJumpHeight = 30;
constexpr float kFloatY = 70;
constexpr float kFloatTime = 0.8f;

// Without a RectTransform it sets the local position instead and keeps the object's z.
void MoveTo(engine::GameObject* go, engine::Vec2 anchored) {
    if (auto* rect = go->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(anchored);
    } else {
        go->SetLocalPosition(engine::Vec3(anchored.x, anchored.y, go->LocalPosition().z));
    }
}

// One jump in local space from where the object is to the point, as high as the height at its middle.
engine::Tween Jump(engine::GameObject* go, engine::Vec3 to, float height, float duration) {
    const engine::Vec3 from = go->LocalPosition();
    // The handle lets the tween do nothing once the object is gone.
    engine::Handle<engine::GameObject> target(go);
    return engine::Tweens::Float(0, 1, duration, [target, from, to, height](float t) {
               engine::GameObject* o = target.Get();
               if (!o) return;
               engine::Vec3 p = from + (to - from) * t;
               // The factor 4t(1 - t) is 0 at both ends and 1 in the middle; with height 30, t =
               // 0.25 adds 22.5.
               p.y += height * 4 * t * (1 - t);
               o->SetLocalPosition(p);
           })
        .SetTarget(go);
}

}  // namespace

void FastSettleModule::Awake() {
    ResetState();
    normalColor = normalTextColor;
}

void FastSettleModule::SetIconSprite(std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* image = collectItemImage.Get();
    if (!sprite || !image) return;
    image->SetSprite(std::move(sprite));
    image->SetNativeSize();
}

void FastSettleModule::BeginSettleTask() { StartRoutine(SettleTask()); }

void FastSettleModule::ResetState() {
    isPlayAni = false;
    if (engine::Text* label = collectNumText.Get()) {
        collectNumInt = 0;
        // The settle routine moves the label's object and fades the label itself, so both are
        // killed first; a tween still running would overwrite the values restored below.
        engine::Tweens::Kill(label->gameObject());
        engine::Tweens::Kill(label);
        label->gameObject()->SetActive(false);
        MoveTo(label->gameObject(), collectNumOriginalAnchoredPos);
        // Undoes both the faded alpha and the colour a merged total leaves behind.
        label->SetColor(normalColor);
    }
    if (engine::Text* multiple = multipleNumText.Get()) {
        multipleNumInt = 1;
        engine::Tweens::Kill(multiple->gameObject());
        multiple->gameObject()->SetActive(false);
        MoveTo(multiple->gameObject(), multipleNumOriginalAnchoredPos);
    }
    if (engine::Image* picture = multipleNumImage.Get()) {
        engine::Tweens::Kill(picture->gameObject());
        picture->gameObject()->SetActive(false);
        MoveTo(picture->gameObject(), multipleNumOriginalAnchoredPos);
    }
}

void FastSettleModule::Refresh() {
    if (refreshProgressAction) refreshProgressAction();
}

engine::Routine FastSettleModule::SettleTask() {
    engine::Handle<FastSettleModule> self(this);
    engine::Animator* anim = animator.Get();
    // With no animator there is nothing to wait for, so the progress refreshes at once.
    if (!anim) {
        Refresh();
        co_return;
    }
    isPlayAni = true;
    anim->Play(AnimationName);
    engine::GameObject* moving = multipleNumImage ? multipleNumImage->gameObject() : nullptr;
    bool multipleShown = false;
    // A multiplier of 1 changes nothing and stays hidden; above 1 the picture is preferred when
    // enabled and bound, else the text "xM" is used.
    if (multipleNumInt > 1) {
        if (useMultipleImage && multipleNumImage) {
            moving = multipleNumImage->gameObject();
            moving->SetActive(true);
            multipleShown = true;
        } else if (engine::Text* text = multipleNumText.Get()) {
            text->SetText("x" + std::to_string(multipleNumInt));
            moving = text->gameObject();
            moving->SetActive(true);
            multipleShown = true;
        }
    }
    engine::Text* label = collectNumText.Get();
    const bool collectShown = collectNumInt >= 1 && label;
    if (collectShown) {
        label->SetText("+" + std::to_string(collectNumInt));
        label->gameObject()->SetActive(true);
    }
    engine::Handle<engine::Text> labelHandle(label);
    auto floatAndFade = [labelHandle] {
        if (engine::Text* l = labelHandle.Get()) {
            engine::Tweens::LocalMoveY(l->gameObject(), kFloatY, kFloatTime);
            engine::Tweens::Fade(l, 0, kFloatTime);
        }
    };
    // The waits add up to 0.1 + 0.5 + 0.4 = 1 s. The jump runs from 0.1 s to 0.4 s, so the total
    // is in place before the label starts to rise at 0.6 s; the 0.8 s rise runs on past the
    // callback.
    if (collectShown && multipleShown) {
        co_await engine::WaitSeconds(kJumpDelay);
        if (!self) co_return;
        engine::Handle<engine::GameObject> multiplier(moving);
        // Worked out before the jump, so the text shown on landing keeps the counts of this
        // moment: 5 with multiplier 3 gives "+15".
        const int total = collectNumInt * multipleNumInt;
        const engine::Color merged = AfterMultipleColor;
        if (labelHandle && multiplier) {
            // The end point is the label's local position applied to the multiplier, so the two
            // meet only when their parents share the same local space.
            Jump(moving, labelHandle->gameObject()->LocalPosition(), kJumpHeight, kJumpTime)
                .OnComplete([labelHandle, multiplier, total, merged] {
                    if (engine::Text* l = labelHandle.Get()) {
                        l->SetText("+" + std::to_string(total));
                        l->SetColor(merged);
                    }
                    if (engine::GameObject* m = multiplier.Get()) m->SetActive(false);
                });
        }
        co_await engine::WaitSeconds(0.5f);
        if (!self) co_return;
        floatAndFade();
        co_await engine::WaitSeconds(0.4f);
    } else if (collectShown) {
        floatAndFade();
        co_await engine::WaitSeconds(1);
    } else {
        // With no count to show, the wait still gives the animator state its second before the
        // refresh.
        co_await engine::WaitSeconds(1);
    }
    if (!self) co_return;
    // Cleared before the callback, which therefore already sees the animation as finished.
    isPlayAni = false;
    Refresh();
}

}  // namespace lexora
