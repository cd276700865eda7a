// What other folders may ask of the online services: the server configuration of start-up and its rules
// (rank list, patch digest), the game-server account (game user id, login, tracking prompt), the social
// sign-in, the cloud user and the cloud copy of the user record, and the IP location's choice of the
// British levels. The online feature installs it from its Register function.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Port.h"
#include "app/startup/StartupTasks.h"
#include "data/archive/ArchiveRecords.h"
#include "engine/Random.h"
#include "engine/Routine.h"

namespace lexora {

struct ChampionshipConfig;

// The last tracking prompt shown at a position (the parameter of the prompt page).
struct ATTPromptRecord {
    int pos = 0;
    int level = 0;
};

class AccountApi : public Port<AccountApi> {
public:
    // --- Server configuration ---
    // Sends the start-up and championship configuration requests; what the server said.
    virtual void RequestServerConfig() = 0;
    virtual ServerConfigState ServerConfig() = 0;
    virtual bool GetConfigSuccess() = 0;
    virtual bool GetChampionshipConfigSuccess() = 0;
    virtual void GetServerChampionshipConfig() = 0;
    // The championships of the server's last championship configuration reply; none before one came.
    // Valid until the next reply.
    virtual const std::vector<ChampionshipConfig>* ServerChampionships() = 0;
    // The server allows the rank list for this app version; when it does not, its minimum app version
    // ("" when none).
    virtual bool CanOpenRankList() = 0;
    virtual std::string RankMinVersion() = 0;
    // The digest the server publishes for the code patch package ("" while it publishes none), and the
    // wait while a code-patch download runs.
    virtual std::string PatchPackageDigest() = 0;
    virtual engine::Routine WaitForPatches() = 0;
    // The IP location chose the British word list and levels.
    virtual bool UsesBritishLevels() = 0;
    // Posts the JSON body, compressed and signed with the definition service's key, to the address (the
    // word-definition service); the reply's body or the error's text comes back on the main thread.
    // Throws std::runtime_error when the body cannot be compressed.
    virtual void PostJsonNew(const std::string& url, const std::string& json, std::function<void(const std::string&)> onReply,
                             std::function<void(const std::string&)> onError, int timeoutSeconds) = 0;

    // --- The game-server account ---
    virtual void StartLogin2() = 0;
    // The installation's game id ("" before the registration answered).
    virtual std::string GameUserId() = 0;
    // The credential the last login reply gave this run ("" before one): requests that change what the
    // game server keeps for the player carry it. Never logged or stored.
    virtual std::string SessionToken() = 0;
    // The tracking-permission check of a finished level on the play page (lasts while its prompt is being
    // answered); the home page shows the prompt's button; the prompt page records what it showed.
    virtual engine::Routine CheckAuthOnFinishLevel() = 0;
    virtual bool IsShowATTInHomePage() = 0;
    virtual void SavePromptRecord(const ATTPromptRecord* record) = 0;

    // --- Social sign-in ---
    // The social network reports a signed-in user; the social id the last sign-in stored.
    virtual bool SocialLoggedIn() = 0;
    virtual std::string FbId() = 0;
    // Signs in (done gets the token; none or empty when it failed or was cancelled), signs out, withdraws
    // the app's permissions (done(false) when the network refused); where the social picture is kept
    // ("" without one).
    using SocialToken = std::optional<std::string>;
    virtual void SocialLogin(std::function<void(const SocialToken&)> done) = 0;
    virtual void SocialLogOut() = 0;
    virtual void RevokeSocialPermissions(std::function<void(bool)> done) = 0;
    virtual std::string SocialPicturePath() = 0;

    // --- The account's profile (there once the game-server account was made this run) ---
    // Its name and head icon; none without the profile. Setting them stores and uploads them; false
    // without the profile.
    virtual std::optional<std::string> ProfileName() = 0;
    virtual std::optional<int> ProfileHeadIcon() = 0;
    virtual bool SetProfileName(const std::string& name) = 0;
    virtual bool SetProfileHeadIcon(int iconId) = 0;
    // The custom head icons are 1 to kMaxHeadIconNum - 1; one of them at random.
    static constexpr int kMaxHeadIconNum = 11;
    static int RandomCustomHeadIcon() { return engine::Random::Range(1, kMaxHeadIconNum); }

    // --- The cloud user ---
    // The signed-in cloud user's id ("" when nobody is signed in); the cloud account has a Facebook
    // credential bound (false without a cloud account).
    virtual std::string CloudUserId() = 0;
    virtual bool IsFbHadLogin() = 0;
    // The cloud copy of the user record: a value changed (key "Coin", "Level", ...); one field of it
    // ("DailyReward/IsGetDailyReward"); a payment (child "BuyIap/" + Guid); the player segment record
    // (child "UserType"), as JSON.
    virtual void UploadUserBase(const std::string& key, const std::string& value) = 0;
    virtual void UpdateUserRecordField(const std::string& path, const std::string& value) = 0;
    virtual void UploadPayment(const PlayerPayData& pay) = 0;
    virtual void UploadUserType(const std::string& userTypeJson) = 0;

    // The highest main level number the server's configuration allows (0 while none is known).
    virtual int MainLevelMax() = 0;

    class Absent;
};

class AccountApi::Absent : public AccountApi {
public:
    void RequestServerConfig() override {}
    ServerConfigState ServerConfig() override {
        // No server answers: the configuration step ends without success.
        ServerConfigState state;
        state.done = true;
        return state;
    }
    bool GetConfigSuccess() override { return false; }
    bool GetChampionshipConfigSuccess() override { return false; }
    void GetServerChampionshipConfig() override {}
    const std::vector<ChampionshipConfig>* ServerChampionships() override { return nullptr; }
    bool CanOpenRankList() override { return false; }
    std::string RankMinVersion() override { return ""; }
    std::string PatchPackageDigest() override { return ""; }
    engine::Routine WaitForPatches() override { return {}; }
    bool UsesBritishLevels() override { return false; }
    void PostJsonNew(const std::string&, const std::string&, std::function<void(const std::string&)>,
                     std::function<void(const std::string&)> onError, int) override {
        if (onError) onError("no online services");
    }
    void StartLogin2() override {}
    std::string GameUserId() override { return ""; }
    std::string SessionToken() override { return ""; }
    engine::Routine CheckAuthOnFinishLevel() override { return {}; }
    bool IsShowATTInHomePage() override { return false; }
    void SavePromptRecord(const ATTPromptRecord*) override {}
    bool SocialLoggedIn() override { return false; }
    std::string FbId() override { return ""; }
    void SocialLogin(std::function<void(const SocialToken&)> done) override {
        if (done) done(std::nullopt);
    }
    void SocialLogOut() override {}
    void RevokeSocialPermissions(std::function<void(bool)> done) override {
        if (done) done(false);
    }
    std::string SocialPicturePath() override { return ""; }
    std::optional<std::string> ProfileName() override { return std::nullopt; }
    std::optional<int> ProfileHeadIcon() override { return std::nullopt; }
    bool SetProfileName(const std::string&) override { return false; }
    bool SetProfileHeadIcon(int) override { return false; }
    std::string CloudUserId() override { return ""; }
    bool IsFbHadLogin() override { return false; }
    void UploadUserBase(const std::string&, const std::string&) override {}
    void UpdateUserRecordField(const std::string&, const std::string&) override {}
    void UploadPayment(const PlayerPayData&) override {}
    void UploadUserType(const std::string&) override {}
    int MainLevelMax() override { return 0; }
};

}  // namespace lexora
