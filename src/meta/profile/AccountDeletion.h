// The deletion of the player's account data, as the account-deletion page runs it: the player's entries
// on the game server are cleared, the social login's permissions or the game server's tokens are
// revoked, the cloud records and the cloud login account are deleted, and last the local archive, its
// backup, the player preferences, the cached remote configuration and the log files go. Every step is
// awaited and checked: the deletion succeeds only when all of them did, and the first failure ends it
// with its reason.
//
// The cloud goes before the local data, so a failure up to there leaves the game as it was (the player
// may leave the page). Once the local deletion has begun the databases are closed: a retry then runs the
// local deletion again, and the page offers no way back into the game but a restart.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lexora {

// What the deletion acts on: the game's own services (AccountDeletion::GameServices), or fakes in tests.
class AccountDeletionServices {
public:
    using Done = std::function<void(bool ok)>;
    struct RevokeReply {
        bool delivered = false;  // false: the transport failed (error holds why)
        int resultCode = 0;
        std::string text;  // the reply's body, or the transport error
    };
    virtual ~AccountDeletionServices() = default;
    // The player's own name effect set to none, locally and on the game server.
    virtual void ClearNameEffect(Done done) = 0;
    // The weekly contest's entry cleared on the server; nothing waits for it.
    virtual void ClearWeeklyContest() {}
    virtual bool SocialLoggedIn() = 0;
    // The social network's permissions of the game revoked ("DELETE me/permissions").
    virtual void RevokeSocialPermissions(Done done) = 0;
    virtual void SocialLogOut() = 0;
    // The game server's "revokeTokens" request.
    virtual void RevokeTokens(std::function<void(const RevokeReply&)> done) = 0;
    // The cloud records of the player erased, then the cloud login account deleted.
    virtual void DeleteCloudAccount(Done done) = 0;
    // The local deletion: "Successful", or the text of the step that failed.
    virtual std::string LocalDataClear() = 0;
    // The game id kept before the deletion (archive "GameID").
    virtual std::string GameId() = 0;
    // The "AppleAccountDelete" report row.
    virtual void ReportDeletion(const std::string& gameId, const std::string& server, const std::string& client) = 0;
    virtual void LogEvent(const std::string& name) = 0;
};

class AccountDeletion {
public:
    static constexpr const char* kSuccessful = "Successful";
    static constexpr const char* kNameEffectFailed = "Name effect clear failed";
    static constexpr const char* kFbRevokeOk = "Facebook revoke permission: successfully";
    static constexpr const char* kFbRevokeFailed = "Facebook revoke permission: failed";
    static constexpr const char* kRevokeFailed2 = "Apple Token Revoke Request Failed2";
    static constexpr const char* kRevokeFailed3 = "Apple Token Revoke Request Failed3";
    static constexpr const char* kRevokeOk = "Apple Revoke Successfully";
    static constexpr const char* kCloudFailed = "Cloud account deletion failed";
    static constexpr const char* kFileDeleteFailed = "File Delete Failed";
    static constexpr const char* kPrefsDeleteFailed = "Prefs Delete Failed";
    static constexpr const char* kRemoteConfigDeleteFailed = "remote_config_data Delete Failed";
    static constexpr const char* kLogDeleteFailed = "Log Delete Failed";
    static constexpr const char* kRemoteConfigFile = "remote_config_data";

    // The game's services: the profile's name effect, the social login, the game server, the cloud sync
    // and the data folder.
    static std::shared_ptr<AccountDeletionServices> GameServices();
    // The local deletion on the data folder (LocalDataClear of the game's services).
    static std::string ClearLocalData();
    // What a restart needs beyond the local deletion: the preferences written since are dropped again and
    // the device's cached identity is forgotten, so the game starts as a first install.
    static void PrepareRestart();

    explicit AccountDeletion(std::shared_ptr<AccountDeletionServices> services);
    ~AccountDeletion();
    AccountDeletion(const AccountDeletion&) = delete;
    AccountDeletion& operator=(const AccountDeletion&) = delete;

    // Runs the deletion (again after a failure); done hears whether it all succeeded and the message
    // (the reason on failure). Never calls back after the object is gone.
    using Finished = std::function<void(bool success, const std::string& message)>;
    void Run(Finished done);
    bool LocalDeletionBegun() const { return localBegun_; }
    bool Running() const { return running_; }

private:
    void SocialBranch();
    void ServerBranch();
    // The cloud account, then the local data; then(client result) on both done or the first failure.
    void DeleteCloudThenLocal(std::function<void(const std::string& client)> then);
    void Finish(bool success, const std::string& message);

    std::shared_ptr<AccountDeletionServices> services_;
    Finished done_;
    std::string gameId_;
    std::string successMessage_ = kRevokeOk;
    bool running_ = false;
    bool cloudDeleted_ = false;
    bool socialRevoked_ = false;
    bool localBegun_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lexora
