#include "main/FeatureRegistration.h"

#include "ads/AdsRegistration.h"
#include "ads/AdvertHooks.h"
#include "analytics/AnalyticsRegistration.h"
#include "analytics/TransitCustomEvent.h"
#include "app/core/FeatureGates.h"
#include "app/core/ReportSink.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/items/ItemGrantTable.h"
#include "app/startup/StartupHooks.h"
#include "data/archive/ArchiveRegistry.h"
#include "data/archive/PlayerDataHooks.h"
#include "data/remote/NetResources.h"
#include "home/ActivityKinds.h"
#include "home/ActivityScene.h"
#include "home/HomeFeatures.h"
#include "home/HomeRegistration.h"
#include "meta/profile/ProfileRegistration.h"
#include "minigames/block/BlockRegistration.h"
#include "online/NetAPI.h"
#include "online/AccountHooks.h"
#include "online/OnlineRegistration.h"
#include "shop/ShopRegistration.h"
#include "online/ScriptingRegistration.h"
#include "online/hotfix/IFixManager.h"
#include "online/sync/FirebaseSyncManager.h"
#include "online/sync/SyncModuleRegistry.h"
#include "analytics/BQAnalyReport.h"
#include "engine/Debug.h"
#include "shop/ShopHooks.h"
#include "online/hotfix/PatchRuntime.h"
#include "platform/GoogleLoginPlugin.h"
#include "online/lua/LuaBindings.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UIRewardBox.h"
#include "word/WordComponents.h"
#include "word/WordGameHooks.h"
#include "word/WordRegistration.h"
#include "word/ui/GameSucceedHooks.h"
#include "word/ui/PlayPageHooks.h"
#include "word/ui/RewardHooks.h"
#include "word/ui/WordUiComponents.h"

namespace lexora {

namespace {

// Every registration point back to "nobody answers".
void ForgetRegistrations() {
    ItemGrantTable::Clear();
    ArchiveRegistry::Clear();
    FeatureGates::Clear();
    AdvertHooks::Current() = AdvertHooks();
    AdvertAnalytics::Install(nullptr);
    StartupHooks::Current() = StartupHooks();
    PlayerDataHooks::Current() = PlayerDataHooks();
    ReportSink::Install(nullptr);
    ThemeCatalog::Install(nullptr);
    PageManager::homeGuidePositions = nullptr;
    PageManager::succeedGuidePositions = nullptr;
    UIRewardBox::ReceiveReward = nullptr;
    HomeFeatures::Current() = HomeFeatures();
    AccountHooks::Current().Clear();
    WordGameHooks::Current() = WordGameHooks();
    PlayPageHooks::Current() = PlayPageHooks();
    RewardHooks::Current() = RewardHooks();
    GameSucceedHooks::Current() = GameSucceedHooks();
    ActivityKinds::Clear();
    ActivityGameControllers::Clear();
    NetAPI::failedGetRelay = nullptr;
    LuaBindings::Clear();
    PatchRuntime::Install(nullptr);
    IFixManager::PackageHash = nullptr;
    IFixManager::Download = &NetResources::DownloadResource;
    platform::GoogleLoginPlugin::messageHandler = nullptr;
    SyncModuleRegistry::Clear();
    FirebaseSyncManager::overwriteReport = nullptr;
}

// The cloud sync's links to the shop (payments and the player segment) and to analytics (the report
// of a local push).
void RegisterCloudSync() {
    ShopHooks::Current().insertIapData = [](const PlayerPayData& pay) { FirebaseSyncManager::Instance()->InsertIapData(pay.Guid, pay); };
    ShopHooks::Current().updateUserType = [](const std::string& userTypeJson) {
        nlohmann::json record = nlohmann::json::parse(userTypeJson, nullptr, false);
        if (record.is_discarded()) return engine::Debug::LogError("The player segment record is not JSON");
        FirebaseSyncManager::Instance()->UpdateUserType(record);
    };
    FirebaseSyncManager::overwriteReport = [](bool useLocal, const nlohmann::json& remote, const PreCheckSyncData& preCheck) {
        BQAnalyReport::CloudUserBase cloud;
        cloud.appVersion = preCheck.AppVer;
        auto number = [&](const char* key) { return remote.value(key, nlohmann::json()).is_number() ? remote[key].get<int>() : 0; };
        cloud.level = number("Level");
        cloud.coin = number("Coin");
        cloud.shuffle = number("Shuffle");
        cloud.hint = number("Hint");
        cloud.spyglass = number("Spyglass");
        if (auto type = remote.find("UserType"); type != remote.end() && type->is_object() && type->contains("userType")) {
            const nlohmann::json& tag = (*type)["userType"];
            cloud.userType = tag.is_string() ? tag.get<std::string>() : tag.dump();
        }
        BQAnalyReport::PutOverwriteUseData(useLocal, cloud);
    };
}

}  // namespace

void RegisterFeatures() {
    ForgetRegistrations();
    RegisterArchiveTables();
    RegisterStartupTasks();
    // Analytics first: its foreground tick is the first of the 5-second ticks.
    RegisterAnalytics();
    RegisterOnline();
    // A report address whose GET failed goes to the report relay, which sends it again.
    NetAPI::failedGetRelay = [](const std::string& url) { TransitCustomEvent::Instance()->AddCustomEvent(url); };
    RegisterScripting();
    RegisterAds();
    RegisterProfile();
    RegisterHome();
    RegisterShop();
    RegisterCloudSync();
    RegisterWord();
    RegisterWordComponents();
    RegisterWordUiComponents();
    block::RegisterBlock();
}

}  // namespace lexora
