// Mirrors the player archive to a per-user tree of the cloud database, module by module, and decides
// once per sign-in whether the device's data or the cloud's is the truth.
//
// The installation signs in with a custom token from the game server's token exchange, which it asks
// with the device id and the installation's secret (never over plain http elsewhere). A small pre-check
// record beside the modules (global version, module versions, owning device, app version) is compared
// with what the device remembers; on a difference the whole tree is downloaded and the decision table
// runs (same version: nothing; equal level: nothing; lower cloud level or an incomplete user record:
// local data pushed; higher cloud level or another device: the player chooses). Afterwards every change
// a feature reports raises the local global version and is queued; one write leaves every 0.2 s, only
// once the sync is prepared and this device owns the data, each carrying its data and the version in
// one multi-path update, so the cloud never claims a version whose data did not arrive. A failed write
// goes back to the head of the queue and is retried with a growing pause. A watch of the owning-device
// node stops all writing when another device takes the account over.
#pragma once

#include <nlohmann/json.hpp>

#include <climits>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/Routine.h"
#include "framework/sync/SyncHelperBase.h"
#include "platform/CloudAuth.h"

namespace engine {
class Component;
}

namespace platform {
class CloudDatabase;
struct CloudRead;
}  // namespace platform

namespace lexora {

class PlayerPayData;

enum class SyncState { Unknow = 0, InitOk = 1, PreCheck = 2, PreCheckOk = 3, ModuleDataCheck = 4, SyncPreparedOk = 5 };

// Social sign-in kinds, as flags.
enum class LoginMethod : int { FB = 1, Apple = 2, Google = 4 };
std::string LoginMethodName(LoginMethod method);

class FirebaseSyncManager : public Singleton<FirebaseSyncManager> {
public:
    using ModuleVer = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* LocalVerKey = "FirebaseLocalDataVer";
    static constexpr const char* UserIdKey = "User_ID";
    static constexpr const char* IsFbRewardKey = "IsFbReward";
    static constexpr const char* TokenEndpoint = "common-getToken";
    static constexpr const char* ChoosePage = "ProgressSync_ChooseNew";
    static constexpr const char* InstallSecretField = "installSecret";
    // The fixed settings naming the cloud's addresses when no back end is installed.
    static constexpr const char* DatabaseUrlSetting = "CloudDatabaseUrl";
    static constexpr const char* AuthUrlSetting = "CloudAuthUrl";
    static constexpr float kUploadInterval = 0.2f;
    // The owning-device node is polled this often.
    static constexpr float kDeviceWatchInterval = 5;
    // A failed write waits 0.2 s, doubled at each further failure up to this.
    static constexpr float kMaxRetryPause = 60;
    static constexpr int kNoVersion = INT_MIN;

    // The 20 keys of the user record that single-value uploads may write.
    static const std::vector<std::string>& UserBaseKeys();
    // The keys a downloaded user record must hold to count as complete.
    static const std::vector<std::string>& UserBaseRequiredKeys();

    FirebaseSyncManager();
    ~FirebaseSyncManager() override;

    // Start-up: keeps the host, reads the device id and the local version, makes the installation
    // secret when there is none, and creates the registered module helpers.
    void Init(engine::Component* host);
    // After the game started: the dependency check (then the sign-in) and the upload routine.
    void StartUp();
    std::string GetDeviceId() const;
    void LoadLocalVer();
    // Throws std::logic_error "RigsterHelper error: There Exist Same helper: " + name for the same helper twice.
    void RigsterHelper(SyncHelperBase* helper);

    SyncHelperBase* GetSyncHelper(const std::string& moduleName) const;
    SyncHelperBase* dailysyncHelper() const { return daily_.get(); }
    // A cloud user is signed in and this device owns the cloud data.
    bool CanSync() const;
    // The signed-in cloud user's id; "" when nobody is signed in.
    std::string FirebaseUserId() const;
    // The signed-in cloud user's id token when that user has a social account linked ("" otherwise): what
    // proves the player to the game server when the installation's secret was lost. Never logged.
    std::string LinkedIdToken() const;
    const std::string& userBasePath() const { return userBasePath_; }
    const PreCheckSyncData& preCheckSyncData() const { return preCheckSyncData_; }
    SyncState state() const { return state_; }
    int localGlobalVer() const { return localGlobalVer_; }
    const std::deque<UploadData>& uploadQueue() const { return uploadQueue_; }
    const nlohmann::json& remoteUser() const { return remoteUser_; }
    const std::string& curRemoteDeviceId() const { return curRemoteDeviceId_; }

    // --- Upload entry points: the only way archive changes reach the cloud ---
    // One value at table/path; a write of the same path still waiting (and not followed by one that
    // touches the path) is replaced by this one.
    void UpdateOrAddRecordWithOneString(const std::string& table, const std::string& path, const nlohmann::json& value);
    void InsertObjet(const std::string& table, const std::string& path, const nlohmann::json& object);
    void InsertRawData(const std::string& table, const std::string& path, const nlohmann::json& data);
    void InsertTableToDB(const std::string& table, nlohmann::json object);
    // Raises the version; writes only keys of the user record (others, such as "Bee", are dropped).
    void UploadLocalUserBaseData(const std::string& key, const nlohmann::json& value);
    void InsertIapData(const std::string& key, const PlayerPayData& pay);
    // The player segment record (as JSON) at "UserData/UserType".
    void UpdateUserType(const nlohmann::json& userType);

    // Applies the decision: the local data (true) or the cloud's.
    void ConfirmUseUserData(bool isChooseLocal);
    // Set by the choice page when the player keeps the local data; the next local change pushes it.
    bool needLocalToReplaceCloudData = false;
    bool waitToOpenSyncUI() const { return waitToOpenSyncUI_; }
    // How often the choice page was queued.
    int choicePagesQueued() const { return choicePagesQueued_; }

