/*
 * Shows the cloud record's level and coins and offers two ways out. Opening installs the cloud
 * button's action, which confirms the cloud data and goes to the home page. The close button leads
 * through a second dialog, and only its confirmation marks the local data to replace the cloud's.
 */
#include "online/UISyncUserBaseChooseNew.h"

#include "app/core/ReportSink.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/profile/ProfileApi.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "online/sync/UserBase.h"
#include "ui/framework/messages/UITextTipsNew.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

void UISyncUserBaseChooseNew::OnAwake() {
    engine::Handle<UISyncUserBaseChooseNew> self(this);
    if (cloudBtn) cloudBtn->onClick.AddListener(this, [self] {
        if (self) self->OnclickCloud();
    });
    if (closeBtn) closeBtn->onClick.AddListener(this, [self] {
        if (self) self->OnclickClose();
    });
}

void UISyncUserBaseChooseNew::OnBeginOpen(bool) {
    const nlohmann::json* param = pageParam.As<nlohmann::json>();
    // A missing or non-object parameter becomes an empty object, so the conversion below starts
    // from an object either way.
    cloudRecord_ = param && param->is_object() ? *param : nlohmann::json::object();
    const UserBase cloud = cloudRecord_.get<UserBase>();
    // Each opening replaces `action`, including one set earlier through Init. The record is
    // captured by value, so the callback does not depend on the page's member.
    Init([record = cloudRecord_] {
        FirebaseSyncManager* sync = FirebaseSyncManager::Instance();
        // The report reads the pre-check data before ConfirmUseUserData acts on the choice; keep
        // this order.
        FirebaseSyncManager::ReportOverwrite(false, record, sync->preCheckSyncData());
        sync->ConfirmUseUserData(false);
        ReportSink::Current().LogCustomEvent("synchronize_cloud", {});
        PageManager::Instance()->OpenUI("UIHomePage");
    });
    // Level id 40000 is level 1.
    if (levelText) levelText->SetText(std::to_string(cloud.Level - 39999));
    if (coinText) coinText->SetText(std::to_string(cloud.Coin));
    ReportSink::Current().LogCustomEvent("synchronize_popup", {});
}

void UISyncUserBaseChooseNew::OnclickCloud() {
    if (action) action();
}

void UISyncUserBaseChooseNew::OnclickClose() {
    engine::Handle<UISyncUserBaseChooseNew> self(this);
    // This runs from the dialog, perhaps after the page is gone: the shared state is changed
    // regardless, and only Close needs the page.
    auto keepLocal = [self] {
        FirebaseSyncManager::Instance()->needLocalToReplaceCloudData = true;
        // The other archive's weekly-contest entry and name effect go with it.
        CompetitionApi::Current().ClearWeeklyRemoteData();
        ProfileApi::Current().ClearNameEffect();
        if (self) self->Close();
    };
    PageManager::Instance()->OpenUI("UITextTips1", UITextTipsDataNew(kKeepLocalContent, kKeepLocalConfirm, kKeepLocalBack, keepLocal, nullptr));
}

}  // namespace lexora
