/*
 * Answers the online questions of the other folders by handing each one to the class that owns the
 * matter: server configuration, game-server login, social sign-in, cloud sync or IP location. The
 * service keeps no data of its own, so an answer reflects the owners' state at the moment of the
 * call. Profile questions and the cloud user id first check whether the owning manager exists and
 * give an empty answer when it does not. The little work done here is shaping: gathering the
 * configuration state, turning texts into cloud values and parsing the player segment record.
 */
#include "online/AccountService.h"

#include <nlohmann/json.hpp>

#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "online/FbManager.h"
#include "online/GameAuthManager.h"
#include "online/IPLocationManager.h"
#include "framework/net/NetAPI.h"
#include "online/ServerConfigManager.h"
#include "online/UserProfile.h"
#include "online/hotfix/IFixManager.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "online/sync/UserBase.h"

namespace lexora {

// --- Server configuration ----------------------------------------------------------------------------------

void AccountService::RequestServerConfig() {
    // The two requests are independent: each has its own success flag, read by GetConfigSuccess
    // and GetChampionshipConfigSuccess.
    ServerConfigManager::GetServerConfig();
    ServerConfigManager::GetServerChampionshipConfig();
}

// Gathers a snapshot by value. A caller that waits for the configuration has to ask again, because
// a state it already holds does not change when the reply comes.
ServerConfigState AccountService::ServerConfig() {
    ServerConfigState state;
    state.done = ServerConfigManager::GetConfigDone;
    state.success = ServerConfigManager::GetConfigSuccess;
    // ServerConfig is empty until a configuration is held, so the time is 0 until then and must
    // not be taken for a real clock value.
    state.serverTime = ServerConfigManager::ServerConfig ? ServerConfigManager::ServerConfig->serverTime : 0;
    state.needUpdateApp = ServerConfigManager::NeedUpdateAPP();
    state.announcement = ServerConfigManager::announcement();
    state.adTraceTipMode = ServerConfigManager::adTraceTipMode();
    return state;
}

bool AccountService::GetConfigSuccess() { return ServerConfigManager::GetConfigSuccess; }

bool AccountService::GetChampionshipConfigSuccess() { return ServerConfigManager::GetChampionshipConfigSuccess; }

void AccountService::GetServerChampionshipConfig() { ServerConfigManager::GetServerChampionshipConfig(); }

const std::vector<ChampionshipConfig>* AccountService::ServerChampionships() {
    const std::optional<SCChampionshipConfig>& reply = ServerConfigManager::ServerChampionshipConfig;
    // Points into the stored reply instead of copying it. A null result means that no reply is
    // held, while a reply without championships gives a non-null, empty list.
    return reply ? &reply->championshipList : nullptr;
}

bool AccountService::CanOpenRankList() { return ServerConfigManager::CanOpenRankList(); }

std::string AccountService::RankMinVersion() { return ServerConfigManager::rankMinVersion(); }

// The server configuration publishes no digest for code patches yet: every package is refused.
std::string AccountService::PatchPackageDigest() { return ""; }

engine::Routine AccountService::WaitForPatches() { return IFixManager::Instance()->WattingInit(); }

bool AccountService::UsesBritishLevels() { return IPLocationManager::Instance()->UseConfigB(); }

void AccountService::PostJsonNew(const std::string& url, const std::string& json, std::function<void(const std::string&)> onReply,
                                 std::function<void(const std::string&)> onError, int timeoutSeconds) {
    // Both callbacks are moved on, so they must not be used here after this call.
    NetAPI::PostJSONNew(url, json, std::move(onReply), std::move(onError), timeoutSeconds);
}

// --- The game-server account -------------------------------------------------------------------------------

void AccountService::StartLogin2() { GameAuthManager::Instance()->StartLogin2(); }

// Read from the archive: the registration's reply stores it there.
std::string AccountService::SessionToken() { return GameAuthManager::SessionToken(); }

// Asks the archive and not the login manager, so the answer does not depend on how far this run's
// login has come. A missing key gives "".
std::string AccountService::GameUserId() { return DataManager::Instance()->GetString(GameAuthManager::GameIdKey, ""); }

// The page name is fixed here, so callers of the interface do not have to know it.
engine::Routine AccountService::CheckAuthOnFinishLevel() { return GameAuthManager::Instance()->CheckAuthOnFinishLevel("UIGameMenu"); }

bool AccountService::IsShowATTInHomePage() { return GameAuthManager::Instance()->IsShowATTInHomePage(); }

void AccountService::SavePromptRecord(const ATTPromptRecord* record) { GameAuthManager::Instance()->SavePromptRecord(record); }

// --- Social sign-in and the cloud user ---------------------------------------------------------------------

bool AccountService::SocialLoggedIn() { return FbManager::Instance()->IsFbLogin(); }

// The social id the last sign-in stored.
std::string AccountService::FbId() { return DataManager::Instance()->GetString(FbManager::FbIdKey, ""); }

void AccountService::SocialLogin(std::function<void(const SocialToken&)> done) { FbManager::Instance()->Login(std::move(done)); }

void AccountService::SocialLogOut() { FbManager::Instance()->LogOut(); }

void AccountService::RevokeSocialPermissions(std::function<void(bool)> done) {
    FbManager::Instance()->RevokePermissions(std::move(done));
}

std::string AccountService::SocialPicturePath() { return FbManager::FbPicSavePath(); }

// --- The account's profile ---------------------------------------------------------------------------------

namespace {

// The profile, or nullptr while there is no login manager or the manager has no profile yet. The
// four profile methods below go through it and must handle the null.
UserProfile* Profile() {
    GameAuthManager* auth = GameAuthManager::CurrentInstance();
    return auth ? auth->GUserProfile() : nullptr;
}

}  // namespace

// No value means that there is no profile, which is different from a profile whose name is empty.
std::optional<std::string> AccountService::ProfileName() {
    if (UserProfile* profile = Profile()) return profile->LocalName();
    return std::nullopt;
}

std::optional<int> AccountService::ProfileHeadIcon() {
    if (UserProfile* profile = Profile()) return profile->EquipedHeadIconId();
    return std::nullopt;
}

bool AccountService::SetProfileName(const std::string& name) {
    UserProfile* profile = Profile();
    if (profile) profile->SetPreferName(name);
    // The result says only that a profile was there to take the name. It does not tell whether a
    // later upload succeeds.
    return profile != nullptr;
}

bool AccountService::SetProfileHeadIcon(int iconId) {
    UserProfile* profile = Profile();
    if (profile) profile->SetPreferHeadIcon(iconId);
    return profile != nullptr;
}

// Read without starting the cloud sync: before it exists nobody is signed in.
std::string AccountService::CloudUserId() {
    FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance();
    return sync ? sync->FirebaseUserId() : std::string();
}

// Goes through Instance() and not CurrentInstance(), so unlike CloudUserId it has no empty answer
// for an absent sync.
bool AccountService::IsFbHadLogin() { return FirebaseSyncManager::Instance()->IsFbBind(); }

// Numbers stay numbers in the cloud.
void AccountService::UploadUserBase(const std::string& key, const std::string& value) {
    FirebaseSyncManager::Instance()->UploadLocalUserBaseData(key, CloudValueOf(value));
}

void AccountService::UpdateUserRecordField(const std::string& path, const std::string& value) {
    FirebaseSyncManager::Instance()->UpdateOrAddRecordWithOneString(FirebaseRemoteMoudleName::USER_DATA, path, CloudValueOf(value));
}

// The payment's own Guid is the record's key, so the caller must have filled it in before the
// upload.
void AccountService::UploadPayment(const PlayerPayData& pay) { FirebaseSyncManager::Instance()->InsertIapData(pay.Guid, pay); }

void AccountService::UploadUserType(const std::string& userTypeJson) {
    // The last argument turns exceptions off: broken text such as {"a": gives a discarded value,
    // which the next line catches before anything reaches the cloud. Valid JSON that is not an
    // object, such as 5, still passes.
    nlohmann::json record = nlohmann::json::parse(userTypeJson, nullptr, false);
    if (record.is_discarded()) return engine::Debug::LogError("The player segment record is not JSON");
    FirebaseSyncManager::Instance()->UpdateUserType(record);
}

}  // namespace lexora
