/*
 * Keeps a mission button up to date: the newest mission's icon, percent, countdown and red point,
 * with a click that opens the medal list or a bubble. A refresh request hides the button at once
 * and queues one routine, which a frame later reads the manager afresh and either redraws
 * everything or leaves the button hidden. The redraw stores the mission id, which later progress
 * events and the choice of glow depend on. Between redraws, a frame counter renews the countdown
 * and progress events move the bar. A small controller passes the achievement system's start and
 * shutdown on as further refresh requests.
 */
#include "meta/achievements/ui/UIAchivimentEntry.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/GameTools.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/ProgressEvent.h"
#include "meta/achievements/ui/AchievementViewRules.h"
#include "meta/achievements/ui/AchivimentOpenParams.h"
#include "meta/achievements/ui/UIMedal.h"
#include "ui/framework/messages/UIBubbleTips.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/AnimatedText.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

// Update calls per countdown renewal: at 60 frames a second the time text is renewed four times a
// second.
constexpr int kCountDownFrames = 15;

// May be null, so callers test it before use.
AchivimentManager* Manager() { return AchivimentManager::CurrentInstance(); }

// A null root or a missing child gives an empty handle, so a view without some part still works:
// each later use tests its handle first.
engine::Handle<engine::GameObject> Child(engine::GameObject* root, std::string_view path) {
    return engine::Handle<engine::GameObject>(root ? root->FindChild(path) : nullptr);
}

template <class T>
engine::Handle<T> FindIn(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = root ? root->FindChild(path) : nullptr;
    return engine::Handle<T>(go ? go->GetComponent<T>() : nullptr);
}

// Hides by zero scale and leaves the active flag alone, so a hidden object still counts as active.
// Scaled below is the matching test; ActiveSelf would not tell.
void SetScaled(engine::GameObject* go, bool shown) {
    if (go) go->SetLocalScale(shown ? engine::Vec3::One() : engine::Vec3(0, 0, 0));
}

bool Scaled(engine::GameObject* go) { return go && go->LocalScale().x > 0; }

// The newest timed mission's id and countdown (0 without one).
int Newest(engine::TimeSpan& countDown) {
    AchivimentManager* m = Manager();
    if (!m) {
        countDown = engine::TimeSpan(0);
        return 0;
    }
    return m->GetNewestEntryAchivimentInfo(countDown);
}

}  // namespace

// Accepts either the object that carries the entry itself or a host whose child view was made by
// On.
UIAchivimentEntry* UIAchivimentEntry::Find(engine::GameObject* host) {
    if (!host) return nullptr;
    if (auto* entry = host->GetComponent<UIAchivimentEntry>()) return entry;
    engine::GameObject* view = host->FindChild(kViewName);
    return view ? view->GetComponent<UIAchivimentEntry>() : nullptr;
}

// Can be called repeatedly: a host that already has an entry gets the same one back. Null comes
// back for a null host or when the template gives no instance.
UIAchivimentEntry* UIAchivimentEntry::On(engine::GameObject* host) {
    if (!host) return nullptr;
    if (UIAchivimentEntry* entry = Find(host)) return entry;
    engine::GameObject* view = ResourcesManager::Instance()->Instantiate(kTemplate, host, false);
    if (!view) return nullptr;
    // Find looks the view up by this name; without it the next On call would add a second view to
    // the host.
    view->SetName(kViewName);
    if (engine::GameObject* label = host->FindChild("Label")) label->SetActive(false);
    return view->GetComponent<UIAchivimentEntry>();
}

