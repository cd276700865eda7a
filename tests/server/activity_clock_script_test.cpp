// The activity scheduler on the local server's clock, in a driver run of the composed game: the device
// clock stands outside every butterfly window, the server's inside the first butterfly window of the
// shipped tables, and that activity opens; with the device inside the window and the server outside
// every butterfly window, none does. The game ships no activity kind yet, so the run registers one of its own for the
// butterflies, as a feature would.
#include <gtest/gtest.h>

#include <sstream>

#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/core/SingletonPool.h"
#include "app/time/TimeUtils.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/driver/ScriptDriver.h"
#include "framework/activities/ActivityKinds.h"
#include "framework/activities/ActivityManager.h"
#include "events/butterfly/ButterflyOpenConfig.h"
#include "main/GameRoot.h"
#include "online/ServerConfigManager.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"

namespace lexora::testing {
namespace {

class ButterflyActivity : public IActivity {};

struct Outcome {
    bool opened = false;
    int32_t row = 0;
    std::string err;
};

// Starts the game on a fresh data folder (against the server the settings name), with the device clock at the text, and
// runs a minute of frames through the driver.
Outcome StartAndPlay(const TempDir& dir, const std::string& deviceClock) {
    engine::EngineOptions options;
    options.dataDir = (dir.Path() / "data").string();
    options.assetsDir = LEXORA_BUILD_ASSETS;
    Outcome outcome;
    {
        engine::Engine eng(options);
        eng.LoadSceneNow(ComposeGame(eng));
        ActivityKinds::Register(ActivityName::Butterfly, ActivityKind::FromRow<ButterflyOpenConfig>(
                                                             [](const ButterflyOpenConfig&) { return std::make_shared<ButterflyActivity>(); }));
        std::ostringstream out, err;
        engine::ScriptDriver driver(eng, out, err);
        std::istringstream script("clock " + deviceClock + "\nframes 2\nsettle 20\nframes 600\nsettle 5\nframes 360\n");
        EXPECT_EQ(driver.Run(script), 0) << err.str();
        EXPECT_TRUE(TimeUtils::ServerTimeSyncSuccess());
        if (ActivityManager* scheduler = ActivityManager::CurrentInstance()) {
            outcome.opened = scheduler->ButterflyActivity() != nullptr;
            outcome.row = scheduler->ActivityRowId(ActivityName::Butterfly).value_or(0);
        }
        outcome.err = err.str();
        eng.Shutdown();
    }
    Registrations::ResetAll();
    return outcome;
}

int64_t Ms(int year, int month, int day, int hour) {
    return (engine::DateTime(year, month, day, hour, 0, 0, 0, engine::DateTimeKind::Utc) - engine::DateTime(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc)).ticks / 10'000;
}

TEST(ActivityClockScriptTest, TheSchedulerOpensTheWindowThatHoldsTheServersTime) {
    {
        TempDir dir;
        LoopbackGameServer server(dir.Str());
        server.SetServerTime(Ms(2026, 1, 10, 12));  // inside butterfly row 1 (5 to 19 January 2026)
        Outcome inside = StartAndPlay(dir, "2026-03-10T10:00:00Z");
        EXPECT_TRUE(inside.opened) << inside.err;
        EXPECT_EQ(inside.row, 1);
    }
    {
        TempDir dir;
        LoopbackGameServer server(dir.Str());
        server.SetServerTime(Ms(2026, 3, 10, 10));  // in no butterfly window
        Outcome outside = StartAndPlay(dir, "2026-01-10T12:00:00Z");
        EXPECT_FALSE(outside.opened) << "the device's clock does not open it";
    }
}

}  // namespace
}  // namespace lexora::testing
