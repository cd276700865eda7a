/*
 * Carries the application from creation through loading to shutdown. Awake sets the locale,
 * screen, install identity and logging; Start then queues the start-up tasks and awaits
 * ExecuteInitions, which settles the server configuration and notices, starts the consent request,
 * and runs the tasks in order while the launch screen's progress grows. The task list and the
 * five-second ticks are handed in through StartupTasks and kept in one store behind StartupLists.
 * A task that throws ends the loading through FailLoading. Log and consent callbacks hold a weak
 * handle to the application, since they may be called after it is destroyed.
 */
#include "app/startup/GApplication.h"

#include <algorithm>
#include <clocale>
#include <locale>
#include <stdexcept>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FeatureGates.h"
#include "app/core/Registrations.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/core/SingletonPool.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "app/startup/LaunchPanel.h"
#include "app/startup/LaunchScreen.h"
#include "app/startup/StartupServices.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/InstallIdentity.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/AnalyticsSdk.h"
#include "platform/HttpClient.h"
#include "platform/NativeBridge.h"
#include "ui/framework/widgets/PageParts.h"
#include "app/core/ClassState.h"
#include "app/helpers/AppConfig.h"

namespace lexora {

namespace {

constexpr const char* kDeepLinkScheme = "lexoraen://";
// Automatic tracking of app start, app end and app install.
constexpr int kAutoTrackMask = 35;

int64_t NowMs() { return engine::Clock::UtcNow().ToUnixMilliseconds(); }

std::string Flag(bool b) { return b ? "True" : "False"; }

StartupServices& Services() { return StartupServices::Current(); }

// What the server said; nothing (done, without success) when no server step is part of the game.
ServerConfigState ServerConfig() { return Services().ServerConfig(); }

struct Lists {
    StartupTasks::ListMaker make;
    std::vector<std::function<void()>> ticks;
};

// A function-local static is built on first use, so code that registers lists during static
// initialisation finds them ready whatever order the source files are initialised in.
Lists& StartupLists() {
    static Lists lists;
    // The comma expression registers Clear with the common reset exactly once, on the first call,
    // and yields true just to have a value to store.
    static const bool listed = (Registrations::AddReset(&StartupTasks::Clear), true);
    (void)listed;
    return lists;
}

}  // namespace

// Scheme and host of an address as a URL parser reads it; the user-info part (names, passwords) and
// the rest (port, path, query, fragment, tokens) are never logged, and what is logged is escaped.
std::string GApplication::SchemeAndHost(const std::string& url) {
    if (url.empty()) return "";
    const std::optional<platform::UrlParts> parts = platform::HttpClient::ParseUrl(url);
    // Text that does not parse is replaced, not echoed, since its private parts could not be told
    // from the rest.
    if (!parts) return "(not an address)";
    return engine::Debug::Escape(parts->scheme + "://" + parts->host);
}

// --- Creation ----------------------------------------------------------------------------------------

void GApplication::Awake() {
    MonoSingleton::Awake();
    if (!IsAlive()) return;  // a duplicate has removed itself
    // Both the C and the C++ locale are fixed, so numbers are written and read with a point on any
    // device; under a comma locale 1.5 could come out as 1,5.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());

    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    engine::Screen::SetAutoRotation(true, false, false, false);
    engine::Application::SetTargetFrameRate(60);
    engine::Input::SetMultiTouchEnabled(false);

    // Before anything reads the install time or the device id: what a lost preferences file took.
    InstallIdentity::RestoreFromArchive();
    platform::NativeBridge::Init();

    // The device identifiers are attached only once consent allows them (ApplyConsent).
    platform::AnalyticsSdk::Init("", "");
    platform::AnalyticsSdk::EnableAutoTrack(kAutoTrackMask);
    Services().OnCreate(*this);

    SetInstallTime();
    SettingLog();
    ReportSink::Current().PutLoading("Awake");
}

void GApplication::SetInstallTime() {
    // The install time is settled once: a stored value is kept on later starts. Without one, the
    // current UTC time is used unless an older local time is found below.
    if (!UPlayerPrefs::GetString("InstallApkTimeNew", "").empty()) return;
    engine::DateTime utcNow = engine::Clock::UtcNow();
    engine::DateTime installTime = utcNow;
    const int64_t preInstallTick = UPlayerPrefs::GetLong("InstallAppLocalTick", 0);
    if (preInstallTick > 0) {
        // Seconds since year 1 on the local clock of the install: converted to UTC with the offset of the
        // install's time zone when the archive recorded it (the player may have moved since), else with
        // the current one.
        int64_t ticks = preInstallTick > engine::DateTime::MaxTicks / engine::TimeSpan::TicksPerSecond
                            ? engine::DateTime::MaxTicks
                            : preInstallTick * engine::TimeSpan::TicksPerSecond;
        // An install at 10:00 local time with an offset of +2 hours is stored as 08:00 UTC. The
        // division above tests for the limit before multiplying, because the product of a very
        // large second count would overflow int64_t.
        const engine::TimeSpan offset = InstallIdentity::InstallOffset().value_or(engine::Clock::LocalOffset());
        installTime = engine::DateTime::FromTicksClamped(ticks - offset.ticks, engine::DateTimeKind::Utc);
    }
    Log::Info("SetInstallTime preInstallTick = " + std::to_string(preInstallTick) +
               ", InstallTime = " + installTime.ToString() + ",UtcNow = " + utcNow.ToString());
    UPlayerPrefs::SetString("InstallApkTimeNew", installTime.ToString());
}

void GApplication::SettingLog() {
    // The subscription may still be called while the application goes away, so the lambda resolves
    // the handle on each message and drops the message when it is empty.
    engine::Handle<GApplication> self(this);
    logToken_ = engine::Debug::Subscribe([self](const std::string& c, const std::string& t, engine::LogType type) {
        if (GApplication* app = self.Get()) app->HandleExceptionLog(c, t, type);
    });
    logSubscribed_ = true;
    ReportSink::Current().StartLogRecorder(this);
}

void GApplication::HandleExceptionLog(const std::string& condition, const std::string& trace, engine::LogType type) {
    // Other log types are left to the log recorder started in SettingLog; this handler reports
    // exceptions.
    if (type == engine::LogType::Exception) ReportSink::Current().ReportException(condition, trace);
}

// --- Consent -----------------------------------------------------------------------------------------

void GApplication::InitCMP() {
    ReportSink::Current().PutLoading("InitCMP");
    engine::Handle<GApplication> self(this);
    platform::ConsentService::Initialize(
        "",
        [self](const platform::ConsentStatus& status) {
            GApplication* app = self.Get();
            if (!app) return;
            if (status.bannerRequiredAtLocation) {
                Services().ConsentBannerRequired();
                // With needCollect false the status already carries the answer and is applied as
                // it is; otherwise the first layer is shown and its answer is applied when it
                // arrives.
                if (!status.needCollect) {
                    app->ApplyConsent(status);
                } else {
                    platform::ConsentService::ShowFirstLayer([self](const platform::ConsentStatus& answer) {
                        if (GApplication* a = self.Get()) a->ApplyConsent(answer);
                    });
                }
            } else {
                // No consent is asked where the player is.
                platform::ConsentStatus allowed = status;
                allowed.analyticsGranted = allowed.attributionGranted = true;
                app->ApplyConsent(allowed);
            }
        },
        [](const std::string& message) {
            engine::Debug::Log(message);
            // Without an answer nothing is granted: no attribution, no identifiers.
            ReportSink::Current().PutLoading("CMP finish");
        });
}

void GApplication::ApplyConsent(const platform::ConsentStatus& consents) {
    // The two grants are independent: analytics alone attaches the identifiers without starting
    // attribution, and attribution alone does the reverse.
    if (consents.analyticsGranted) {
        std::string adId = platform::NativeBridge::GetAdId();
        // The placeholder text would otherwise be reported as if it were an advertising id shared
        // by many devices.
        if (adId == "Unknown") adId = "";
        platform::AnalyticsSdk::SetSuperProperties({{"idfa", platform::NativeBridge::GetUserId()},
                                                    {"idfv", platform::NativeBridge::GetIDFV()},
                                                    {"advertising_id", adId},
                                                    {"android_id", platform::NativeBridge::GetAndroidID()}});
    }
    if (consents.attributionGranted) Services().StartAttribution();
    ReportSink::Current().PutLoading("CMP finish");
}

// --- Start-up queue ----------------------------------------------------------------------------------

void GApplication::AddInitTask(StartupTask task) {
    // The weight is read before the task is moved away below. Both vectors grow together, so index
    // i means the same task in each; ExecuteInitions relies on that.
    mInitionWeights.push_back(task.weight);
    mInitTotalWeight += task.weight;
    mInitTasks.push_back(std::move(task));
}

void GApplication::QueueTasks() {
    for (StartupTask& task : StartupTasks::MakeList(*this)) AddInitTask(std::move(task));
}

void GApplication::RunTask(const StartupTask& task, int number) {
    try {
        if (taskObserver) taskObserver(number);
        if (task.act) task.act();
    } catch (...) {
        // A failed resource task gets the ResourceInitException text put in front of its message.
        // FailLoading searches for that text to decide whether to show the download panel, so both
        // places must use the same constant. Failures of other tasks pass through unchanged.
        if (!task.resourceInit) throw;
        throw std::runtime_error(std::string(ResourceInitException) + " => " +
                                 engine::DescribeException(std::current_exception()));
    }
}

void GApplication::StartWaitToEnterGame() { StartRoutine(WaitToEnterGame()); }

void GApplication::Start() { StartRoutine(StartRoutineBody()); }

engine::Routine GApplication::StartRoutineBody() {
    tick = NowMs();
    ReportSink::Current().StartLoadingStopwatch(1);
    // Must come before ExecuteInitions, which walks the queue and divides by the total weight
    // collected here.
    QueueTasks();
    co_await ExecuteInitions();
    // Started after ExecuteInitions has set initialized_: Timer tests the flag before its first
    // wait and would end at once otherwise.
    StartRoutine(Timer());
    ReportSink::Current().StopLoadingStopwatch(1, -1, isAppPause, true);
    Services().OnStarted();
}

void GApplication::AddProgress(float amount) {
    if (mLaunchScreen) mLaunchScreen->AddTargetProgress(amount);
}

engine::Routine GApplication::ExecuteInitions() {
    engine::GameObject* go = gameObject();
    mLaunchScreen = FindPart<LaunchScreen>(go, "LaunchScreen");
    mUINotice = FindPart<LaunchNotice>(go, "LaunchScreen/UICanvas/UINotice");
    mUITrace = FindPart<LaunchPanel>(go, "LaunchScreen/UICanvas/ATTTips");
    mDownloadApp = FindPart<LaunchPanel>(go, "LaunchScreen/UICanvas/UIRetryDownloadApp");
    if (mUITrace) mUITrace->Hide();
    if (mDownloadApp) mDownloadApp->Hide();
    if (mUINotice) mUINotice->Hide();

    // The server step gets its own share of the bar. With serverConfigProgress 10 and tasks of
    // weight 30 and 60 the total is 100, so the steps add 0.1, 0.3 and 0.6. It has to be added
    // before WaitForGetServerConfig computes its step.
    mInitTotalWeight += serverConfigProgress;
    ReportSink::Current().StartLoadingStopwatch(2);
    Services().RequestServerConfig();
    // The order matters: the notice and the tracking tip both read the server configuration, and
    // each step holds the loading until its panel is closed.
    co_await WaitForGetServerConfig();
    co_await ShowNotice();
    co_await ShowAdTraceTips();

    ReportSink::Current().PutLoading("ServerConfig Finish");
    if (ServerConfigState config = ServerConfig(); config.success) TimeUtils::UpdateTimeStamp(config.serverTime);
    // Not awaited: the answer comes through callbacks, so tasks below may run before consent is
    // settled and cannot count on attribution or the identifiers.
    InitCMP();
    ReportSink::Current().StopLoadingStopwatch(2, -1, -1, false);
    ReportSink::Current().PutLoading("LoadingMoudle Start");
    int64_t loadingStart = NowMs();

    for (size_t i = 0; i < mInitTasks.size(); ++i) {
        currentTask_ = static_cast<int>(i);
        StartupTask& task = mInitTasks[i];
        // Polled once per frame without a time limit, so a check that stays false holds the
        // loading at this task.
        if (task.preCheck) {
            while (!task.preCheck()) co_await engine::NextFrame();
        }
        try {
            RunTask(task, static_cast<int>(i) + 1);
        } catch (...) {
            // FailLoading throws in turn, so no later task runs and initialized_ stays false.
            FailLoading(std::current_exception());
        }
        // Awaited before the progress is added, so the bar counts a task when its asynchronous
        // part is finished too.
        if (task.wait) co_await task.wait->WattingInit();
        AddProgress(static_cast<float>(mInitionWeights[i]) / static_cast<float>(mInitTotalWeight));
        // A frame is given up after the tasks at index 0, 3, 6 and so on, which lets the launch
        // screen redraw without costing a frame per task.
        if (i % 3 == 0) co_await engine::NextFrame();
    }
    // Set outright, because the summed float fractions may end slightly off 1.
    if (mLaunchScreen) mLaunchScreen->SetTargetProgress(1.0f);
    initialized_ = true;
    ReportSink::Current().PutLoading("LoadingMoudle Finish");
    Log::Info("total = " + std::to_string(NowMs() - loadingStart));
}

void GApplication::FailLoading(std::exception_ptr error) {
    loadingFailed = true;
    std::string text = engine::DescribeException(error);
    if (text.find(ResourceInitException) != std::string::npos && mDownloadApp) mDownloadApp->Show();
    // The counter is lowered before the test, so a value of 3 asks for the log file on two
    // failures and on none after that.
    if (--exceptionLogMaxSendTimes >= 1) ReportSink::Current().NeedSendCurrentLogFile();
    throw std::runtime_error("Loading Exception occurred: " + text);
}

engine::Routine GApplication::WaitForGetServerConfig() {
    // One step is one weight unit. With a share of 10, an answer after 4 waits gives 4 steps and
    // then the remaining 6 at once; after 25 waits the bar has taken its 10 steps and the
    // remainder is 0. The share is thus added in full either way. The loop has no time limit and
    // ends when the state reports done.
    float step = 1.0f / static_cast<float>(mInitTotalWeight);
    int tests = 0;
    for (;;) {
        if (ServerConfig().done) {
            AddProgress(static_cast<float>(std::max(serverConfigProgress - tests, 0)) /
                        static_cast<float>(mInitTotalWeight));
            co_return;
        }
        if (tests < serverConfigProgress) AddProgress(step);
        ++tests;
        co_await engine::WaitSeconds(0.1f);
    }
}

engine::Routine GApplication::ShowNotice() {
    if (mUINotice) {
        const ServerConfigState config = ServerConfig();
        // A needed update takes precedence, so an announcement sent along with it is not shown.
        if (config.needUpdateApp) {
            mUINotice->ShowUpdateAppNotice();
        } else if (!config.announcement.empty()) {
            mUINotice->ShowAnnouncement(config.announcement);
        }
    }
    while (mUINotice && mUINotice->IsOpen()) co_await engine::NextFrame();
}

engine::Routine GApplication::ShowAdTraceTips() {
    const ServerConfigState config = ServerConfig();
    if (!config.success || !FeatureGates::Ask(FeatureGate::TrackingPromptWanted)) co_return;
    if (platform::NativeBridge::GetAuthAdTraceState() == 0 && !config.adTraceTipMode.empty()) {
        // Mode 2 opens the launch screen's panel, which the loop below waits for; mode 1 asks
        // through the native bridge and goes on at once. Other values do neither.
        const int mode = CommonMethod::TryParseInt(config.adTraceTipMode);
        if (mode == 2 && mUITrace) mUITrace->Show();
        if (mode == 1) platform::NativeBridge::GetIDFA(true);
    }
    while (mUITrace && mUITrace->IsOpen()) co_await engine::NextFrame();
}

engine::Routine GApplication::WaitToEnterGame() {
    isNoticing = true;
    co_await Services().WaitForPatches();
    std::string url = engine::Application::AbsoluteURL();
    Log::Info("WaitToEnterGame url = " + SchemeAndHost(url));
    // Counted from after the patches are in, so a slow patch step does not use up the two seconds.
    float remaining = 2.0f;
    auto waiting = [&] {
        bool deepLink = FeatureGates::Ask(FeatureGate::DeepLinkReceived);
        // rfind with position 0 tests for a prefix, so a start without this scheme does not wait
        // at all. With it, waiting ends once the link is received and the championship login is
        // done, or when the time runs out.
        return url.rfind(kDeepLinkScheme, 0) == 0 && (!deepLink || !FeatureGates::Ask(FeatureGate::ChampionshipLoggedIn)) &&
               remaining >= 0;
    };
    while (waiting()) {
        co_await engine::NextFrame();
        remaining -= engine::Time::DeltaTime();
    }
    isNoticing = false;
}

engine::Routine GApplication::Timer() {
    const float interval = 5.0f;
    while (initialized_) {
        co_await engine::WaitSeconds(interval);
        // The live list is walked, so ticks added later join the next round. A tick must not add
        // another one itself: push_back may move the vector under this loop.
        for (const std::function<void()>& tick : StartupTasks::FiveSecondTicks()) {
            if (tick) tick();
        }
    }
}

// --- Running -----------------------------------------------------------------------------------------

void GApplication::Update() { SingletonPool::Update(engine::Time::DeltaTime()); }

void GApplication::OnApplicationPause(bool paused) {
    Log::Info("OnApplicationPause " + Flag(paused));
    // 1 stands for paused and 2 for resumed; StartRoutineBody passes the latest value on with the
    // loading time.
    isAppPause = paused ? 1 : 2;
    // A game in the background may be stopped or lose its power: what it saved goes to disk.
    if (paused) {
        if (DataManager* data = DataManager::CurrentInstance()) data->Checkpoint();
    }
}

void GApplication::OnApplicationFocus(bool hasFocus) {
    Log::Info("OnApplicationFocus " + Flag(hasFocus));
    EventDispatcher::TriggerEvent<EventKey::E_ApplicationFocus>(hasFocus);
    ReportSink::Current().OnApplicationFocus(hasFocus);
}

void GApplication::OnApplicationQuit() {
    Log::Info("OnApplicationQuit");
    // Closed before the log file, so messages logged while the database closes can still be
    // recorded.
    DataManager::Instance()->CloseDb();
    ReportSink::Current().CloseLogFile();
}

void GApplication::OnDestroy() {
    // SettingLog sets the flag late in Awake, and a duplicate returns before that. Without this
    // test, destroying a duplicate would clear the singletons the running application still uses.
    if (!logSubscribed_) return;  // a duplicate that removed itself
    engine::Debug::Log("GApplication destroy...");
    // Unsubscribed before the clean-up below, so what that logs no longer comes back into
    // HandleExceptionLog.
    engine::Debug::Unsubscribe(logToken_);
    logSubscribed_ = false;
    EventDispatcher::Cleanup();
    SingletonPool::Clear();
}

void StartupTasks::SetList(ListMaker make) { StartupLists().make = std::move(make); }

std::vector<StartupTask> StartupTasks::MakeList(GApplication& app) {
    // Without a registered maker the queue is empty and loading consists of the server, notice and
    // consent steps.
    return StartupLists().make ? StartupLists().make(app) : std::vector<StartupTask>();
}

void StartupTasks::AddFiveSecondTick(std::function<void()> tick) { StartupLists().ticks.push_back(std::move(tick)); }

const std::vector<std::function<void()>>& StartupTasks::FiveSecondTicks() { return StartupLists().ticks; }

// Assigning an empty Lists drops the maker and the ticks together while references to the static
// store stay valid.
void StartupTasks::Clear() { StartupLists() = Lists(); }

namespace {
// The application's class-wide state, back with the one reset: no ticks counted, no observer, no failure.
void ResetApplicationState() {
    GApplication::tick = 0;
    GApplication::taskObserver = nullptr;
    GApplication::loadingFailed = false;
    GameManager::OfflineTime = 5;
    AppConfig::lan = 0;
    AppConfig::debug = 0;
}
// Initialising this constant registers the reset and the watched fields. The starting values given
// here must match those ResetApplicationState restores, such as 5 for OfflineTime, so a new
// class-wide field needs an entry in both.
const bool kApplicationListed = (Registrations::AddReset(&ResetApplicationState), WatchState("GApplication::tick", GApplication::tick),
                                 WatchState("GApplication::taskObserver", GApplication::taskObserver),
                                 WatchState("GApplication::loadingFailed", GApplication::loadingFailed),
                                 WatchState("GameManager::OfflineTime", GameManager::OfflineTime, 5.0f), WatchState("AppConfig::lan", AppConfig::lan),
                                 WatchState("AppConfig::debug", AppConfig::debug), true);
}  // namespace

}  // namespace lexora
