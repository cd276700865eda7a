// The installation's game id on the old API ("reg-getGameIdAndroid", repeated at every cloud sign-in
// with the cloud user id), the player's login on the new API ("login", handed to the championship) and
// the player's profile. The tracking-permission prompt is switched off in this build.
//
// A login the game server refuses (HTTP 401: the installation's secret is not the one it binds the
// device to, because the secret was lost and made anew) is said once on the terminal. The way back: once
// the cloud user signed in has a linked social account (the player signed in with it), the new secret
// is sent with that user's id token to "common-restoreInstallation"; the server gives the device back
// only to the cloud user of the installation it knew, and the login is sent again.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "app/core/Singleton.h"
#include "data/records/SyncBase.h"
#include "engine/Routine.h"
#include "online/AccountApi.h"
#include "online/UserProfile.h"

namespace engine {
class Component;
}

namespace lexora {

class PageBase;

// A tracking-prompt rule (table ATTConfig): the position, the mode (0 none, 1 ask the platform, 2 the
// prompt page first), the levels to prompt at ("&"-joined) and the user-id group letters it applies to.
class ATTConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ATTConfig)
public:
    int32_t Id = 0;
    int32_t Mode = 0;
    std::string Level;
    std::string UserIDGroup;
};
LEXORA_SYNC_COLUMNS(ATTConfig, SyncColumn::Of(0, "Id", &ATTConfig::Id), SyncColumn::Of(1, "Mode", &ATTConfig::Mode),
                    SyncColumn::Of(2, "Level", &ATTConfig::Level), SyncColumn::Of(3, "UserIDGroup", &ATTConfig::UserIDGroup))

enum class ATTCheckPos { EnterHome = 1001, EnterNormalLevel = 1002, FinishLevel = 1003 };

class GameAuthManager : public Singleton<GameAuthManager> {
public:
    static constexpr const char* clientId = "clientId";
    static constexpr const char* firebaseId = "firebaseId";
    static constexpr const char* release = "release";
    static constexpr const char* GameIdKey = "GameID";
    static constexpr const char* PromptRecordKey = "AppAdTraceCache";
    static constexpr const char* user_groupA = "A";
    static constexpr const char* user_groupB = "B";
    static constexpr const char* RestoreEndpoint = "common-restoreInstallation";
    static constexpr int kRequestTimeout = 5;
    // WattingInit gives up after this long even if a login never ends.
    static constexpr float kLoginWaitBound = 10;

    static std::string GET_GAMEID_URL();
    static std::string LOGIN_URL();

    // Creates the profile and starts the registration on the host (null: the application object, else
    // the network object).
    void Init(engine::Component* host);
    void StartLogin();
    engine::Routine Login();
    // The stored game id, "" when there is none.
    std::string GameUserId() const;
    // The session token of the last login reply of this run ("" before one).
    static const std::string& SessionToken() { return sessionToken_; }
    // Forgets the session token (the one reset: a new game signs in again).
    static void ForgetSession() { sessionToken_.clear(); }
    // Sends the login unless one is already out.
    void StartLogin2();
    engine::Routine Login2();
    // Ends on the first frame without a login in flight, or after kLoginWaitBound seconds.
    engine::Routine WattingInit();

    // The tracking-permission prompt's switches: settings, off unless set to 1 (this platform has no
    // prompt of its own).
    static constexpr const char* PromptSetting = "TrackingPromptEnabled";
    static constexpr const char* HomeButtonSetting = "TrackingPromptHomeButton";
    static constexpr const char* PromptPage = "UIAppAdTrace";
    bool IsNeedAuth() const;
    bool IsShowATTInHomePage() const;
    // The tracking prompt for the position over the page: with the switch on and the tracking state
    // undecided, the position's row queues the prompt page (mode 2) or asks the platform at once (mode 1).
    void CheckAuth(int pos, const std::string& uiName);
    // A prompt page is queued or open.
    bool IsPromptPending() const;
    // Lasts while a prompt page queued for a finished level is pending.
    engine::Routine CheckAuthOnFinishLevel(std::string uiName);

    // The row's levels above 0, in their order.
    static std::vector<int> GetPromptLevels(const ATTConfig& row);
    // The latest prompt level the level has reached is newer than the last prompt at the row's
    // position, and the player's user-id group is one the row names.
    bool IsNeedPropmt(const ATTConfig& row, int level) const;
    // Keeps the record for its position and stores every record under "AppAdTraceCache".
    void SavePromptRecord(const ATTPromptRecord* record);
    const std::map<int, ATTPromptRecord>& records() const { return records_; }

    bool isWaittingLogin() const { return loginsInFlight_ > 0; }
    // The game server refused this run's login of the installation and it was not restored yet.
    bool installationRefused() const { return installationRefused_; }
    // Created by Init.
    UserProfile* GUserProfile() { return profile_.get(); }
    void Dispose() override;

private:
    static inline std::string sessionToken_;
    engine::Component* Host() const;

    engine::Component* mono_ = nullptr;
    std::unique_ptr<UserProfile> profile_;
    void LoadPromptRecords();
    // The home page's opening and a word level's start check their positions.
    void ListenForPromptPositions();
    bool positionsListening_ = false;

    // A refused login; the way back through the signed-in cloud user, asked at most once per cloud user
    // and run (a failed request is asked again).
    void OnInstallationRefused();
    void TryRestoreInstallation();
    void ListenForCloudSignIns();
    bool cloudSignInsListening_ = false;
    bool installationRefused_ = false;
    bool restoring_ = false;
    std::vector<std::string> restoreAnswered_;

    int loginsInFlight_ = 0;
    std::map<int, ATTPromptRecord> records_;
    bool promptOpen_ = false;
    Callback<std::string, PageBase*> pageOpening_, pageClosed_;
};

}  // namespace lexora
