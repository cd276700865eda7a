/*
 * Counts the root-screen preloads in asyncLoadTaskCount, which IsLoadComplete turns into a yes or
 * no, and StartGame later instantiates two of the same paths through ResourcesManager. StartGame
 * then picks the first level or the home page from the player's CurrentLevel. A pause stores the
 * server time in mApplicationPasueTime, and the resume routine measures against it to decide
 * between recording a login and loading the empty scene. Init fills VersionCode and VersionName,
 * so it has to run before they are read, and it also replaces the OfflineTime limit that a resume
 * uses.
 */
#include "app/startup/GameManager.h"

#include <algorithm>

#include "app/core/FeatureGates.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GApplication.h"
#include "app/startup/StartupServices.h"
#include "app/startup/TestSceneChange.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/records/ConfigRecords.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// A CurrentLevel equal to this leads straight into play instead of the home page; it also stands
// in when there is no player data.
constexpr int kFirstLevel = 40000;
constexpr int kVersionNameText = 70013;  // "Version {0}"

}  // namespace

void GameManager::Init() {
    IsDebug = false;
    OfflineTime = ConfigData::OFF_LINE_TIME;
    std::string version = engine::Application::Version();
    std::string digits;
    // Dropping the dots lets the version parse as one integer: "1.2.3" becomes "123" and gives
    // VersionCode 123.
    std::copy_if(version.begin(), version.end(), std::back_inserter(digits), [](char c) { return c != '.'; });
    VersionCode = CommonMethod::TryParseInt(digits);
    VersionName = CommonMethod::GetText(LocalLanguage::Instance()->Item(kVersionNameText), version);
}

void GameManager::LoadAsyncTask(const std::string& path, std::function<void(std::shared_ptr<engine::Template>)> callback) {
    // Counted before the request, so the count stays balanced even if the callback runs at once.
    // The decrement follows the caller's callback, so IsLoadComplete stays false until that
    // callback has returned.
    ++asyncLoadTaskCount;
    engine::Handle<GameManager> self(this);
    ResourcesManager::Instance()->LoadAsync<engine::Template>(path, [self, callback](std::shared_ptr<engine::Template> loaded) {
        GameManager* gm = self.Get();
        if (!gm) return;  // the scene was reloaded meanwhile
        if (callback) callback(loaded);
        --gm->asyncLoadTaskCount;
    });
}

void GameManager::LoadAync() {
    LoadAsyncTask(uiRoot, nullptr);
    LoadAsyncTask(root, nullptr);
    // A CompleteNormalTotal of 0, or none stored, preloads the game menu; from 1 on it is the home
    // page. StartGame does not use this value: it goes by CurrentLevel.
    LoadAsyncTask(UPlayerPrefs::GetInt("CompleteNormalTotal", 0) < 1 ? uiGameMenu : uiHomePage, nullptr);
}

void GameManager::StartGame() {
    IsAlreadyEnterGame = true;
    // The stored link is used once: it is emptied right after reading, and the local copy serves
    // both the activity report and OpenHome below.
    std::string deepLink = UPlayerPrefs::GetString("AppsflyerDeepLinkValue", "");
    UPlayerPrefs::SetString("AppsflyerDeepLinkValue", "");
    ReportSink::Current().PutUserActiveNew(deepLink);

    uiRootObject_ = ResourcesManager::Instance()->Instantiate(uiRoot, nullptr, false);
    if (engine::GameObject* ui = uiRootObject_.Get()) {
        engine::GameObject* uiCamera = engine::GameObject::Find("UICamera");
        // Without an object named "UICamera" in the scene, the page root's canvas is drawn by the
        // main camera.
        engine::Camera* camera = uiCamera ? uiCamera->GetComponent<engine::Camera>() : engine::Camera::Main();
        if (auto* canvas = ui->GetComponent<engine::Canvas>()) canvas->worldCamera = camera;
    }
    PageManager::Instance()->Init();
    if (engine::GameObject* gameRoot = ResourcesManager::Instance()->Instantiate(root, nullptr, false)) {
        for (const char* child : {"Bg", "Game"}) {
            engine::GameObject* part = gameRoot->FindChild(child);
            auto* canvas = part ? part->GetComponent<engine::Canvas>() : nullptr;
            if (canvas) canvas->worldCamera = engine::Camera::Main();
        }
    }

    StartupServices& services = StartupServices::Current();
    PlayerData* player = DataManager::Player.get();
    int current = player ? player->CurrentLevel : kFirstLevel;
    if (current == kFirstLevel) {
        if (player) player->PlayLevel = current;
        const auto& levels = DataManager::Instance()->LevelCfgSQL;
        std::shared_ptr<LevelConfig> row = levels ? levels->SelectTbyId<LevelConfig>(Value(current)) : nullptr;
        if (row) {
            services.EnterFirstLevel(*row);
        } else {
            Log::Error("GameManager.StartGame: no configuration row for level " + std::to_string(current));
        }
    } else {
        services.OpenHome(deepLink);
    }
    if (UPlayerPrefs::GetBool("IsFbLogin", true)) ReportSink::Current().LogCustomEvent("login_useFB_user", {});
    // Logs the milliseconds from the start routine's beginning to this point.
    Log::Info("StartGame = " + std::to_string(engine::Clock::UtcNow().ToUnixMilliseconds() - GApplication::tick));
}

