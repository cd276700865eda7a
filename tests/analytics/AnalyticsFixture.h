// An engine with the report endpoint pointed at a test's server and the analytics services recorded.
#pragma once

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "analytics/BQAnalyReport.h"
#include "analytics/StatisticsUtils.h"
#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/helpers/FixedSettings.h"
#include "data/archive/DataManager.h"
#include "engine/driver/ScriptDriver.h"
#include "events/festival/FestivalApi.h"
#include "events/mining/MiningApi.h"
#include "meta/achievements/AchievementsApi.h"
#include "online/AccountService.h"
#include "shop/ShopService.h"
#include "tile/TileApi.h"
#include "platform/AnalyticsSink.h"
#include "platform/Device.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"
#include "app/core/Registrations.h"

namespace lexora::testing {

// The features the report rows read, answering what a test scripts. The shop and the online services
// answer the rest as the game's own (or, of the Absent base, as absent); the others as absent.
template <class Base>
struct ScriptedShopOf : Base {
    std::function<int()> scene, payTimes, buyFrom;
    std::function<std::optional<engine::DateTime>()> lastPayTime;
    int Scene() override { return scene ? scene() : Base::Scene(); }
    int PayTimes() override { return payTimes ? payTimes() : Base::PayTimes(); }
    int BuyFrom() override { return buyFrom ? buyFrom() : Base::BuyFrom(); }
    std::optional<engine::DateTime> LastPayTime() override { return lastPayTime ? lastPayTime() : Base::LastPayTime(); }
};
using ScriptedShop = ScriptedShopOf<ShopService>;
using ScriptedAbsentShop = ScriptedShopOf<ShopApi::Absent>;

struct ScriptedAccount : AccountService {
    std::function<std::string()> cloudUserId;
    std::string CloudUserId() override { return cloudUserId ? cloudUserId() : AccountService::CloudUserId(); }
};

struct ScriptedFestival : FestivalApi::Absent {
    int coinId = 0, coinLeft = 0;
    int CoinId() override { return coinId; }
    int CoinLeft() override { return coinLeft; }
};

struct ScriptedMining : MiningApi::Absent {
    int activityId = 0, stage = 0;
    int ActivityId() override { return activityId; }
    int Stage() override { return stage; }
};

struct ScriptedTile : TileApi::Absent {
    int eventId = 0, levelId = 0, playingLevelIndex = 0;
    int EventId() override { return eventId; }
    int LevelId() override { return levelId; }
    int PlayingLevelIndex() override { return playingLevelIndex; }
};

struct ScriptedAchievements : AchievementsApi::Absent {
    std::vector<int> medals;
    std::vector<int> OwnedMedalIds() override { return medals; }
};

// Installs the fake and answers it, for the test to script.
template <class Fake>
std::shared_ptr<Fake> InstallFake() {
    auto fake = std::make_shared<Fake>();
    Fake::Install(fake);
    return fake;
}

// The "row" form field of a request, decoded.
inline std::string RowOf(const LoopbackHttpServer::Request& request) {
    const std::string& body = request.body;
    EXPECT_EQ(body.rfind("row=", 0), 0u) << body;
    std::string out;
    for (size_t i = 4; i < body.size(); ++i) {
        if (body[i] == '%' && i + 2 < body.size()) {
            out += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += body[i] == '+' ? ' ' : body[i];
        }
    }
    return out;
}

class AnalyticsTest : public EngineTest {
protected:
    AnalyticsTest() {
        settingsPath_ = dir_.Str() + "/settings.json";
        setenv(FixedSettings::EnvironmentVariable, settingsPath_.c_str(), 1);
        Settings(nlohmann::json::object());
        sink = std::make_shared<platform::RecordingAnalyticsSink>();
        platform::AnalyticsSink::Install(sink);
    }
    ~AnalyticsTest() override {
        // Requests still out are answered here, so no completion reaches the next test's engine.
        Settle();
        engine_.reset();
        platform::ResetDevice();
        unsetenv(FixedSettings::EnvironmentVariable);
        FixedSettings::Reload();
        // The engine is gone: the one reset now (the base class's end would make it again, harmlessly).
        Registrations::ResetAll();
    }
    void Settings(const nlohmann::json& settings) {
        std::ofstream(settingsPath_) << settings.dump();
        FixedSettings::Reload();
    }
    // The report host is the server (or an address where nothing listens).
    void UseHost(const std::string& host, nlohmann::json extra = nlohmann::json::object()) {
        extra[BQAnalyReport::HostSetting] = host;
        Settings(extra);
    }
    // A fresh engine on the game's shipped data (the build's assets) with the archive open; engine options
    // set before the call are kept. CloseShippedData closes the archive again.
    void OpenShippedData() {
        options_.assetsDir = LEXORA_BUILD_ASSETS;
        Restart();
        Registrations::ResetPlayState();
        DataManager::Instance()->Init();
    }
    void CloseShippedData() {
        DataManager::Instance()->CloseDb();
        Registrations::ResetPlayState();
    }
    // Runs frames until the requests handed to other threads have come back and been handled.
    void Settle() {
        std::ostringstream out, err;
        engine::ScriptDriver driver(Eng(), out, err);
        EXPECT_TRUE(driver.Execute("settle 20", 1)) << err.str();
    }
    // Settles, then moves time on by 0.1 s, until the predicate holds.
    template <class P>
    bool PumpUntil(P pred, int rounds = 3000) {
        for (int i = 0; i < rounds; ++i) {
            Settle();
            if (pred()) return true;
            Frames(1, 0.1f);
        }
        return pred();
    }
    std::shared_ptr<platform::RecordingAnalyticsSink> sink;

private:
    std::string settingsPath_;
};

}  // namespace lexora::testing
