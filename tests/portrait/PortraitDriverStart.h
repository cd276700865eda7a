// The player of the portrait driver tests: a game started once in a fresh data folder, then set up with
// the player past the event's unlock level, the mining and card events' first guides seen (they run in
// the same January window), the sign-in reminder quiet, and the preferences given.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {

inline std::string StartPortraitPlayer(const TempDir& dir, const std::vector<std::pair<std::string, int>>& ints,
                                       const std::vector<std::pair<std::string, std::string>>& texts = {}) {
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40040"));
        EXPECT_TRUE(archive.Exec("INSERT OR REPLACE INTO PlayerPrefsData VALUES('MiningGame_StartPopup', 1, ''), "
                                 "('MiningGame_BoardFinishedGuideStep', 4, ''), ('CollectionEventGuideActivityOpen', 1, '')"));
    }
    QuietSignInReminder(data);
    engine::PlayerPrefsStore store(data + "/prefs.db");
    for (const auto& [key, value] : ints) store.SetInt(key, value);
    for (const auto& [key, value] : texts) store.SetString(key, value);
    store.Save();
    return data;
}

}  // namespace lexora::testing
