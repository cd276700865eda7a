/*
 * Keeps a running cocoon count on the play page and animates cocoons flying in and out of it. The
 * stored preference is the count of record: SetCocoon writes it with the label, and Shown reads it
 * back. Incoming rewards slide the counter aside, launch copies of a fly template and start
 * CountUp, which raises the number on its own clock whether or not the copies are seen. The
 * hand-over runs the other way, towards the entry given to SetGameSucceed, while CountDown lowers
 * the number. Events are heard only between OnEnable and OnDisable, and timers and tweens reach
 * the counter through a handle.
 */
#include "events/butterfly/WordCocoonCollect.h"

#include <algorithm>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimerTrigger.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/widgets/UIFlyObject.h"
#include "word/WordGameApi.h"

namespace lexora {

// From 9 cocoons on, the whole count-up is squeezed into 2 s: 20 cocoons rise at 0.1 s each. Below
// that each takes 0.3 s, so 8 need 2.4 s.
float WordCocoonCollect::CountUpStep(int n) { return n >= 9 ? 2.0f / static_cast<float>(n) : 0.3f; }

// Up to kMaxFlights the step works out at 0.3 s; above it the total stays at 2.4 s and the step
// shrinks as n grows. The test for 0 comes first because n is the divisor.
float WordCocoonCollect::CountDownStep(int n) {
    return n <= 0 ? 0 : (n <= cocoon_flights::kMaxFlights ? n * 0.3f : 2.4f) / static_cast<float>(n);
}

int WordCocoonCollect::Shown() const { return UPlayerPrefs::GetInt(kKey, 0); }

void WordCocoonCollect::SetGameSucceed(engine::GameObject* entry) { access = entry; }

// Loads the count template below the panel, or below the counter itself when no panel is set. The
// label and icon already bound in the settings win; the template's own are used only where these
// are empty.
void WordCocoonCollect::Awake() {
    engine::GameObject* panel = panelTransform.Get() ? panelTransform.Get() : gameObject();
    engine::GameObject* counts = ResourcesManager::Instance()->Instantiate(kCountTemplate, panel, true);
    if (!counts) return;
    for (int i = 1; i <= kSlots; ++i) {
        if (engine::GameObject* slot = counts->FindChild("Count" + std::to_string(i))) slot->SetActive(false);
    }
    // The template cocoon is hidden and serves only as the source of copies, for flights in both
    // directions.
    if (engine::GameObject* flyCocoon = counts->FindChild("FlyCocoon")) {
        if (auto* template_ = flyCocoon->GetComponent<UIFlyObject>()) {
            fly = template_;
            flyCocoon->SetActive(false);
        }
    }
    if (!textNum.Get()) {
        if (engine::GameObject* label = counts->FindChild("Num")) textNum = label->GetComponent<engine::Text>();
    }
    if (!self.Get()) self = counts->FindChild("Icon");
}

void WordCocoonCollect::Listen(bool on) {
    // Makes repeated calls harmless: a second Listen(true) would otherwise register the handlers
    // twice.
    if (on == listening) return;
    listening = on;
    using E = EventKey;
    if (on) {
        EventDispatcher::AddEventListener(E::E_ButterflyComboRewardCocoon, this, &WordCocoonCollect::OnComboRewardCocoon);
        EventDispatcher::AddEventListener(E::E_ButterflyWordRewardCocoon, this, &WordCocoonCollect::OnWordRewardCocoon);
        EventDispatcher::AddEventListener(E::E_ButterflyGetRewardCocoon, this, &WordCocoonCollect::OnGetRewardCocoon);
        EventDispatcher::AddEventListener(E::E_ButterflyGetRewardCocoonMulti, this, &WordCocoonCollect::OnGetRewardCocoonMulti);
        EventDispatcher::AddEventListener(E::E_LevelStartAnimFinish, this, &WordCocoonCollect::OnLevelStartAnimFinish);
    } else {
        EventDispatcher::RemoveEventListener(E::E_ButterflyComboRewardCocoon, this, &WordCocoonCollect::OnComboRewardCocoon);
        EventDispatcher::RemoveEventListener(E::E_ButterflyWordRewardCocoon, this, &WordCocoonCollect::OnWordRewardCocoon);
        EventDispatcher::RemoveEventListener(E::E_ButterflyGetRewardCocoon, this, &WordCocoonCollect::OnGetRewardCocoon);
        EventDispatcher::RemoveEventListener(E::E_ButterflyGetRewardCocoonMulti, this, &WordCocoonCollect::OnGetRewardCocoonMulti);
        EventDispatcher::RemoveEventListener(E::E_LevelStartAnimFinish, this, &WordCocoonCollect::OnLevelStartAnimFinish);
    }
}

void WordCocoonCollect::OnEnable() {
    Listen(true);
    // Its place as laid out, unless it is shown again while aside.
    if (!away) home = gameObject()->LocalPosition();
    // Reads the stored count again, since the label may be older than the preference.
    cocoon = Shown();
    if (engine::Text* label = textNum.Get()) label->SetText(std::to_string(cocoon));
}

void WordCocoonCollect::OnDisable() {
    Listen(false);
    // A hand-over cut short by the counter going away gives its lock back.
    if (hasLock) {
        hasLock = false;
        InputLockManager::Instance()->UnLock();
    }
}

void WordCocoonCollect::SetCocoon(int count) {
    cocoon = count;
    if (engine::Text* label = textNum.Get()) label->SetText(std::to_string(count));
    UPlayerPrefs::SetInt(kKey, count);
}

void WordCocoonCollect::OnLevelStartAnimFinish() {
    // Rewrites the label from the stored count first. The count restarts at 0 only on a new main
    // level with no word found yet, so a level taken up again midway keeps its cocoons.
    SetCocoon(Shown());
    if (CommonMethod::IsPlayNewMainLevel() && WordGameApi::Current().FoundAnswers().empty()) SetCocoon(0);
}

// The 1 s fallback keeps the timers that wait for a flight meaningful when there is no template.
float WordCocoonCollect::FlightTime() const { return fly ? fly->flyTime : 1.0f; }

// The target is measured from home and not from the present place, so rewards in quick succession
// do not push the counter further out: with home.x at 50 it goes to -150 every time.
void WordCocoonCollect::SlideAside() {
    engine::Tweens::Kill(gameObject());
    away = true;
    engine::Tweens::LocalMoveX(gameObject(), home.x - kSlide, 0.1f);
}

void WordCocoonCollect::SlideBack() {
    engine::Tweens::Kill(gameObject());
    engine::Handle<WordCocoonCollect> counter(this);
    // The counter stays marked as away until the tween ends, so that being shown again halfway
    // does not make OnEnable take a point on the way for home.
    engine::Tweens::LocalMoveX(gameObject(), home.x, 0.8f).OnComplete([counter] {
        if (WordCocoonCollect* c = counter.Get()) c->away = false;
    });
}

void WordCocoonCollect::SlideBackAfter(float after) {
    float delay = after;
    // One timer serves overlapping rewards and may only be put off: with 3 s left and a new wait
    // of 2 s, the new timer runs 3 s. Otherwise a short reward would pull the counter back under
    // cocoons still flying.
    if (slideBack && !slideBack->IsDone()) {
        delay = std::max(delay, slideBack->getRemainingTimeFloat());
        slideBack->Cancel();
    }
    engine::Handle<WordCocoonCollect> counter(this);
    slideBack = TimerBase::RegisterTimerTrigger(
        delay,
        [counter] {
            ButterflySceneManager::Instance()->rewardAnimFinish = true;
            if (WordCocoonCollect* c = counter.Get()) c->SlideBack();
        },
        0.1f, this);
    slideBack->Run();
}

// --- Cocoons coming in --------------------------------------------------------------------------------

void WordCocoonCollect::OnWordRewardCocoon(std::vector<Cell*> cells) {
    // Stays false until the timer of SlideBackAfter fires.
    ButterflySceneManager::Instance()->rewardAnimFinish = false;
    SlideAside();
    engine::Handle<WordCocoonCollect> counter(this);
    const cocoon_flights::Scheduled scheduled =
        cocoon_flights::ScheduleCellLaunches(cells, this, launches, [counter](engine::Vec3 from, float width) {
            if (WordCocoonCollect* c = counter.Get()) c->LaunchIn(from, width);
        });
    if (scheduled.cocoons > 0) StartRoutine(CountUp(scheduled.cocoons));
    // Waits for the last launch of the cell with the most cocoons, then its flight, then one more
    // second.
    SlideBackAfter(scheduled.mostOfACell * cocoon_flights::kLaunchStep + FlightTime() + 1);
}

void WordCocoonCollect::OnComboRewardCocoon(int32_t count) {
    if (count < 1) return;
    ButterflySceneManager::Instance()->rewardAnimFinish = false;
    SlideAside();
    StartRoutine(CountUp(count));
    // Only the flights are capped; CountUp above still adds the full count.
    const int copies = std::min<int>(count, cocoon_flights::kMaxFlights);
    engine::Handle<WordCocoonCollect> counter(this);
    for (int i = 1; i <= copies; ++i) {
        auto timer = TimerBase::RegisterTimerTrigger(
            i * cocoon_flights::kLaunchStep,
            [counter] {
                WordCocoonCollect* c = counter.Get();
                engine::GameObject* from = c ? c->top.Get() : nullptr;
                // Without a top object the cocoons start at the counter itself.
                if (c) c->LaunchIn(from ? from->Position() : c->gameObject()->Position(), 0);
            },
            0.1f, this);
        timer->Run();
        launches.push_back(timer);
    }
    const float flown = copies * cocoon_flights::kLaunchStep + FlightTime();
    // Fires when the last copy has had time to land. The answers and the combo are read at that
    // moment, not when the reward came in.
    auto told = TimerBase::RegisterTimerTrigger(
        flown,
        [] {
            WordGameApi& word = WordGameApi::Current();
            EventDispatcher::TriggerEvent<EventKey::E_ButterflyComboSetNum>(static_cast<int32_t>(word.LevelAnswers().size()),
                                                                          static_cast<int32_t>(word.Combo()));
        },
        0.1f, this);
    told->Run();
    launches.push_back(told);
    SlideBackAfter(flown + 1);
}

void WordCocoonCollect::LaunchIn(engine::Vec3 from, float width) {
    // Without a template nothing flies, yet the number still rises, because CountUp does not
    // depend on the flights.
    if (!fly) return;
    AudioManager::Instance()->PlaySound(AudioName::cocoon_fly);
    UIFlyObject* copy = cocoon_flights::CopyAt(fly.Get(), gameObject(), from, width);
    if (!copy) return;
    copy->DoFly(self.Get() ? self.Get() : gameObject(), [] {
        EventDispatcher::TriggerEvent<EventKey::E_CocoonFlyToRightDone>();
    });
    if (engine::Animator* a = animator.Get()) a->SetTrigger("TanTiao");
}

engine::Routine WordCocoonCollect::CountUp(int n) {
    co_await engine::WaitSeconds(1.0f);
    const float step = CountUpStep(n);
    for (int i = 0; i < n; ++i) {
        AudioManager::Instance()->PlaySound(AudioName::cocoon_collect3);
        // Reads the stored count at each step instead of keeping its own total, so overlapping
        // count-ups add together: from 5, one of 2 and one of 3 end at 10.
        SetCocoon(Shown() + 1);
        co_await engine::WaitSeconds(step);
    }
}

// --- The hand-over -----------------------------------------------------------------------------------------

void WordCocoonCollect::OnGetRewardCocoon(int32_t) {
    // The event's number is ignored; what is handed over is the stored count. With 0 there is no
    // animation and animationDone keeps its value.
    const int n = Shown();
    if (n == 0) return;
    animationDone = false;
    StartRoutine(HandOver(n));
}

void WordCocoonCollect::OnGetRewardCocoonMulti(int32_t) {
    // The finished level's record carries its multiplier; with 1, the plain hand-over.
    if (ButterflySceneManager::Instance()->LevelProgressDataOnLevelFinish.mutiple <= 1) OnGetRewardCocoon(0);
}

engine::Routine WordCocoonCollect::HandOver(int n) {
    SlideAside();
    const int len = std::min(n, cocoon_flights::kMaxFlights);
    // The number falls in its own routine alongside the launches. The shared arrival record is
    // then reset, before the first copy can land.
    StartRoutine(CountDown());
    *handOver_ = {0, ButterFlyManager::Instance()->butterflyEntryEgg};
    for (int i = 0; i < len; ++i) {
        co_await engine::WaitSeconds(cocoon_flights::kHandOverStep);
        LaunchOut(len);
    }
    // Input is locked only once all copies have left, for the last flight. hasLock notes that this
    // counter owes an unlock.
    hasLock = true;
    InputLockManager::Instance()->Lock();
    co_await engine::WaitSeconds(FlightTime());
    SlideBack();
    ButterFlyManager* flags = ButterFlyManager::Instance();
    // Both flags are set before the event goes out, so its listeners already find them true.
    flags->OpenGuideButterflyEntry = true;
    flags->CocoonAniDone = true;
    EventDispatcher::TriggerEvent<EventKey::E_GuideButterflyPop>(flags->ShowPop);
    // OnDisable may have given the lock back in the meantime; testing hasLock keeps it from being
    // released twice.
    if (hasLock) {
        hasLock = false;
        InputLockManager::Instance()->UnLock();
    }
    animationDone = true;
}

void WordCocoonCollect::LaunchOut(int len) {
    engine::GameObject* icon = self.Get() ? self.Get() : gameObject();
    UIFlyObject* copy = cocoon_flights::CopyAt(fly.Get(), gameObject(), icon->Position());
    if (!copy) return;
    // These settings go on the copy alone, so flights towards the counter keep the template's
    // path, ease and time.
    if (copy->control) copy->control->SetLocalPosition(engine::Vec3(-300, -300, 0));
    copy->ease = engine::Ease::OutSine;
    copy->flyTime = 1.0f;
    if (engine::Animator* a = animator.Get()) a->SetTrigger("TanTiao");
    AudioManager::Instance()->PlaySound(AudioName::cocoon_collect1);
    // The callback shares ownership of the arrival record, so it stays valid even if the counter
    // is gone when the copy lands.
    std::shared_ptr<cocoon_flights::HandOverCount> count = handOver_;
    engine::Handle<engine::GameObject> target = access;
    copy->DoFly(access.Get(), [count, len, target] { cocoon_flights::ArriveAtEntry(*count, len, target.Get()); });
}

engine::Routine WordCocoonCollect::CountDown() {
    // Each step goes through Shown and SetCocoon, which keeps label and preference equal on the
    // way down.
    return cocoon_flights::CountDown([this] { return Shown(); }, [this](int n) { SetCocoon(n); }, &WordCocoonCollect::CountDownStep);
}

}  // namespace lexora
