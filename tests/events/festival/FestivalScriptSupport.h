// What the festival's driver tests share: server times in milliseconds, a node of a dump, the player
// made by a first run and moved past the festival's unlock level, and the closing of pop-ups that stand
// over the page under test.
#pragma once

#include <sqlite3.h>

#include <initializer_list>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "engine/DateTime.h"
#include "engine/PlayerPrefs.h"
#include "support/Process.h"

namespace lexora::testing::festival {

inline int64_t Ms(int year, int month, int day, int hour) {
    return (engine::DateTime(year, month, day, hour, 0, 0, 0, engine::DateTimeKind::Utc) -
            engine::DateTime(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc))
               .ticks /
           10'000;
}

// The dump's line of the node at the path; an empty object when there is none.
inline nlohmann::json Node(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.value("path", "") == path) return j;
    }
    return nlohmann::json::object();
}

// A data folder made by a first run of the game, with the player at level 40030 (past the unlock level).
inline std::string MakeFestivalPlayer(const std::string& data) {
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40030"));
    }
    QuietSignInReminder(data);
    {
        // The tile activity's entrance tutorial, which the home page queues before the festival, was seen.
        engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
        prefs.SetInt("TileGameGuideClickEntrance", 0);
        prefs.Save();
    }
    return data;
}

// Closes the pages standing over the pages kept (a few rounds, by their close buttons, else by waiting);
// false when one stays.
template <class Run>
bool ClearPopups(Run& run, std::initializer_list<const char*> kept = {"UIGameMenu", "UIHomePage"}, int rounds = 6) {
    const std::string root = "UIRoot/PageRoot/";
    for (int round = 0; round < rounds; ++round) {
        std::istringstream lines(run("dump UIRoot/PageRoot\n"));
        std::string open, close;
        for (std::string line; std::getline(lines, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_object() || !j.value("active", false)) continue;
            const std::string path = j.value("path", "");
            if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0) continue;
            const std::string page = path.substr(root.size(), path.find('/', root.size()) - root.size());
            bool keep = false;
            for (const char* k : kept) keep = keep || page == k;
            if (keep) continue;
            if (open.empty()) open = page;
            const std::string last = path.substr(path.rfind('/') + 1);
            if (page == open && close.empty() && (last == "CloseButton" || last == "Close" || last == "CloseBtn")) close = path;
        }
        if (open.empty()) return true;
        run(close.empty() ? "wait 1\n" : "press " + close + "\nwait 1\n");
    }
    return false;
}

}  // namespace lexora::testing::festival
