// The core's questions, answered by the composition root from the features' interfaces: what start-up and
// the game manager ask (StartupServices), what the player record tells (PlayerRecordEvents) and where the
// tutorial pointers point (GuidePositions); and the framework's: the activity scenes' (ActivitySceneHost),
// the trigger kinds' (TaskTriggerHost), the server requests' (NetHost) and the cloud sync service's
// (CloudAccountHost). A test that changes one answer derives from the class here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/startup/StartupServices.h"
#include "data/archive/PlayerRecordEvents.h"
#include "framework/activities/ActivitySceneHost.h"
#include "framework/net/NetHost.h"
#include "framework/sync/CloudAccountHost.h"
#include "framework/tasks/TaskTriggerHost.h"
#include "ui/framework/pages/GuidePositions.h"

namespace lexora {

class GameStartupServices : public StartupServices {
public:
    void OnCreate(GApplication& app) override;
    void StartAttribution() override;
    void ConsentBannerRequired() override;
    void RequestServerConfig() override;
    ServerConfigState ServerConfig() override;
    engine::Routine WaitForPatches() override;
    void OnStarted() override;
    void EnterFirstLevel(const LevelConfig& row) override;
    void OpenHome(const std::string& deepLink) override;
    engine::Routine ShowFocusInterstitial() override;
    void SetBannerActive(bool active, const std::string& info) override;
    void RecordLogin() override;
};

class GamePlayerRecordEvents : public PlayerRecordEvents {
public:
    void UserBaseChanged(const std::string& key, const std::string& value) override;
    void BeforeShopForCoins() override;
    void NoMoney() override;
    void DailyLevelFinished() override;
    void EndlessLevelFinished() override;
    void AddWeeklyScore(int score) override;
    void EndlessUnlocked() override;
};

class GameGuidePositions : public GuidePositions {
public:
    engine::Vec3 OnHomePage(const std::string& uiname) override;
    engine::Vec3 OnLevelComplete(const std::string& uiname) override;
};

// The framework's questions.
class GameActivitySceneHost : public ActivitySceneHost {
public:
    void SetBoardInput(bool enable) override;
    bool KeepsSceneUnderHome() override;
};

class GameTaskTriggerHost : public TaskTriggerHost {
public:
    std::vector<std::string> FoundAnswers() override;
    bool IsPlayTodayLevel() override;
};

class GameNetHost : public NetHost {
public:
    void RelayFailedGet(const std::string& url) override;
};

class GameCloudAccountHost : public CloudAccountHost {
public:
    void StartGameLogin() override;
    bool IsFacebookLoggedIn() override;
    bool IsGoogleLoggedIn() override;
    void LogoutFacebook() override;
    void LogoutGoogle() override;
    void ReportOverwrite(bool useLocal, const CloudUserSummary& cloud) override;
    std::optional<std::string> UserRecordRangeProblem(const nlohmann::json& record) override;
};

// Installs the answers to the core's and the framework's questions.
void InstallCoreWiring();

}  // namespace lexora
