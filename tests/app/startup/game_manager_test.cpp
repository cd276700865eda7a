// Resume and reload, focus events, install time, launch-screen styles and the local offset.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "analytics/StatisticsUtils.h"
#include "app/core/FeatureGates.h"
#include "app/core/Registrations.h"
#include "main/CoreWiring.h"
#include "platform/NativeBridge.h"
#include "ui/framework/pages/PageManager.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "StartupFixture.h"

using namespace lexora;
using lexora::testing::LogCapture;

namespace {

class GameManagerTest : public lexora::testing::StartupTest {
protected:
    engine::VirtualClock& V() { return *Eng().Virtual(); }
    void StartAndWait() {
        StartGame();
        ASSERT_TRUE(RunUntil([&] { return App() && App()->Initialized(); }, 300));
    }
    void AwayFor(double seconds) {
        Eng().EnterBackground();
        V().Advance(seconds);
        Eng().ReturnToForeground();
    }
};

// On the shipped databases: a new player goes into level 40000 with its configuration row, any other
// player to the home page; without the level database the entry logs the missing row and goes on.
TEST_F(GameManagerTest, GameEntryStartsTheFirstLevelFromItsRowOrOpensTheHomePage) {
    options_.assetsDir = LEXORA_BUILD_ASSETS;
    Restart();
    {
        LogCapture log;
        StartAndWait();
        GameSceneController* scene = GameSceneController::CurrentInstance();
        ASSERT_TRUE(scene && scene->CurrentLevelData);
        EXPECT_EQ(scene->CurrentLevelData->LevelID(), 40000);
        EXPECT_FALSE(log.Contains("no configuration row"));
        EXPECT_EQ(DataManager::Player->PlayLevel, 40000);
        EXPECT_FALSE(log.Contains("named UIHomePage"));  // the home page is not asked for
        EXPECT_EQ(GameManager::Instance()->VersionName, "Version " + engine::Application::Version());
    }

    DataManager::Player->SkipLevel(3, false, false);
    Restart();
    ResetProcessState();
    {
        LogCapture log;
        StartAndWait();
        EXPECT_FALSE(log.Contains("InitLevel"));
        // The home page opens from its shipped row and template.
        EXPECT_FALSE(log.Contains("Cannot load 'UiLayerConfig' named UIHomePage"));
        EXPECT_TRUE(PageManager::Instance()->CheckPageIsOpen("UIHomePage"));
    }

    // Without packaged databases the archive starts anew at level 40000, which has no row to play.
    options_.assetsDir = (dir_.Path() / "no-assets").string();
    std::filesystem::create_directories(dir_.Path() / "no-assets" / "Bundles");
    std::ofstream(dir_.Path() / "no-assets" / "Bundles" / "manifest.json") << R"({"atlases": []})";  // only the bundle manifest
    std::filesystem::remove_all(options_.dataDir);
    Restart();
    ResetProcessState();
    LogCapture log;
    StartAndWait();
    EXPECT_TRUE(log.Contains("GameManager.StartGame: no configuration row for level 40000"));
    EXPECT_FALSE(log.Contains("InitLevel"));
    EXPECT_TRUE(App()->Initialized());
}

TEST_F(GameManagerTest, ResumeRecordsALoginOrReloadsThroughEmpty) {
    StartAndWait();
    GApplication* first = App();
    StatisticsUtils::Instance()->customEvents.push_back("mark");  // a mark on the old plain singletons
    int logins = 0;
    struct CountingLogins : GameStartupServices {
        int* logins = nullptr;
        void RecordLogin() override { ++*logins; }
    };
    auto counting = std::make_shared<CountingLogins>();
    counting->logins = &logins;
    StartupServices::Install(counting);

    AwayFor(4 * 60 + 59);
    Frames(5);
    EXPECT_EQ(App(), first);
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(GameManager::Instance()->IsResuming());

    LogCapture log;
    std::vector<bool> focus;
    EventDispatcher::AddEventListener(EventKey::E_ApplicationFocus,
                                      Callback<bool>::Make([&](bool f) { focus.push_back(f); }));
    AwayFor(5 * 60);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(App()->AppPauseState(), 2);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("LoadScene(\"Game\")"); }, 10));
    EXPECT_TRUE(log.Contains("LoadScene(\"Empty\")"));
    ASSERT_TRUE(RunUntil([&] { return App() && App() != first && App()->Initialized(); }, 300));
    const std::vector<std::string>& events = StatisticsUtils::Instance()->customEvents;
    EXPECT_EQ(std::count(events.begin(), events.end(), "mark"), 0);  // fresh singletons
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(App()->InitTaskCount(), 67u);
}