    static std::string FormatModuleVer(const ModuleVer& versions);
    static ModuleVer ParseModuleVer(const std::string& text);
    PreCheckSyncData GetPreCheckSyncData(const std::string& device = "", int version = kNoVersion) const;

    // The "OverwriteData" report of a decision: the local data pushed (true) or the cloud data taken.
    static void ReportOverwrite(bool useLocal, const nlohmann::json& remoteUser, const PreCheckSyncData& preCheck);

    // --- Cloud account linking: a social sign-in binds its credential to the cloud user, or switches
    // the device to the cloud user that already owns it (whose archive the pre-check then compares) ---
    static constexpr const char* AppleProviderId = "apple.com";
    // Listeners of E_FB_LOGIN_SUCCESS and E_GOOGLE_LOGIN_SUCCESS.
    void OnFBLoin(const std::string& accessToken);
    void OnGoogleLogin(const std::string& idToken);
    void LoginOrBind(const platform::CloudCredential& credential, LoginMethod method);
    void StartLoginAuthTask(const std::optional<platform::CloudCredential>& credential, LoginMethod method);
    void BindAccount(const platform::CloudCredential& credential,
                     std::function<void(const platform::CloudCredential&)> onLinkFailure, LoginMethod method);
    static bool CheckFirebaseUserProvider(const std::optional<platform::CloudUser>& user, const std::string& provider);
    static std::string GetProvider(LoginMethod method);
    // Without a cloud user: the preference "IsFbLogin".
    bool IsFbBind() const;
    bool IsAppleBind() const { return false; }
    bool IsLogin() const;
    void LogOut(LoginMethod method);
    // Logs out of every social sign-in whose flag is not in current.
    void LogOutOthersExceptCur(int current);
    void LogOutAll();
    // The sign-in failed tip, then the method's logout.
    void HandleFailedSignIn(LoginMethod method);
    // The one-time Facebook reward once the cloud user has Facebook.
    void CheckLoginReward();
    // Another device took the account over: the tip, every social logout, no cloud user any more.
    void FBBindAccountChanged();
    void UnRigesterDeviceListener();
    void SignOut();
    // Erases the player's cloud records, then deletes the cloud user and signs out. `done` hears whether
    // it all happened; when the records could not be removed nothing else is done, so it can be tried again.
    void FirebaseUserDelete(std::function<void(bool deleted)> done = nullptr);
    void UnbindAccount(int) {}

    void Dispose() override;

private:
    void ListenSocialSignIns();
    std::shared_ptr<platform::CloudDatabase> Database();
    std::shared_ptr<platform::CloudAuth> Auth();
    engine::Component* Host() const;
    void AuthInFirebase();
    void AuthStateChanged();
    void LoginWithCustomToken(const std::string& deviceId);
    void SignedIn(const platform::CloudUser& user);
    void SetUserPath(const std::string& uid);
    void StartPreCheckTask();
    void OnPreCheckRead(const platform::CloudRead& read);
    void InsertAllOnFirstUpload();
    void DownloadUserData();
    void OnUserDataRead(const platform::CloudRead& read);
    void SaveCloudData(const nlohmann::json& root);
    void PopTipsWindow();
    void LocalReplaceCloudData();
    void CheckUseLocalDataToReplaceCloudData();
    void UpgradeRemoteModuleImmediate(const std::string& moduleName, int version);
    void OnPreparedForSync();
    void WatchDevice();
    void HandleFbDeviceChanged(const platform::CloudRead& read);
    void UpgradeGlobalVersion();
    void Queue(const std::string& key, nlohmann::json data, UploadDataType type);
    void ClearQueue();
    void QueuePreCheck();
    void Upload(UploadData data);
    static engine::Routine DependencyRoutine(FirebaseSyncManager* self, std::weak_ptr<bool> alive);
    static engine::Routine UploadRoutine(FirebaseSyncManager* self, std::weak_ptr<bool> alive);
    static engine::Routine WaitToOpenSyncUI(FirebaseSyncManager* self, std::weak_ptr<bool> alive);
    int LocalLevel() const;

    engine::Component* behaviour_ = nullptr;
    std::shared_ptr<platform::CloudDatabase> database_;
    std::shared_ptr<platform::CloudAuth> auth_;
    std::optional<platform::CloudUser> firebaseUser_;
    SyncState state_ = SyncState::Unknow;
    nlohmann::json remoteUser_ = nlohmann::json::object();
    std::string curRemoteDeviceId_;
    std::string localDeviceId_;
    std::unique_ptr<SyncHelperBase> daily_;
    std::vector<std::unique_ptr<SyncHelperBase>> owned_;
    std::vector<SyncHelperBase*> listSyncHelper_;
    PreCheckSyncData preCheckSyncData_;
    int localGlobalVer_ = 0;
    int remoteGlobalVer_ = 0;
    int localVerAtStartup_ = 0;
    ModuleVer localModuleVerCode_;
    ModuleVer remoteAllModuleVer_;
    std::deque<UploadData> uploadQueue_;
    std::string userBasePath_;
    bool waitToOpenSyncUI_ = false;
    int choicePagesQueued_ = 0;
    int authListener_ = 0;
    int deviceWatch_ = 0;
    int deviceWritesPending_ = 0;
    // Writes in flight belong to a generation of the queue; clearing the queue starts a new one, so a
    // failed write of an older one is not put back.
    int generation_ = 0;
    bool inFlight_ = false;
    int failures_ = 0;
    double retryAt_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lexora
