/*
 * Animates the progress of the current prop task and swaps in the next goal when one is reached.
 * Init puts the slider at rest and subscribes to prop uses; OnUseProp works out the range to fill
 * and starts PlaySliderAnimation, which on a reached goal hands a copy of the gift box to
 * ReceiveAward, waits for its callback, runs NewPropReplaceOldProp and ends in Init again. The
 * routines outlive single frames, so they hold the slider by a handle and check it after a wait
 * before touching members. StopAnimation is the common way to break a run off, and Init, OnUseProp
 * and OnDestroy all go through it.
 */
#include "meta/competition/UIConsumePropSlider.h"

#include <algorithm>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "meta/competition/PlayerPropTaskManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {

PlayerPropTaskManager* Task() { return PlayerPropTaskManager::CurrentInstance(); }

// Holds the page framework's transparent input shadow for its lifetime, so that a stopped animation
// never leaves the play page without input.
class ShadowHold {
public:
    ShadowHold() { Set(true); }
    ~ShadowHold() { Set(false); }
    // A copy would switch the shadow off in its own destructor while the first holder still needs
    // it.
    ShadowHold(const ShadowHold&) = delete;
    ShadowHold& operator=(const ShadowHold&) = delete;

private:
    static void Set(bool on) {
        if (PageManager* pages = PageManager::CurrentInstance()) pages->SetTransparentShadowActive(on);
    }
};

engine::GameObject* TopOf(engine::GameObject* go) {
    while (go && go->Parent()) go = go->Parent();
    return go;
}

}  // namespace

void UIConsumePropSlider::Awake() { Bind(); }

void UIConsumePropSlider::Bind() {
    // Awake and Init both call this and the first one does the work. Later calls do not search
    // again, even for a child that was not found.
    if (bound_) return;
    bound_ = true;
    engine::GameObject* root = gameObject();
    if (!slider) slider = UGUIUtility::FindComponent<AnimatedSlider>(root, "Slider");
    if (!propIcon) propIcon = UGUIUtility::FindComponent<engine::Image>(root, "Icon");
    if (!gifts) gifts = root->FindChild("Gifts");
    // Depends on gifts being resolved by the line above.
    if (!giftAnimator && gifts) giftAnimator = gifts->GetComponent<engine::Animator>();
    if (!baodianEffect) baodianEffect = root->FindChild("Baodian");
    if (!sliderEffectStar) sliderEffectStar = root->FindChild("Star");
    if (!flyPropTemplate) flyPropTemplate = root->FindChild("FlyProp");
    if (!foregroundImage) foregroundImage = UGUIUtility::FindComponent<engine::Image>(root, "Slider/Foreground");
    SetShown(flyPropTemplate.Get(), false);
}

void UIConsumePropSlider::OnDestroy() {
    Listen(false);
    StopAnimation();
}

void UIConsumePropSlider::Listen(bool listen) {
    if (listen == listening_) return;
    if (listen) {
        EventDispatcher::AddEventListener(EventKey::E_PropTaskProgress, this, &UIConsumePropSlider::OnUseProp);
    } else {
        EventDispatcher::RemoveEventListener(EventKey::E_PropTaskProgress, this, &UIConsumePropSlider::OnUseProp);
    }
    listening_ = listen;
}

engine::Vec2 UIConsumePropSlider::AnchoredPosition() const {
    const auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    return rect ? rect->AnchoredPosition() : engine::Vec2{};
}

void UIConsumePropSlider::SetPosition(engine::Vec2 position) {
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) {
        // A tween still running on the rect would move the slider away from the position set here.
        engine::Tweens::Kill(rect);
        rect->SetAnchoredPosition(position);
    }
}

void UIConsumePropSlider::SetPropPicture(int propId) {
    engine::Image* image = propIcon.Get();
    const auto named = propIdToPropName.find(propId);
    // A prop without an entry in propIdToPropName keeps the picture shown so far. The icon from
    // LoadPropIcon is used only when the name is known but the atlas gives no sprite.
    if (!image || named == propIdToPropName.end()) return;
    std::shared_ptr<engine::Sprite> sprite = propAtlas ? propAtlas->GetSprite(named->second) : nullptr;
    image->SetSprite(sprite ? sprite : CommonMethod::LoadPropIcon(propId));
}

