// The online services' answers to the other folders (AccountApi), from the server configuration, the
// game-server account, the social sign-in, the cloud sync and the IP location. A test that changes one
// answer derives from it.
#pragma once

#include <string>

#include "online/AccountApi.h"

namespace lexora {

// The working implementation of AccountApi, and one without data members, so a derived class can
// replace a single answer without setting up any state. It overrides each pure virtual method of
// the interface. A question added to AccountApi therefore needs an override here and in
// AccountApi::Absent, or the two classes can no longer be instantiated.
class AccountService : public AccountApi {
public:
    void RequestServerConfig() override;
    ServerConfigState ServerConfig() override;
    bool GetConfigSuccess() override;
    bool GetChampionshipConfigSuccess() override;
    void GetServerChampionshipConfig() override;
    // The list belongs to the stored reply, not to the caller: do not delete it or keep the
    // pointer across requests.
    const std::vector<ChampionshipConfig>* ServerChampionships() override;
    bool CanOpenRankList() override;
    std::string RankMinVersion() override;
    std::string PatchPackageDigest() override;
    engine::Routine WaitForPatches() override;
    bool UsesBritishLevels() override;
    void PostJsonNew(const std::string& url, const std::string& json, std::function<void(const std::string&)> onReply,
                     std::function<void(const std::string&)> onError, int timeoutSeconds) override;
    void StartLogin2() override;
    std::string GameUserId() override;
    std::string SessionToken() override;
    engine::Routine CheckAuthOnFinishLevel() override;
    bool IsShowATTInHomePage() override;
    void SavePromptRecord(const ATTPromptRecord* record) override;
    bool SocialLoggedIn() override;
    std::string FbId() override;
    void SocialLogin(std::function<void(const SocialToken&)> done) override;
    void SocialLogOut() override;
    void RevokeSocialPermissions(std::function<void(bool)> done) override;
    std::string SocialPicturePath() override;
    std::optional<std::string> ProfileName() override;
    std::optional<int> ProfileHeadIcon() override;
    bool SetProfileName(const std::string& name) override;
    bool SetProfileHeadIcon(int iconId) override;
    // An empty text covers two cases, no cloud sync yet and nobody signed in, and callers cannot
    // tell them apart.
    std::string CloudUserId() override;
    bool IsFbHadLogin() override;
    void UploadUserBase(const std::string& key, const std::string& value) override;
    void UpdateUserRecordField(const std::string& path, const std::string& value) override;
    void UploadPayment(const PlayerPayData& pay) override;
    void UploadUserType(const std::string& userTypeJson) override;
    // Defined in AccountServiceLevels.cpp, apart from the other methods.
    int MainLevelMax() override;
};

}  // namespace lexora
