/*
 * Runs the top cocoon counter from the first answer of a level to the hand-over after it is won.
 * While enabled it listens for two events: one launches copies from an answer's cells, each adding
 * one on landing, and the other starts the hand-over routine. The count lives in the preference,
 * which every step reads through Shown and writes through SetCocoon. A hand-over ends through
 * FinishHandOver, SkipAnimation or the page being disabled, and whichever comes first must return
 * the input lock if it is held.
 */
#include "events/butterfly/TopCocoonCount.h"

#include "events/butterfly/UIButterFlyEntry.h"

#include <algorithm>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/time/TimerTrigger.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "events/butterfly/CocoonFlights.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/widgets/UIFlyObject.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

void Trigger(engine::Animator* animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}

}  // namespace

// Up to 8 cocoons fall at 0.1 s each; above that the whole run is spread over 2.4 s, so 12 gives
// 0.2 s a step. The test for n <= 0 keeps the division away from zero.
float TopCocoonCount::CountDownStep(int n) { return n <= 0 ? 0 : (n <= kMaxFlights ? n * 0.1f : 2.4f) / static_cast<float>(n); }

int TopCocoonCount::Shown() const { return UPlayerPrefs::GetInt(kKey, 0); }

void TopCocoonCount::SetGameSucceed(engine::GameObject* entry, engine::GameObject* number) {
    access = entry;
    levelNumber = number;
}

void TopCocoonCount::Listen(bool on) {
    // Repeated calls with the same value do nothing, so a handler is never registered twice.
    if (on == listening) return;
    listening = on;
    if (on) {
        EventDispatcher::AddEventListener(EventKey::E_ButterflyWordRewardCocoon, this, &TopCocoonCount::OnWordRewardCocoon);
        EventDispatcher::AddEventListener(EventKey::E_ButterflyGetRewardCocoon, this, &TopCocoonCount::OnGetRewardCocoon);
    } else {
        EventDispatcher::RemoveEventListener(EventKey::E_ButterflyWordRewardCocoon, this, &TopCocoonCount::OnWordRewardCocoon);
        EventDispatcher::RemoveEventListener(EventKey::E_ButterflyGetRewardCocoon, this, &TopCocoonCount::OnGetRewardCocoon);
    }
}

void TopCocoonCount::Awake() {
    // Taken before any bounce has changed the icon. Only x is kept, so the icon is treated as
    // evenly scaled.
    if (engine::GameObject* icon = self.Get()) iconScale = icon->LocalScale().x;
}

void TopCocoonCount::OnEnable() {
    Listen(true);
    if (engine::GameObject* icon = self.Get()) {
        // A bounce cut off when the page was hidden could leave the icon swollen, so it is stopped
        // and the scale restored.
        engine::Tweens::Kill(icon);
        icon->SetLocalScale(engine::Vec3(iconScale, iconScale, iconScale));
    }
    ButterflySceneManager* scenes = ButterflySceneManager::Instance();
    WordGameApi& word = WordGameApi::Current();
    if (!scenes->IsSystemAvailibleAndUnlock() || !scenes->IsActivityRunningAndCollectable() ||
        !CommonMethod::IsPlayNewMainLevelOrMasterLevel() || !word.HasBoard()) {
        return;
    }
    outputCount = scenes->GetButterflyOutputCount(static_cast<int>(word.LevelAnswers().size()));
    int got = 0;
    // No found answers means the level is starting afresh, so a count left from an earlier level
    // is cleared. Otherwise the level is being resumed: a stored 3 with 10 possible cocoons shows
    // "3/10".
    if (word.FoundAnswers().empty()) {
        UPlayerPrefs::SetInt(kKey, 0);
    } else {
        got = Shown();
    }
    cocoon = got;
    if (engine::Text* label = cocoonNum.Get()) label->SetText(std::to_string(got) + "/" + std::to_string(outputCount));
}

void TopCocoonCount::OnDisable() {
    Listen(false);
    // A hand-over cut short by the page going away gives its lock back.
    if (hasLock) {
        hasLock = false;
        InputLockManager::Instance()->UnLock();
    }
}