TEST_F(GameManagerTest, APlayingInterstitialDelaysTheReload) {
    StartAndWait();
    GApplication* first = App();
    bool playing = true;
    FeatureGates::Register(FeatureGate::AdvertsInitialized, [] { return true; });
    FeatureGates::Register(FeatureGate::InterstitialPlaying, [&] { return playing; });
    AwayFor(600);
    Frames(30);
    EXPECT_EQ(App(), first);
    EXPECT_TRUE(GameManager::Instance()->IsResuming());
    playing = false;
    ASSERT_TRUE(RunUntil([&] { return App() != first; }, 10));
}

TEST_F(GameManagerTest, InstallTimeIsWrittenOnceAndLegacyTicksAreTakenAsLocalTime) {
    V().SetUtcNow(engine::DateTime(2026, 2, 3, 4, 5, 6, 0, engine::DateTimeKind::Utc));
    StartGame();
    EXPECT_EQ(engine::PlayerPrefs::GetString("InstallApkTimeNew"), "2026-02-03 04:05:06");
    Restart();
    V().SetUtcNow(engine::DateTime(2027, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc));
    StartGame();
    EXPECT_EQ(engine::PlayerPrefs::GetString("InstallApkTimeNew"), "2026-02-03 04:05:06");

    // A player of the older version: seconds since year 1 on a clock 2 hours ahead of UTC.
    engine::PlayerPrefs::DeleteKey("InstallApkTimeNew");
    engine::DateTime local(2025, 6, 1, 14, 0, 0);
    engine::PlayerPrefs::SetString("InstallAppLocalTick", std::to_string(local.Ticks() / engine::TimeSpan::TicksPerSecond));
    Restart();
    V().SetLocalOffset(engine::TimeSpan::FromHours(2));
    StartGame();
    EXPECT_EQ(engine::PlayerPrefs::GetString("InstallApkTimeNew"), "2025-06-01 12:00:00");
}

TEST_F(GameManagerTest, LaunchStylesAcrossTheNewYear) {
    std::vector<LaunchScreenStyle> winter = {{"12/20 00:00:00", "1/05 23:59:59", "winter", "w"}};
    struct Case {
        engine::DateTime now;
        int style;
    };
    for (const Case& c : {Case{engine::DateTime(2026, 1, 2, 9, 0, 0), 0}, Case{engine::DateTime(2026, 12, 25), 0},
                          Case{engine::DateTime(2026, 1, 10), -1}, Case{engine::DateTime(2026, 1, 5, 23, 59, 59), 0},
                          Case{engine::DateTime(2026, 12, 19, 23, 59, 59), -1}}) {
        EXPECT_EQ(LaunchScreen::SelectStyle(winter, c.now), c.style) << c.now.ToString();
    }
    // Windows have no year: a start on 2/29 reads as 1970 in other years, so the window opens early.
    std::vector<LaunchScreenStyle> leap = {{"2/29 00:00:00", "3/01 00:00:00", "leap", "l"}};
    EXPECT_EQ(LaunchScreen::SelectStyle(leap, engine::DateTime(2028, 2, 29, 12, 0, 0)), 0);
    EXPECT_EQ(LaunchScreen::SelectStyle(leap, engine::DateTime(2028, 2, 28, 12, 0, 0)), -1);
    EXPECT_EQ(LaunchScreen::SelectStyle(leap, engine::DateTime(2027, 1, 10)), 0);

    // On the screen: the packaged winter style puts its sprites on the images when they are packaged;
    // without them, or out of season, the template's own images stay.
    const std::string kTemplateBackground = "Art/Backgrounds/Launch", kTemplateLogo = "Art/Launch/Logo";
    auto bundles = std::filesystem::path(options_.assetsDir) / "Bundles";
    auto startOn = [&](engine::DateTime local) {
        Restart();
        V().SetUtcNow(engine::DateTime(local.Ticks(), engine::DateTimeKind::Utc));
        StartGame();
        return Launch();
    };
    {
        LogCapture log;
        LaunchScreen* ls = startOn(engine::DateTime(2026, 12, 25, 9, 0, 0));
        ASSERT_NE(ls, nullptr);
        EXPECT_EQ(ls->background->spriteName(), kTemplateBackground);
        EXPECT_TRUE(log.Contains("LaunchScreen: no sprite 'UI/Launch/launch_bg_winter'; the default artwork stays"));
    }
    for (const char* name : {"launch_bg_winter", "logo_winter"}) {
        std::ofstream(bundles / "UI" / "Launch" / (std::string(name) + ".sprite.json")) << R"({"size": [64, 64]})";
    }
    struct ScreenCase {
        engine::DateTime local;
        std::string background, logo;
    };
    for (const ScreenCase& c : {ScreenCase{engine::DateTime(2027, 1, 2), "UI/Launch/launch_bg_winter", "UI/Launch/logo_winter"},
                                ScreenCase{engine::DateTime(2026, 7, 1), kTemplateBackground, kTemplateLogo}}) {
        LaunchScreen* ls = startOn(c.local);
        ASSERT_NE(ls, nullptr);
        EXPECT_EQ(ls->background->spriteName(), c.background) << c.local.ToString();
        EXPECT_EQ(ls->logo->spriteName(), c.logo) << c.local.ToString();
        // The style's sprites are the ones this test packaged; the template's own are not copied here.
        EXPECT_EQ(ls->background->sprite() != nullptr, c.background != kTemplateBackground);
        EXPECT_EQ(ls->slider->value(), 0.0f);
    }
}

