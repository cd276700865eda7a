#include "app/startup/GApplication.h"

#include <algorithm>
#include <clocale>
#include <locale>
#include <stdexcept>

#include "ads/ADManager.h"
#include "ads/UIAppAdTrace2.h"
#include "analytics/AppsflyerManager.h"
#include "analytics/BQAnalyReport.h"
#include "analytics/FirebaseRemoteConfigManager.h"
#include "analytics/PurchaseBQReportManager.h"
#include "analytics/RecordLogManager.h"
#include "analytics/StatisticsUtils.h"
#include "analytics/TransitCustomEvent.h"
#include "analytics/UserValueManager.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/SingletonPool.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ObjectGroupManager.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GameManager.h"
#include "app/startup/LaunchScreen.h"
#include "app/time/MainThreadExecuteHelper.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "events/cards/CollectionEventManager.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalSettleManager.h"
#include "events/festival/FestivalTaskManager.h"
#include "events/mining/MiningGameManager.h"
#include "events/portrait/BasicOutputManager.h"
#include "events/portrait/PortraitManager.h"
#include "events/portrait/PortraitMiniGameManager.h"
#include "home/ActivityManager.h"
#include "home/GuideManager.h"
#include "home/TaskManager.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/competition/ChampionshipManager.h"
#include "meta/competition/ExchangeManager.h"
#include "meta/competition/PlayerPropTaskManager.h"
#include "meta/competition/RankListManager.h"
#include "meta/competition/TournamentSeasonManager.h"
#include "meta/competition/TournamentSoloRewardsManager.h"
#include "meta/competition/WeeklyRankManager.h"
#include "meta/daily/CompensateManager.h"
#include "meta/daily/DailyManager.h"
#include "meta/daily/EndlessGiftManager.h"
#include "meta/daily/HolidayPackManager.h"
#include "meta/daily/IceBreakManager.h"
#include "meta/daily/LoopPackManager.h"
#include "meta/daily/ReturnRewardManager.h"
#include "meta/passes/BattlePassManager.h"
#include "meta/passes/MiniBPManager.h"
#include "meta/passes/PersonalTreasureChestManager.h"
#include "meta/passes/WheelManager.h"
#include "meta/profile/AppRecommendManager.h"
#include "meta/profile/HeadFrameManager.h"
#include "meta/profile/HeadIconManager.h"
#include "meta/profile/NickNameManager.h"
#include "meta/profile/ThemeManager.h"
#include "meta/profile/UIDownloadApp.h"
#include "meta/profile/UINewSet.h"
#include "online/FbManager.h"
#include "online/FirebaseSyncManager.h"
#include "online/GameAuthManager.h"
#include "online/IFixManager.h"
#include "online/IPLocationManager.h"
#include "online/NativeBridge.h"
#include "online/ServerConfigManager.h"
#include "online/UINotice.h"
#include "platform/AnalyticsSdk.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/ShopManager.h"
#include "shop/UserTypeManager.h"
#include "tile/TileGameManager.h"
#include "word/LevelManager.h"

namespace lexora {

namespace {

constexpr const char* kDeepLinkScheme = "lexoraen://";
// Automatic tracking of app start, app end and app install.
constexpr int kAutoTrackMask = 35;

int64_t NowMs() { return engine::Clock::UtcNow().ToUnixMilliseconds(); }

template <class T>
T* FindBelow(engine::GameObject* go, const char* path) {
    engine::GameObject* child = go->FindChild(path);
    return child ? child->GetComponent<T>() : nullptr;
}

std::string Flag(bool b) { return b ? "True" : "False"; }

// Scheme and host of an address; the rest (path, query, tokens) is never logged.
std::string SchemeAndHost(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url.empty() ? "" : "(not an address)";
    size_t end = url.find_first_of("/?#", scheme + 3);
    return url.substr(0, end == std::string::npos ? url.size() : end);
}

}  // namespace

// --- Creation ----------------------------------------------------------------------------------------

void GApplication::Awake() {
    MonoSingleton::Awake();
    if (!IsAlive()) return;  // a duplicate has removed itself
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());

    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    engine::Screen::SetAutoRotation(true, false, false, false);
    engine::Application::SetTargetFrameRate(60);
    engine::Input::SetMultiTouchEnabled(false);