void TopCocoonCount::SetCocoon(int count) {
    cocoon = count;
    if (engine::Text* label = cocoonNum.Get()) {
        engine::GameObject* go = label->gameObject();
        // Landings can follow each other faster than the 0.2 s pulse, so the running one is
        // stopped before a new one begins.
        engine::Tweens::Kill(go);
        engine::Sequence pulse = engine::Tweens::NewSequence();
        pulse.Append(engine::Tweens::Scale(go, 1.2f, 0.1f));
        pulse.Append(engine::Tweens::Scale(go, 1.0f, 0.1f));
        label->SetText(std::to_string(count) + "/" + std::to_string(outputCount));
    }
    // Written even without a label, because the next landing and the hand-over take their number
    // from here.
    UPlayerPrefs::SetInt(kKey, count);
}

// --- Cocoons of an answer ------------------------------------------------------------------------------

void TopCocoonCount::OnWordRewardCocoon(std::vector<Cell*> cells) {
    ButterflySceneManager* scenes = ButterflySceneManager::Instance();
    scenes->rewardAnimFinish = false;
    if (engine::GameObject* icon = self.Get()) engine::Tweens::Kill(icon);
    // The launches fire later, so the timer callback holds a handle and checks it instead of
    // trusting a raw pointer to this counter.
    engine::Handle<TopCocoonCount> counter(this);
    cocoon_flights::ScheduleCellLaunches(cells, this, launches, [counter](engine::Vec3 from, float width) {
        if (TopCocoonCount* c = counter.Get()) c->LaunchIn(from, width);
    });
    scenes->rewardAnimFinish = true;
}

void TopCocoonCount::LaunchIn(engine::Vec3 from, float width) {
    if (!fly) return;
    AudioManager::Instance()->PlaySound(AudioName::cocoon_fly);
    UIFlyObject* copy = cocoon_flights::CopyAt(fly.Get(), gameObject(), from, width);
    if (!copy) return;
    if (copy->control) copy->control->SetLocalPosition(engine::Vec3(0, 1200, 0));
    copy->ease = engine::Ease::InSine;
    copy->flyTime = flyTime;
    engine::Handle<TopCocoonCount> counter(this);
    copy->DoFly(self.Get(), [counter] {
        TopCocoonCount* c = counter.Get();
        if (!c) return;
        Trigger(c->animator.Get(), "TanTiao");
        if (engine::GameObject* icon = c->self.Get()) {
            // The icon swells by half (0.34 -> 0.5 of its picture) and settles back.
            engine::Sequence bounce = engine::Tweens::NewSequence();
            bounce.Append(engine::Tweens::Scale(icon, c->iconScale * (0.5f / 0.34f), 0.1f));
            bounce.Append(engine::Tweens::Scale(icon, c->iconScale, 0.1f));
        }
        // The count is read at landing, not at launch, so copies that are in the air together each
        // add their own one.
        c->SetCocoon(c->Shown() + 1);
    });
}

// --- The hand-over -----------------------------------------------------------------------------------------

void TopCocoonCount::OnGetRewardCocoon(int32_t) {
    const int n = Shown();
    if (n == 0) {
        // Nothing to hand over: the view waiting for the hand-over goes on at once.
        ButterFlyManager::Instance()->CocoonAniDone = true;
        return;
    }
    // Has to be lowered before the routine starts, as SkipAnimation does nothing while it is true.
    animationDone = false;
    EventDispatcher::TriggerEvent<EventKey::E_ButterflyGetCocoon>(static_cast<int32_t>(n));
    StartRoutine(HandOver(n));
}

