/*
 * Runs two flows on one page: a tap on a gift box claims the daily gift, and a routine started
 * once the page is open pays the due login rewards. The claim is complete before its animation and
 * reward page appear, so these only display it. The login flow reads the task afresh for each
 * reward, pays it, then plays the chest or medal and the flight. isClaiming_ and isRrefreshing
 * keep the flows from starting twice, and both decide whether the boxes take taps. Routines hold a
 * handle to the page where they must notice that it went away during a wait.
 */
#include "meta/gifts/UIDailyReward.h"

#include <memory>

#include "ads/AdvertsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/GameTools.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

namespace {

constexpr const char* kTrailEffect = "Effect/EFF_XunZhang_PromptTrail";

// None has two causes, no achievements installed or no login task; ShowLoginAchivement tells them
// apart for its log.
std::optional<LoginTaskBar> LoginBar() {
    AchievementsApi* achievements = AchievementsApi::IfInstalled();
    return achievements ? achievements->LoginTask() : std::nullopt;
}

float HalfHeight(engine::GameObject* go) {
    auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->Height() / 2 : 0.f;
}

}  // namespace

// A missing node or component leaves its handle empty, and the page's methods test each handle
// before use, so a layout without the bar or the anchors still opens.
UIDailyRewardViewHelper::UIDailyRewardViewHelper(engine::GameObject* root) {
    if (!root) return;
    if (engine::GameObject* slider = root->FindChild("Panel/Slider")) ani_slider = slider->GetComponent<AnimatedSlider>();
    if (engine::GameObject* text = root->FindChild("Panel/Slider/Text")) tex_text = text->GetComponent<engine::Text>();
    trans_medal = root->FindChild("Panel/Medal");
    trans_target = root->FindChild("Panel/Target");
}

void UIDailyReward::OnAwake() {
    engine::Handle<UIDailyReward> self(this);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* node = gameObject()->FindChild("Panel/Gifts/Gift" + std::to_string(i));
        giftBtns[static_cast<size_t>(i)] = node ? node->GetComponent<engine::Button>() : nullptr;
        if (auto& button = giftBtns[static_cast<size_t>(i)]) {
            button->onClick.AddListener(this, [self, i] {
                if (self) self->GetDailyReward(i);
            });
        }
    }
    // An animator that is already bound is kept; the search under the page is only the fallback.
    if (!giftAnimator) {
        if (engine::GameObject* gifts = gameObject()->FindChild("Panel/Gifts")) giftAnimator = gifts->GetComponent<engine::Animator>();
    }
    viewHelper = UIDailyRewardViewHelper(gameObject());
}

void UIDailyReward::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    totalSignCount = std::max(1, UPlayerPrefs::GetInt(SignInGift::kTotalRegister, 1));
    // Only a fresh opening ends the claiming state. Coming back from another page keeps it, so the
    // boxes stay closed after a tap.
    if (!pIsBack) isClaiming_ = false;
    // Boxes take taps only while today's gift is still to take.
    SetBoxesInteractable(!isClaiming_ && !SignInGift::TakenToday());
    if (giftAnimator && giftAnimator->HasParameter("Idle")) giftAnimator->SetTrigger("Idle");
    ShowLoginAchivement();
}

void UIDailyReward::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    // The page can be opened again while the login rewards are still being paid; the flag prevents
    // a second routine from paying alongside the first.
    if (!isRrefreshing) StartRoutine(RefreshTask());
    AdvertsApi::Current().SetBannerActive(true, "UIDailyReward.OnOpened");
}

void UIDailyReward::OnBeginClose() { AdvertsApi::Current().SetBannerActive(false, "UIDailyReward.OnBeginClose"); }

engine::Routine UIDailyReward::RefreshTask() {
    std::optional<LoginTaskBar> bar = LoginBar();
    // With nothing due the routine ends before it locks input or touches the boxes.
    if (!bar || !bar->rewardDue) co_return;
    isRrefreshing = true;
    SetBoxesInteractable(false);
    {
        // The lock spans the opening pause and the whole payment run; DoReward lifts it for the
        // time a reward is shown.
        InputLockGuard lock;
        co_await engine::WaitSeconds(0.5f);
        co_await UpdateProgress();
    }
    isRrefreshing = false;
    // Worked out again instead of simply switched on, because today's gift may already be taken.
    SetBoxesInteractable(!isClaiming_ && !SignInGift::TakenToday());
}