// The version line on the launch screen's text: the app version and a digest of the user id, never
// the id itself.
TEST_F(GameManagerTest, LaunchScreenShowsTheVersionLine) {
    StartGame();
    ASSERT_NE(Launch(), nullptr);
    const std::string line = Launch()->versionInfo->text();
    const std::string prefix = "v" + engine::Application::Version() + ".";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const std::string digest = line.substr(prefix.size());
    EXPECT_EQ(digest.size(), 8u) << line;
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos) << line;
    EXPECT_EQ(line.find(platform::NativeBridge::GetUserId()), std::string::npos) << line;
}

TEST_F(GameManagerTest, LocalOffsetIsStoredOrMeasuredAndClamped) {
    struct Case {
        std::string stored;
        double measuredHours;
        double expectedHours;
    };
    for (const Case& c : {Case{"", 15, 14}, Case{"", -13, -12}, Case{"", 5.5, 5.5}, Case{"03:30", 9, 3.5},
                          Case{"-05:-30", 0, -5.5}, Case{"x", 2, 2}}) {
        Restart();
        V().SetLocalOffset(engine::TimeSpan::FromHours(c.measuredHours));
        DataManager* data = DataManager::Instance();
        if (!data->LocalSQLite3Operate) data->Init();
        // The first run of the archive records the offset it measured; each case starts without it.
        data->LocalSQLite3Operate->Delete("PlayerPrefsData", "PrefsKey", std::string("LocalTimeOffsetHoursToUTC"));
        if (!c.stored.empty()) data->SetString("LocalTimeOffsetHoursToUTC", c.stored);
        GameManager* gm = GameManager::Instance();
        EXPECT_DOUBLE_EQ(gm->OffsetTimeSpanFromUTC().TotalHours(), c.expectedHours) << c.stored;
        V().SetLocalOffset(engine::TimeSpan::FromHours(1));  // cached for the manager's life
        EXPECT_DOUBLE_EQ(gm->OffsetTimeSpanFromUTC().TotalHours(), c.expectedHours) << c.stored;
        Registrations::ResetPlayState();
    }
}

TEST_F(GameManagerTest, VersionCodeAndPreloads) {
    GameManager* gm = GameManager::Instance();
    gm->Init();
    std::string digits;
    for (char ch : engine::Application::Version()) {
        if (ch != '.') digits += ch;
    }
    EXPECT_EQ(gm->VersionCode, std::stoi(digits));
    EXPECT_EQ(GameManager::OfflineTime, 5.0f);
    gm->LoadAync();
    EXPECT_FALSE(gm->IsLoadComplete());
    Frames(2);
    EXPECT_TRUE(gm->IsLoadComplete());
}

}  // namespace
