#include "online/OnlineRegistration.h"

#include "app/core/FeatureGates.h"
#include "app/core/Registrations.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "online/AccountService.h"
#include "online/GameAuthManager.h"
#include "framework/script/GameLogin.h"
#include "online/NativeLoginHelper.h"
#include "online/UINotice.h"
#include "online/hotfix/IFixManager.h"
#include "online/UISignInChoice.h"
#include "online/UISyncUserBaseChoose.h"
#include "online/UISyncUserBaseChooseNew.h"
#include "online/UISyncUserBaseConfirm.h"
#include "online/UISyncUserBaseConnectFB.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "online/sync/UserBase.h"
#include "platform/GoogleLoginPlugin.h"
#include "app/core/ClassState.h"
#include "online/ServerConfigManager.h"

namespace lexora {

namespace {

void ForgetPluginHandler() { platform::GoogleLoginPlugin::messageHandler = nullptr; }

}  // namespace

void UnregisterOnline() {
    IFixManager::CodeModules = std::vector<std::string>{"Lexora", "LexoraPlugins"};
    IFixManager::Download = &NetResources::DownloadResource;
    GameAuthManager::ForgetSession();
}

void RegisterOnline() {
    // The server's configuration is play state: a restart asks for it again.
    Registrations::AddPlayReset(&ServerConfigManager::Reset);
    WatchState("IFixManager::CodeModules", IFixManager::CodeModules, std::vector<std::string>{"Lexora", "LexoraPlugins"});
    WatchStateBy("IFixManager::Download", [] {
        const auto* download = IFixManager::Download.target<decltype(&NetResources::DownloadResource)>();
        return download && *download == &NetResources::DownloadResource;
    });
    WatchState("GoogleLoginPlugin::messageHandler", platform::GoogleLoginPlugin::messageHandler);
    WatchState("GameAuthManager::sessionToken_", GameAuthManager::SessionToken(), "");
    WatchState("ServerConfigManager::ServerConfig", ServerConfigManager::ServerConfig);
    WatchState("ServerConfigManager::ServerChampionshipConfig", ServerConfigManager::ServerChampionshipConfig);
    WatchState("ServerConfigManager::GetConfigDone", ServerConfigManager::GetConfigDone);
    WatchState("ServerConfigManager::GetConfigSuccess", ServerConfigManager::GetConfigSuccess);
    WatchState("ServerConfigManager::GetChampionshipConfigDone", ServerConfigManager::GetChampionshipConfigDone);
    WatchState("ServerConfigManager::GetChampionshipConfigSuccess", ServerConfigManager::GetChampionshipConfigSuccess);
    engine::ComponentRegistry::Instance()
        .Register<UINotice>("UINotice")
        .Method("OnButtonClicked", &UINotice::OnButtonClicked);

    engine::ComponentRegistry::Instance().Register<GameLogin>("GameLogin");
    engine::ComponentRegistry::Instance().Register<UISyncUserBaseConnectFB>("UISyncUserBaseConnectFB").Base<PageBase>();
    engine::ComponentRegistry::Instance()
        .Register<UISyncUserBaseChooseNew>("UISyncUserBaseChooseNew")
        .Base<PageBase>()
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
        .Method("OnclickFacebookButton", &UISignInChoice::OnclickFacebookButton)
        .Method("OnclickIOSButton", &UISignInChoice::OnclickIOSButton);

    // The tracking-permission prompt (its switch is a setting, off by default).
    AccountApi::Install(std::make_shared<AccountService>());

    // The tracking-permission prompt (its switch is a setting, off by default).
    FeatureGates::Register(FeatureGate::TrackingPromptWanted, [] { return GameAuthManager::Instance()->IsNeedAuth(); });

    // The native plug-in's sign-in messages (a platform callback, forgotten with the registrations).
    platform::GoogleLoginPlugin::messageHandler = &NativeLoginHelper::DeliverPluginMessage;
    Registrations::AddReset(&ForgetPluginHandler);

    // The cloud sync's module of the user record.
    SyncModuleRegistry::Register(FirebaseRemoteMoudleName::USER_DATA,
                                 [] { return std::make_unique<UserBaseSyncHelper>(FirebaseRemoteMoudleName::USER_DATA); });

    // The patch loader fetches its package with the remote-resource download (a test puts its own).
    IFixManager::Download = &NetResources::DownloadResource;
}

}  // namespace lexora
