/*
 * Deletes a player's account in steps, remote data first and the data on the device last, so that
 * a failed run can be started again. Run clears the contest data and the name effect, then takes
 * the social or the server branch; both continue in DeleteCloudThenLocal and report through
 * Finish. The steps reach the game through AccountDeletionServices, and most of the flow runs
 * inside their callbacks. Progress is kept in flags on the object, so a retry has to call Run on
 * the same AccountDeletion.
 */
#include "meta/profile/AccountDeletion.h"

#include <filesystem>
#include <system_error>

#include "analytics/AnalyticsApi.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/ConfigData.h"
#include "data/archive/ArchiveBackup.h"
#include "data/archive/DataManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/profile/NickNameManager.h"
#include "online/AccountApi.h"
#include "framework/net/MessageJson.h"
#include "framework/net/NetworkMsgHelper.h"
#include "framework/net/ServerMessages.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "platform/InstallationSecret.h"
#include "platform/LogFiles.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

// "revokeTokens": the common request fields and an empty code, with the login's credential so that the
// game server deletes only for the player who asks.
struct CSAppleRevokeinfo : CSRequestBase {
    Text code;
    Text sessionToken;
    template <class V>
    void Visit(V& v) {
        CSRequestBase::Visit(v);
        v("code", code);
        v("sessionToken", sessionToken);
    }
};

// A file removed; a missing file counts as removed.
bool RemoveFile(const std::string& path) {
    // The error code overload does not throw. Its return value is also false for a file that was
    // never there, so success is judged by the error code instead.
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) Log::Error("Local Data Clear: " + path + " could not be deleted: " + error.message());
    return !error;
}

// Ends with a slash, so callers append a file name directly.
std::string DataFolder() { return engine::Application::PersistentDataPath() + "/"; }

class GameDeletionServices : public AccountDeletionServices {
public:
    void ClearNameEffect(Done done) override { NickNameManager::Instance()->ClearRemoteData(std::move(done)); }
    void ClearWeeklyContest() override { CompetitionApi::Current().ClearWeeklyRemoteData(); }
    bool SocialLoggedIn() override { return AccountApi::Current().SocialLoggedIn(); }
    void RevokeSocialPermissions(Done done) override { AccountApi::Current().RevokeSocialPermissions(std::move(done)); }
    void SocialLogOut() override { AccountApi::Current().SocialLogOut(); }
    void RevokeTokens(std::function<void(const RevokeReply&)> done) override {
        CSAppleRevokeinfo request;
        request.code = "";
        const std::string token = AccountApi::Current().SessionToken();
        if (!token.empty()) request.sessionToken = token;
        NetworkMsgHelper::SendMsg(
            ConfigData::NewFunctionURL("revokeTokens"), request,
            [done](const std::string& reply) {
                const std::optional<SCBaseMsg> base = FromJson<SCBaseMsg>(reply);
                RevokeReply answer;
                answer.delivered = true;
                // A reply that cannot be parsed gets the code -1, which ServerBranch handles like
                // any other refusal because it is not 0.
                answer.resultCode = base ? base->resultCode : -1;
                answer.text = reply;
                done(answer);
            },
            [done](const std::string& error) {
                RevokeReply answer;
                answer.text = error;
                done(answer);
            },
            0);
    }
    void DeleteCloudAccount(Done done) override { FirebaseSyncManager::Instance()->FirebaseUserDelete(std::move(done)); }
    std::string LocalDataClear() override { return AccountDeletion::ClearLocalData(); }
    std::string GameId() override { return DataManager::Instance()->GetString("GameID", ""); }
    void ReportDeletion(const std::string& gameId, const std::string& server, const std::string& client) override {
        AnalyticsApi::Current().PutAppleAccountDelete(gameId, "", server, client);
    }
    void LogEvent(const std::string& name) override { AnalyticsApi::Current().LogCustomEvent(name, {}); }
};

}  // namespace