// Flights and count-down run side by side. For n = 5, copies leave at 0.15 to 0.75 s in steps of
// 0.15, while the number falls from 5 to 0 between 0.3 and 0.7 s. For n = 12 only 8 copies fly,
// yet the count-down still covers all 12.
engine::Routine TopCocoonCount::HandOver(int n) {
    const int len = std::min(n, kMaxFlights);
    if (engine::GameObject* icon = self.Get()) engine::Tweens::Kill(icon);
    StartRoutine(CountDown());
    *handOver_ = {0, ButterFlyManager::Instance()->butterflyEntryEgg};
    for (int i = 0; i < len; ++i) {
        co_await engine::WaitSeconds(kHandOverStep);
        LaunchOut(len);
    }
    // Input is locked only once the last copy has left. hasLock records that this counter holds
    // the lock, so each way out can release it exactly once.
    hasLock = true;
    InputLockManager::Instance()->Lock();
    co_await engine::WaitSeconds(fly ? fly->flyTime : 1.0f);
    FinishHandOver();
}

void TopCocoonCount::LaunchOut(int len) {
    // Beside the counter, not under it: the counter hides at the end of the hand-over while the last
    // copy may still be in the air.
    engine::GameObject* icon = self.Get();
    UIFlyObject* copy = cocoon_flights::CopyAt(fly.Get(), gameObject(), icon ? icon->Position() : gameObject()->Position());
    if (!copy) return;
    engine::GameObject* go = copy->gameObject();
    // Handles of copies that have already gone are removed, leaving SkipAnimation just the ones
    // still flying.
    outgoing.erase(std::remove_if(outgoing.begin(), outgoing.end(), [](const auto& h) { return !h.Get(); }), outgoing.end());
    outgoing.emplace_back(go);
    if (copy->control) copy->control->SetLocalPosition(engine::Vec3(0, -300, 0));
    copy->ease = engine::Ease::OutSine;
    copy->flyTime = 1.0f;
    Trigger(animator.Get(), "TanTiao");
    AudioManager::Instance()->PlaySound(AudioName::cocoon_collect1);
    // The callback shares ownership of the tally and copies the target handle, so a landing works
    // without touching the counter, which may be hidden by then.
    std::shared_ptr<cocoon_flights::HandOverCount> count = handOver_;
    engine::Handle<engine::GameObject> target = access;
    copy->DoFly(access.Get(), [count, len, target] { cocoon_flights::ArriveAtEntry(*count, len, target.Get()); });
}

engine::Routine TopCocoonCount::CountDown() {
    return cocoon_flights::CountDown([this] { return Shown(); }, [this](int n) { SetCocoon(n); }, &TopCocoonCount::CountDownStep);
}

void TopCocoonCount::FinishHandOver() {
    ButterFlyManager* flags = ButterFlyManager::Instance();
    if (engine::GameObject* number = levelNumber.Get()) number->SetActive(true);
    flags->OpenGuideButterflyEntry = true;
    flags->CocoonAniDone = true;
    EventDispatcher::TriggerEvent<EventKey::E_GuideButterflyPop>(flags->ShowPop);
    if (hasLock) {
        hasLock = false;
        InputLockManager::Instance()->UnLock();
    }
    animationDone = true;
    // Hiding comes last, after the lock is returned and hasLock is cleared, so OnDisable finds
    // nothing left to release.
    gameObject()->SetActive(false);
}

// Jumps to the end state of a running hand-over, and does nothing if none is running. Unlike
// FinishHandOver it raises no E_GuideButterflyPop event.
void TopCocoonCount::SkipAnimation() {
    if (animationDone) return;
    // Stopping the routines first keeps HandOver from launching more copies or taking the lock
    // after the clean-up below.
    StopAllRoutines();
    for (auto& go : outgoing) {
        if (engine::GameObject* g = go.Get()) engine::Destroy(g);
    }
    outgoing.clear();
    if (hasLock) {
        hasLock = false;
        InputLockManager::Instance()->UnLock();
    }
    ButterFlyManager* flags = ButterFlyManager::Instance();
    if (engine::GameObject* number = levelNumber.Get()) number->SetActive(true);
    flags->OpenGuideButterflyEntry = true;
    flags->CocoonAniDone = true;
    animationDone = true;
    gameObject()->SetActive(false);
}

}  // namespace lexora
