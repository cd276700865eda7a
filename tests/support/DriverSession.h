// The whole game in the test's process over a data folder, driven by automation scripts, and forgotten
// at the end; with the helpers the driver tests share: a player made by a first run of the game, whether
// a dumped object is active, winning the level on the play page by swiping its answers, and the report
// rows of a table written so far.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/BQAnalyReport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/core/Registrations.h"
#include "app/time/TimeUtils.h"
#include "engine/Engine.h"
#include "engine/driver/ScriptDriver.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "online/ServerConfigManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/PlayDump.h"
#include "support/Popups.h"
#include "support/Process.h"

namespace lexora::testing {

class DriverSession {
public:
    explicit DriverSession(const std::string& dataDir) : dataDir_(dataDir) {
        engine::EngineOptions options;
        options.dataDir = dataDir;
        options.assetsDir = LEXORA_BUILD_ASSETS;
        eng_ = std::make_unique<engine::Engine>(options);
        eng_->LoadSceneNow(ComposeGame(*eng_));
        driver_ = std::make_unique<engine::ScriptDriver>(*eng_, out_, err_);
    }
    ~DriverSession() {
        driver_.reset();
        eng_->Shutdown();
        eng_.reset();
        Registrations::ResetAll();
    }
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // Runs the script (a failed command fails the test); what it printed, with what the game's own
    // driver commands wrote to the standard output.
    std::string operator()(const std::string& script) {
        QuietTreasureChestOfScript(script);
        out_.str("");
        std::istringstream in(script);
        std::streambuf* standard = std::cout.rdbuf(out_.rdbuf());
        const int status = driver_->Run(in);
        std::cout.rdbuf(standard);
        EXPECT_EQ(status, 0) << script << err_.str().substr(0, 3000);
        return out_.str();
    }

private:
    // The chest of the date the script sets is quieted in the running game (QuietTreasureChest).
    void QuietTreasureChestOfScript(const std::string& script) {
        int y = 0, m = 0, d = 0;
        if (!TreasureChestQuieted(dataDir_) || !ScriptClockDate(script, y, m, d)) return;
        const int id = TreasureChestIdOn(dataDir_, y, m, d);
        if (id == 0 || UPlayerPrefs::GetInt("ChestCurrentId", 0) == id) return;
        UPlayerPrefs::SetInt("ChestCurrentId", id);
        UPlayerPrefs::SetInt("ChestCurrentProgress", 99);
        UPlayerPrefs::SetInt("ChestCurrentProgressLength", 0);
        UPlayerPrefs::SetBool("ChestFinishBQ", true);
    }

    std::string dataDir_;
    std::ostringstream out_, err_;
    std::unique_ptr<engine::Engine> eng_;
    std::unique_ptr<engine::ScriptDriver> driver_;
};

// A data folder made by a first run of the game, the player moved on to the level, the sign-in reminder
// quieted; setup(archive) then edits the archive before the test starts the game again. With a clock
// (ISO-8601, as the driver's "clock" takes it) the first run's device clock is set to it: a test whose
// server runs on another date gives it the server's time, since the install keeps the difference between
// the device's clock and the server's as its time zone.
template <class Setup>
std::string FirstRunPlayer(const std::string& data, int level, Setup setup, const std::string& clock = "") {
    const std::string script = (clock.empty() ? std::string() : "clock " + clock + "\n") + "frames 300\n";
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, script);
    EXPECT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(level)}));
        setup(archive);
    }
    QuietSignInReminder(data);
    return data;
}
inline std::string FirstRunPlayer(const std::string& data, int level) {
    return FirstRunPlayer(data, level, [](SQLite3Operate&) {});
}

// Whether the object at path is active in the dump.
inline bool Active(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.value("path", "") == path) return j.value("active", false);
    }
    return false;
}

// Swipes every answer of the level on the board under boardPath, closing the pop-ups between answers.
template <class Run>
void WinWordLevel(Run& run, const std::string& boardPath = "Root/Game/Board/CellRoot") {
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
