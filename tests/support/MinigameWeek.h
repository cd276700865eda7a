// A tile-activity week of one of the mini-games, played through the automation driver against the
// game server on loopback: the published configuration databases (every week in the mini-game's play
// mode, changed as the test needs) and a player who joined the week with 5 hearts.
#pragma once

// Header only: the helpers run the game executable of the test that includes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/DateTime.h"
#include "engine/PlayerPrefs.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"
#include "tile/HeartManager.h"
#include "tile/TileGameManager.h"

namespace lexora::testing::minigame {


inline std::vector<std::string> GameArgs(const std::string& dataDir) { return {"--headless", "--data-dir", dataDir, "--script", "-"}; }

// Milliseconds since 1970 of a UTC hour.
inline int64_t Ms(int year, int month, int day, int hour) {
    return (engine::DateTime(year, month, day, hour, 0, 0, 0, engine::DateTimeKind::Utc) -
            engine::DateTime(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc))
               .ticks /
           10'000;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Publishes the packaged configuration databases (the shared one, resource 10, and the B group's,
// resource 19) as "<Static|StaticB>_<tag>.db" with every week in the play mode (constant 21) and the
// change applied to each copy.
inline void PublishWeek(LoopbackGameServer& server, const std::string& folder, int playMode, const std::string& tag,
                 const std::function<void(SQLite3Operate&)>& change) {
    for (const auto& [packaged, resource] : {std::pair<std::string, std::string>{"Static", "10"}, {"StaticB", "19"}}) {
        const std::string name = packaged + "_" + tag + ".db";
        const std::string copy = folder + "/" + name;
        std::filesystem::copy_file(std::string(LEXORA_BUILD_ASSETS) + "/" + packaged + ".db", copy);
        {
            SQLite3Operate db(copy, SQLite3OpenFlags::ReadWrite);
            ASSERT_TRUE(db.IsOpen());
            ASSERT_TRUE(db.Exec("UPDATE ConstantConfig SET Value = ? WHERE Id = 21", {std::to_string(playMode)}));
            if (change) change(db);
        }
        server.PutFile(name, ReadFile(copy));
        server.PutCloud("clientConfig/android/100" + resource, name);
        server.PutCloud("clientConfigopen/android/100" + resource, 1);
        server.PutCloud("clientConfigUrl/android/100" + resource, {{"url", server.Url("/files/" + name)}});
    }
}

// The same with the change a single statement (none when empty).
inline void PublishWeek(LoopbackGameServer& server, const std::string& folder, int playMode, const std::string& tag,
                        SqlText change) {
    PublishWeek(server, folder, playMode, tag, [&](SQLite3Operate& db) {
        if (!change.Empty()) {
            ASSERT_TRUE(db.Exec(change));
        }
    });
}

// The week's start on Monday 2027-01-18: the clock set, the configuration downloaded, the home page up.
inline const std::string kStart = "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n";

// A player past the tile activity's unlock level with 5 hearts who joined the week (id 160 of Monday
// 2027-01-18): the data folder made by a first run, which downloads the week's configuration (tag as
// published); the preferences listed are set to 0 (tutorials seen).
inline void MakePlayer(const std::string& dataDir, const std::string& tag, const std::vector<std::string>& seenPrefs = {}) {
    auto first = RunProcess(LEXORA_EXECUTABLE, GameArgs(dataDir),
                            "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 300\nsettle 20\nframes 60\nsettle 20\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const bool downloaded = std::filesystem::exists(dataDir + "/staticfile/Static_" + tag + ".db") ||
                            std::filesystem::exists(dataDir + "/staticfile/StaticB_" + tag + ".db");
    ASSERT_TRUE(downloaded) << "the published configuration is not downloaded: " << first.err;
    {
        SQLite3Operate archive(dataDir + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.IsOpen());
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40031"));
        ASSERT_TRUE(archive.UpdateOrInsert(PlayerPrefsData(HeartManager::kCountKey).SetInt(5)));
    }
    engine::PlayerPrefsStore prefs(dataDir + "/" + engine::kPrefsFileName);
    prefs.SetString(TileGameManager::kJoinedIds, "[160]");
    for (const std::string& key : seenPrefs) prefs.SetInt(key, 0);
    prefs.Save();
    QuietSignInReminder(dataDir);
    QuietWheelPopUps(dataDir, "2027-01-18");
}

// The player's week at that level (1-based) as the current and furthest level; nothing for level 1.
inline void SetLevel(const std::string& dataDir, int level) {
    if (level <= 1) return;
    engine::PlayerPrefsStore prefs(dataDir + "/" + engine::kPrefsFileName);
    prefs.SetInt(TileGameManager::kCurLevel, level);
    prefs.SetInt("TileGameMaxLevelIndex", level);
    prefs.Save();
}

}  // namespace lexora::testing::minigame