engine::Routine UIDailyReward::UpdateProgress() {
    // The page may be destroyed during a wait, so the handle is tested after a wait before members
    // are used again.
    engine::Handle<UIDailyReward> self(this);
    // Each due reward: the bar runs from the reward before it to its login days, the reward is paid and
    // shown, and the next one follows.
    for (int guard = 0; guard < 100 && self; ++guard) {
        // Read anew in each pass, since the payment below changes which reward is due. The loop
        // ends when none is due or a payment is refused, and after 100 passes at the latest.
        std::optional<LoginTaskBar> bar = LoginBar();
        if (!bar || !bar->rewardDue) break;
        if (AnimatedSlider* slider = viewHelper.ani_slider.Get()) {
            // With a previous target of 3 and a target of 7, the bar starts at 3 of 7 and fills to
            // 7 of 7.
            slider->SetProgress(bar->previousTarget, bar->target);
            ShowMedal(*bar);
            co_await slider->SetProgressWithAni(bar->target, bar->target, static_cast<int>(AudioName::mission_progress), true);
        } else {
            AudioManager::Instance()->PlaySound(AudioName::mission_progress);
        }
        if (!self) co_return;
        // Paid before it is shown, so closing the page during the animation does not lose the
        // reward. A refused payment ends the loop, as the same reward would otherwise come up
        // again.
        if (!AchievementsApi::Current().PayLoginTaskReward()) break;
        co_await DoReward();
        if (!self) co_return;
        co_await engine::WaitSeconds(0.5f);
    }
    if (!self) co_return;
    // All payments are over, so the bar now shows the real count: with previous target 7, target
    // 14 and 9 login days it starts at 7 of 14 and runs to 9.
    std::optional<LoginTaskBar> bar = LoginBar();
    if (!bar) co_return;
    ShowMedal(*bar);
    if (AnimatedSlider* slider = viewHelper.ani_slider.Get()) {
        slider->SetProgress(bar->previousTarget, bar->target);
        co_await slider->SetProgressWithAni(bar->current, bar->target, static_cast<int>(AudioName::mission_progress), true);
    }
}

// The reward just paid: its pop-up and the medal's flight, with input free while the pop-up waits for a tap.
engine::Routine UIDailyReward::DoReward() {
    std::optional<LoginTaskBar> bar = LoginBar();
    if (!bar) co_return;
    // Lives until ShowReward has finished, so input is free for the whole display, except where
    // the steps inside take a lock of their own.
    InputLockRelease release;
    co_await ShowReward(*bar);
}

engine::Routine UIDailyReward::ShowReward(const LoginTaskBar& bar) {
    engine::Handle<UIDailyReward> self(this);
    // chest_ is set by ShowMedal only for a task with a chest. If that animator is gone, a task
    // that also has a medal takes the medal branch instead.
    if (bar.chestId > 0 && chest_) {
        InputLockGuard lock;
        chest_->SetTrigger("open");
        // Gives the chest time to open before the medal flies, with input locked meanwhile.
        co_await engine::WaitSeconds(0.8f);
    } else if (bar.medalId > 0) {
        co_await AchievementsApi::Current().ShowLoginMedalReward();
    }
    if (!self) co_return;
    co_await FlyMedalAni(bar);
}

