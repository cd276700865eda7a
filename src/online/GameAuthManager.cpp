/*
 * Signs the installation in on two servers and decides when the tracking prompt is due. Init
 * starts the registration, whose reply stores the game id; StartLogin2 sends the player's login,
 * whose reply sets the session token shared by the whole process. A login refused despite its
 * secret leads to TryRestoreInstallation, which is also tried at each cloud sign-in and on success
 * sends the login again. The prompt side is separate: page and level events reach CheckAuth, which
 * weighs the table row against the stored records and queues the prompt page. Replies can arrive
 * after Dispose, so their callbacks look the manager up anew.
 */
#include "online/GameAuthManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/MesageReceive.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/FixedSettings.h"
#include "app/startup/GApplication.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/DebugTerminal.h"
#include "engine/Time.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/CompetitionApi.h"
#include "online/AccountApi.h"
#include "online/FbManager.h"
#include "framework/net/MessageJson.h"
#include "framework/net/NetAPI.h"
#include "framework/net/NetworkMsgHelper.h"
#include "framework/net/ServerMessages.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "platform/HttpClient.h"
#include "platform/InstallationSecret.h"
#include "platform/NativeBridge.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

constexpr int kRegistrationStopwatch = 8;

}  // namespace

std::string GameAuthManager::GET_GAMEID_URL() { return ConfigData::FunctionURL("reg-getGameIdAndroid"); }

std::string GameAuthManager::LOGIN_URL() { return ConfigData::NewFunctionURL("login"); }

void GameAuthManager::Init(engine::Component* host) {
    mono_ = host;
    // Made before StartLogin, because the registration's reply stores the game id through the
    // profile when there is one.
    profile_ = std::make_unique<UserProfile>();
    LoadPromptRecords();
    ListenForPromptPositions();
    ListenForCloudSignIns();
    StartLogin();
}

void GameAuthManager::ListenForCloudSignIns() {
    // Init may run again on the same object; the flag keeps a second listener from being added.
    if (cloudSignInsListening_) return;
    cloudSignInsListening_ = true;
    EventDispatcher::AddEventListener(EventKey::E_FIREBASE_LOGIN_AUTH, Callback<>(this, [this] { TryRestoreInstallation(); }));
}

void GameAuthManager::ListenForPromptPositions() {
    if (positionsListening_) return;
    positionsListening_ = true;
    EventDispatcher::AddEventListener(EventKey::E_PageOpened, Callback<std::string, PageBase*>(this, [this](const std::string& name, PageBase*) {
                                          if (name == "UIHomePage") CheckAuth(static_cast<int>(ATTCheckPos::EnterHome), name);
                                      }));
    EventDispatcher::AddEventListener(EventKey::E_LevelStartAnimFinish, Callback<>(this, [this] {
                                          CheckAuth(static_cast<int>(ATTCheckPos::EnterNormalLevel), "UIGameMenu");
                                      }));
}

engine::Component* GameAuthManager::Host() const {
    if (mono_) return mono_;
    if (engine::Component* app = GApplication::CurrentInstance()) return app;
    return NetAPI::Instance();
}

// Pointers handed out by GUserProfile dangle after this, so callers must not keep them. The
// session token is static and outlives the manager; only ForgetSession clears it.
void GameAuthManager::Dispose() {
    Singleton<GameAuthManager>::Dispose();
    profile_.reset();
    mono_ = nullptr;
}

void GameAuthManager::StartLogin() { Host()->StartRoutine(Login()); }

engine::Routine GameAuthManager::Login() {
    ReportSink::Current().StartLoadingStopwatch(kRegistrationStopwatch);
    NetAPI::Form form = {{clientId, platform::NativeBridge::GetUserId()},
                         {firebaseId, AccountApi::Current().CloudUserId()},
                         {release, "1"}};
    // A reply is stored only when it names a game id: a failure reply without one keeps the stored id.
    NetAPI::TextCallback onReply = [](const std::string& body) {
        // A body that is not readable JSON and one with an empty game id end in the same branch,
        // and neither overwrites the stored id.
        std::optional<MesageReceive> reply = FromJson<MesageReceive>(body);
        if (!reply || reply->gameId.empty()) {
            engine::Debug::LogWarning("GameAuthManager: registration reply without a game id: " + engine::Debug::Escape(body));
            return;
        }
        // Without a profile the id goes straight into the archive under the key GameUserId reads.
        if (GameAuthManager* self = CurrentInstance(); self && self->profile_) {
            self->profile_->SetGameId(reply->gameId);
        } else {
            DataManager::Instance()->SetString(GameIdKey, reply->gameId);
        }
    };
    NetAPI::TextCallback onError = [](const std::string& error) { engine::Debug::LogWarning("GameAuthManager: registration failed: " + error); };
    engine::Routine post = NetAPI::PostFormTask(GET_GAMEID_URL(), std::move(form), std::move(onReply), std::move(onError), kRequestTimeout);
    // Waits for the post to end, so the stopwatch covers the whole request, whether it succeeds or
    // fails.
    co_await post;
    ReportSink::Current().StopLoadingStopwatch(kRegistrationStopwatch, 0, 0, false);
}

