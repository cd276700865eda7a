// What the festival's driver tests share: server times in milliseconds, a node of a dump, the player
// made by a first run and moved past the festival's unlock level, and the closing of pop-ups that stand
// over the page under test (the shared helper).
#pragma once

#include <sqlite3.h>

#include <initializer_list>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "engine/DateTime.h"
#include "engine/PlayerPrefs.h"
#include "support/Popups.h"
#include "support/Process.h"
#include "support/ArchivePrefs.h"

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
        // The mining event's start pop-up, which the level-complete view opens once the player reaches
        // the mining unlock level inside its window, was seen.
        EXPECT_TRUE(PutArchivePrefs(archive, {{"MiningGame_StartPopup", 1}}));
    }
    QuietSignInReminder(data);
    QuietTreasureChest(data, 2026, 1, 12);
    {
        // The tile activity's entrance tutorial, which the home page queues before the festival, was seen.
        engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
        prefs.SetInt("TileGameGuideClickEntrance", 0);
        prefs.Save();
    }
    return data;
}

using testing::ClearPopups;

}  // namespace lexora::testing::festival