engine::GameObject* GameManager::UIRootObject() const { return uiRootObject_.Get(); }

bool GameManager::ServerTimeSyncSuccess() { return TimeUtils::ServerTimeSyncSuccess(); }
int64_t GameManager::SevertimeStamp() { return TimeUtils::SevertimeStamp(); }
engine::DateTime GameManager::ServerTime() { return TimeUtils::ServerTime(); }
int64_t GameManager::ServerSeconds() { return TimeUtils::SevertimeStamp(); }

engine::DateTime GameManager::LocalTimeConvertFromServerTime() { return ServerTime() + OffsetTimeSpanFromUTC(); }

engine::TimeSpan GameManager::OffsetTimeSpanFromUTC() {
    if (offsetTimeSpanFromUTC) return *offsetTimeSpanFromUTC;
    std::string stored = DataManager::Instance()->GetString("LocalTimeOffsetHoursToUTC", "");
    size_t colon = stored.find(':');
    // Exactly one colon is accepted: "5:30" gives 5 h 30 min, while "05:30:00" goes on to the
    // measurement below. A part that does not begin with a number makes stoi throw, which is
    // logged and also ends in the measurement.
    if (colon != std::string::npos && stored.find(':', colon + 1) == std::string::npos) {
        try {
            int hours = std::stoi(stored.substr(0, colon));
            int minutes = std::stoi(stored.substr(colon + 1));
            offsetTimeSpanFromUTC = engine::TimeSpan::FromHours(hours) + engine::TimeSpan::FromMinutes(minutes);
            return *offsetTimeSpanFromUTC;
        } catch (...) {
            Log::Error("LocalTimeOffsetHoursToUTC is not hh:mm: " + stored);
        }
    }
    engine::DateTime localNow = engine::Clock::LocalNow();
    // The difference is not rounded: local 14:00:05 against server 08:30:00 gives 5:30:05. The
    // clamp bounds what a badly set device clock can add.
    engine::TimeSpan measured(localNow.Ticks() - ServerTime().Ticks());
    measured = std::clamp(measured, engine::TimeSpan::FromHours(-12), engine::TimeSpan::FromHours(14));
    offsetTimeSpanFromUTC = measured;
    return measured;
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        mApplicationPasueTime = ServerTime();
        return;
    }
    GApplication* app = GApplication::CurrentInstance();
    // The resuming_ check keeps a second resume from starting another routine while the first
    // still waits, so two cannot both decide on a reload.
    if (app && app->Initialized() && !resuming_) StartRoutine(OnPauseFalseTask());
}

engine::Routine GameManager::OnPauseFalseTask() {
    resuming_ = true;
    StartupServices& services = StartupServices::Current();
    auto interstitialPlaying = [] {
        return FeatureGates::Ask(FeatureGate::AdvertsInitialized) && FeatureGates::Ask(FeatureGate::InterstitialPlaying);
    };
    if (FeatureGates::Ask(FeatureGate::AdvertsInitialized)) co_await services.ShowFocusInterstitial();
    double minutesAway = (ServerTime() - mApplicationPasueTime).TotalMinutes();
    // The limit itself counts as away too long: with OfflineTime 5, a gap of 4.9 minutes records a
    // login and 5.0 reloads. The reload first waits, frame by frame, until no interstitial is
    // playing.
    if (minutesAway >= OfflineTime) {
        while (interstitialPlaying()) co_await engine::NextFrame();
        services.SetBannerActive(false, "GameManager.Reloading");
        co_await engine::NextFrame();
        // Cleared before the scene change, so that no member is touched after LoadEmpty, when this
        // object may be on its way out.
        resuming_ = false;
        TestSceneChange::LoadEmpty();
    } else {
        services.RecordLogin();
        co_await engine::NextFrame();
        resuming_ = false;
    }
}

}  // namespace lexora