std::shared_ptr<AccountDeletionServices> AccountDeletion::GameServices() { return std::make_shared<GameDeletionServices>(); }

// Returns kSuccessful or the code of the first step that failed, leaving the later steps undone.
// It can be run again from the top, since files already gone count as removed.
std::string AccountDeletion::ClearLocalData() {
    engine::Debug::Log("Local Data Clear Begin!");
    // The database is closed before its files are removed, so no open connection can go on using
    // or rewriting them.
    DataManager::Instance()->CloseDb();
    const std::string archive = DataManager::ArchivePath();
    // The archive with its backup (which the next start would restore) and whatever its log left; the
    // installation's cloud secret and the social picture belong to the account as well.
    for (const std::string& file : {archive, ArchiveBackup::BackupPath(archive), archive + "-wal", archive + "-shm",
                                    archive + "-journal", DataFolder() + platform::InstallationSecret::kBackupFileName,
                                    DataFolder() + platform::InstallationSecret::kFileName,
                                    AccountApi::Current().SocialPicturePath()}) {
        // If the archive goes but its backup cannot be deleted, the preferences, the remote config
        // and the logs are still untouched when this returns.
        if (!RemoveFile(file)) return kFileDeleteFailed;
    }
    engine::PlayerPrefsStore& prefs = engine::Engine::Current().Prefs();
    prefs.DeleteAll();
    if (!prefs.SaveNow()) return kPrefsDeleteFailed;
    if (!RemoveFile(DataFolder() + kRemoteConfigFile)) return kRemoteConfigDeleteFailed;
    // The log files carry the user id.
    ReportSink::Current().CloseLogFile();
    // The log is closed and pending work awaited before the folder is listed; a file still in use
    // could resist removal or be written again.
    platform::LogFiles::WaitIdle();
    const std::string logs = DataFolder() + "Logs";
    for (const platform::LogFileEntry& entry : platform::LogFiles::List(logs)) {
        if (!platform::LogFiles::Remove(entry.path)) return kLogDeleteFailed;
    }
    engine::Debug::Log("local delete success");
    return kSuccessful;
}

void AccountDeletion::PrepareRestart() {
    // Empties the preferences once more, because values stored after ClearLocalData would
    // otherwise survive the restart. A failed save is only logged and does not hold up the reset.
    if (engine::Engine::HasCurrent()) {
        engine::PlayerPrefsStore& prefs = engine::Engine::Current().Prefs();
        prefs.DeleteAll();
        if (!prefs.SaveNow()) Log::Error("AccountDeletion: the preferences could not be emptied before the restart");
    }
    platform::NativeBridge::Reset();
}

AccountDeletion::AccountDeletion(std::shared_ptr<AccountDeletionServices> services) : services_(std::move(services)) {}

AccountDeletion::~AccountDeletion() { *alive_ = false; }

void AccountDeletion::Run(Finished done) {
    // A call made during a run is dropped, and its callback is never called.
    if (running_) return;
    running_ = true;
    done_ = std::move(done);
    if (localBegun_) {
        // The databases are closed already: only the local deletion is left to repeat.
        const std::string result = services_->LocalDataClear();
        // No branch is taken on this path, so the success text comes from successMessage_, which
        // the earlier run stored before its cloud step.
        if (result == kSuccessful) return Finish(true, successMessage_);
        return Finish(false, result);
    }
    // Read while the database is still open: ServerBranch sends its last report after the local
    // clear has closed it.
    gameId_ = services_->GameId();
    // A reply may arrive after this object is destroyed. The weak pointer expires together with
    // alive_, so each reply tests it before touching a member.
    std::weak_ptr<bool> alive = alive_;
    services_->ClearWeeklyContest();
    services_->ClearNameEffect([this, alive](bool ok) {
        if (alive.expired()) return;
        if (!ok) return Finish(false, kNameEffectFailed);
        // SocialBranch logs the player out, so after a failed cloud step SocialLoggedIn may be
        // false on the retry. The socialRevoked_ flag keeps that retry on the social branch.
        if (socialRevoked_ || services_->SocialLoggedIn()) {
            SocialBranch();
        } else {
            ServerBranch();
        }
    });
}