void UIAchivimentEntry::Awake() {
    engine::GameObject* root = gameObject();
    achivimentRoot = Child(root, "Root");
    achivimentBtn = Child(root, "Root/Button");
    achivimentRedPoint = Child(root, "Root/RedPoint");
    achivimentMedalIcon = Child(root, "Root/MedalIcon");
    achivimentTimerRoot = Child(root, "Root/TimerRoot");
    achivimentTimeText = FindIn<engine::Text>(root, "Root/TimerRoot/Time");
    if (auto* button = achivimentBtn ? achivimentBtn->GetComponent<engine::Button>() : nullptr) {
        button->onClick.AddListener(this, [this] { OnClickAchiviment(); });
    }
    SetScaled(achivimentTimerRoot.Get(), isShowTime);
    giftTipBtn = Child(root, "Root/RedPoint/GiftTipBtn");
    // The offset is added to the current position, so this must run once per view; a second run
    // would move the button again.
    if (giftTipBtn) giftTipBtn->SetLocalPosition(giftTipBtn->LocalPosition() + offset);
    medalEffect = Child(root, "Root/RedPoint/EFF_XunZhang_glow_liubian");
    chestEffect = Child(root, "Root/RedPoint/EFF_XunZhang_glow_baoxiang");
    progressText = FindIn<AnimatedText>(root, "Root/Text");
    slider = FindIn<AnimatedSlider>(root, "Root/Slider");
    animator = engine::Handle<engine::Animator>(root->GetComponent<engine::Animator>());
    if (auto* rect = achivimentMedalIcon ? achivimentMedalIcon->GetComponent<engine::RectTransform>() : nullptr) {
        rect->SetSizeDelta(engine::Vec2(0, 0));
    }
    // Needs the red point and both effect handles, so it comes after the lookups above.
    EnableCompleteFlag(false);
    // Stays hidden until DoRefreshNow has found a mission to show.
    if (achivimentRoot) achivimentRoot->SetActive(false);
    built = true;
}

void UIAchivimentEntry::OnEnable() {
    Listen(true);
    // Catches up on a request that arrived while the entry was inactive, when RefreshAchiviment
    // could only note it.
    if (pendingRefresh) RefreshAchiviment(-1);
}

void UIAchivimentEntry::OnDisable() { Listen(false); }

void UIAchivimentEntry::OnDestroy() {
    Listen(false);
    // The shake works on this entry's own object, so it must not outlive it.
    tweenAnimation.Kill();
}

// The flag keeps adding and removing in pairs, so OnDestroy after OnDisable does nothing twice. An
// event added to one branch must be added to the other too.
void UIAchivimentEntry::Listen(bool on) {
    if (on == listening) return;
    listening = on;
    if (on) {
        EventDispatcher::AddEventListener(EventKey::E_AchivimentStartUp, this, &UIAchivimentEntry::OnTaskEvent);
        EventDispatcher::AddEventListener(EventKey::E_AchivimentOutDateRemove, this, &UIAchivimentEntry::OnTaskEvent);
        EventDispatcher::AddEventListener(EventKey::E_AchivimentComplete, this, &UIAchivimentEntry::OnCompleteEvent);
        EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &UIAchivimentEntry::OnSyncSuccess);
        EventDispatcher::AddEventListener(EventKey::E_AchivimentRewarded, this, &UIAchivimentEntry::OnTaskEvent);
    } else {
        EventDispatcher::RemoveEventListener(EventKey::E_AchivimentStartUp, this, &UIAchivimentEntry::OnTaskEvent);
        EventDispatcher::RemoveEventListener(EventKey::E_AchivimentOutDateRemove, this, &UIAchivimentEntry::OnTaskEvent);
        EventDispatcher::RemoveEventListener(EventKey::E_AchivimentComplete, this, &UIAchivimentEntry::OnCompleteEvent);
        EventDispatcher::RemoveEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &UIAchivimentEntry::OnSyncSuccess);
        EventDispatcher::RemoveEventListener(EventKey::E_AchivimentRewarded, this, &UIAchivimentEntry::OnTaskEvent);
    }
}

// --- Refresh -------------------------------------------------------------------------------------------------

void UIAchivimentEntry::RefreshAchiviment(int32_t) {
    // Runs even when the request is merged or postponed below; the button reappears only through
    // DoRefreshNow.
    if (achivimentRoot) achivimentRoot->SetActive(false);
    // One pending refresh serves every request until it runs; an entry switched off runs it when it comes
    // back on.
    if (refreshRoutine.IsRunning()) return;
    if (!gameObject()->ActiveInHierarchy()) {
        pendingRefresh = true;
        return;
    }
    pendingRefresh = false;
    refreshRoutine = StartRoutine(DoRefreshAchiviment());
}

engine::Routine UIAchivimentEntry::DoRefreshAchiviment() {
    // The frame's wait gathers requests: three in one frame find the routine running after the
    // first and end in a single redraw.
    co_await engine::NextFrame();
    DoRefreshNow();
}

