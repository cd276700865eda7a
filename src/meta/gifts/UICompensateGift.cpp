/*
 * Parses a server compensation when the page opens, applies it through CompensateManager on the
 * first tap, and passes the result to the reward page. The lists parsed at opening only describe
 * the offer; what the reward page shows comes from the answer of Claim.
 */
#include "meta/gifts/UICompensateGift.h"

#include "engine/GameObject.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

void UICompensateGift::OnAwake() {
    engine::GameObject* node = gameObject()->FindChild("Panel/Button");
    button = node ? node->GetComponent<engine::Button>() : nullptr;
    engine::Handle<UICompensateGift> self(this);
    if (button) {
        button->onClick.AddListener(this, [self] {
            if (self) self->OnClaimBtnClicked();
        });
    }
}

void UICompensateGift::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    // Coming back to the page keeps claimed_ as it was, so a claim already made cannot run again.
    if (pIsBack) return;
    claimed_ = false;
    applied_.reset();
    items_.clear();
    themes_.clear();
    medals_.clear();
    const ServerCompensateData* data = pageParam.As<ServerCompensateData>();
    if (!data) return;
    items_ = CompensateManager::CompensateParsePropString(data->porpID, data->count, '&');
    themes_ = CompensateManager::CompensateTryParseListInt(data->themeID, '&');
    medals_ = CompensateManager::ParseMedalOwnedString(data->badgeID, data->badgeNum, data->badgeExtral, '&');
    if (button) button->SetInteractable(true);
}

void UICompensateGift::OnClaimBtnClicked() {
    if (claimed_) return;
    claimed_ = true;
    if (button) button->SetInteractable(false);
    Close();
    applied_ = CompensateManager::Instance()->Claim();
    if (!applied_) return;
    GameRewardParam param(applied_->display, applied_->themes, applied_->medals, PropFrom::Compensate, 0);
    // Claim has already applied the compensation, so the reward page must not add the items or
    // medals a second time.
    param.needAddProp = false;
    param.medalsGranted = true;
    PageManager::Instance()->OpenUI("GameReward", std::move(param));
}

}  // namespace lexora
