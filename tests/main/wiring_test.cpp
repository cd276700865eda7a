// The composition root's wiring: after RegisterFeatures() every interface whose feature is part of the
// game is installed with that feature's implementation, and the interfaces of the features still to be
// built answer as absent. An implementation derives from its pure interface, so the compiler makes it
// answer every question itself: installed with the feature's class means every answer comes from the
// feature. Registering the features in another order wires the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "ads/AdvertsService.h"
#include "analytics/AnalyticsReportSink.h"
#include "analytics/AnalyticsService.h"
#include "app/core/FeatureGates.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "app/core/Registrations.h"
#include "app/core/SingletonPool.h"
#include "app/core/ReportSink.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/items/ItemGrantTable.h"
#include "app/startup/StartupTasks.h"
#include "data/archive/ArchiveRegistry.h"
#include "data/archive/PlayerRecordEvents.h"
#include "events/butterfly/ButterflyApi.h"
#include "events/butterfly/ButterflyService.h"
#include "events/cards/CardCollectionApi.h"
#include "events/cards/CardCollectionService.h"
#include "events/festival/FestivalApi.h"
#include "events/festival/FestivalService.h"
#include "events/mining/MiningApi.h"
#include "events/mining/MiningService.h"
#include "meta/daily/DailyService.h"
#include "events/luckyclimb/LuckyClimbApi.h"
#include "events/luckyclimb/LuckyClimbService.h"
#include "events/portrait/PortraitApi.h"
#include "events/portrait/PortraitService.h"
#include "framework/activities/ActivityKinds.h"
#include "home/HomeService.h"
#include "main/CoreWiring.h"
#include "main/FeatureRegistration.h"
#include "main/GameRoot.h"
#include "engine/driver/ScriptDriver.h"
#include "minigames/jam/JamManager.h"
#include "support/LoopbackGameServer.h"
#include "tile/modes/screw/ScrewSingleton.h"
#include "ui/framework/pages/PageManager.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/achievements/AchievementsService.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/competition/CompetitionService.h"
#include "meta/daily/DailyApi.h"
#include "meta/gifts/GiftsService.h"
#include "meta/offers/OffersService.h"
#include "meta/passes/PassesApi.h"
#include "meta/passes/PassesService.h"
#include "meta/profile/ProfileApi.h"
#include "meta/profile/ProfileService.h"
#include "online/AccountService.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "shop/ShopService.h"
#include "support/EngineFixture.h"
#include "support/WonLevel.h"
#include "tile/TileApi.h"
#include "tile/engine2d/TileBoardBuild.h"
#include "tile/TileService.h"
#include "ui/framework/pages/GuidePositions.h"
#include "ui/framework/widgets/UIRewardBox.h"
#include "word/MapData.h"
#include "word/WordGameService.h"