    NativeBridge::Init();

    // The device identifiers are attached only once consent allows them (ApplyConsent).
    platform::AnalyticsSdk::Init("", "");
    platform::AnalyticsSdk::EnableAutoTrack(kAutoTrackMask);

    engine::GameObject* af = engine::GameObject::Create("AppsflyerManager");
    appsflyerManager = af->AddComponent<AppsflyerManager>();

    SetInstallTime();
    SettingLog();
    BQAnalyReport::PutLoading("Awake");
}

void GApplication::SetInstallTime() {
    if (!UPlayerPrefs::GetString("InstallApkTimeNew", "").empty()) return;
    engine::DateTime utcNow = engine::Clock::UtcNow();
    engine::DateTime installTime = utcNow;
    const int64_t preInstallTick = UPlayerPrefs::GetLong("InstallAppLocalTick", 0);
    if (preInstallTick > 0) {
        // Seconds since year 1 on the local clock: converted to UTC, like the fresh-install value.
        int64_t ticks = preInstallTick > engine::DateTime::MaxTicks / engine::TimeSpan::TicksPerSecond
                            ? engine::DateTime::MaxTicks
                            : preInstallTick * engine::TimeSpan::TicksPerSecond;
        int64_t utcTicks = ticks - engine::Clock::LocalOffset().ticks;
        utcTicks = std::clamp<int64_t>(utcTicks, 0, engine::DateTime::MaxTicks);
        installTime = engine::DateTime(utcTicks, engine::DateTimeKind::Utc);
    }
    Log::Error("SetInstallTime preInstallTick = " + std::to_string(preInstallTick) +
               ", InstallTime = " + installTime.ToString() + ",UtcNow = " + utcNow.ToString());
    UPlayerPrefs::SetString("InstallApkTimeNew", installTime.ToString());
}

void GApplication::SettingLog() {
    engine::Handle<GApplication> self(this);
    logToken_ = engine::Debug::Subscribe([self](const std::string& c, const std::string& t, engine::LogType type) {
        if (GApplication* app = self.Get()) app->HandleExceptionLog(c, t, type);
    });
    logSubscribed_ = true;
    RecordLogManager::Instance()->Init(this);
}

void GApplication::HandleExceptionLog(const std::string& condition, const std::string& trace, engine::LogType type) {
    if (type == engine::LogType::Exception) BQAnalyReport::ReportException(condition, trace);
}

// --- Consent -----------------------------------------------------------------------------------------

