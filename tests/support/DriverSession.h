// The whole game in the test's process over a data folder, driven by automation scripts, and forgotten
// at the end; with the helpers the driver tests share: winning the level on the play page by swiping its
// answers, and the report rows of a table written so far.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/BQAnalyReport.h"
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

class DriverSession {
public:
    explicit DriverSession(const std::string& dataDir) {
        engine::EngineOptions options;
        options.dataDir = dataDir;
        options.assetsDir = LEXORA_BUILD_ASSETS;
        BQAnalyReport::Clear();
        eng_ = std::make_unique<engine::Engine>(options);
        eng_->LoadSceneNow(ComposeGame(*eng_));
        driver_ = std::make_unique<engine::ScriptDriver>(*eng_, out_, err_);
    }
    ~DriverSession() {
        driver_.reset();
        eng_->Shutdown();
        eng_.reset();
        EventDispatcher::Cleanup();
        SingletonPool::Clear();
        TimeUtils::Reset();
        ActivityKinds::Clear();
        BQAnalyReport::Clear();
    }
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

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

// Swipes every answer of the level on the board under boardPath, closing the pop-ups between answers.
template <class Run>
void WinLevelOnBoard(Run& run, const std::string& boardPath) {
    DumpedBoard board = ParseDump(run("dump " + boardPath + "\nprefs\n"));
    ASSERT_FALSE(board.letters.empty());
    const auto save = nlohmann::json::parse(board.prefs.value("NormalArchiveProgress", std::string("{}")), nullptr, false);
    ASSERT_TRUE(save.is_object());
    std::vector<std::string> left = save.value("remainAnswers", std::vector<std::string>{});
    ASSERT_FALSE(left.empty());
    while (!left.empty()) {
        const std::optional<std::string> swipe = board.TakeReadable(left);
        ASSERT_TRUE(swipe) << "no answer readable";
        run(*swipe + (left.empty() ? "wait 6\n" : "wait 2\n"));
        if (left.empty()) break;
        ASSERT_TRUE(ClearPopups(run));
        board = ParseDump(run("dump " + boardPath + "\n"));
    }
}

// The report rows of the table written so far, in order.
inline std::vector<nlohmann::json> ReportRowsOf(const std::string& table) {
    std::vector<nlohmann::json> rows;
    for (const std::string& wire : BQAnalyReport::WireTexts()) {
        auto row = nlohmann::json::parse(wire, nullptr, false);
        if (row.is_object() && row.value("table", "") == table) rows.push_back(row);
    }
    return rows;
}

}  // namespace lexora::testing
