/*
 * Keeps a player's local progress and its cloud copy in step, with one device as the owner. Init
 * must run before StartUp, which begins two routines: one checks the service, signs in and reads
 * the cloud's pre-check record, the other sends queued writes. The pre-check leads to a full first
 * upload, to syncing at once, or to a download after which one side's data is kept. Changes raise
 * the local version and may be queued from the start, but the queue drains only in SyncPreparedOk
 * while this device is the owner. Pending answers test alive_ first, so Dispose silences them.
 */
#include "framework/sync/FirebaseSyncManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/FixedSettings.h"
#include "app/startup/GApplication.h"
#include "data/archive/ArchiveRecords.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Component.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "framework/net/MessageJson.h"
#include "framework/net/NetAPI.h"
#include "framework/net/ServerMessages.h"
#include "framework/sync/CloudAccountHost.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "platform/CloudDatabase.h"
#include "platform/HttpClient.h"
#include "platform/InstallationSecret.h"
#include "platform/NativeBridge.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

constexpr const char* kLog = "FirebaseSyncManager ";
// 15 seconds, handed to both REST clients when the platform supplies no service of its own.
constexpr long kCloudTimeoutMs = 15000;

void Log(const std::string& text) { engine::Debug::Log(kLog + text); }

// While one of these pages is current, PopTipsWindow holds the archive choice back and waits.
bool IsBlockingPage(const std::string& name) { return name == "GameReward" || name == "UIGuideSwipe"; }