std::string GameAuthManager::GameUserId() const { return DataManager::Instance()->GetString(GameIdKey, ""); }

void GameAuthManager::StartLogin2() {
    // One login at a time: the server keeps one session per player, so a second login sent while the
    // first is out replaces the session the first reply hands out, and what is sent under that one is
    // refused (the start's task and the home page's championship request both ask for a login).
    if (loginsInFlight_ > 0) return;
    Host()->StartRoutine(Login2());
}

engine::Routine GameAuthManager::Login2() {
    // StartLogin2 and WattingInit both read this counter; each send raises it by one and finish
    // lowers it by one.
    ++loginsInFlight_;
    CSLogin request;
    UserProfile* profile = profile_.get();
    // Before Init and after Dispose there is no profile; the login still goes out, with these
    // fields at their defaults.
    if (profile) {
        request.name = profile->LocalName();
        request.picUrl = profile->FbPicUrl();
        request.defaultIcon = profile->EquipedHeadIconId();
        request.frameId = profile->FrameId();
    }
    request.crownLevel = UserProfile::SeasonCrownLevel();
    request.curMedal = AchievementsApi::Current().MedalOwnedPoint();
    request.curTrophy = UPlayerPrefs::GetInt("TotalCrownCount", 0);
    request.curLevel = CommonMethod::GetLatestLevelNumber();
    request.masterLevel = DataManager::Player ? DataManager::Player->EndlessLevelIndex : 0;
    request.region = UPlayerPrefs::GetString("UserCountry", "");
    request.facebookId = FbManager::Instance()->FbId();
    // The installation's secret proves the login; it goes only over https or to this machine.
    const std::string url = LOGIN_URL();
    if (platform::HttpClient::SecureOrLoopback(url)) {
        const std::string secret = platform::InstallationSecret::Get();
        if (!secret.empty()) request.installSecret = secret;
    }
    // Remembered for the error callback: a 401 to a login sent without the secret says nothing
    // about the secret and must not start a restore.
    const bool proven = request.installSecret.has_value();
    // Every outcome ends the login, so WattingInit never waits for a reply that cannot come.
    auto finish = [] {
        // The check against 0 matters when the manager was replaced while the login was out: the
        // new one starts at 0 and would otherwise go negative, letting StartLogin2 send a second
        // login beside a running one.
        if (GameAuthManager* self = CurrentInstance(); self && self->loginsInFlight_ > 0) --self->loginsInFlight_;
    };
    NetworkMsgHelper::SendMsg(
        url, request,
        [finish](const std::string& body) {
            finish();
            // An unreadable body becomes an empty message: the championship is still told of the
            // login, while the earlier session token stays in place.
            SCLoginMsg reply = FromJson<SCLoginMsg>(body).value_or(SCLoginMsg());
            const bool session = reply.sessionToken && !reply.sessionToken->empty();
            // Must come before the event below, whose listeners need the new token.
            if (session) sessionToken_ = *reply.sessionToken;
            CompetitionApi::Current().OnLogin(reply.champUserInfo, reply.unClaimedReward);
            // The rank profile's upload waits for a session to prove it with: it goes now.
            if (session) EventDispatcher::TriggerEvent<EventKey::E_RankListUploadData>();
        },
        [finish, proven](const std::string& error) {
            finish();
            // The server does not take this installation's secret as the device's.
            if (proven && error == "HTTP 401") {
                if (GameAuthManager* self = CurrentInstance()) self->OnInstallationRefused();
            }
        },
        kRequestTimeout);
    // The routine ends a frame after sending, not when the reply comes. Whoever needs the outcome
    // waits with WattingInit.
    co_await engine::NextFrame();
}

void GameAuthManager::OnInstallationRefused() {
    // The terminal line appears once per refusal state, but every further refused login still
    // tries the restore, since the player may have signed in since.
    if (!installationRefused_) {
        installationRefused_ = true;
        engine::LogErrorOnTerminal(
            "GameAuthManager: the game server refuses this installation's secret as the device's (it was lost and made anew): the "
            "championship, the weekly contest and compensations stay out of reach until the player signs in with the account "
            "linked to the cloud");
    }
    TryRestoreInstallation();
}

