/*
 * Offers a rewarded video in exchange for using a prop in the word game. The button starts the
 * video, the reward event sets a flag, and the closed event acts on that flag. The prop is thus
 * used only after the video has gone, and the reward event must arrive before the closed one.
 */
#include "ads/ui/UIAdFlyIconPanel.h"

#include "ads/ADManager.h"
#include "ads/AdPlacement.h"
#include "ads/VideoRuleSupport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "word/WordGameApi.h"

namespace lexora {

void UIAdFlyIconPanel::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    const AdFlyIconParam* param = pageParam.As<AdFlyIconParam>();
    // Kept as a copy for the later video events; empty when the page was opened with another
    // parameter type or none.
    mParam = param ? std::optional<AdFlyIconParam>(*param) : std::nullopt;
    // Cleared on each opening, so a reward from an earlier visit cannot count.
    mADVideoWatched = false;
}

void UIAdFlyIconPanel::RegisterEvents() {
    PageBase::RegisterEvents();
    EventDispatcher::AddEventListener(EventKey::E_ADVideoGetReward, this, &UIAdFlyIconPanel::OnVideoReward);
    EventDispatcher::AddEventListener(EventKey::E_AD_Video_Closed, this, &UIAdFlyIconPanel::OnVideoClosed);
}

void UIAdFlyIconPanel::UnregisterEvents() {
    PageBase::UnregisterEvents();
    // Must mirror RegisterEvents pair by pair, or a handler would stay registered after the page
    // has let go of its events.
    EventDispatcher::RemoveEventListener(EventKey::E_ADVideoGetReward, this, &UIAdFlyIconPanel::OnVideoReward);
    EventDispatcher::RemoveEventListener(EventKey::E_AD_Video_Closed, this, &UIAdFlyIconPanel::OnVideoClosed);
}

void UIAdFlyIconPanel::OnClickUseButton() {
    const AdAddress placement = mParam && mParam->showByECPM ? adplacement::BeeECPM : adplacement::Bee;
    ADManager* adverts = ADManager::Instance();
    if (adverts->IsRewardedVideoReady()) {
        adverts->ShowRewardVideo(placement);
    } else {
        videorules::ShowNoVideoToast();
    }
}

void UIAdFlyIconPanel::OnVideoReward(AdAddress) { mADVideoWatched = true; }

void UIAdFlyIconPanel::OnVideoClosed(AdAddress placement) {
    // A video closed without a reward leaves the page open, so the player can try again.
    if ((placement != adplacement::Bee && placement != adplacement::BeeECPM) || !mADVideoWatched) return;
    if (mParam) WordGameApi::Current().UseProp(mParam->propID, true, true);
    Close();
}

void UIAdFlyIconPanel::OnClickCloseButton() {
    ReportSink::Current().PutPageshow(3, "Bee", "", "");
    Close();
}

}  // namespace lexora