// A number of the cloud (a number or a numeric text); the fallback otherwise.
int IntOf(const nlohmann::json& value, int fallback) {
    if (value.is_number_integer()) return value.get<int>();
    // A real is cut towards zero: 3.7 gives 3.
    if (value.is_number()) return static_cast<int>(value.get<double>());
    if (value.is_string()) {
        // stoi reads leading digits, so "12abc" gives 12; a text without digits or too large for
        // an int throws and ends in the fallback.
        try {
            return std::stoi(value.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return fallback;
}

}  // namespace

// The keys UploadLocalUserBaseData accepts; a change under another key is not queued by it.
const std::vector<std::string>& FirebaseSyncManager::UserBaseKeys() {
    static const std::vector<std::string> keys = {"Level",      "Daily",          "Coin",        "Theme",
                                                  "Date",       "Shuffle",        "Hint",        "Spyglass",
                                                  "FrameCoin",  "BuyIap",         "UserType",    "InstallDay",
                                                  "IceBreakFlag", "CrownCup",     "TourHighestScore", "HeadFrameJson",
                                                  "HeadIconJson", "EndlessLevelIndex", "MainLevelOnLastTrigerEndless",
                                                  "ClaimedWelcomeGift"};
    return keys;
}

// A downloaded user record that lacks one of these counts as incomplete, and OnUserDataRead then
// keeps the local data.
const std::vector<std::string>& FirebaseSyncManager::UserBaseRequiredKeys() {
    static const std::vector<std::string> keys = {"InstallDay", "Level", "Daily", "Coin", "Hint",
                                                  "Shuffle", "Spyglass", "Date", "UserType", "DailyReward"};
    return keys;
}

FirebaseSyncManager::FirebaseSyncManager() = default;

// Uses the members and not Auth() or Database(), which would create a service just to unsubscribe
// from it.
FirebaseSyncManager::~FirebaseSyncManager() {
    if (auth_ && authListener_) auth_->RemoveStateChanged(authListener_);
    if (database_ && deviceWatch_) database_->Unlisten(deviceWatch_);
}

void FirebaseSyncManager::Dispose() {
    Singleton<FirebaseSyncManager>::Dispose();
    // Replacing the token expires the weak pointers handed out so far: late answers return without
    // touching the manager, and the routines end when they next resume.
    alive_ = std::make_shared<bool>(true);
    if (auth_ && authListener_) auth_->RemoveStateChanged(authListener_);
    if (database_ && deviceWatch_) database_->Unlisten(deviceWatch_);
    // Zeroed so that the destructor does not remove the same registrations again.
    authListener_ = deviceWatch_ = 0;
}

// Made on first use and then kept. The REST fallback takes Auth() along, so creating the database
// also creates the sign-in service when there is none yet.
std::shared_ptr<platform::CloudDatabase> FirebaseSyncManager::Database() {
    if (!database_) {
        database_ = platform::CloudDatabase::Current();
        if (!database_) {
            database_ = std::make_shared<platform::RestCloudDatabase>(FixedSettings::GetString(DatabaseUrlSetting), kCloudTimeoutMs, Auth());
        }
    }
    return database_;
}

std::shared_ptr<platform::CloudAuth> FirebaseSyncManager::Auth() {
    if (!auth_) {
        auth_ = platform::CloudAuth::Current();
        if (!auth_) auth_ = std::make_shared<platform::RestCloudAuth>(FixedSettings::GetString(AuthUrlSetting), kCloudTimeoutMs);
    }
    return auth_;
}

// Routines need a component to run on: the one given to Init, else the application, else the
// network object.
engine::Component* FirebaseSyncManager::Host() const {
    if (behaviour_) return behaviour_;
    if (engine::Component* app = GApplication::CurrentInstance()) return app;
    return NetAPI::Instance();
}

void FirebaseSyncManager::Init(engine::Component* host) {
    behaviour_ = host;
    // Both ids start equal, so CanSync's device test holds until the pre-check record names
    // another owner.
    localDeviceId_ = curRemoteDeviceId_ = GetDeviceId();
    // Before the helpers are registered, because it empties the module version list that
    // RigsterHelper appends to.
    LoadLocalVer();
    // Made at the first start, so the first token exchange can already prove the installation.
    platform::InstallationSecret::Get();
    owned_ = SyncModuleRegistry::CreateHelpers();
    // owned_ keeps the helpers alive; listSyncHelper_ holds plain pointers into it.
    for (auto& helper : owned_) RigsterHelper(helper.get());
    // Kept out of listSyncHelper_, so the first upload, the download and the final choice each
    // call it separately.
    daily_ = SyncModuleRegistry::CreateDaily();
    ListenSocialSignIns();
}

void FirebaseSyncManager::StartUp() {
    // A weak token, so a routine still waiting does not keep the manager looking alive after
    // Dispose.
    std::weak_ptr<bool> alive = alive_;
    Host()->StartRoutine(DependencyRoutine(this, alive));
    Host()->StartRoutine(UploadRoutine(this, alive));
}

// An id stored in the preferences wins over the one the native side reports.
std::string FirebaseSyncManager::GetDeviceId() const {
    std::string preferred = UPlayerPrefs::GetString(UserIdKey, "");
    return preferred.empty() ? platform::NativeBridge::GetUserId() : preferred;
}

void FirebaseSyncManager::LoadLocalVer() {
    // localVerAtStartup_ stays as it is while localGlobalVer_ grows with changes made during
    // sign-in. With 40 stored and two early changes the latter is 42, yet a cloud version of 40
    // still compares as equal to the start value.
    localGlobalVer_ = localVerAtStartup_ = UPlayerPrefs::GetInt(LocalVerKey, 0);
    localModuleVerCode_.clear();
    localModuleVerCode_.emplace_back(FirebaseRemoteMoudleName::DAILY_DATA, "1");
}

void FirebaseSyncManager::RigsterHelper(SyncHelperBase* helper) {
    if (!helper) return;
    if (std::find(listSyncHelper_.begin(), listSyncHelper_.end(), helper) != listSyncHelper_.end()) {
        // Compares pointers, not module names: registering one object twice would run its upload
        // and restore steps twice.
        throw std::logic_error("RigsterHelper error: There Exist Same helper: " + helper->moudle());
    }
    listSyncHelper_.push_back(helper);
    // A version already listed for the module stays, so the entry LoadLocalVer made is not
    // overwritten by a helper's own ver().
    auto known = std::find_if(localModuleVerCode_.begin(), localModuleVerCode_.end(), [&](auto& e) { return e.first == helper->moudle(); });
    if (known == localModuleVerCode_.end()) localModuleVerCode_.emplace_back(helper->moudle(), std::to_string(helper->ver()));
}

SyncHelperBase* FirebaseSyncManager::GetSyncHelper(const std::string& moduleName) const {
    for (SyncHelperBase* helper : listSyncHelper_) {
        if (helper->moudle() == moduleName) return helper;
    }
    return nullptr;
}

// Needs a signed-in user and two known, equal device ids. Once the cloud names another device this
// turns false and queued writes stay where they are.
bool FirebaseSyncManager::CanSync() const {
    return firebaseUser_.has_value() && !localDeviceId_.empty() && !curRemoteDeviceId_.empty() && localDeviceId_ == curRemoteDeviceId_;
}

std::string FirebaseSyncManager::FirebaseUserId() const {
    // Reads auth_ directly, so asking for the id does not create the service; "" means nobody is
    // signed in.
    return auth_ && auth_->CurrentUser() ? auth_->CurrentUser()->uid : "";
}

std::string FirebaseSyncManager::LinkedIdToken() const {
    // A user without a linked provider gets "" as well, the same answer as when nobody is signed
    // in.
    if (!auth_ || !auth_->CurrentUser() || auth_->CurrentUser()->providers.empty()) return "";
    return auth_->IdToken();
}

// --- Sign-in ---

engine::Routine FirebaseSyncManager::DependencyRoutine(FirebaseSyncManager* self, std::weak_ptr<bool> alive) {
    // Shared with the callback, which may answer after this routine has ended and would otherwise
    // write into a destroyed frame.
    auto answer = std::make_shared<std::optional<std::pair<bool, std::string>>>();
    self->Auth()->CheckDependencies([answer](bool available, const std::string& status) { *answer = std::make_pair(available, status); });
    while (!answer->has_value()) {
        co_await engine::NextFrame();
        // Tested after every wait and before self is used again, since the manager may be gone by
        // then.
        if (alive.expired()) co_return;
    }
    // Without the service the state does not reach InitOk, so no sign-in follows and changes stay
    // queued.
    if (!(*answer)->first) {
        Log("Could not resolve all Firebase dependencies: " + (*answer)->second);
        co_return;
    }
    self->state_ = SyncState::InitOk;
    self->AuthInFirebase();
}

void FirebaseSyncManager::AuthInFirebase() {
    if (state_ != SyncState::InitOk) return;
    std::weak_ptr<bool> alive = alive_;
    // The id is kept because AuthStateChanged drops the listener as soon as it has acted on a
    // state.
    authListener_ = Auth()->AddStateChanged([this, alive] {
        if (!alive.expired()) AuthStateChanged();
    });
}

// Nobody signed in leads to a token sign-in with the device id; a user other than the known one
// goes straight to SignedIn; a repeat of the known user is ignored.
void FirebaseSyncManager::AuthStateChanged() {
    const std::optional<platform::CloudUser>& current = Auth()->CurrentUser();
    auto unsubscribe = [this] {
        if (authListener_) Auth()->RemoveStateChanged(authListener_);
        authListener_ = 0;
    };
    if (!current) {
        // Dropped before the token sign-in, whose own callback calls SignedIn. With the listener
        // still in place one sign-in could be handled twice and start two pre-checks.
        unsubscribe();
        LoginWithCustomToken(localDeviceId_);
        return;
    }
    if (firebaseUser_ && firebaseUser_->uid == current->uid) return;
    if (firebaseUser_) Log("Signed out " + firebaseUser_->uid);
    unsubscribe();
    Log("Signed in " + current->uid);
    SignedIn(*current);
}

// Works in two steps: the token endpoint turns the device id and the installation's secret into a
// custom token, and the sign-in service turns that token into a user. A failure in either is
// logged and ends the attempt without a retry here.
void FirebaseSyncManager::LoginWithCustomToken(const std::string& deviceId) {
    const std::string id = deviceId.empty() ? localDeviceId_ : deviceId;
    const std::string url = ConfigData::FunctionURL(TokenEndpoint);
    // The installation's secret proves the request; it goes only over https or to this machine.
    if (!platform::HttpClient::SecureOrLoopback(url)) {
        Log("GetCustomToken failed! The token address is not https.");
        return;
    }
    const std::string secret = platform::InstallationSecret::Get();
    if (secret.empty()) {
        Log("GetCustomToken failed! No installation secret.");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    NetAPI::Form form = {{NetAPI::PARAM_NAME_DEVICEID, id}, {InstallSecretField, secret}};
    NetAPI::PostForm(
        url, form,
        [this, alive](const std::string& text) {
            if (alive.expired()) return;
            std::optional<AuthCustomTokenData> data = FromJson<AuthCustomTokenData>(text);
            // Code 0 alone is not enough: an answer without a token, or with an empty one, also
            // counts as a failure.
            if (!data || data->code != 0 || !data->token || data->token->empty()) {
                Log("GetCustomToken failed!");
                return;
            }
            Auth()->SignInWithCustomToken(*data->token, [this, alive](const platform::CloudSignIn& result) {
                if (alive.expired()) return;
                if (result.status == platform::CloudSignIn::Status::Cancelled) {
                    Log("SignInWithCustomTokenAsync was canceled.");
                } else if (result.status == platform::CloudSignIn::Status::Failed) {
                    Log("SignInWithCustomTokenAsync encountered an error: " + result.error);
                } else {
                    SignedIn(result.user);
                }
            });
        },
        [alive](const std::string& error) {
            if (!alive.expired()) Log("AuthStateChanged error = " + error);
        },
        0);
}

void FirebaseSyncManager::SignedIn(const platform::CloudUser& user) {
    // Set before StartPreCheckTask, which returns at once without a user; the path must be set by
    // then too, as the read is built on it.
    firebaseUser_ = user;
    SetUserPath(user.uid);
    // The game id's registration is repeated with the cloud user id.
    CloudAccountHost::Current().StartGameLogin();
    StartPreCheckTask();
}

void FirebaseSyncManager::SetUserPath(const std::string& uid) {
    // The root of the manager's cloud paths: uid "u1" gives "Product/Users/u1/Android", and the
    // pre-check record lies at "/PreCheck" below it.
    userBasePath_ = "Product/Users/" + uid + "/Android";
    Log("SetUserPath = " + userBasePath_);
}

// --- Pre-check and decision ---

void FirebaseSyncManager::StartPreCheckTask() {
    if (!firebaseUser_) return;
    // In this state the upload routine sends nothing and UpgradeRemoteModuleImmediate returns, so
    // the cloud is not written before its owner is known.
    state_ = SyncState::PreCheck;
    std::weak_ptr<bool> alive = alive_;
    Database()->GetValue(userBasePath_ + "/PreCheck", [this, alive](const platform::CloudRead& read) {
        if (!alive.expired()) OnPreCheckRead(read);
    });
}

void FirebaseSyncManager::OnPreCheckRead(const platform::CloudRead& read) {
    // A failed read leaves the state at PreCheck: local changes still raise the version and queue
    // up, but none is sent.
    if (read.status == platform::CloudRead::Status::Failed) {
        Log("preCheck error!");
        return;
    }
    state_ = SyncState::PreCheckOk;
    if (read.status == platform::CloudRead::Status::Missing) {
        InsertAllOnFirstUpload();
        return;
    }
    preCheckSyncData_ = read.value.get<PreCheckSyncData>();
    // No device owns the record: the first upload was cut short (every module write also sets the
    // version under it, the record itself goes last). That is not another device's data: upload again.
    if (preCheckSyncData_.Device.empty()) {
        Log("preCheck has no device: the first upload did not finish");
        InsertAllOnFirstUpload();
        return;
    }
    remoteAllModuleVer_ = ParseModuleVer(preCheckSyncData_.ModuleVersion);
    // Taken over before the loop below, whose uploads test CanSync: when another device owns the
    // record, nothing is written into it.
    curRemoteDeviceId_ = preCheckSyncData_.Device;
    remoteGlobalVer_ = preCheckSyncData_.GlobalVersion;
    for (SyncHelperBase* helper : listSyncHelper_) {
        auto known = std::find_if(remoteAllModuleVer_.begin(), remoteAllModuleVer_.end(), [&](auto& e) { return e.first == helper->moudle(); });
        // A registered module that the cloud's version list does not name is uploaded now, as
        // otherwise the cloud would hold neither its data nor its version.
        if (known == remoteAllModuleVer_.end()) UpgradeRemoteModuleImmediate(helper->moudle(), helper->ver());
    }
    // The start version is compared, not the current one, so changes made since the start do not
    // force a download; they are waiting in the queue.
    if (curRemoteDeviceId_ == localDeviceId_ && remoteGlobalVer_ == localVerAtStartup_) {
        Log("preCheck version same!");
        OnPreparedForSync();
    } else if (curRemoteDeviceId_ == localDeviceId_) {
        Log("preCheck need update! R " + std::to_string(remoteGlobalVer_) + " vs L " + std::to_string(localVerAtStartup_));
        DownloadUserData();
    } else {
        Log("preCheck Device changed!");
        // The same download as above; OnUserDataRead tells the two cases apart by the owner's
        // device id.
        DownloadUserData();
    }
}

void FirebaseSyncManager::InsertAllOnFirstUpload() {
    // Also moves the generation on, so an older write still under way is not put back if it fails.
    ClearQueue();
    // This device owns the new cloud data.
    curRemoteDeviceId_ = localDeviceId_;
    for (SyncHelperBase* helper : listSyncHelper_) helper->OnFirstUploadToRemote();
    if (daily_) daily_->OnFirstUploadToRemote();
    QueuePreCheck();
    OnPreparedForSync();
    Log("Insert All Data To Remote On Precheck!");
}

void FirebaseSyncManager::DownloadUserData() {
    if (!firebaseUser_) return;
    state_ = SyncState::ModuleDataCheck;
    std::weak_ptr<bool> alive = alive_;
    // One read of the whole user path, so the user record and the module records come from the
    // same answer.
    Database()->GetValue(userBasePath_, [this, alive](const platform::CloudRead& read) {
        if (!alive.expired()) OnUserDataRead(read);
    });
}

// With this device as owner, cloud level 30 against local 25 asks the player, 25 against 30
// replaces the cloud without asking, and equal levels simply go on. A record owned by another
// device asks whatever the levels are.
void FirebaseSyncManager::OnUserDataRead(const platform::CloudRead& read) {
    // The state stays at ModuleDataCheck after a failure, so uploads remain paused rather than
    // overwrite a cloud record that could not be compared.
    if (read.status == platform::CloudRead::Status::Failed) {
        Log("pull user base error!");
        return;
    }
    if (read.status != platform::CloudRead::Status::Value || !read.value.is_object()) return;
    const nlohmann::json& root = read.value;
    auto user = root.find(FirebaseRemoteMoudleName::USER_DATA);
    bool complete = user != root.end() && user->is_object();
    // Once complete is false the && skips contains(), so a missing user record's end iterator is
    // not dereferenced.
    for (const std::string& key : UserBaseRequiredKeys()) complete = complete && user->contains(key);
    // A record with a number outside its field's range is refused whole: this device's data stays.
    const std::optional<std::string> outOfRange = complete ? CloudAccountHost::Current().UserRecordRangeProblem(*user) : std::nullopt;
    if (outOfRange) {
        engine::Debug::LogError(std::string(kLog) + "The cloud record " + FirebaseRemoteMoudleName::USER_DATA + " is refused, out of range: " + *outOfRange);
    }
    if (!complete || outOfRange) {
        ConfirmUseUserData(true);
    } else {
        // Comes before any choice: ConfirmUseUserData(false) calls UseRemoteData without passing
        // data, so the helpers must have been given it here. It also fills remoteUser_, which the
        // next line reads.
        SaveCloudData(root);
        const int cloudLevel = IntOf(remoteUser_.value("Level", nlohmann::json()), 0);
        const int localLevel = LocalLevel();
        if (curRemoteDeviceId_ != localDeviceId_) {
            Log("UserBase is not same");
            PopTipsWindow();
        } else if (cloudLevel == localLevel) {
            Log("precheck is not same, but real data is same");
            OnPreparedForSync();
        } else if (cloudLevel > localLevel) {
            PopTipsWindow();
        } else {
            LocalReplaceCloudData();
        }
    }
    // Stored as true unless the signed-in user carries the Facebook provider.
    if (DataManager* data = DataManager::Instance()) data->SetBool(IsFbRewardKey, !firebaseUser_ || !firebaseUser_->HasProvider("facebook.com"));
}

void FirebaseSyncManager::SaveCloudData(const nlohmann::json& root) {
    // A module's record with a number outside its range is refused whole and never reaches the module.
    auto take = [&root](SyncHelperBase& helper) {
        // A module the cloud has no record of still gets the call, with a null pointer.
        auto node = root.find(helper.moudle());
        helper.TakeRemoteData(node == root.end() ? nullptr : &*node);
    };
    for (SyncHelperBase* helper : listSyncHelper_) take(*helper);
    if (daily_) take(*daily_);
    // An absent user record becomes an empty object, so later look-ups by key fall back to their
    // defaults.
    remoteUser_ = root.value(FirebaseRemoteMoudleName::USER_DATA, nlohmann::json::object());
}

// 0 while no player data is loaded, which makes any cloud level above 0 count as ahead.
int FirebaseSyncManager::LocalLevel() const { return DataManager::Player ? DataManager::Player->CurrentLevel : 0; }

// Queues the page that lets the player choose an archive, with the cloud's user record as its
// parameter. If a blocking page is current, a routine waits for it to go and then calls this
// again.
void FirebaseSyncManager::PopTipsWindow() {
    if (PageManager* pages = PageManager::CurrentInstance(); pages && IsBlockingPage(pages->GetCurrentUIName())) {
        Host()->StartRoutine(WaitToOpenSyncUI(this, alive_));
        return;
    }
    ++choicePagesQueued_;
    if (PageManager* pages = PageManager::CurrentInstance()) pages->AddOpenTask(ChoosePage, PageParam(nlohmann::json(remoteUser_)), "", -999);
}

engine::Routine FirebaseSyncManager::WaitToOpenSyncUI(FirebaseSyncManager* self, std::weak_ptr<bool> alive) {
    self->waitToOpenSyncUI_ = true;
    // Until the reward page or the swipe tutorial is no longer the current page.
    while (true) {
        co_await engine::NextFrame();
        if (alive.expired()) co_return;
        PageManager* pages = PageManager::CurrentInstance();
        if (!pages || !IsBlockingPage(pages->GetCurrentUIName())) break;
    }
    // Lowered before the call, since PopTipsWindow looks at the current page again and may begin a
    // new wait that raises it.
    self->waitToOpenSyncUI_ = false;
    self->PopTipsWindow();
}

// Carries out the decision: this device becomes the owner, pending writes are dropped, and then
// either the helpers put the local data forward or they restore what SaveCloudData handed them.
// Subscribers hear of the success only after the state allows uploads.
void FirebaseSyncManager::ConfirmUseUserData(bool isChooseLocal) {
    if (!userBasePath_.empty()) {
        // Until the cloud has this device as owner, the watch would still read the old one.
        ++deviceWritesPending_;
        std::weak_ptr<bool> alive = alive_;
        // Sent directly and not through the queue, which is cleared a few lines below.
        Database()->SetValue(userBasePath_ + "/PreCheck/Device/", localDeviceId_, [this, alive](const platform::CloudWrite&) {
            if (alive.expired()) return;
            // Two decisions in quick succession make the counter 2; the first answer lowers it to
            // 1 and starts nothing, the second reaches 0 and starts the watch.
            if (--deviceWritesPending_ == 0 && state_ == SyncState::SyncPreparedOk) WatchDevice();
        });
    }
    // Taken over locally without waiting for the write, so CanSync holds once the state is ready.
    curRemoteDeviceId_ = localDeviceId_;
    // Must come before the helpers run, or it would drop what they queue. When the cloud's data is
    // chosen, it also keeps older local changes from being sent over that data.
    ClearQueue();
    if (isChooseLocal) {
        for (SyncHelperBase* helper : listSyncHelper_) helper->OnComfirmUseLocalData();
        if (daily_) daily_->OnComfirmUseLocalData();
        // Queued after the helpers have had their turn, so the record with the device and versions
        // follows whatever they queued.
        QueuePreCheck();
    } else {
        // The preferences written while the cloud data goes in reach the disk together, the version last.
        UPlayerPrefs::SaveBatch batch;
        for (SyncHelperBase* helper : listSyncHelper_) helper->UseRemoteData();
        if (daily_) daily_->UseRemoteData();
        // With the cloud's version stored, the next start finds equal versions and needs no
        // download, as long as neither side changes in between.
        localGlobalVer_ = remoteGlobalVer_;
        UPlayerPrefs::SetInt(LocalVerKey, localGlobalVer_);
    }
    OnPreparedForSync();
    EventDispatcher::TriggerEvent<EventKey::E_FIREBASE_SYNC_SUCCESS>();
}

// Condenses the cloud's user record and pre-check into the summary the account host reports.
void FirebaseSyncManager::ReportOverwrite(bool useLocal, const nlohmann::json& remote, const PreCheckSyncData& preCheck) {
    CloudUserSummary cloud;
    cloud.appVersion = preCheck.AppVer;
    // Only JSON numbers are taken; an absent key or a numeric text is reported as 0.
    auto number = [&](const char* key) { return remote.value(key, nlohmann::json()).is_number() ? remote[key].get<int>() : 0; };
    cloud.level = number("Level");
    cloud.coin = number("Coin");
    cloud.shuffle = number("Shuffle");
    cloud.hint = number("Hint");
    cloud.spyglass = number("Spyglass");
    if (auto type = remote.find("UserType"); type != remote.end() && type->is_object() && type->contains("userType")) {
        const nlohmann::json& tag = (*type)["userType"];
        // A tag that is not a text is given as its JSON form, so the number 2 becomes "2".
        cloud.userType = tag.is_string() ? tag.get<std::string>() : tag.dump();
    }
    CloudAccountHost::Current().ReportOverwrite(useLocal, cloud);
}

// Used when the local archive wins over a readable cloud record; a refused record goes to
// ConfirmUseUserData directly and leaves neither this report nor the event.
void FirebaseSyncManager::LocalReplaceCloudData() {
    ReportOverwrite(true, remoteUser_, preCheckSyncData_);
    ConfirmUseUserData(true);
    ReportSink::Current().LogCustomEvent("synchronize_local", {});
}

// The write methods call this before they queue. The replacement clears the queue, so run
// afterwards it would also drop the write that set it off.
void FirebaseSyncManager::CheckUseLocalDataToReplaceCloudData() {
    if (!needLocalToReplaceCloudData) return;
    // Lowered first: a helper that writes during the replacement comes back here and would
    // otherwise start it again.
    needLocalToReplaceCloudData = false;
    LocalReplaceCloudData();
}

// Writes past the queue: first the module's data, then the version list that names it. With
// "A:1;B:2" in the cloud, module C at version 1 makes the list "A:1;B:2;C:1". Does nothing until
// the pre-check record has been read and this device is the owner.
void FirebaseSyncManager::UpgradeRemoteModuleImmediate(const std::string& moduleName, int version) {
    if (!CanSync() || state_ <= SyncState::PreCheck) return;
    if (SyncHelperBase* helper = GetSyncHelper(moduleName)) Database()->SetValue(userBasePath_ + "/" + moduleName, helper->GetLocalSyncData(), nullptr);
    auto entry = std::find_if(remoteAllModuleVer_.begin(), remoteAllModuleVer_.end(), [&](auto& e) { return e.first == moduleName; });
    if (entry == remoteAllModuleVer_.end()) {
        remoteAllModuleVer_.emplace_back(moduleName, std::to_string(version));
    } else {
        entry->second = std::to_string(version);
    }
    Database()->SetValue(userBasePath_ + "/PreCheck/ModuleVersion", FormatModuleVer(remoteAllModuleVer_), nullptr);
}

void FirebaseSyncManager::OnPreparedForSync() {
    if (!firebaseUser_) return;
    // From this state on the upload routine may empty the queue.
    state_ = SyncState::SyncPreparedOk;
    // After a decision the watch starts once the cloud names this device, or it would read the old owner.
    if (deviceWritesPending_ == 0) WatchDevice();
}

void FirebaseSyncManager::WatchDevice() {
    // The old watch is removed first, so a second decision does not leave two listeners reporting
    // the same change.
    if (deviceWatch_) Database()->Unlisten(deviceWatch_);
    std::weak_ptr<bool> alive = alive_;
    deviceWatch_ = Database()->Listen(userBasePath_ + "/PreCheck/Device/", [this, alive](const platform::CloudRead& read) {
        if (!alive.expired()) HandleFbDeviceChanged(read);
    });
}

void FirebaseSyncManager::HandleFbDeviceChanged(const platform::CloudRead& read) {
    if (read.status == platform::CloudRead::Status::Failed) {
        engine::Debug::Log(read.error);
        return;
    }
    // An absent or empty owner says nothing about a takeover, so the last known device id stays.
    if (!read.value.is_string() || read.value.get<std::string>().empty()) return;
    // A different id makes CanSync false at once, which stops the upload routine at its next turn.
    curRemoteDeviceId_ = read.value.get<std::string>();
    if (curRemoteDeviceId_ != localDeviceId_) {
        engine::Debug::Log("Firebase fb device changed!.");
        // Another device took the account over: no more writes from this one until the next start.
        FBBindAccountChanged();
    }
}

// --- Versions and the queue ---

void FirebaseSyncManager::UpgradeGlobalVersion() {
    // Stored with each step, so the next start can tell that changes are missing from the cloud:
    // with 43 stored here and 40 there, the pre-check goes on to a download and a comparison.
    ++localGlobalVer_;
    UPlayerPrefs::SetInt(LocalVerKey, localGlobalVer_);
}

namespace {

// One path is the other or lies under it.
bool Overlaps(const std::string& a, const std::string& b) {
    const std::string& shorter = a.size() <= b.size() ? a : b;
    const std::string& longer = a.size() <= b.size() ? b : a;
    // The "/" test keeps mere name prefixes apart: "User/Coin" lies under "User", but "UserBase"
    // does not.
    return longer.compare(0, shorter.size(), shorter) == 0 && (longer.size() == shorter.size() || longer[shorter.size()] == '/');
}

// These writes hold a version in their own data, so raising the version beside them would not
// change what they send.
bool CarriesVersion(const std::string& key) { return key == "PreCheck" || key.rfind("PreCheck/GlobalVersion", 0) == 0; }

}  // namespace

void FirebaseSyncManager::Queue(const std::string& key, nlohmann::json data, UploadDataType type) {
    // A single value written again while its last write still waits takes that write's place, so a run of
    // changes to one field (a board saved at every dig) leaves one pending write. Only when no later write
    // touches the same path, and the last write carries the newest version: the cloud never claims a
    // version whose data has not arrived.
    if (type == UploadDataType::OneString && !uploadQueue_.empty() && !CarriesVersion(uploadQueue_.back().key)) {
        // With A/x at version 5 and B/y at 6 waiting, a new A/x at 7 replaces the data in the
        // first slot and raises B/y to 7. The first write still claims 5, and 7 is claimed once
        // both have arrived.
        for (auto it = uploadQueue_.rbegin(); it != uploadQueue_.rend(); ++it) {
            if (!Overlaps(it->key, key)) continue;
            if (it->key == key && it->type == UploadDataType::OneString) {
                it->data = std::move(data);
                uploadQueue_.back().version = std::max(uploadQueue_.back().version, localGlobalVer_);
                return;
            }
            // The newest overlapping entry decides. If the parent "A" was queued after "A/x", new
            // data in the older slot would be overwritten by it, so the write goes to the end.
            break;
        }
    }
    // Tagged with the version as it stands now, which is why the write methods raise it before
    // they queue.
    uploadQueue_.push_back(UploadData{localGlobalVer_, std::move(data), key, type});
}

void FirebaseSyncManager::ClearQueue() {
    uploadQueue_.clear();
    // A write already sent cannot be recalled; when it fails, the changed generation tells its
    // callback not to put it back.
    ++generation_;
    failures_ = 0;
    // Ends a running retry pause, so the new queue can start at the routine's next turn.
    retryAt_ = 0;
}

void FirebaseSyncManager::QueuePreCheck() { Queue("PreCheck", GetPreCheckSyncData(), UploadDataType::RawJson); }

// An empty device and kNoVersion stand for this device and the current local version. The record
// is filled when it is queued, not when it is sent.
PreCheckSyncData FirebaseSyncManager::GetPreCheckSyncData(const std::string& device, int version) const {
    PreCheckSyncData data;
    data.Device = device.empty() ? localDeviceId_ : device;
    data.GlobalVersion = version == kNoVersion ? localGlobalVer_ : version;
    data.ModuleVersion = FormatModuleVer(localModuleVerCode_);
    data.AppVer = NetAPI::PARAM_VALUE_APP_VERSION();
    return data;
}

// Joins the pairs in list order, for example "A:1;B:2", the form ParseModuleVer reads.
std::string FirebaseSyncManager::FormatModuleVer(const ModuleVer& versions) {
    std::string out;
    for (auto& [name, ver] : versions) out += (out.empty() ? "" : ";") + name + ":" + ver;
    return out;
}

// "A:1;B;A:3;C:2" gives A with 1 and C with 2: the entry without a colon and the second A are left
// out. A closing ";" adds only an empty entry, which is skipped too.
FirebaseSyncManager::ModuleVer FirebaseSyncManager::ParseModuleVer(const std::string& text) {
    ModuleVer out;
    size_t at = 0;
    while (!text.empty() && at <= text.size()) {
        size_t semi = text.find(';', at);
        std::string entry = text.substr(at, semi == std::string::npos ? std::string::npos : semi - at);
        size_t colon = entry.find(':');
        // An entry without ":" or naming a module again is skipped.
        const std::string name = colon == std::string::npos ? "" : entry.substr(0, colon);
        bool seen = std::any_of(out.begin(), out.end(), [&](auto& e) { return e.first == name; });
        // Split at the first colon, so "A:1:2" keeps "1:2" as the version text.
        if (!name.empty() && !seen) out.emplace_back(name, entry.substr(colon + 1));
        if (semi == std::string::npos) break;
        at = semi + 1;
    }
    return out;
}

// For single values: a waiting write of the same path may be replaced instead of adding another.
void FirebaseSyncManager::UpdateOrAddRecordWithOneString(const std::string& table, const std::string& path, const nlohmann::json& value) {
    CheckUseLocalDataToReplaceCloudData();
    UpgradeGlobalVersion();
    Queue(table + "/" + path, value, UploadDataType::OneString);
}

void FirebaseSyncManager::InsertObjet(const std::string& table, const std::string& path, const nlohmann::json& object) {
    InsertRawData(table, path, object);
}

// Raw writes are not merged in the queue; two to the same path are sent one after the other, in
// order.
void FirebaseSyncManager::InsertRawData(const std::string& table, const std::string& path, const nlohmann::json& data) {
    CheckUseLocalDataToReplaceCloudData();
    UpgradeGlobalVersion();
    Queue(table + "/" + path, data, UploadDataType::RawJson);
}

// The object takes the place of the whole node at table, including children it does not name.
void FirebaseSyncManager::InsertTableToDB(const std::string& table, nlohmann::json object) {
    CheckUseLocalDataToReplaceCloudData();
    UpgradeGlobalVersion();
    Queue(table, std::move(object), UploadDataType::RawJson);
}

void FirebaseSyncManager::UploadLocalUserBaseData(const std::string& key, const nlohmann::json& value) {
    UpgradeGlobalVersion();
    if (std::find(UserBaseKeys().begin(), UserBaseKeys().end(), key) == UserBaseKeys().end()) return;
    CheckUseLocalDataToReplaceCloudData();
    nlohmann::json entries = {{"Date", CommonMethod::DateTimeToString(engine::Clock::LocalNow(), "yyyy-MM-dd HH:mm:ss")}, {key, value}};
    // Sent as a dictionary, so just the date and this one key are written and the rest of the user
    // record stays.
    Queue(FirebaseRemoteMoudleName::USER_DATA, std::move(entries), UploadDataType::Dictionary);
}

void FirebaseSyncManager::InsertIapData(const std::string& key, const PlayerPayData& pay) {
    nlohmann::json record = {{"Guid", pay.Guid},         {"ProductId", pay.ProductId}, {"PayFrom", pay.PayFrom},
                             {"UsCents", pay.UsCents},   {"PayTime", pay.PayTime},     {"OrderState", pay.OrderState}};
    // Each purchase gets its own node under "BuyIap", so adding one leaves those with other keys
    // untouched.
    InsertRawData(FirebaseRemoteMoudleName::USER_DATA, "BuyIap/" + key, record);
}

void FirebaseSyncManager::UpdateUserType(const nlohmann::json& userType) {
    InsertRawData(FirebaseRemoteMoudleName::USER_DATA, "UserType", userType);
}

// Takes at most one write per turn and waits for its answer before the next, so the cloud receives
// the writes in queue order.
engine::Routine FirebaseSyncManager::UploadRoutine(FirebaseSyncManager* self, std::weak_ptr<bool> alive) {
    double nextPoll = engine::Time::UnscaledTime() + kDeviceWatchInterval;
    while (true) {
        co_await engine::WaitRealSeconds(kUploadInterval);
        if (alive.expired()) co_return;
        const double now = engine::Time::UnscaledTime();
        // Polled ahead of the upload tests, so a takeover by another device is noticed even when
        // nothing is waiting to be sent.
        if (self->deviceWatch_ && now >= nextPoll) {
            nextPoll = now + kDeviceWatchInterval;
            self->Database()->PollListeners();
        }
        if (self->state_ != SyncState::SyncPreparedOk || self->uploadQueue_.empty() || !self->CanSync()) continue;
        if (self->inFlight_ || now < self->retryAt_) continue;
        // Out of the queue while it travels, so a new change to the same path becomes a write of
        // its own and is not merged into data already sent.
        UploadData next = std::move(self->uploadQueue_.front());
        self->uploadQueue_.pop_front();
        self->Upload(std::move(next));
    }
}

void FirebaseSyncManager::Upload(UploadData data) {
    // In a multi-path update a null deletes the node, so a write without data is dropped instead
    // of sent.
    if (data.key.empty() || data.data.is_null()) return;
    // Data and version go in one multi-path update at the user path: both arrive or neither does.
    nlohmann::json children = nlohmann::json::object();
    if (data.type == UploadDataType::Dictionary && data.data.is_object()) {
        // Key "U" with Date and Coin becomes the paths "U/Date" and "U/Coin"; written as one value
        // at "U" it would replace the other fields.
        for (auto& [name, value] : data.data.items()) children[data.key + "/" + name] = value;
    } else {
        children[data.key] = data.data;
    }
    // One update may not name both a path and its parent, so the version path is not added beside
    // a "PreCheck" write, which holds the version itself.
    const bool carriesVersion = data.key == "PreCheck" || data.key.rfind("PreCheck/GlobalVersion", 0) == 0;
    if (!carriesVersion) children["PreCheck/GlobalVersion"] = data.version;
    // Set before the call, so that an answer delivered at once can still clear it.
    inFlight_ = true;
    std::weak_ptr<bool> alive = alive_;
    // The value at sending time, compared in the callback with the current one.
    const int generation = generation_;
    Database()->UpdateChildren(userBasePath_, children, [this, alive, generation, data](const platform::CloudWrite& result) {
        if (alive.expired()) return;
        inFlight_ = false;
        if (result.ok) {
            failures_ = 0;
            return;
        }
        if (data.type == UploadDataType::RawJson) {
            Log("Create table Error! " + data.key + " " + result.error);
        } else {
            Log("update error " + data.key + " " + result.error);
        }
        // The queue was cleared while this write was under way, so its data belongs to a state
        // that has been given up and must not return.
        if (generation != generation_) return;
        // Back to the head of the queue, so the order of the writes is kept; retried after a pause.
        uploadQueue_.push_front(data);
        ++failures_;
        // The pause doubles with each failure in a row: the upload interval, then 2 and 4 times
        // that, up to kMaxRetryPause. A success resets the count.
        retryAt_ = engine::Time::UnscaledTime() + std::min<double>(kMaxRetryPause, kUploadInterval * std::pow(2.0, failures_ - 1));
    });
}

}  // namespace lexora