namespace lexora::testing {
namespace {

// "Name: answered by Impl", or what stands there instead.
template <class Api, class Impl>
std::string Built(const char* name) {
    Api* installed = Api::IfInstalled();
    if (!installed) return std::string(name) + ": absent";
    if (typeid(*installed) != typeid(Impl)) return std::string(name) + ": installed with another class";
    return std::string(name) + ": answered by the feature";
}

// "Name: absent", or that something is installed for a feature that is not built.
template <class Api>
std::string NotBuilt(const char* name) {
    return std::string(name) + (Api::Installed() ? ": installed although the feature is not built" : ": absent");
}

// The themes' catalogue has no class of its own to name here (the profile keeps it private): installed
// and not the core's defaults.
std::string Themes() {
    ThemeCatalog* installed = ThemeCatalog::IfInstalled();
    if (!installed) return "ThemeCatalog: absent";
    return typeid(*installed) == typeid(ThemeCatalog) ? "ThemeCatalog: the core's defaults" : "ThemeCatalog: answered by the feature";
}

// An interface one feature asks and another answers with a class of its own (kept private): installed.
template <class Api>
std::string Answered(const char* name) {
    return std::string(name) + (Api::Installed() ? ": answered by the feature" : ": absent");
}

std::vector<std::string> Wiring() {
    return {
        Built<WordGameApi, WordGameService>("WordGameApi"),
        Built<HomeApi, HomeService>("HomeApi"),
        Built<ShopApi, ShopService>("ShopApi"),
        Built<AdvertsApi, AdvertsService>("AdvertsApi"),
        Built<AccountApi, AccountService>("AccountApi"),
        Built<AnalyticsApi, AnalyticsService>("AnalyticsApi"),
        Built<ReportSink, AnalyticsReportSink>("ReportSink"),
        Themes(),
        Built<StartupServices, GameStartupServices>("StartupServices"),
        Built<PlayerRecordEvents, GamePlayerRecordEvents>("PlayerRecordEvents"),
        Built<GuidePositions, GameGuidePositions>("GuidePositions"),
        Built<TileBoardApi, TileBoardService>("TileBoardApi"),
        Built<TileApi, TileService>("TileApi"),
        Built<FestivalApi, FestivalService>("FestivalApi"),
        Built<ButterflyApi, ButterflyService>("ButterflyApi"),
        Built<MiningApi, MiningService>("MiningApi"),
        Built<PortraitApi, PortraitService>("PortraitApi"),
        Built<CardCollectionApi, CardCollectionService>("CardCollectionApi"),
        Built<PassesApi, PassesService>("PassesApi"),
        Built<DailyApi, DailyService>("DailyApi"),
        Built<CompetitionApi, CompetitionService>("CompetitionApi"),
        Built<AchievementsApi, AchievementsService>("AchievementsApi"),
        Built<LuckyClimbApi, LuckyClimbService>("LuckyClimbApi"),
        Built<ProfileApi, ProfileService>("ProfileApi"),
        Answered<ProfileWheelApi>("ProfileWheelApi"),
        Built<ReturnRewardRecord, GiftsReturnRewardRecord>("ReturnRewardRecord"),
        Built<GiftsApi, GiftsService>("GiftsApi"),
        Built<OffersApi, OffersService>("OffersApi"),
    };
}

// Everything the Register functions fill, as text: the interfaces, then each list-shaped registration
// point in its order.
std::vector<std::string> Registered() {
    std::vector<std::string> out = Wiring();
    for (const ArchiveRegistry::Table& table : ArchiveRegistry::Tables()) out.push_back("archive table " + table.name);
    out.push_back("first-run tables " + std::to_string(ArchiveRegistry::FirstRunTables().size()));
    out.push_back("start downloads " + std::to_string(ArchiveRegistry::StartDownloads().size()));
    for (const std::string& module : SyncModuleRegistry::Order()) out.push_back("cloud module order " + module);
    out.push_back("cloud modules " + std::to_string(SyncModuleRegistry::CreateHelpers().size()));
    out.push_back(std::string("daily cloud module ") + (SyncModuleRegistry::CreateDaily() ? "yes" : "no"));
    for (int gate = 0; gate <= static_cast<int>(FeatureGate::AchievementLimitTimeTaskComplete); ++gate) {
        out.push_back("gate " + std::to_string(gate) + (FeatureGates::Answered(static_cast<FeatureGate>(gate)) ? " answered" : " open"));
    }
    for (int kind = 0; kind < 64; ++kind) {
        if (ItemGrantTable::KindHandler(static_cast<ItemType>(kind))) out.push_back("item kind " + std::to_string(kind));
    }
    for (int name = 0; name < 64; ++name) {
        if (ActivityKinds::Find(static_cast<ActivityName>(name))) out.push_back("activity kind " + std::to_string(name));
    }
    out.push_back("five-second ticks " + std::to_string(StartupTasks::FiveSecondTicks().size()));
    out.push_back(std::string("shuffle tuning ") + (MapData::ShuffleTuning ? "set" : "unset"));
    return out;
}

class WiringTest : public EngineTest {};

TEST_F(WiringTest, EveryBuiltFeatureAnswersItsInterfaceAndTheOthersAreAbsent) {
    RegisterFeatures();
    const std::vector<std::string> expected = {
        "WordGameApi: answered by the feature",
        "HomeApi: answered by the feature",
        "ShopApi: answered by the feature",
        "AdvertsApi: answered by the feature",
        "AccountApi: answered by the feature",
        "AnalyticsApi: answered by the feature",
        "ReportSink: answered by the feature",
        "ThemeCatalog: answered by the feature",
        "StartupServices: answered by the feature",
        "PlayerRecordEvents: answered by the feature",
        "GuidePositions: answered by the feature",
        "TileBoardApi: answered by the feature",
        "TileApi: answered by the feature",
        "FestivalApi: answered by the feature",
        "ButterflyApi: answered by the feature",
        "MiningApi: answered by the feature",
        "PortraitApi: answered by the feature",
        "CardCollectionApi: answered by the feature",
        "PassesApi: answered by the feature",
        "DailyApi: answered by the feature",
        "CompetitionApi: answered by the feature",
        "AchievementsApi: answered by the feature",
        "LuckyClimbApi: answered by the feature",
        "ProfileApi: answered by the feature",
        "ProfileWheelApi: answered by the feature",
        "ReturnRewardRecord: answered by the feature",
        "GiftsApi: answered by the feature",
        "OffersApi: answered by the feature",
    };
    EXPECT_EQ(Wiring(), expected);
}

TEST_F(WiringTest, OneResetForgetsEveryRegistration) {
    RegisterFeatures();
    Registrations::ResetAll();
    for (const std::string& line : Wiring()) EXPECT_NE(line.find(": absent"), std::string::npos) << line;
    EXPECT_TRUE(ArchiveRegistry::Tables().empty());
    EXPECT_TRUE(SyncModuleRegistry::CreateHelpers().empty());
    EXPECT_FALSE(FeatureGates::Answered(FeatureGate::AdvertsInitialized));
    EXPECT_TRUE(StartupTasks::FiveSecondTicks().empty());
}

TEST_F(WiringTest, FeaturesRegisteredInReverseOrAnyOtherOrderWireTheSameGame) {
    RegisterFeatures();
    const std::vector<std::string> forward = Registered();
    ASSERT_GT(forward.size(), Wiring().size());

    std::vector<FeatureRegistration> reversed(Features().rbegin(), Features().rend());
    RegisterFeatures(reversed);
    EXPECT_EQ(Registered(), forward);

    // Each feature moved to the front in turn.
    for (size_t i = 0; i < Features().size(); ++i) {
        std::vector<FeatureRegistration> order = Features();
        std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(i), order.end());
        SCOPED_TRACE(order.front().name);
        RegisterFeatures(order);
        EXPECT_EQ(Registered(), forward);
    }
}

// Every port the registry lists, by name: after RegisterFeatures each is installed (a port that only a
// feature left out of the game would answer is named here), after the reset none is, and a second
// registration lists and installs the same ports. The hand-written list above names each one's class;
// this walk also catches a port that list forgets.
TEST_F(WiringTest, EveryListedPortIsAnsweredAfterRegistrationAndAbsentAfterTheReset) {
    const std::vector<std::string> leftOut = {"PatchRuntime"};  // downloaded patches are not run
    auto isLeftOut = [&](const std::string& name) { return std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end(); };
    RegisterFeatures();
    const std::vector<Registrations::PortState> ports = Registrations::Ports();
    std::vector<std::string> names;
    for (const Registrations::PortState& port : ports) {
        names.push_back(port.name);
        EXPECT_EQ(port.Installed(), !isLeftOut(port.name)) << port.name;
    }
    for (const std::string& line : Wiring()) {
        const std::string name = line.substr(0, line.find(':'));
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is not listed";
    }

    Registrations::ResetAll();
    for (const Registrations::PortState& port : Registrations::Ports()) EXPECT_FALSE(port.Installed()) << port.name;

    RegisterFeatures();
    std::vector<std::string> again;
    for (const Registrations::PortState& port : Registrations::Ports()) {
        if (port.Installed()) again.push_back(port.name);
    }
    std::vector<std::string> first;
    for (const Registrations::PortState& port : ports) {
        if (port.Installed()) first.push_back(port.name);
    }
    EXPECT_EQ(again, first);
}

// A played game leaves nothing for the next one: after a game on the composed engine (started, a level
// won, two pages opened) and its end, the one reset leaves every port absent, the singleton pools empty and
// every listed class-wide state at its default; registering again installs a new object in every port.
// The play state's reset alone (a restart) empties the pools and keeps every port's object.
TEST(WiringRestartTest, ASecondRegistrationAfterAPlayedGameStartsClean) {
    const std::vector<std::string> leftOut = {"PatchRuntime"};
    auto isLeftOut = [&](const std::string& name) { return std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end(); };
    TempDir dir;
    LoopbackGameServer server(dir.Str());
    engine::EngineOptions options;
    options.dataDir = (dir.Path() / "data").string();
    options.assetsDir = LEXORA_BUILD_ASSETS;
    std::vector<Registrations::PortState> played;
    {
        engine::Engine eng(options);
        eng.LoadSceneNow(ComposeGame(eng));
        std::ostringstream out, err;
        engine::ScriptDriver driver(eng, out, err);
        auto run = [&](const std::string& text) {
            std::istringstream script(text);
            EXPECT_EQ(driver.Run(script), 0) << text << err.str();
        };
        run("frames 2\nsettle\nframes 200\nsettle\n");
        // A won level, then the home page and the profile.
        RaiseWonLevel(5);
        run("frames 2\nsettle\nframes 30\nsettle\n");
        PageManager::Instance()->OpenUI("UIHomePage");
        PageManager::Instance()->OpenUI("UIProfile");
        run("frames 30\nsettle\n");
        EXPECT_GT(SingletonPool::Count(), 0u);
        played = Registrations::Ports();
        // What the running game's managers hold (the advert manager's subscriptions, the data manager's
        // device callback) goes with them when the game ends.
        const std::vector<std::string> running = Registrations::StatesOffDefault();
        for (const char* state : {"AdEvents::OnVideoAdRewardedEvent", "NativeBridge::groupChanged"}) {
            EXPECT_NE(std::find(running.begin(), running.end(), state), running.end()) << state;
        }
        eng.Shutdown();
    }
    // The game left state behind that the reset must take: the walk sees it.
    const std::vector<std::string> changed = Registrations::StatesOffDefault();
    for (const char* state : {"TimeUtils::serverTimeSyncSuccess", "GameAuthManager::sessionToken_", "ServerConfigManager::GetConfigDone",
                              "GoogleLoginPlugin::messageHandler"}) {
        EXPECT_NE(std::find(changed.begin(), changed.end(), state), changed.end()) << state;
    }

    // A restart on the same wiring: the play state goes (managers, listeners, clock, server
    // configuration), every port keeps the object it had.
    Registrations::ResetPlayState();
    EXPECT_EQ(SingletonPool::Count(), 0u);
    EXPECT_TRUE(screw::SingletonPool::TempList().empty());
    EXPECT_EQ(jam::JamManager::Existing(), nullptr);
    const std::vector<std::string> restarted = Registrations::StatesOffDefault();
    for (const char* state : {"TimeUtils::serverTimeSyncSuccess", "ServerConfigManager::GetConfigDone", "EventDispatcher listeners", "DataManager::Player",
                              "AdEvents::OnVideoAdRewardedEvent", "NativeBridge::groupChanged"}) {
        EXPECT_EQ(std::find(restarted.begin(), restarted.end(), state), restarted.end()) << state;
    }
    // The wiring stays: the sign-in plug-in still delivers to the game.
    EXPECT_NE(std::find(restarted.begin(), restarted.end(), "GoogleLoginPlugin::messageHandler"), restarted.end());
    for (const Registrations::PortState& port : Registrations::Ports()) {
        for (const Registrations::PortState& before : played) {
            if (before.name == port.name) {
                EXPECT_EQ(before.object, port.object) << port.name << " lost its object in the restart";
            }
        }
    }

    Registrations::ResetAll();
    EXPECT_EQ(SingletonPool::Count(), 0u);
    EXPECT_TRUE(screw::SingletonPool::TempList().empty());
    EXPECT_EQ(jam::JamManager::Existing(), nullptr);
    EXPECT_GT(Registrations::StateCount(), 50u);
    EXPECT_EQ(Registrations::StatesOffDefault(), std::vector<std::string>());
    for (const Registrations::PortState& port : Registrations::Ports()) EXPECT_FALSE(port.Installed()) << port.name;

    {
        engine::Engine eng(options);
        eng.LoadSceneNow(ComposeGame(eng));
        const std::vector<Registrations::PortState> again = Registrations::Ports();
        ASSERT_GE(again.size(), played.size());
        for (const Registrations::PortState& port : again) {
            if (isLeftOut(port.name)) continue;
            EXPECT_TRUE(port.Installed()) << port.name;
            for (const Registrations::PortState& before : played) {
                // `played` still holds the first game's objects, so a new object cannot take an old address.
                if (before.name == port.name) {
                    EXPECT_NE(before.object, port.object) << port.name << " kept the first game's object";
                }
            }
        }
        played.clear();
        eng.Shutdown();
    }
    Registrations::ResetAll();
}

}  // namespace
}  // namespace lexora::testing
