/*
 * Passes the questions and news of the core and the framework on to the features that can deal
 * with them. The classes keep no state of their own: each call looks up the feature's current
 * interface or manager at that moment, so a feature may be put in place after the wiring.
 * InstallCoreWiring sets one object of each class as the answer to its interface.
 */
#include "main/CoreWiring.h"

#include <memory>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "data/archive/UPlayerPrefs.h"
#include "home/HomeApi.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/daily/DailyApi.h"
#include "meta/profile/UINewSet.h"
#include "online/AccountApi.h"
#include "online/FbManager.h"
#include "online/GameAuthManager.h"
#include "online/NativeLoginHelper.h"
#include "online/sync/UserBase.h"
#include "shop/ShopApi.h"
#include "tile/TileApi.h"
#include "word/WordGameApi.h"

namespace lexora {

// --- Start-up and the game manager -------------------------------------------------------------------------

void GameStartupServices::OnCreate(GApplication&) { AnalyticsApi::Current().OnApplicationCreated(); }

void GameStartupServices::StartAttribution() { AnalyticsApi::Current().StartAttribution(); }

// The settings page then offers the consent service's detailed settings.
void GameStartupServices::ConsentBannerRequired() { UINewSet::CMPBANNERATLOCATION = true; }

// Gives nothing back: how the request stands is read through ServerConfig below, from the same
// account interface.
void GameStartupServices::RequestServerConfig() { AccountApi::Current().RequestServerConfig(); }

ServerConfigState GameStartupServices::ServerConfig() { return AccountApi::Current().ServerConfig(); }

// The routine is handed on as it comes; nothing waits here, so the caller has to run it.
engine::Routine GameStartupServices::WaitForPatches() { return AccountApi::Current().WaitForPatches(); }

void GameStartupServices::OnStarted() { AdvertsApi::Current().StartSession(); }

// The row goes to the word game unread, whatever level it names.
void GameStartupServices::EnterFirstLevel(const LevelConfig& row) { WordGameApi::Current().EnterFirstLevel(row); }

void GameStartupServices::OpenHome(const std::string& deepLink) { HomeApi::Current().OpenHome(deepLink); }

// Asked of the word game, not of the adverts interface that the banner below goes to.
engine::Routine GameStartupServices::ShowFocusInterstitial() { return WordGameApi::Current().ShowFocusInterstitial(); }

void GameStartupServices::SetBannerActive(bool active, const std::string& info) { AdvertsApi::Current().SetBannerActive(active, info); }

void GameStartupServices::RecordLogin() { ShopApi::Current().RecordLogin(); }

// --- The player record -------------------------------------------------------------------------------------

void GamePlayerRecordEvents::UserBaseChanged(const std::string& key, const std::string& value) {
    // One changed key and its value at a time; any gathering of uploads is up to the account side.
    AccountApi::Current().UploadUserBase(key, value);
}

// A purchase that ran short of coins opens the shop: its source is the purchase.
void GamePlayerRecordEvents::BeforeShopForCoins() { ShopApi::Current().SetBuyFrom(1); }

// The word game reacts to the missing coins. BeforeShopForCoins above just notes the source and
// opens nothing.
void GamePlayerRecordEvents::NoMoney() { WordGameApi::Current().NoMoney(); }

void GamePlayerRecordEvents::DailyLevelFinished() { DailyApi::Current().DailyLevelFinished(); }

void GamePlayerRecordEvents::EndlessLevelFinished() { WordGameApi::Current().EndlessLevelFinished(); }

// The score is passed on unchecked, so any limit on it belongs to the competition.
void GamePlayerRecordEvents::AddWeeklyScore(int score) { CompetitionApi::Current().AddWeeklyScore(score); }

void GamePlayerRecordEvents::EndlessUnlocked() { WordGameApi::Current().EndlessUnlocked(); }

// --- Tutorial pointers -------------------------------------------------------------------------------------

engine::Vec3 GameGuidePositions::OnHomePage(const std::string& uiname) { return HomeApi::Current().HomeGuidePosition(uiname); }

// The names of the pointers are known to the word game, as those of OnHomePage are to the home
// page: a new one is added there.
engine::Vec3 GameGuidePositions::OnLevelComplete(const std::string& uiname) {
    return WordGameApi::Current().SucceedGuidePosition(uiname);
}

// --- The framework ----------------------------------------------------------------------------------------

void GameActivitySceneHost::SetBoardInput(bool enable) { WordGameApi::Current().SetClickEnable(enable); }

// The Pebblix game (play mode 6) keeps its scene under the home page.
bool GameActivitySceneHost::KeepsSceneUnderHome() { return IsPlayMode(TileApi::Current().PlayMode(), TilePlayMode::Pebblix); }

// The list is returned by value, so a trigger can keep it without it changing under it.
std::vector<std::string> GameTaskTriggerHost::FoundAnswers() { return WordGameApi::Current().FoundAnswers(); }

bool GameTaskTriggerHost::IsPlayTodayLevel() { return DailyApi::Current().IsPlayTodayLevel(); }

// Just the address is passed on and nothing comes back, so the failed request's own result stays
// as it was.
void GameNetHost::RelayFailedGet(const std::string& url) { AnalyticsApi::Current().RelayFailedGet(url); }

// The account calls from here on go straight to the login managers, not through AccountApi.
void GameCloudAccountHost::StartGameLogin() { GameAuthManager::Instance()->StartLogin(); }

// Read from the saved preferences, without asking FbManager; a key that was never written counts
// as logged out. Google's answer below comes from its login helper instead.
bool GameCloudAccountHost::IsFacebookLoggedIn() { return UPlayerPrefs::GetBool(FbManager::IsFbLoginKey, false); }

bool GameCloudAccountHost::IsGoogleLoggedIn() { return NativeLoginHelper::Instance()->IsLoggedInGoogle(); }

// Does not touch the saved flag that IsFacebookLoggedIn reads: keeping the two in step is left to
// FbManager.
void GameCloudAccountHost::LogoutFacebook() { FbManager::Instance()->LogOut(); }

void GameCloudAccountHost::LogoutGoogle() { NativeLoginHelper::Instance()->LogoutGoogle(); }

// Only reports which side was chosen; no record is overwritten here.
void GameCloudAccountHost::ReportOverwrite(bool useLocal, const CloudUserSummary& cloud) {
    AnalyticsApi::Current().PutOverwriteUseData(useLocal, cloud);
}

// The ranges are kept in UserBaseRangeProblem, so the limit of a new field is added there.
std::optional<std::string> GameCloudAccountHost::UserRecordRangeProblem(const nlohmann::json& record) {
    return UserBaseRangeProblem(record);
}

// Has to run after the reset in RegisterFeatures, which sets the ports back to absent. A new host
// interface needs its line here, or its questions find no answer.
void InstallCoreWiring() {
    StartupServices::Install(std::make_shared<GameStartupServices>());
    PlayerRecordEvents::Install(std::make_shared<GamePlayerRecordEvents>());
    GuidePositions::Install(std::make_shared<GameGuidePositions>());
    ActivitySceneHost::Install(std::make_shared<GameActivitySceneHost>());
    TaskTriggerHost::Install(std::make_shared<GameTaskTriggerHost>());
    NetHost::Install(std::make_shared<GameNetHost>());
    CloudAccountHost::Install(std::make_shared<GameCloudAccountHost>());
}

}  // namespace lexora