engine::Routine UIDailyReward::FlyMedalAni(const LoginTaskBar& bar) {
    engine::Handle<UIDailyReward> self(this);
    engine::GameObject* from = viewHelper.trans_medal.Get();
    engine::GameObject* to = viewHelper.trans_target.Get();
    // A reward without a medal, or a layout without either anchor, has no flight and leaves
    // isFlyAni untouched.
    if (bar.medalId <= 0 || !from || !to) co_return;
    isFlyAni = true;
    {
        InputLockGuard lock;
        engine::GameObject* root = gameObject();
        // Both ends are converted to the root's local space, because the medal and the trail are
        // placed under the root by local position.
        const engine::Vec3 s = root->InverseTransformPoint(from->Position());
        const engine::Vec3 e = root->InverseTransformPoint(to->Position()) + engine::Vec3(0, HalfHeight(to), 0);
        // The middle point keeps the start's x at half the height: from (100, 0) to (300, 400) the
        // path passes (100, 200), so the medal rises first and then swings across.
        const std::vector<engine::Vec3> path{s, engine::Vec3(s.x, (s.y + e.y) / 2, e.z), e};
        engine::GameObject* medal =
            AchievementsApi::Current().CreateMedal(bar.medalId, std::max(1, bar.medalCount), root, bar.loginMedalText);
        if (medal) {
            // Takes the anchor's size so that the flight starts as large as the icon's place; the
            // scale tween then shrinks it to 0.3.
            if (auto* rect = medal->GetComponent<engine::RectTransform>()) {
                if (auto* anchor = from->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(anchor->SizeDelta());
            }
            medal->SetLocalPosition(s);
            // The medal may be destroyed with the page before the tween completes, so the callback
            // goes through a handle.
            engine::Handle<engine::GameObject> handle(medal);
            engine::Tweens::LocalPath(medal, path, 1.f).SetEase(engine::Ease::InCubic).OnComplete([handle] {
                if (engine::GameObject* g = handle.Get()) engine::Destroy(g);
            });
            engine::Tweens::Scale(medal, 0.3f, 1.f).SetEase(engine::Ease::InCubic);
        }
        // Shared with the trail's callback, which may run after this routine has stopped waiting;
        // a plain local could be gone by then.
        auto landed = std::make_shared<bool>(false);
        // The trail, not the medal, signals the landing. Without a trail a wait of one second, the
        // length of the flight, takes its place.
        if (engine::GameObject* trail = ResourcesManager::Instance()->Instantiate(kTrailEffect, root, true)) {
            trail->SetLocalPosition(s);
            engine::Handle<engine::GameObject> trailHandle(trail);
            engine::Tweens::LocalPath(trail, path, 1.f).SetEase(engine::Ease::InCubic).OnComplete([landed, trailHandle] {
                *landed = true;
                AudioManager::Instance()->PlaySound(AudioName::open_ui1, 1, false);
                // The trail object outlives its landing by delayDestroyEffectTime, and the wait
                // below does not include that time.
                CommonMethod::DoAfterTime(delayDestroyEffectTime, [trailHandle] {
                    if (engine::GameObject* t = trailHandle.Get()) engine::Destroy(t);
                });
            });
        } else {
            co_await engine::WaitSeconds(1.f);
            AudioManager::Instance()->PlaySound(AudioName::open_ui1, 1, false);
            *landed = true;
        }
        // A trail that went with the page ends the wait too.
        for (float waited = 0; self && !*landed && waited < 3.f; waited += engine::Time::DeltaTime()) co_await engine::NextFrame();
        // A short rest after landing, still under the input lock, before the caller goes on to the
        // next reward.
        if (self) co_await engine::WaitSeconds(0.2f);
    }
    if (self) isFlyAni = false;
}

void UIDailyReward::SetBoxesInteractable(bool on) {
    for (auto& button : giftBtns) {
        if (button) button->SetInteractable(on);
    }
}

// The index only picks the animation trigger, such as "Gift1" for box 1. The gift comes from the
// weighted draw in Claim, whichever box is tapped.
void UIDailyReward::GetDailyReward(int InIndex) {
    // A second tap (on any box) while a claim runs, or after today's gift, takes nothing.
    if (isClaiming_ || InIndex < 0 || InIndex > 2) return;
    // Not cleared here, even when Claim answers none: the boxes stay closed until the page is
    // opened afresh.
    isClaiming_ = true;
    SetBoxesInteractable(false);
    const std::string trigger = giftKey + std::to_string(InIndex);
    if (giftAnimator && giftAnimator->HasParameter(trigger)) giftAnimator->SetTrigger(trigger);
    // State and gift are stored by this call, so leaving the page during the delay before the
    // reward page costs the player nothing.
    std::optional<SignInGift::Claimed> claimed = SignInGift::Claim(SignInGift::RandomRoll);
    if (!claimed) return;
    lastClaim_ = claimed;
    // Claim has advanced the stored count, so the copy on the page is read again.
    totalSignCount = std::max(1, UPlayerPrefs::GetInt(SignInGift::kTotalRegister, 1));
    const int playLevel = DataManager::Player ? DataManager::Player->PlayLevel : 0;
    ReportSink::Current().LogCustomEvent("daily_getreward", {{"version", GameTools::Version()},
                                                            {"levelNum", std::to_string(playLevel)},
                                                            {"sceneName", GameTools::LevelType()},
                                                            {"nameId", std::to_string(claimed->prop)},
                                                            {"number", std::to_string(claimed->number)}});
    ShowLoginAchivement();
    // A day without rows, or a row with no item or count, is signed without a reward page.
    if (claimed->prop > 0 && claimed->number > 0) StartRoutine(DoGiftReward(*claimed));
}

// The claim is taken by value because the routine goes on after GetDailyReward has returned and
// its local result is gone.
engine::Routine UIDailyReward::DoGiftReward(SignInGift::Claimed claimed) {
    co_await engine::WaitSeconds(kRewardDelay);
    // Granted already with the claim: the reward page shows it, and a watched doubling video adds the
    // count once more.
    GameRewardParam param(claimed.prop, claimed.number, PropFrom::DailyReward, 0);
    param.needAddProp = false;
    param.canDouble = true;
    const int prop = claimed.prop, number = claimed.number;
    // Captures the two numbers and not the page, so the doubling still works if this page is gone
    // when the callback runs.
    param.SettleCallBack = [prop, number](bool doubled) {
        if (doubled) CommonMethod::AddItem({.id = prop, .count = number, .from = PropFrom::DailyReward});
    };
    PageManager::Instance()->OpenUI("GameReward", std::move(param));
}

void UIDailyReward::OnClickClose() { Close(); }

std::string UIDailyReward::SliderText() const { return viewHelper.tex_text ? viewHelper.tex_text->text() : ""; }

void UIDailyReward::ShowLoginAchivement() {
    std::optional<LoginTaskBar> bar = LoginBar();
    if (!bar) {
        // Logged only when achievements are installed, since without them a missing login task is
        // expected.
        if (AchievementsApi::IfInstalled()) Log::Error("NO Task_Login");
        if (viewHelper.tex_text) viewHelper.tex_text->SetText("");
        return;
    }
    ShowMedal(*bar);
    ShowSlider(*bar);
}

// The task's icon under the medal anchor: its chest when it has one, else its medal, at 0.8 scale.
void UIDailyReward::ShowMedal(const LoginTaskBar& bar) {
    engine::GameObject* anchor = viewHelper.trans_medal.Get();
    if (!anchor) return;
    // The old icon goes and both handles are cleared before any early return, so ShowReward cannot
    // trigger a chest from the previous task.
    if (engine::GameObject* old = icon_.Get()) engine::Destroy(old);
    icon_ = {};
    chest_ = {};
    if (bar.chestId < 1 && bar.medalId < 1) return;
    engine::GameObject* icon = AchievementsApi::Current().AchivimentIconInstance(bar.taskId);
    if (!icon) return;
    icon->SetParent(anchor, false);
    icon->SetLocalPosition(engine::Vec3());
    icon->SetLocalScale(engine::Vec3(0.8f, 0.8f, 1));
    icon_ = icon;
    // Left empty for a plain medal, which is how ShowReward knows that there is no chest to open.
    if (bar.chestId > 0) chest_ = icon->GetComponent<engine::Animator>();
}

// The text is written here only when there is no animated bar; 9 login days towards 14 then read
// "9/14".
void UIDailyReward::ShowSlider(const LoginTaskBar& bar) {
    if (AnimatedSlider* slider = viewHelper.ani_slider.Get()) {
        slider->SetProgress(bar.current, bar.target);
    } else if (viewHelper.tex_text) {
        viewHelper.tex_text->SetText(std::to_string(bar.current) + "/" + std::to_string(bar.target));
    }
}

}  // namespace lexora