void GApplication::InitCMP() {
    BQAnalyReport::PutLoading("InitCMP");
    engine::Handle<GApplication> self(this);
    platform::ConsentService::Initialize(
        "",
        [self](const platform::ConsentStatus& status) {
            GApplication* app = self.Get();
            if (!app) return;
            if (status.bannerRequiredAtLocation) {
                UINewSet::CMPBANNERATLOCATION = true;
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
            BQAnalyReport::PutLoading("CMP finish");
        });
}

void GApplication::ApplyConsent(const platform::ConsentStatus& consents) {
    if (consents.analyticsGranted) {
        std::string adId = NativeBridge::GetAdId();
        if (adId == "Unknown") adId = "";
        platform::AnalyticsSdk::SetSuperProperties({{"idfa", NativeBridge::GetUserId()},
                                                    {"idfv", NativeBridge::GetIDFV()},
                                                    {"advertising_id", adId},
                                                    {"android_id", NativeBridge::GetAndroidID()}});
    }
    if (consents.attributionGranted) AppsflyerManager::StartAf();
    BQAnalyReport::PutLoading("CMP finish");
}

// --- Start-up queue ----------------------------------------------------------------------------------

void GApplication::AddInitTask(std::function<void()> pInitAction, InitWaittingInterface* initWaittingInterface,
                               PreWaitingForPerformInitAction inPreCheck, int pWeight) {
    mInitionWeights.push_back(pWeight);
    mInitTasks.emplace_back(std::move(pInitAction), initWaittingInterface, std::move(inPreCheck));
    mInitTotalWeight += pWeight;
}

void GApplication::QueueTasks() {
    auto observe = [](int number) {
        if (taskObserver) taskObserver(number);
    };
    auto add = [this, observe](std::function<void()> act) {
        int number = static_cast<int>(mInitTasks.size()) + 1;
        AddInitTask([observe, number, act] {
            observe(number);
            act();
        }, nullptr, nullptr, 1);
    };
    AddInitTask([observe] {
        try {
            observe(1);
            ResourcesManager::Instance()->Init(10);
        } catch (...) {
            throw std::runtime_error(std::string(ResourceInitException) + " => " +
                                     engine::DescribeException(std::current_exception()));
        }
    }, nullptr, nullptr, 1);
    add([] { IFixManager::Instance()->Init(); });
    add([] { LevelManager::Instance()->Init(); });
    add([] { GameManager::Instance()->LoadAync(); });
    add([] { MainThreadExecuteHelper::Instance()->Init(); });
    add([] { DataManager::Instance()->Init(); });
    add([] { TransitCustomEvent::Instance()->Init(); });
    add([] { TaskManager::Instance()->Init(); });
    add([this] { GameAuthManager::Instance()->Init(this); });
    add([] { BingoConfigManager::Instance()->Init(); });
    add([] { FestivalSettleManager::Instance()->Init(); });
    add([] { FestivalTaskManager::Instance()->Init(); });
    add([] { FestivalOpenManager::Instance()->Init(); });
    add([] { NickNameManager::Instance()->Init(); });
    add([] { ButterflySceneManager::Instance()->Init(); });
    add([] { TileGameManager::Instance()->Init(); });
    add([] { MiniBPManager::Instance()->Init(); });
    add([] { MiningGameManager::Instance()->Init(); });
    add([] { CollectionEventManager::Instance()->Init(); });
    add([] { HeadIconManager::Instance()->Init(); });
    add([] { PortraitManager::Instance()->Init(); });
    add([] { PortraitMiniGameManager::Instance()->Init(); });
    add([] { ActivityManager::Instance()->Init(); });
    add([] { IPLocationManager::Instance()->Init(); });
    add([this] { FirebaseSyncManager::Instance()->Init(this); });
    add([this] { FbManager::Instance()->InitFb(this, nullptr); });
    add([this] { StatisticsUtils::Instance()->Init(this); });
    add([] { PlayerBehaiverData::Instance()->Init(); });
    add([] { ThemeManager::Instance()->Init(); });
    add([] { TournamentSeasonManager::Instance()->Init(); });
    add([] { GameManager::Instance()->Init(); });
    add([] { AudioManager::Instance()->Init(); });
    add([] { HolidayPackManager::Instance()->Init(); });
    add([] { IceBreakManager::Instance()->Init(); });
    add([] { LoopPackManager::Instance()->Init(); });
    add([] { UserTypeManager::Instance()->Init(); });
    add([] { engine::Tweens::SetCapacity(500, 50); });
    add([] { DailyManager::Instance()->Init(); });
    add([] { ObjectGroupManager::Instance()->Init(); });
    add([] { ADManager::Instance()->Init(); });
    add([] { ReturnRewardManager::Instance()->Init(); });
    add([] { AchivimentManager::Instance()->Init(); });
    add([] { ChampionshipManager::Instance()->Init(); });
    add([] { TournamentSoloRewardsManager::Instance()->Init(); });
    add([] { UserValueManager::Instance()->Init(); });
    add([] { StatisticsUtils::Instance()->StartTrack(); });
    add([] { FirebaseRemoteConfigManager::Instance()->Init(); });
    add([] { AppRecommendManager::Instance()->Init(); });
    add([] { GuideManager::Instance()->Init(); });
    add([] { ExchangeManager::Instance()->Init(); });
    add([] { RankListManager::Instance()->Init(); });
    add([] { HeadFrameManager::Instance()->Init(); });
    add([] { WheelManager::Instance()->Init(); });
    add([] { BattlePassManager::Instance()->Init(); });
    add([] { PurchaseBQReportManager::Instance()->Init(); });
    add([] { CompensateManager::Instance()->Init(); });
    add([] { BasicOutputManager::Instance()->Init(); });
    add([] { PlayerPropTaskManager::Instance()->Init(); });
    add([] { PersonalTreasureChestManager::Instance()->Init(); });
    add([] { EndlessGiftManager::Instance()->Init(); });
    add([] { GameAuthManager::Instance()->StartLogin2(); });
    add([this] { StartRoutine(WaitToEnterGame()); });
    AddInitTask([observe] {
                    observe(63);
                    GameManager::Instance()->StartGame();
                }, nullptr,
                [this] { return !isNoticing && GameManager::Instance()->IsLoadComplete(); }, 1);
    add([] { ShopManager::Instance()->Init(); });
    add([] { FirebaseSyncManager::Instance()->StartUp(); });
    add([] { WeeklyRankManager::Instance()->Init(); });
}

void GApplication::Start() { StartRoutine(StartRoutineBody()); }

engine::Routine GApplication::StartRoutineBody() {
    tick = NowMs();
    StatisticsUtils::Instance()->StartLoadingStopwatch(1);
    QueueTasks();
    co_await ExecuteInitions();
    StartRoutine(Timer());
    StatisticsUtils::Instance()->StopLoadingStopwatch(1, -1, isAppPause, true);
    if (!ADManager::ADSession) ADManager::ADSession = std::make_unique<ADManager::Session>();
    ADManager::ADSession->Start();
}

void GApplication::AddProgress(float amount) {
    if (mLaunchScreen) mLaunchScreen->AddTargetProgress(amount);
}

engine::Routine GApplication::ExecuteInitions() {
    engine::GameObject* go = gameObject();
    mLaunchScreen = FindBelow<LaunchScreen>(go, "LaunchScreen");
    mUINotice = FindBelow<UINotice>(go, "LaunchScreen/UICanvas/UINotice");
    mUITrace = FindBelow<UIAppAdTrace2>(go, "LaunchScreen/UICanvas/ATTTips");
    mDownloadApp = FindBelow<UIDownloadApp>(go, "LaunchScreen/UICanvas/UIRetryDownloadApp");
    if (mUITrace) mUITrace->Hide();
    if (mDownloadApp) mDownloadApp->Hide();
    if (mUINotice) mUINotice->Hide();

    mInitTotalWeight += serverConfigProgress;
    StatisticsUtils::Instance()->StartLoadingStopwatch(2);
    ServerConfigManager::GetServerConfig();
    ServerConfigManager::GetServerChampionshipConfig();
    co_await WaitForGetServerConfig();
    co_await ShowNotice();
    co_await ShowAdTraceTips();

    BQAnalyReport::PutLoading("ServerConfig Finish");
    if (ServerConfigManager::GetConfigSuccess) TimeUtils::UpdateTimeStamp(ServerConfigManager::ServerConfig.serverTime);
    InitCMP();
    StatisticsUtils::Instance()->StopLoadingStopwatch(2, -1, -1, false);
    BQAnalyReport::PutLoading("LoadingMoudle Start");
    int64_t loadingStart = NowMs();

    for (size_t i = 0; i < mInitTasks.size(); ++i) {
        currentTask_ = static_cast<int>(i);
        InitTask& task = mInitTasks[i];
        if (task.preWaitingForPerformInitAction) {
            while (!task.preWaitingForPerformInitAction()) co_await engine::NextFrame();
        }
        try {
            task.act();
        } catch (...) {
            FailLoading(std::current_exception());
        }
        if (task.initWaittingTask) co_await task.initWaittingTask->WattingInit();
        AddProgress(static_cast<float>(mInitionWeights[i]) / static_cast<float>(mInitTotalWeight));
        if (i % 3 == 0) co_await engine::NextFrame();
    }
    if (mLaunchScreen) mLaunchScreen->SetTargetProgress(1.0f);
    initialized_ = true;
    BQAnalyReport::PutLoading("LoadingMoudle Finish");
    Log::Error("total = " + std::to_string(NowMs() - loadingStart));
}

void GApplication::FailLoading(std::exception_ptr error) {
    std::string text = engine::DescribeException(error);
    if (text.find(ResourceInitException) != std::string::npos && mDownloadApp) mDownloadApp->Show();
    if (--exceptionLogMaxSendTimes >= 1) RecordLogManager::Instance()->NeedSendCurrentLogFile();
    throw std::runtime_error("Loading Exception occurred: " + text);
}

engine::Routine GApplication::WaitForGetServerConfig() {
    float step = 1.0f / static_cast<float>(mInitTotalWeight);
    int tests = 0;
    for (;;) {
        if (ServerConfigManager::GetConfigDone) {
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
        if (ServerConfigManager::NeedUpdateAPP()) {
            mUINotice->ShowUpdateAppNotice();
        } else if (!ServerConfigManager::announcement.empty()) {
            mUINotice->ShowAnnouncement(ServerConfigManager::announcement);
        }
    }
    while (mUINotice && mUINotice->IsOpen()) co_await engine::NextFrame();
}

engine::Routine GApplication::ShowAdTraceTips() {
    if (!ServerConfigManager::GetConfigSuccess || !GameAuthManager::Instance()->IsNeedAuth()) co_return;
    if (NativeBridge::GetAuthAdTraceState() == 0 && !ServerConfigManager::adTraceTipMode.empty()) {
        const int mode = CommonMethod::TryParseInt(ServerConfigManager::adTraceTipMode);
        if (mode == 2 && mUITrace) mUITrace->Show();
        if (mode == 1) NativeBridge::GetIDFA(true);
    }
    while (mUITrace && mUITrace->IsOpen()) co_await engine::NextFrame();
}

engine::Routine GApplication::WaitToEnterGame() {
    isNoticing = true;
    co_await IFixManager::Instance()->WattingInit();
    std::string url = engine::Application::AbsoluteURL();
    Log::Error("WaitToEnterGame url = " + SchemeAndHost(url));
    float remaining = 2.0f;
    auto waiting = [&] {
        AppsflyerManager* af = appsflyerManager.Get();
        bool deepLink = af && af->IsReceivedDeepLink;
        return url.rfind(kDeepLinkScheme, 0) == 0 && (!deepLink || !ChampionshipManager::Instance()->IsChampLogin) &&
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
        StatisticsUtils::Instance()->OnTimer(5);
        AchivimentManager::Instance()->OnTimer(5);
        ActivityManager::Instance()->OnTimer();
        WeeklyRankManager::Instance()->OnTimer();
        FestivalTaskManager::Instance()->OnTimer();
    }
}

// --- Running -----------------------------------------------------------------------------------------

void GApplication::Update() { SingletonPool::Update(engine::Time::DeltaTime()); }

void GApplication::OnApplicationPause(bool paused) {
    Log::Error("OnApplicationPause " + Flag(paused));
    isAppPause = paused ? 1 : 2;
}

void GApplication::OnApplicationFocus(bool hasFocus) {
    Log::Error("OnApplicationFocus " + Flag(hasFocus));
    EventDispatcher::TriggerEvent(EventKey::E_ApplicationFocus, hasFocus);
    StatisticsUtils::Instance()->OnApplicationFocus(hasFocus);
}

void GApplication::OnApplicationQuit() {
    Log::Error("OnApplicationQuit");
    DataManager::Instance()->CloseDb();
    RecordLogManager::Instance()->CloseWrite();
}

void GApplication::OnDestroy() {
    if (!logSubscribed_) return;  // a duplicate that removed itself
    engine::Debug::Log("GApplication destroy...");
    engine::Debug::Unsubscribe(logToken_);
    logSubscribed_ = false;
    EventDispatcher::Cleanup();
    SingletonPool::Clear();
}

}  // namespace lexora
