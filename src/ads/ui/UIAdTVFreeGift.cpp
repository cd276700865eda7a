/*
 * Runs the gift page in two states, a preview of the rewards and a view of what the last video
 * gave, and drives the icon that opens it. The watch button only starts a video; the reward event
 * for the daily placement switches the page to the second state, where the player can watch again
 * or finish. Opening the page returns it to the preview.
 */
#include "ads/ui/UIAdTVFreeGift.h"

#include "ads/ADManager.h"
#include "ads/AdPlacement.h"
#include "ads/VideoRuleSupport.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "platform/Reachability.h"
#include "word/WordGameApi.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {
}  // namespace

void UIAdTVFreeGift::OnAwake() {
    PageBase::OnAwake();
    if (fullScreenBtn) {
        // The listener holds a handle rather than a raw pointer, so a tap after the page is gone
        // does nothing.
        engine::Handle<UIAdTVFreeGift> self(this);
        fullScreenBtn->onClick.AddListener(this, [self] {
            if (self) self->Close();
        });
    }
}

void UIAdTVFreeGift::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    SetShown(rewardsPreviewRoot, true);
    SetShown(getRewardRoot, false);
    SetShown(closeButton, true);
}

void UIAdTVFreeGift::RegisterEvents() {
    PageBase::RegisterEvents();
    EventDispatcher::AddEventListener(EventKey::E_ADVideoGetReward, this, &UIAdTVFreeGift::OnVideoReward);
}

void UIAdTVFreeGift::UnregisterEvents() {
    PageBase::UnregisterEvents();
    EventDispatcher::RemoveEventListener(EventKey::E_ADVideoGetReward, this, &UIAdTVFreeGift::OnVideoReward);
}

void UIAdTVFreeGift::OnClickWatchButton() {
    if (!CommonMethod::CheckNetWorkAvailableAndPopTips()) return;
    ADManager* adverts = ADManager::Instance();
    if (adverts->IsRewardedVideoReady()) {
        adverts->ShowRewardVideo(adplacement::DailyAdFree);
    } else {
        videorules::ShowNoVideoToast();
    }
}

void UIAdTVFreeGift::OnVideoReward(AdAddress placement) {
    if (placement != adplacement::DailyAdFree) return;
    SetShown(rewardsPreviewRoot, false);
    SetShown(getRewardRoot, true);
    ADManager* adverts = ADManager::Instance();
    // GetVideoTVReward runs even when no reward view is bound; a missing view or an empty result
    // only skips the display.
    if (const std::optional<PropLocalData> granted = adverts->GetVideoTVReward(); granted && reward) {
        WordGameApi::Current().ShowRewardProp(reward.Get(), *granted);
    }
    // Exactly one of the two buttons is shown: thanks when the day's videos are used up, watch
    // again otherwise.
    const bool finished = adverts->VideoTVTimesFinish();
    SetShown(thanksButton, finished);
    SetShown(watchAgainButton, !finished);
    SetShown(closeButton, true);
}

void UIAdTVFreeGift::ShowCloseButton() {
    // A countdown still running must stop first, or it would reveal the button too early. With a
    // second call 1.0 s after the first, the old routine would show it at 1.5 s instead of 2.5 s.
    StopRoutine(closeRoutine_);
    closeRoutine_ = StartRoutine(CloseButtonRoutine());
}

engine::Routine UIAdTVFreeGift::CloseButtonRoutine() {
    SetShown(closeButton, false);
    co_await engine::WaitSeconds{kCloseButtonDelay};
    SetShown(closeButton, true);
}

void AdTVIcon::Awake() {
    if (!btn) btn = GetComponent<engine::Button>();
    if (btn) {
        btn->onClick.AddListener(this, [] { PageManager::Instance()->OpenUI("UIAdTVFreeGift"); });
    }
}

// The icon does not follow these conditions by itself, so Refresh must be called again after one
// changes. An absent "GiftIsGet" reads as 0 and keeps it hidden.
void AdTVIcon::Refresh() {
    canShow = ADManager::Instance()->CanShowTVIcon() && !platform::Reachability::NotReachable() &&
              UPlayerPrefs::GetInt("GiftIsGet", 0) == 1;
    gameObject()->SetActive(canShow);
}

}  // namespace lexora