void AccountDeletion::SocialBranch() {
    auto afterRevoke = [this] {
        engine::Debug::Log("Facebook revoke permission: local data clear");
        // On a retry the player may already be logged out, hence the test.
        if (services_->SocialLoggedIn()) services_->SocialLogOut();
        successMessage_ = kFbRevokeOk;
        DeleteCloudThenLocal([this](const std::string& client) {
            if (client == kSuccessful) return Finish(true, kFbRevokeOk);
            Finish(false, client);
        });
    };
    // A retry after a later step failed does not ask the social network again.
    if (socialRevoked_) return afterRevoke();
    engine::Debug::Log("Apple Token Revoke: facebook is login");
    services_->LogEvent("disconnectFB_user");
    std::weak_ptr<bool> alive = alive_;
    services_->RevokeSocialPermissions([this, alive, afterRevoke](bool revoked) {
        if (alive.expired()) return;
        if (!revoked) return Finish(false, kFbRevokeFailed);
        socialRevoked_ = true;
        afterRevoke();
    });
}

void AccountDeletion::ServerBranch() {
    engine::Debug::Log("Apple Token Revoke: Request Post begin:   ()");
    std::weak_ptr<bool> alive = alive_;
    services_->RevokeTokens([this, alive](const AccountDeletionServices::RevokeReply& reply) {
        if (alive.expired()) return;
        if (!reply.delivered) {
            engine::Debug::Log("Apple Token Revoke: Request Post Failed:  " + reply.text);
            services_->ReportDeletion(gameId_, reply.text, "");
            return Finish(false, kRevokeFailed3);
        }
        // The server's refusal is reported with its code, for example "-1" for an unreadable
        // reply, whereas an undelivered request is reported above with the error text.
        if (reply.resultCode != 0) {
            engine::Debug::Log("Apple Token Revoke: Revoke Request Failed" + reply.text);
            services_->ReportDeletion(gameId_, std::to_string(reply.resultCode), "");
            return Finish(false, kRevokeFailed2);
        }
        engine::Debug::Log("Apple Token Revoke: Request Post Successfully:   " + reply.text);
        successMessage_ = kRevokeOk;
        DeleteCloudThenLocal([this](const std::string& client) {
            // Sent for a failed client step too: the server part is "0" and the client part
            // carries the result, such as kCloudFailed.
            services_->ReportDeletion(gameId_, "0", client);
            if (client == kSuccessful) return Finish(true, kRevokeOk);
            Finish(false, client);
        });
    });
}

void AccountDeletion::DeleteCloudThenLocal(std::function<void(const std::string& client)> then) {
    auto local = [this, then] {
        // Set before the clear, not after it, because even a failed clear has closed the database.
        // From here on Run must skip the remote steps and repeat only the local one.
        localBegun_ = true;
        then(services_->LocalDataClear());
    };
    if (cloudDeleted_) return local();
    std::weak_ptr<bool> alive = alive_;
    services_->DeleteCloudAccount([this, alive, then, local](bool deleted) {
        if (alive.expired()) return;
        // The local data is still whole here and localBegun_ is false, so the next Run goes
        // through the remote steps again.
        if (!deleted) return then(kCloudFailed);
        cloudDeleted_ = true;
        local();
    });
}

void AccountDeletion::Finish(bool success, const std::string& message) {
    running_ = false;
    // The callback is moved out and running_ reset before the call, so the callback may start a
    // new Run at once without its done_ being overwritten. No member is touched after the call.
    Finished done = std::move(done_);
    done_ = nullptr;
    if (done) done(success, message);
}

}  // namespace lexora
