#include "meta/gifts/UIDailyReward.h"

#include "app/audio/AudioManager.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/GameTools.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "meta/achievements/AchievementsApi.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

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
    if (!giftAnimator) {
        if (engine::GameObject* gifts = gameObject()->FindChild("Panel/Gifts")) giftAnimator = gifts->GetComponent<engine::Animator>();
    }
    if (!tex_text) {
        if (engine::GameObject* text = gameObject()->FindChild("Panel/Slider/Text")) tex_text = text->GetComponent<engine::Text>();
    }
}

void UIDailyReward::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    totalSignCount = std::max(1, UPlayerPrefs::GetInt(SignInGift::kTotalRegister, 1));
    if (!pIsBack) isClaiming_ = false;
    // Boxes take taps only while today's gift is still to take.
    SetBoxesInteractable(!isClaiming_ && !SignInGift::TakenToday());
    if (giftAnimator && giftAnimator->HasParameter("Idle")) giftAnimator->SetTrigger("Idle");
    ShowLoginAchivement();
}

void UIDailyReward::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    if (!isRrefreshing) StartRoutine(RefreshTask());
}

engine::Routine UIDailyReward::RefreshTask() {
    auto* achievements = AchievementsApi::IfInstalled();
    std::optional<LoginTaskBar> bar = achievements ? achievements->LoginTask() : std::nullopt;
    if (!bar || !bar->rewardDue) co_return;
    isRrefreshing = true;
    SetBoxesInteractable(false);
    co_await engine::WaitSeconds(0.5f);
    // Each due reward: the bar fills to its login days, the reward is paid, the next one follows.
    for (int guard = 0; guard < 100; ++guard) {
        bar = achievements->LoginTask();
        if (!bar || !bar->rewardDue) break;
        if (tex_text) tex_text->SetText(std::to_string(bar->target) + "/" + std::to_string(bar->target));
        AudioManager::Instance()->PlaySound(AudioName::mission_progress);
        if (!achievements->PayLoginTaskReward()) break;
        co_await engine::WaitSeconds(0.5f);
    }
    isRrefreshing = false;
    SetBoxesInteractable(!isClaiming_ && !SignInGift::TakenToday());
    ShowLoginAchivement();
}

void UIDailyReward::SetBoxesInteractable(bool on) {
    for (auto& button : giftBtns) {
        if (button) button->SetInteractable(on);
    }
}

void UIDailyReward::GetDailyReward(int InIndex) {
    // A second tap (on any box) while a claim runs, or after today's gift, takes nothing.
    if (isClaiming_ || InIndex < 0 || InIndex > 2) return;
    isClaiming_ = true;
    SetBoxesInteractable(false);
    const std::string trigger = giftKey + std::to_string(InIndex);
    if (giftAnimator && giftAnimator->HasParameter(trigger)) giftAnimator->SetTrigger(trigger);
    std::optional<SignInGift::Claimed> claimed = SignInGift::Claim(SignInGift::RandomRoll);
    if (!claimed) return;
    lastClaim_ = claimed;
    totalSignCount = std::max(1, UPlayerPrefs::GetInt(SignInGift::kTotalRegister, 1));
    const int playLevel = DataManager::Player ? DataManager::Player->PlayLevel : 0;
    ReportSink::Current().LogCustomEvent("daily_getreward", {{"version", GameTools::Version()},
                                                            {"levelNum", std::to_string(playLevel)},
                                                            {"sceneName", GameTools::LevelType()},
                                                            {"nameId", std::to_string(claimed->prop)},
                                                            {"number", std::to_string(claimed->number)}});
    ShowLoginAchivement();
    if (claimed->prop > 0 && claimed->number > 0) StartRoutine(DoReward(*claimed));
}

engine::Routine UIDailyReward::DoReward(SignInGift::Claimed claimed) {
    co_await engine::WaitSeconds(kRewardDelay);
    // Granted already with the claim: the reward page shows it, and a watched doubling video adds the
    // count once more.
    GameRewardParam param(claimed.prop, claimed.number, PropFrom::DailyReward, 0);
    param.needAddProp = false;
    param.canDouble = true;
    const int prop = claimed.prop, number = claimed.number;
    param.SettleCallBack = [prop, number](bool doubled) {
        if (doubled) CommonMethod::AddItem(prop, number, PropFrom::DailyReward, true, true, true, "", "", true, 0, false);
    };
    PageManager::Instance()->OpenUI("GameReward", std::move(param));
}

void UIDailyReward::OnClickClose() { Close(); }

std::string UIDailyReward::SliderText() const { return tex_text ? tex_text->text() : ""; }

void UIDailyReward::ShowLoginAchivement() {
    if (!tex_text) return;
    auto* achievements = AchievementsApi::IfInstalled();
    if (!achievements) {
        tex_text->SetText("");
        return;
    }
    std::optional<LoginTaskBar> bar = achievements->LoginTask();
    if (!bar) {
        Log::Error("NO Task_Login");
        tex_text->SetText("");
        return;
    }
    tex_text->SetText(std::to_string(bar->current) + "/" + std::to_string(bar->target));
}

}  // namespace lexora
