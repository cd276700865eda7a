#include "online/OnlineRegistration.h"

#include "analytics/ReportSources.h"
#include "app/core/FeatureGates.h"
#include "app/startup/StartupHooks.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerDataHooks.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/HomeFeatures.h"
#include "online/AccountHooks.h"
#include "online/FbManager.h"
#include "online/GameAuthManager.h"
#include "online/GameLogin.h"
#include "online/NativeLoginHelper.h"
#include "online/OnlineForHome.h"
#include "online/ServerConfigManager.h"
#include "online/UINotice.h"
#include "online/UISignInChoice.h"
#include "online/UISyncUserBaseChoose.h"
#include "online/UISyncUserBaseChooseNew.h"
#include "online/UISyncUserBaseConfirm.h"
#include "online/UISyncUserBaseConnectFB.h"
#include "online/sync/FirebaseSyncManager.h"
#include "online/sync/SyncModuleRegistry.h"
#include "online/sync/UserBase.h"
#include "platform/GoogleLoginPlugin.h"
#include "word/ui/RewardHooks.h"

namespace lexora {

void RegisterOnline() {
    engine::ComponentRegistry::Instance()
        .Register<UINotice>("UINotice")
        .Field("titleText", &UINotice::titleText)
        .Field("contentText", &UINotice::contentText)
        .Field("buttonLabel", &UINotice::buttonLabel)
        .Method("OnButtonClicked", &UINotice::OnButtonClicked);

    engine::ComponentRegistry::Instance().Register<GameLogin>("GameLogin").Field("loginText", &GameLogin::loginText);
    engine::ComponentRegistry::Instance().Register<UISyncUserBaseConnectFB>("UISyncUserBaseConnectFB").Base<PageBase>();
    engine::ComponentRegistry::Instance()
        .Register<UISyncUserBaseChooseNew>("UISyncUserBaseChooseNew")
        .Base<PageBase>()
        .Field("cloudBtn", &UISyncUserBaseChooseNew::cloudBtn)
        .Field("closeBtn", &UISyncUserBaseChooseNew::closeBtn)
        .Field("levelText", &UISyncUserBaseChooseNew::levelText)
        .Field("coinText", &UISyncUserBaseChooseNew::coinText)
        .Method("OnclickCloud", &UISyncUserBaseChooseNew::OnclickCloud)
        .Method("OnclickClose", &UISyncUserBaseChooseNew::OnclickClose);
    engine::ComponentRegistry::Instance()
        .Register<UISyncUserBaseChoose>("UISyncUserBaseChoose")
        .Base<PageBase>()
        .Method("OnclickLocal", &UISyncUserBaseChoose::OnclickLocal)
        .Method("OnclickCloud", &UISyncUserBaseChoose::OnclickCloud);
    engine::ComponentRegistry::Instance()
        .Register<UISyncUserBaseConfirm>("UISyncUserBaseConfirm")
        .Base<PageBase>()
        .Method("OnConfirm", &UISyncUserBaseConfirm::OnConfirm)
        .Method("OnChooseAgain", &UISyncUserBaseConfirm::OnChooseAgain);
    engine::ComponentRegistry::Instance()
        .Register<UISignInChoice>("UISignInChoice")
        .Base<PageBase>()
        .Field("FacebookLoginButtonText", &UISignInChoice::FacebookLoginButtonText)
        .Field("IOSLoginButton", &UISignInChoice::IOSLoginButton)
        .Field("IOSLoginButtonText", &UISignInChoice::IOSLoginButtonText)
        .Method("OnclickFacebookButton", &UISignInChoice::OnclickFacebookButton)
        .Method("OnclickIOSButton", &UISignInChoice::OnclickIOSButton);

    // The tracking-permission prompt (its switch is a setting, off by default).
    FeatureGates::Register(FeatureGate::TrackingPromptWanted, [] { return GameAuthManager::Instance()->IsNeedAuth(); });
    RewardHooks::Current().checkAuthOnFinishLevel = [] { return GameAuthManager::Instance()->CheckAuthOnFinishLevel("UIGameMenu"); };

    StartupHooks& hooks = StartupHooks::Current();
    hooks.requestServerConfig = [] {
        ServerConfigManager::GetServerConfig();
        ServerConfigManager::GetServerChampionshipConfig();
    };
    hooks.serverConfig = [] {
        ServerConfigState state;
        state.done = ServerConfigManager::GetConfigDone;
        state.success = ServerConfigManager::GetConfigSuccess;
        state.serverTime = ServerConfigManager::ServerConfig ? ServerConfigManager::ServerConfig->serverTime : 0;
        state.needUpdateApp = ServerConfigManager::NeedUpdateAPP();
        state.announcement = ServerConfigManager::announcement();
        state.adTraceTipMode = ServerConfigManager::adTraceTipMode();
        return state;
    };

    AccountHooks::Current().socialLoggedIn = [] { return FbManager::Instance()->IsFbLogin(); };
    AccountHooks::Current().cloudFbBound = [] { return FirebaseSyncManager::Instance()->IsFbBind(); };
    // The report rows' social id: the one the last sign-in stored.
    ReportSources::Current().fbId = [] { return DataManager::Instance()->GetString(FbManager::FbIdKey, ""); };
    platform::GoogleLoginPlugin::messageHandler = &NativeLoginHelper::DeliverPluginMessage;
    HomeFeatures::Current().online = std::make_shared<OnlineForHome>();

    // The cloud sync: the signed-in cloud user for the game id's registration, and the player record's
    // changes of the user record (numbers stay numbers in the cloud).
    AccountHooks::Current().cloudUserId = [] {
        FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance();
        return sync ? sync->FirebaseUserId() : std::string();
    };
    PlayerDataHooks::Current().uploadUserBase = [](const std::string& key, const std::string& value) {
        FirebaseSyncManager::Instance()->UploadLocalUserBaseData(key, CloudValueOf(value));
    };
    SyncModuleRegistry::Register(FirebaseRemoteMoudleName::USER_DATA,
                                 [] { return std::make_unique<UserBaseSyncHelper>(FirebaseRemoteMoudleName::USER_DATA); });
}

}  // namespace lexora
