// The whole game in this process on a data folder, driven by automation scripts (everything forgotten
// at the end), and the driver moves that win the current word level.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/time/TimeUtils.h"
#include "engine/Engine.h"
#include "engine/driver/ScriptDriver.h"
#include "home/ActivityKinds.h"
#include "main/GameRoot.h"
#include "support/PlayDump.h"
#include "support/Popups.h"

namespace lexora::testing {

class GameSession {
public:
    explicit GameSession(const std::string& data) {
        engine::EngineOptions options;
        options.dataDir = data;
        options.assetsDir = LEXORA_BUILD_ASSETS;
        eng_ = std::make_unique<engine::Engine>(options);
        eng_->LoadSceneNow(ComposeGame(*eng_));
        driver_ = std::make_unique<engine::ScriptDriver>(*eng_, out_, err_);
    }
    ~GameSession() {
        driver_.reset();
        eng_->Shutdown();
        eng_.reset();
        EventDispatcher::Cleanup();
        SingletonPool::Clear();
        TimeUtils::Reset();
        ActivityKinds::Clear();
    }
    // Runs the script (a failed command fails the test); what it printed.
    std::string operator()(const std::string& script) {
        out_.str("");
        std::istringstream in(script);
        EXPECT_EQ(driver_->Run(in), 0) << script << err_.str().substr(0, 2000);
        return out_.str();
    }

private:
    std::ostringstream out_, err_;
    std::unique_ptr<engine::Engine> eng_;
    std::unique_ptr<engine::ScriptDriver> driver_;
};

// Swipes every answer of the level on the play page, closing what opens over it between the words.
template <class Run>
void WinWordLevel(Run& run, const std::string& board = "Root/Game/Board/CellRoot") {
    DumpedBoard dumped = ParseDump(run("dump " + board + "\nprefs\n"));
    ASSERT_FALSE(dumped.letters.empty());
    const auto save = nlohmann::json::parse(dumped.prefs.value("NormalArchiveProgress", std::string("{}")), nullptr, false);
    ASSERT_TRUE(save.is_object());
    std::vector<std::string> left = save.value("remainAnswers", std::vector<std::string>{});
    ASSERT_FALSE(left.empty());
    while (!left.empty()) {
        const std::optional<std::string> swipe = dumped.TakeReadable(left);
        ASSERT_TRUE(swipe) << "no answer readable";
        run(*swipe + (left.empty() ? "wait 6\n" : "wait 2\n"));
        if (left.empty()) break;
        ASSERT_TRUE(ClearPopups(run));
        dumped = ParseDump(run("dump " + board + "\n"));
    }
}

}  // namespace lexora::testing