// Does nothing unless a login was refused, so the cloud sign-in listener may call it freely. It
// also needs a cloud user with a linked account's token, no earlier answer for that user, an https
// or loopback address and a secret; if one is missing it returns without recording anything, and a
// later call can succeed.
void GameAuthManager::TryRestoreInstallation() {
    if (!installationRefused_ || restoring_) return;
    FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance();
    const std::string uid = sync ? sync->FirebaseUserId() : "";
    // Only a cloud user signed in through a linked social account can be the player the server knew.
    const std::string idToken = sync ? sync->LinkedIdToken() : "";
    const bool answered = std::find(restoreAnswered_.begin(), restoreAnswered_.end(), uid) != restoreAnswered_.end();
    if (uid.empty() || idToken.empty() || answered) return;
    const std::string url = ConfigData::FunctionURL(RestoreEndpoint);
    const std::string secret = platform::InstallationSecret::Get();
    if (!platform::HttpClient::SecureOrLoopback(url) || secret.empty()) return;
    // Blocks a second request while this one is out. Both callbacks clear it; if one did not, no
    // restore would be tried again in this run.
    restoring_ = true;
    NetAPI::Form form = {{NetAPI::PARAM_NAME_DEVICEID, platform::NativeBridge::GetUserId()},
                         {FirebaseSyncManager::InstallSecretField, secret},
                         {"idToken", idToken}};
    NetAPI::PostForm(
        url, form,
        [uid](const std::string& body) {
            GameAuthManager* self = CurrentInstance();
            if (!self) return;
            self->restoring_ = false;
            // Recorded for a yes and a no alike, and before the login is sent again. If that login
            // is refused too, the same cloud user is not asked about twice, which would otherwise
            // loop between restore and login.
            self->restoreAnswered_.push_back(uid);
            const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
            // The parse does not throw on bad JSON but gives a value that is no object. That, or a
            // missing code (read as -1), counts as a refusal.
            if (reply.is_object() && reply.value("code", -1) == 0) {
                self->installationRefused_ = false;
                engine::LogErrorOnTerminal("GameAuthManager: the installation was restored to its player through the cloud user " + uid +
                                             " (signed in with its linked account); the game server takes its logins again");
                self->StartLogin2();
                return;
            }
            engine::LogErrorOnTerminal("GameAuthManager: the installation could not be restored through the cloud user " + uid +
                                         ": it is not the player the game server knows this device as, which still refuses it");
        },
        [](const std::string& error) {
            // Tried again at the next cloud sign-in or refused login.
            if (GameAuthManager* self = CurrentInstance()) self->restoring_ = false;
            engine::Debug::LogWarning("GameAuthManager: the restore of the installation failed: " + error);
        },
        kRequestTimeout);
}

// The condition is checked before the first wait, so with no login out it ends without losing a
// frame. Reaching the bound does not cancel the login; its reply is still handled later.
engine::Routine GameAuthManager::WattingInit() {
    const double until = engine::Time::UnscaledTime() + kLoginWaitBound;
    while (isWaittingLogin() && engine::Time::UnscaledTime() < until) co_await engine::NextFrame();
}

// Splits at "&" and drops each part that is not wholly a positive int. For "5&x&20&" the parts are
// "5", "x", "20" and an empty one, giving {5, 20}. "12a", a number with a leading space and one
// too large for int are dropped as well.
std::vector<int> GameAuthManager::GetPromptLevels(const ATTConfig& row) {
    std::vector<int> levels;
    size_t start = 0;
    while (start <= row.Level.size()) {
        const size_t end = std::min(row.Level.find('&', start), row.Level.size());
        int value = 0;
        const char* first = row.Level.data() + start;
        const char* last = row.Level.data() + end;
        const auto [used, error] = std::from_chars(first, last, value);
        if (end > start && error == std::errc() && used == last && value > 0) levels.push_back(value);
        start = end + 1;
    }
    return levels;
}

// Groups other than 1 and 2 pass without a letter check. With levels 5, 20 and 50 and a player at
// 27, the threshold is 20: a last prompt at level 12 allows a new one, a last prompt at 20 or
// above does not. At level 3 no threshold is reached and the answer is no.
bool GameAuthManager::IsNeedPropmt(const ATTConfig& row, int level) const {
    const int group = platform::NativeBridge::GetUserIDGroup();
    if (group == 1 && row.UserIDGroup.find(user_groupA) == std::string::npos) return false;
    if (group == 2 && row.UserIDGroup.find(user_groupB) == std::string::npos) return false;
    const std::vector<int> levels = GetPromptLevels(row);
    // Searches from the back and takes the first level reached, which is the highest only if the
    // row lists its levels in ascending order.
    auto reached = std::find_if(levels.rbegin(), levels.rend(), [level](int promptLevel) { return level >= promptLevel; });
    if (reached == levels.rend()) return false;
    auto last = records_.find(row.Id);
    return last == records_.end() || last->second.level < *reached;
}

