// What the achievement driver tests share: a run of the game over a data folder, a player at level 40021
// (past the medals' unlock at 40020) whose achievement guide is done, and the "achievements state" line
// of a run with its tasks and medals.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "support/EngineOnlyFixture.h"
#include "support/Process.h"

namespace lexora::testing {

inline std::string RunGame(const std::string& data, const std::string& script, const std::map<std::string, std::string>& env = {}) {
    ProcessResult r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, script, env);
    EXPECT_EQ(r.exitCode, 0) << script << r.err.substr(0, 3000);
    return r.out;
}

// A first run on 2026-01-11, the player moved on to level 40021, the other features quieted and the
// achievement guide seen.
inline std::string MakePlayer(const TempDir& dir) {
    const std::string data = (dir.Path() / "data").string();
    RunGame(data, "clock 2026-01-11T10:00:00Z\nframes 120\n");
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(40021)}));
    }
    QuietSignInReminder(data);
    // The mini pass of the week the runs play in was introduced.
    QuietMiniPassPopUps(data, "2026-01-12T10:00:00");
    engine::PlayerPrefsStore prefs(data + "/prefs.db");
    prefs.SetInt("GuideMedalShowed", 2);
    prefs.Save();
    return data;
}

// The last "achievements state" line of the output.
inline nlohmann::json StateOf(const std::string& out) {
    nlohmann::json state;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"achievements\"", 0) == 0) state = nlohmann::json::parse(line, nullptr, false);
    }
    return state;
}

inline const nlohmann::json* TaskOf(const nlohmann::json& state, int id) {
    auto tasks = state.find("tasks");
    if (tasks == state.end() || !tasks->is_array()) return nullptr;
    for (const auto& t : *tasks) {
        if (t.value("id", 0) == id) return &t;
    }
    return nullptr;
}

// The owned count of a medal in the state (0 when not owned).
inline int MedalCount(const nlohmann::json& state, int id) {
    for (const auto& m : state["medals"]) {
        if (m.value("id", 0) == id) return m.value("count", 0);
    }
    return 0;
}

}  // namespace lexora::testing
