/*
 * Runs the prop tutorials and the icon flight that follows them. A tutorial page asks Which() for
 * its flag, event names and prop id, so the subclasses differ in data only. The flying icon is
 * created under the play page, not under the tutorial, and so does not go with the closing page.
 * From then on the icon drives itself with tweens, a coroutine and a timer, and destroys its own
 * object at the end.
 */
#include "home/UIGuideProps.h"

#include <memory>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/LocalizationAdapter.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimerTrigger.h"
#include "data/archive/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "word/WordGameApi.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

// --- Flying icon -------------------------------------------------------------------------------------------------

void UIGuidePropFly::Awake() {
    if (guideProp) guideProp->SetActive(true);
    if (BoomParticleSystem) BoomParticleSystem->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
    gameObject()->SetLocalScale({0, 0, 0});
}

void UIGuidePropFly::ShowProp(engine::Vec3 position, int propId) {
    endPosition = position;
    gameObject()->SetActive(true);
    // Maps the prop id to an index in HintSprites, so 10003 gives 1. An unknown id gives -1, and
    // then, as with a list that is too short, the image keeps the sprite it has.
    const int sprite = propId == 10002 ? 0 : propId == 10003 ? 1 : propId == 10011 ? 2 : -1;
    if (engine::Image* image = guidePropImage.Get(); image && sprite >= 0 && static_cast<size_t>(sprite) < HintSprites.size()) {
        image->SetSprite(HintSprites[static_cast<size_t>(sprite)]);
    }
    // 0.3 s up to 2.5 and 0.1 s back to 2.0, so Fly starts about 0.4 s after ShowProp.
    engine::Sequence grow = engine::Tweens::NewSequence();
    grow.Append(engine::Tweens::Scale(gameObject(), kGrowScale, kGrowTime))
        .Append(engine::Tweens::Scale(gameObject(), kSettleScale, kSettleTime))
        .AppendCallback([this] { StartRoutine(Fly()); })
        .SetTarget(this);
}

engine::Routine UIGuidePropFly::Fly() {
    co_await engine::WaitSeconds(StayTime);
    engine::Tweens::Scale(gameObject(), 1.0f, kFlyTime);
    engine::Tweens::Move(gameObject(), endPosition, kFlyTime).OnComplete([this] {
        if (guideProp) guideProp->SetActive(false);
        auto burst = std::make_shared<TimerTrigger>(kBurstDelay, [this] { Burst(); }, this);
        burst->Run();
    });
    co_await engine::WaitSeconds(WaitTime);
    engine::Destroy(gameObject());
}

void UIGuidePropFly::Burst() {
    if (engine::ParticleSystem* boom = BoomParticleSystem.Get()) {
        boom->gameObject()->SetActive(true);
        boom->Play();
    }
    // Outside the test above: the event goes out even when no particle system is set.
    EventDispatcher::TriggerEvent<EventKey::E_RefreshPropsActiveState>();
}

// --- Prop tutorials ----------------------------------------------------------------------------------------------

void UIGuidePropPage::OnBeginOpen(bool) {
    const Tutorial tutorial = Which();
    DataManager::Instance()->SetBool(tutorial.flag, false);
    ReportSink::Current().LogCustomEvent(tutorial.showEvent, {});
}

void UIGuidePropPage::OnOpened(bool) {
    LocalizationHowToPlayAdapter* adapter = G.Get();
    // Without an adapter or a child of that name the handle ends up empty, and the page opens
    // without restarting an animation.
    engine::GameObject* picture = adapter ? adapter->gameObject()->FindChild(adapter->prefabName) : nullptr;
    guideAnimator = picture ? picture->GetComponent<engine::Animator>() : nullptr;
    if (engine::Animator* animator = guideAnimator.Get()) {
        animator->SetEnabled(true);
        animator->SetTrigger("Reset");
    }
}

void UIGuidePropPage::OnBeginClose() {
    const Tutorial tutorial = Which();
    ReportSink::Current().LogCustomEvent(tutorial.finishEvent, {});
    PageManager* pages = PageManager::Instance();
    PageBase* gamePage = pages->CachedPage("UIGameMenu");
    // The cached page is preferred. Otherwise the active pages are searched to the end, so with
    // several matches the last one counts.
    if (!gamePage) {
        for (const auto& page : pages->ActivePages()) {
            if (page && page->PageName() == "UIGameMenu") gamePage = page.Get();
        }
    }
    WordGameApi* word = WordGameApi::IfInstalled();
    const std::optional<engine::Vec3> target = word ? word->PropButtonPosition(tutorial.propId) : std::nullopt;
    // The finish event is already logged here, so a missing target costs the flight and the
    // refresh event that the icon's Burst would send, not the report.
    if (!gamePage || !target) {
        Log::Error("UIGuideProp: no play page or prop button " + std::to_string(tutorial.propId) + " for the prop's flight");
        return;
    }
    engine::GameObject* icon = ResourcesManager::Instance()->Instantiate(FLY_PROP_PATH, gamePage->gameObject(), false);
    UIGuidePropFly* fly = icon ? icon->GetComponent<UIGuidePropFly>() : nullptr;
    if (!fly) {
        Log::Error(std::string("UIGuideProp: the template ") + FLY_PROP_PATH + " has no UIGuidePropFly");
        return;
    }
    fly->ShowProp(*target, tutorial.propId);
}

}  // namespace lexora