void GameAuthManager::SavePromptRecord(const ATTPromptRecord* record) {
    if (!record) {
        Log::Error("GameAuthManager SavePromptRecord record can not be null !");
        return;
    }
    // Replaces the position's earlier record; then the whole map is written, as in
    // {"1001":{"level":27,"pos":1001}}.
    records_[record->pos] = *record;
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [pos, r] : records_) all[std::to_string(pos)] = {{"pos", r.pos}, {"level", r.level}};
    UPlayerPrefs::SetString(PromptRecordKey, all.dump());
}

void GameAuthManager::LoadPromptRecords() {
    records_.clear();
    // With nothing stored the empty text parses to a non-object, which leaves the records empty,
    // as if no prompt had ever been shown.
    const nlohmann::json all = nlohmann::json::parse(UPlayerPrefs::GetString(PromptRecordKey, ""), nullptr, false);
    if (!all.is_object()) return;
    for (const auto& [key, value] : all.items()) {
        if (!value.is_object()) continue;
        ATTPromptRecord r;
        r.pos = value.value("pos", 0);
        r.level = value.value("level", 0);
        // Filed under the record's own "pos", not under the JSON key; the two agree in what
        // SavePromptRecord writes.
        records_[r.pos] = r;
    }
}

bool GameAuthManager::IsNeedAuth() const { return FixedSettings::GetInt(PromptSetting, 0) == 1; }

bool GameAuthManager::IsShowATTInHomePage() const { return FixedSettings::GetInt(HomeButtonSetting, 0) == 1; }

// Saves no record itself: the position and level travel with the queued page as its argument. A
// missing row or a mode of 0 or less means no prompt, and any mode above 1 goes to the page.
void GameAuthManager::CheckAuth(int pos, const std::string& uiName) {
    if (!IsNeedAuth() || platform::NativeBridge::GetAuthAdTraceState() != 0) return;
    const std::shared_ptr<ATTConfig> row = DataManager::Instance()->SelectConfigById<ATTConfig>(pos);
    if (!row || row->Mode <= 0) return;
    const int level = DataManager::Player ? DataManager::Player->CurrentLevel : 0;
    if (!IsNeedPropmt(*row, level)) return;
    if (row->Mode == 1) {
        platform::NativeBridge::GetIDFA(true);
        return;
    }
    // The first queued prompt adds the listeners, and pageOpening_ being set marks that as done.
    // They must be in place before AddOpenTask, or an opening that starts at once would leave
    // promptOpen_ false.
    if (!pageOpening_) {
        pageOpening_ = Callback<std::string, PageBase*>(this, [this](const std::string& name, PageBase*) {
            if (name == PromptPage) promptOpen_ = true;
        });
        pageClosed_ = Callback<std::string, PageBase*>(this, [this](const std::string& name, PageBase*) {
            if (name == PromptPage) promptOpen_ = false;
        });
        EventDispatcher::AddEventListener(EventKey::E_PageBeginOpen, pageOpening_);
        EventDispatcher::AddEventListener(EventKey::E_PageClosed, pageClosed_);
    }
    PageManager::Instance()->AddOpenTask(PromptPage, ATTPromptRecord{pos, level}, uiName);
}

bool GameAuthManager::IsPromptPending() const {
    // Read from the queue rather than kept as a flag: a prompt that could not be queued, or whose queue was
    // dropped with its page, must not hold a finished level for ever.
    if (promptOpen_) return true;
    const PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return false;
    for (const auto& [page, task] : pages->QueuedTasks()) {
        for (const auto& t : task.list)
            if (t.pageName == PromptPage) return true;
    }
    return false;
}

// Takes the name by value because the routine may outlive the caller's string. The manager is
// looked up anew each frame, so the wait ends if it is disposed meanwhile; with no prompt pending
// it ends without waiting a frame.
engine::Routine GameAuthManager::CheckAuthOnFinishLevel(std::string uiName) {
    CheckAuth(static_cast<int>(ATTCheckPos::FinishLevel), uiName);
    while (GameAuthManager* self = CurrentInstance()) {
        if (!self->IsPromptPending()) break;
        co_await engine::NextFrame();
    }
}

}  // namespace lexora