void UIAchivimentEntry::DoRefreshNow() {
    ++refreshRuns;
    AchivimentManager* m = Manager();
    // The two EntryShows calls split one rule. This one tests the switch and the stored guide
    // value, with a constant in the id's place; the second holds those two fixed and tests the
    // real id, so the manager is asked for a mission only once the first has passed.
    if (!m || !achievement_view::EntryShows(CommonMethod::IsShowAchiviment(), UPlayerPrefs::GetInt(AchivimentManager::kGuideKey, 0), 2)) {
        if (achivimentRoot) achivimentRoot->SetActive(false);
        return;
    }
    engine::TimeSpan countDown;
    const int id = Newest(countDown);
    if (!achievement_view::EntryShows(true, 2, id)) {
        if (achivimentRoot) achivimentRoot->SetActive(false);
        return;
    }
    // Must precede UpdateProgress below, which skips the percent text while that text is inactive.
    if (achivimentRoot) achivimentRoot->SetActive(true);
    // Set before EnableCompleteFlag, which picks the glow by this id; TrigerProgress also compares
    // its events with it.
    curShowMissionId = id;
    engine::GameObject* icon = nullptr;
    if (engine::GameObject* holder = achivimentMedalIcon.Get()) {
        // The old icon goes at once, not at the end of the frame, so it never shares the holder
        // with the new one.
        for (engine::GameObject* child : holder->Children()) engine::DestroyImmediate(child);
        icon = m->AchivimentIconInstance(id, holder, 3);
        // The medal's template is drawn for the list: on the button it takes two thirds of the button.
        auto* iconRect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
        auto* rootRect = gameObject()->GetComponent<engine::RectTransform>();
        // A positive height also keeps the divisor below above zero.
        if (iconRect && rootRect && iconRect->SizeDelta().y > 0) {
            const float side = std::min(rootRect->Width(), rootRect->Height()) * 2.f / 3.f;
            // The longer side decides, so the icon keeps its proportions. On a 150 by 180 button
            // side is 100; a 200 by 250 icon gets k = 0.4 and is drawn 80 by 100.
            const float k = side / std::max(iconRect->SizeDelta().x, iconRect->SizeDelta().y);
            icon->SetLocalScale(engine::Vec3(k, k, 1));
        }
    }
    int percent = 0;
    if (AchivimentTaskBase* task = m->GetAchivimentTask(id)) {
        const std::vector<AchivimentProgress> progress = task->GetProgress();
        // Only the first progress entry counts; a task without any, or no task at all, shows 0.
        percent = progress.empty() ? 0 : achievement_view::EntryPercent(progress.front().Percentage());
        if (UIMedal* medal = icon ? icon->GetComponent<UIMedal>() : nullptr) medal->SetText(std::to_string(m->GetNextRewardPosOfEndlessTask(id)));
    }
    // The question carries no id, so the red point is not tied to the mission shown.
    EnableCompleteFlag(m->IsHaveUnclaimReward());
    UpdateAchivimentCountDown();
    UpdateProgress(percent, false);
}

// Reads the root's own flag only, so it can be true while a parent is switched off.
bool UIAchivimentEntry::MissionShown() const { return achivimentRoot && achivimentRoot->ActiveSelf(); }

bool UIAchivimentEntry::RedPointShown() const { return Scaled(achivimentRedPoint.Get()); }

// Tells which glow is chosen, not whether it is visible: the effect sits under the red point,
// whose scale may be zero.
bool UIAchivimentEntry::ChestGlow() const { return chestEffect && chestEffect->ActiveSelf(); }

// The glow is chosen whatever enable says, since the red point's scale hides both effects. A
// keyReward of 2 or more gives the chest; 1, or no config, gives the medal.
void UIAchivimentEntry::EnableCompleteFlag(bool enable) {
    SetScaled(achivimentRedPoint.Get(), enable);
    AchivimentManager* m = Manager();
    const auto config = m && curShowMissionId > 0 ? m->GetAchivimentConfig(curShowMissionId) : nullptr;
    const bool chest = config && config->keyReward > 1;
    if (chestEffect) chestEffect->SetActive(chest);
    if (medalEffect) medalEffect->SetActive(!chest);
}

void UIAchivimentEntry::UpdateProgress(int value, bool isAni) {
    // Caps the top only: 130 becomes 100, while a negative value passes through.
    value = std::min(value, 100);
    shownPercent = value;
    if (AnimatedSlider* s = slider.Get()) s->SetProgress(value, 100);
    AnimatedText* text = progressText.Get();
    if (!text || !text->gameObject()->ActiveInHierarchy()) return;
    // A count still running would go on writing its own numbers over the new value.
    temp.Stop();
    if (isAni) {
        temp = StartRoutine(text->ChangeToTargetWithAni(value, 0.5f, true));
    } else {
        text->SetValue(static_cast<float>(value));
    }
}