void UIConsumePropSlider::Init() {
    // The template keeps the slider hidden: it is set up here before its first frame.
    Bind();
    StopAnimation();
    IsShowingChestReward = false;
    PlayerPropTaskManager* task = Task();
    // Hiding does not unsubscribe; OnUseProp drops events itself while the task is not on view or
    // the slider is inactive.
    if (!task || !task->IsViewPropTaskBtn()) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (engine::GameObject* box = gifts.Get()) {
        box->SetActive(true);
        box->SetLocalScale(giftDefaultScale);
        // NewPropReplaceOldProp shrinks this child to zero before its animation, so the full size
        // is restored here.
        if (engine::GameObject* gift = box->FindChild("Gift")) gift->SetLocalScale(engine::Vec3{1, 1, 1});
    }
    SetShown(baodianEffect.Get(), false);
    SetShown(sliderEffectStar.Get(), false);
    SetPosition(sliderSourcePos);
    if (!propAtlas) propAtlas = ResourcesManager::Instance()->Load<engine::SpriteAtlas>("Atlas/Prop", this);
    // Kept until the next Init, so a running animation goes on with the goal it started with even
    // after the task has moved on.
    currentConfig = task->GetCurrentProTaskConfig();
    if (currentConfig) SetPropPicture(currentConfig->propID);
    if (engine::Image* foreground = foregroundImage.Get()) {
        engine::Color c = foreground->color();
        c.a = 1;
        foreground->SetColor(c);
    }
    const std::shared_ptr<PlayerPropTaskData>& row = task->PropTaskData();
    if (AnimatedSlider* bar = slider.Get(); bar && row && currentConfig) bar->SetProgress(row->CurrentStageProgress, currentConfig->propNum);
    Listen(false);
    Listen(true);
}

void UIConsumePropSlider::OnUseProp(int32_t propId, int32_t) {
    PlayerPropTaskManager* task = Task();
    if (!currentConfig || propId != currentConfig->propID || !task || !task->IsViewPropTaskBtn()) return;
    if (!gameObject()->ActiveInHierarchy()) return;
    const std::shared_ptr<PlayerPropTaskData>& row = task->PropTaskData();
    if (!row) return;
    const int total = currentConfig->propNum;
    if (animating_) {
        // The running animation stops; the slider is back at rest with the progress it had reached.
        StopAnimation();
        SetPosition(sliderSourcePos);
        if (AnimatedSlider* bar = slider.Get()) bar->SetProgress(oldProgress, total);
    }
    const int current = row->CurrentStageProgress;
    if (current < oldProgress) oldProgress = 0;  // a new goal
    const int from = oldProgress;
    // Stored before the animation runs, so a use that interrupts it continues from the value it
    // was heading for. With total 5, going from 2 to 3 stores 3; the use that makes it 5 fills
    // from 3 and stores 0 for the next goal.
    oldProgress = current >= total ? 0 : current;
    animating_ = true;
    sliderSeq_ = StartRoutine(PlaySliderAnimation(from, current, total));
}

// The tweens run apart from the routine, so stopping the routine alone would leave the slide and
// the fill going. Safe to call when nothing runs.
void UIConsumePropSlider::StopAnimation() {
    if (sliderSeq_) StopRoutine(sliderSeq_);
    sliderSeq_ = {};
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) engine::Tweens::Kill(rect);
    if (AnimatedSlider* bar = slider.Get()) engine::Tweens::Kill(bar);
    animating_ = false;
}

engine::Routine UIConsumePropSlider::PlaySliderAnimation(int from, int current, int total) {
    engine::Handle<UIConsumePropSlider> self(this);
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (rect) engine::Tweens::AnchorPos(rect, sliderTargetPos, kSlideTime).SetEase(engine::Ease::OutBack);
    co_await engine::WaitSeconds(kSlideTime);
    if (!self) co_return;
    if (AnimatedSlider* bar = slider.Get(); bar && total > 0) {
        engine::Handle<AnimatedSlider> barHandle(bar);
        bar->SetProgress(from, total);
        // The end is clamped to the goal: from 3 with current 6 and total 5 the bar fills from 3
        // to 5. SetTarget ties this value tween to the bar, which is how StopAnimation finds it;
        // the lambda holds a handle because the bar can be destroyed before the tween ends.
        engine::Tweens::Float(static_cast<float>(from), static_cast<float>(std::min(current, total)), kFillTime, [barHandle](float v) {
            if (AnimatedSlider* b = barHandle.Get()) {
                b->SetCurrentValue(v);
                b->UpdateProgress();
            }
        }).SetTarget(bar);
    }
    co_await engine::WaitSeconds(kFillTime);
    if (!self) co_return;
    // Decided from the arguments, so changes to the task data during the reward cannot alter the
    // branch or the final Init.
    const bool reached = current >= total;
    if (reached) {
        {
            // Input is blocked for this block only, 1.5 s with the default times; the hold is
            // released before ReceiveAward is called.
            ShadowHold shadow;
            co_await engine::WaitSeconds(kReachedWait);
            if (!self) co_return;
            if (AnimatedSlider* bar = slider.Get()) bar->SetProgress(0, total);
            if (engine::GameObject* star = sliderEffectStar.Get()) {
                star->SetActive(true);
                engine::Handle<engine::GameObject> starHandle(star);
                // The star lasts 1 s but the routine moves on after 0.5 s, so it is hidden by its
                // own delayed call. That call is bound to the star, not to the rect or bar, and
                // therefore survives StopAnimation.
                engine::Tweens::DelayedCall(kStarTime, [starHandle] { SetShown(starHandle.Get(), false); }).SetTarget(star);
            }
            co_await engine::WaitSeconds(kAfterStarWait);
            if (!self) co_return;
        }
        // Raised before ReceiveAward, since a callback run inside that call would otherwise be
        // overwritten and the wait below would not end.
        IsShowingChestReward = true;
        engine::GameObject* copy = CloneFlyReward();
        PlayerPropTaskManager* task = Task();
        const bool handed = task && task->ReceiveAward([self] {
            if (UIConsumePropSlider* s = self.Get()) s->IsShowingChestReward = false;
        }, copy);
        // Without a hand-over no callback is waited for, so the flag is cleared here and the
        // animation goes on to the next goal.
        if (!handed) {
            // Nothing is shown on the play page: the copy goes, the box comes back.
            if (copy) engine::Destroy(copy);
            SetShown(gifts.Get(), true);
            IsShowingChestReward = false;
        }
        while (self && self->IsShowingChestReward) co_await engine::NextFrame();
        if (!self) co_return;
        co_await NewPropReplaceOldProp();
        if (!self) co_return;
    }
    co_await engine::WaitSeconds(kBackPause);
    if (!self) co_return;
    if (rect) engine::Tweens::AnchorPos(rect, sliderSourcePos, kSlideTime);
    co_await engine::WaitSeconds(kSlideTime);
    if (!self) co_return;
    animating_ = false;
    // Cleared before Init, whose StopAnimation would otherwise stop the very routine that is
    // calling it.
    sliderSeq_ = {};
    if (reached) Init();
}

