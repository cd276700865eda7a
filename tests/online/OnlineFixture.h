// An engine over the built assets with the data manager started and fresh online state, for the server
// link's tests; the cloud database is one in memory unless a test installs another.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/core/ReportSink.h"
#include "app/core/SingletonPool.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "online/ServerConfigManager.h"
#include "platform/CloudDatabase.h"
#include "platform/NativeBridge.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "main/FeatureRegistration.h"

namespace lexora::testing {

// Records the names of the analytics events reported while installed.
class EventsSeen : public ReportSink {
public:
    std::vector<std::string> names;
    void LogCustomEvent(const std::string& eventName, const std::map<std::string, std::string>&) override {
        names.push_back(eventName);
    }
};

class OnlineTest : public EngineTest {
protected:
    OnlineTest() : cloud(std::make_shared<platform::MemoryCloudDatabase>()) {
        options_.assetsDir = LEXORA_BUILD_ASSETS;
        Restart();
        Forget();
        platform::CloudDatabase::Install(cloud);
    }
    ~OnlineTest() override { platform::CloudDatabase::Install(nullptr); }
    // A simulated restart that keeps the test's wiring and the device: the game's play state reset (no
    // managers, no listeners, an unsynchronised clock, no server configuration). The bridge keeps its
    // device facts: a restart on the same device reads the same ones from it.
    static void Forget() { Registrations::ResetPlayState(); }
    // Runs frames until the predicate holds, letting real replies arrive between them.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            SettleNetwork(Eng());
            Frames(1);
        }
        return done();
    }

    std::shared_ptr<platform::MemoryCloudDatabase> cloud;
};

}  // namespace lexora::testing