void UIAchivimentEntry::TrigerProgress(const ProgressEvent& e) {
    // Progress counts only for the mission on show, but the effect below plays for an event of any
    // task.
    if (e.taskId == curShowMissionId) UpdateProgress(achievement_view::EntryPercent(e.curProgress), true);
    if (e.effect == EffectType::ShakeMedal) {
        // Ends an earlier shake first, so two never drive the same scale together.
        tweenAnimation.Kill(true);
        tweenAnimation = engine::Tweens::ShakeScale(gameObject(), 0.5f, engine::Vec3(0.2f, 0.2f, 0));
    } else if (engine::Animator* a = animator.Get()) {
        a->SetTrigger("End");
    }
}

void UIAchivimentEntry::Update() {
    if (++updateCount < kCountDownFrames) return;
    updateCount = 0;
    UpdateAchivimentCountDown();
}

void UIAchivimentEntry::UpdateAchivimentCountDown() {
    AchivimentManager* m = Manager();
    if (!m || !m->IsSuccessStartUp() || !isShowTime) return;
    engine::TimeSpan countDown;
    Newest(countDown);
    // Zero or less means no time left or no mission, and INT64_MAX means no time limit; only
    // values strictly between them are shown.
    const bool shown = countDown.ticks > 0 && countDown.ticks < INT64_MAX;
    SetScaled(achivimentTimerRoot.Get(), shown);
    if (shown) {
        if (engine::Text* text = achivimentTimeText.Get()) text->SetText(GameTools::FormatLeftTime(countDown));
    } else {
        // A mission that ran out: the manager's expiry check comes sooner.
        m->OnTimer(60);
    }
}

void UIAchivimentEntry::OnClickAchiviment() {
    AchivimentManager* m = Manager();
    // In this mode the click opens no page: a bubble on the entry shows the mission's description,
    // or empty text without a mission.
    if (gotoPage == static_cast<int>(GoToPage::UI_ACHIVIMENT_SUMMARY)) {
        engine::TimeSpan countDown;
        const int id = Newest(countDown);
        AchivimentTaskBase* task = m && id ? m->GetAchivimentTask(id) : nullptr;
        if (auto* bubble = gameObject()->GetComponent<BubbleHelper>()) bubble->Show(task ? task->GetTaskDesc("", -1) : "");
        return;
    }
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return;
    PageBase* full = pages->GetCurrentFullPage();
    // Taken before OpenUI, while the current full page is still the one the player clicked from.
    if (m) m->achivClaimAddress = achievement_view::ClaimSource(full ? full->PageName() : "", WordGameApi::Current().IsInGameSucceed());
    AnalyticsApi::Current().PutBadgeMissionEntry("main");
    pages->OpenUI("UIMedalNewList", AchivimentOpenParams(false, false, UIAchivementEnterForm::OutGame, false));
}

// --- Controller ----------------------------------------------------------------------------------------------

void UIMedalEntryController::SetAchievementState() {
    // Serves start and shutdown alike, because the redraw reads the manager's state itself and
    // decides whether to show the button.
    if (UIAchivimentEntry* e = entry.Get()) e->RefreshAchiviment(-1);
}

void UIMedalEntryController::OnEnable() { Listen(true); }
void UIMedalEntryController::OnDisable() { Listen(false); }
void UIMedalEntryController::OnDestroy() { Listen(false); }

// The entry's own Listen does not cover these two events, so it hears of them only through this
// controller.
void UIMedalEntryController::Listen(bool on) {
    if (on == listening) return;
    listening = on;
    if (on) {
        EventDispatcher::AddEventListener(EventKey::E_AchivimentSystemInitOk, this, &UIMedalEntryController::SetAchievementState);
        EventDispatcher::AddEventListener(EventKey::E_AchivimentSystemShutDown, this, &UIMedalEntryController::SetAchievementState);
    } else {
        EventDispatcher::RemoveEventListener(EventKey::E_AchivimentSystemInitOk, this, &UIMedalEntryController::SetAchievementState);
        EventDispatcher::RemoveEventListener(EventKey::E_AchivimentSystemShutDown, this, &UIMedalEntryController::SetAchievementState);
    }
}

}  // namespace lexora