engine::Routine UIConsumePropSlider::NewPropReplaceOldProp() {
    engine::Handle<UIConsumePropSlider> self(this);
    // Held to the end of the routine: 1 s of flight, 0.8 s for the gift and 0.5 s after it, 2.3 s
    // with the default times.
    ShadowHold shadow;
    PlayerPropTaskManager* task = Task();
    // Null when no task is on view; then no icon flies and the picture stays, but the waits and
    // the gift animation still run.
    const std::shared_ptr<PropConsumeTaskConfig> next = task && task->IsViewPropTaskBtn() ? task->GetCurrentProTaskConfig() : nullptr;
    engine::GameObject* parent = gameObject()->Parent();
    engine::GameObject* icon = nullptr;
    if (engine::GameObject* tmpl = flyPropTemplate.Get(); tmpl && parent && next) {
        // Created beside the slider, not under it, so the icon starts at the parent's position and
        // does not follow the slider's own movement.
        icon = engine::Instantiate(tmpl, parent);
        icon->SetPosition(parent->Position());
        icon->SetActive(true);
        if (auto* image = UGUIUtility::FindComponent<engine::Image>(icon, "Icon")) image->SetSprite(CommonMethod::LoadPropIcon(next->propID));
        SetShown(icon->FindChild("Count"), false);
        SetShown(icon->FindChild("CountProgress"), false);
        AudioManager::Instance()->PlaySound(AudioName::bubble_click);
        const engine::Vec3 target = propIcon ? propIcon->gameObject()->Position() : gameObject()->Position();
        engine::Tweens::Move(icon, target, newPropIconMoveTime).SetDelay(newPropStayTime).SetEase(engine::Ease::InCubic);
        engine::Tweens::Scale(icon, engine::Vec3{0.3f, 0.3f, 1}, newPropIconMoveTime).SetDelay(newPropStayTime);
    }
    engine::Handle<engine::GameObject> flying(icon);
    // The same sum as the delay plus the duration of the two tweens, so the icon has landed when
    // the routine resumes.
    co_await engine::WaitSeconds(newPropStayTime + newPropIconMoveTime);
    // Done before the check of self, because the icon is not a child of the slider and would not
    // go with it.
    if (engine::GameObject* landed = flying.Get()) {
        AudioManager::Instance()->PlaySound(AudioName::get_prop);
        engine::Destroy(landed);
    }
    if (!self) co_return;
    SetShown(baodianEffect.Get(), true);
    if (next) SetPropPicture(next->propID);
    if (engine::GameObject* box = gifts.Get()) {
        box->SetActive(true);
        // The box was hidden by CloneFlyReward; it returns with its gift at zero size, and the
        // animator state is played from there.
        if (engine::GameObject* gift = box->FindChild("Gift")) gift->SetLocalScale(engine::Vec3{0, 0, 0});
        if (engine::Animator* animator = giftAnimator.Get()) animator->Play(kGiftIdleState);
    }
    co_await engine::WaitSeconds(giftApperTime);
    if (!self) co_return;
    // No check follows because no member is used any more; PlaySliderAnimation checks the handle
    // itself after awaiting this routine.
    co_await engine::WaitSeconds(kAfterGiftWait);
}

engine::GameObject* UIConsumePropSlider::CloneFlyReward() {
    engine::GameObject* box = gifts.Get();
    if (!box) return nullptr;
    // Placed under the topmost ancestor, so the copy stays visible when the original is hidden and
    // does not move with the slider. The caller has to pass it on or destroy it; without a gift
    // box it gets null.
    engine::GameObject* copy = engine::Instantiate(box, TopOf(gameObject()));
    if (copy) {
        copy->SetPosition(box->Position());
        copy->SetRotation(box->Rotation());
        copy->SetLocalScale(box->LocalScale());
        copy->SetActive(true);
    }
    // Hidden only after its placement has been copied. It is shown again by a failed hand-over, by
    // NewPropReplaceOldProp or by Init.
    box->SetActive(false);
    return copy;
}

}  // namespace lexora
