// The root of the running game, on the scene "Game" with the launch screen as its child. Its creation
// hook fixes display and input settings, starts the native bridge and analytics, records the install
// time and hooks the engine's log; its start routine runs the start-up queue (66 weighted tasks after
// the server configuration, notice, tracking prompt and consent steps). While the game runs it drives
// the plain singletons every frame, ticks a group of managers every 5 s, reports focus changes, closes
// the databases on quit, and drops every listener and plain singleton when it is destroyed.
//
// The tasks come from StartupTasks, and what start-up asks of the features from StartupServices.
//
// The engine sends no focus or pause notification at launch, so isAppPause stays 0 until the player
// first leaves the app and E_ApplicationFocus is first raised then.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/MonoSingleton.h"
#include "app/startup/StartupTasks.h"
#include "engine/Debug.h"
#include "engine/Routine.h"
#include "platform/ConsentService.h"

namespace lexora {

class LaunchScreen;
class LaunchPanel;
class LaunchNotice;

class GApplication : public MonoSingleton<GApplication> {
public:
    static constexpr const char* ResourceInitException = "ResourcesManagerInitException";
    // When the start routine began (milliseconds).
    static inline int64_t tick = 0;
    // Called with the task's number (1 to 66) as its action begins; an exception it throws counts as
    // the task's own (diagnostics and tests).
    static inline std::function<void(int)> taskObserver;
    // Set when a start-up task failed and loading stopped ("Loading Exception occurred") in this process.
    static inline bool loadingFailed = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    bool Initialized() const { return initialized_; }
    // What the launch-address line shows: scheme and host only, escaped.
    static std::string SchemeAndHost(const std::string& url);
    void AddInitTask(StartupTask task);
    // Starts the wait for code patches and a deep link before the game is entered (a start-up task).
    void StartWaitToEnterGame();
    void InitCMP();
    void ApplyConsent(const platform::ConsentStatus& consents);
    void HandleExceptionLog(const std::string& condition, const std::string& trace, engine::LogType type);

    // The queue as built by the start routine (for inspection).
    const std::vector<int>& InitionWeights() const { return mInitionWeights; }
    int InitTotalWeight() const { return mInitTotalWeight; }
    size_t InitTaskCount() const { return mInitTasks.size(); }
    const std::vector<StartupTask>& InitTasks() const { return mInitTasks; }
    // Index of the task running or last run (0-based); -1 before the first.
    int CurrentTaskIndex() const { return currentTask_; }
    bool IsNoticing() const { return isNoticing; }
    int AppPauseState() const { return isAppPause; }
    int ExceptionLogSendBudget() const { return exceptionLogMaxSendTimes; }

    // The launch screen and its panels, found when the queue begins (absent once the screen is gone).
    engine::Handle<LaunchScreen> mLaunchScreen;
    engine::Handle<LaunchNotice> mUINotice;
    engine::Handle<LaunchPanel> mUITrace;
    engine::Handle<LaunchPanel> mDownloadApp;

    static constexpr int serverConfigProgress = 20;

private:
    void SetInstallTime();
    void SettingLog();
    void QueueTasks();
    // The task's action; an exception of the resource initialisation is marked as one.
    static void RunTask(const StartupTask& task, int number);
    engine::Routine StartRoutineBody();
    engine::Routine ExecuteInitions();
    engine::Routine WaitForGetServerConfig();
    engine::Routine ShowNotice();
    engine::Routine ShowAdTraceTips();
    engine::Routine WaitToEnterGame();
    engine::Routine Timer();
    void AddProgress(float amount);
    [[noreturn]] void FailLoading(std::exception_ptr error);

    std::vector<int> mInitionWeights;
    std::vector<StartupTask> mInitTasks;
    int mInitTotalWeight = 0;
    int isAppPause = 0;
    int exceptionLogMaxSendTimes = 3;
    bool isNoticing = false;
    bool initialized_ = false;
    int currentTask_ = -1;
    int logToken_ = 0;
    bool logSubscribed_ = false;
};

}  // namespace lexora
