#include "ui/framework/widgets/UIRewardBox.h"

#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/GameObject.h"
#include "ui/framework/widgets/AnimTool.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

void UIRewardBox::OnAwake() {
    engine::GameObject* node = gameObject()->FindChild("Panel/Gifts/Gift");
    gift = node ? node->GetComponent<engine::Button>() : nullptr;
    engine::Handle<UIRewardBox> self(this);
    if (gift) gift->onClick.AddListener(this, [self] {
            if (self) self->OpenBox();
        });
}

void UIRewardBox::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    ReportSink::Current().LogCustomEvent("ReturnReward_show", {});
    mClaimed = false;
    mOpening = false;
    mReturnRewardConfig = pageParam.Share<ReturnRewardConfig>();
    mPropsData.clear();
    if (mReturnRewardConfig) {
        mPropsData = CommonMethod::ParsePropString(mReturnRewardConfig->rewardIDs, mReturnRewardConfig->rewardCounts, '&');
    }
}

void UIRewardBox::OpenBox() {
    ReportSink::Current().LogCustomEvent("ReturnReward_click", {});
    if (mOpening) return;  // the button stops taking touches at the first press
    mOpening = true;
    StartRoutine(OpenBoxTask());
}

engine::Routine UIRewardBox::OpenBoxTask() {
    if (gift) gift->SetInteractable(false);
    {
        // The items and the row's received mark are one archive transaction: a kill keeps both or neither,
        // so the box is paid once or offered again.
        DataManager* data = DataManager::CurrentInstance();
        SQLite3Batch batch(data ? data->LocalSQLite3Operate.get() : nullptr);
        CommonMethod::AddItems(mPropsData, PropFrom::ReturnReward, true, false, true, "", "", true, 0, false);
        if (mReturnRewardConfig) ReturnRewardRecord::Current().Received(*mReturnRewardConfig);
    }
    mClaimed = true;
    if (mAnimator) mAnimator->SetBool("Open", true);
    // The box's opening clip; no wait without an animator, a controller or that clip.
    float wait = AnimTool::GetClipLength(mAnimator.Get(), OPEN_ANIM_NAME);
    if (wait > 0) co_await engine::WaitSeconds(wait);
    Close();
}

void UIRewardBox::OnBeginClose() {
    PageBase::OnBeginClose();
    if (!mClaimed) return;
    GameRewardParam param(mPropsData, PropFrom::ReturnReward, 0);
    param.needAddProp = false;
    PageManager::Instance()->OpenUI("GameReward", param);
}

}  // namespace lexora
