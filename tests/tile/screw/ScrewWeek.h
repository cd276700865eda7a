// A screw week of the tile activity on the loopback game server, and a player who joined it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/DateTime.h"
#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"
#include "tile/HeartManager.h"
#include "tile/TileGameManager.h"

namespace lexora::testing::screwweek {

inline std::vector<std::string> GameArgs(const std::string& dir) { return {"--headless", "--verbose", "--data-dir", dir, "--script", "-"}; }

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

// The configuration databases the game server publishes (the shared one, resource 10, and the B
// group's, resource 19): the packaged ones with every week a screw week (constant 21), changed by the
// statement.
inline void PublishScrewWeek(LoopbackGameServer& server, const std::string& folder, SqlText change = "") {
    for (const auto& [packaged, resource] : {std::pair<std::string, std::string>{"Static", "10"}, {"StaticB", "19"}}) {
        const std::string name = packaged + "_screw.db";
        const std::string copy = folder + "/" + name;
        std::filesystem::copy_file(std::string(LEXORA_BUILD_ASSETS) + "/" + packaged + ".db", copy);
        {
            SQLite3Operate db(copy, SQLite3OpenFlags::ReadWrite);
            ASSERT_TRUE(db.IsOpen());
            ASSERT_TRUE(db.Exec("UPDATE ConstantConfig SET Value = '7' WHERE Id = 21"));
            if (!change.Empty()) {
                ASSERT_TRUE(db.Exec(change));
            }
        }
        server.PutFile(name, ReadFile(copy));
        server.PutCloud("clientConfig/android/100" + resource, name);
        server.PutCloud("clientConfigopen/android/100" + resource, 1);
        server.PutCloud("clientConfigUrl/android/100" + resource, {{"url", server.Url("/files/" + name)}});
    }
}

// A player past the tile activity's unlock level with 5 hearts, who joined the week (id 160 of Monday
// 2027-01-18), at the week's level given; the data folder made by a first run, which downloads the
// published configuration.
inline void MakePlayer(const std::string& dir, int level = 1, bool tutorialsSeen = false) {
    auto first = RunProcess(LEXORA_EXECUTABLE, GameArgs(dir),
                            "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 300\nsettle 20\nframes 60\nsettle 20\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(std::filesystem::exists(dir + "/staticfile/Static_screw.db") || std::filesystem::exists(dir + "/staticfile/StaticB_screw.db"))
        << "the published configuration is not downloaded: " << first.err;
    {
        SQLite3Operate archive(dir + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.IsOpen());
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40031"));
        ASSERT_TRUE(archive.UpdateOrInsert(PlayerPrefsData(HeartManager::kCountKey).SetInt(5)));
    }
    engine::PlayerPrefsStore prefs(dir + "/" + engine::kPrefsFileName);
    prefs.SetString(TileGameManager::kJoinedIds, "[160]");
    if (level > 1) {
        prefs.SetInt(TileGameManager::kCurLevel, level);
        prefs.SetInt("TileGameMaxLevelIndex", level);
    }
    if (tutorialsSeen) {
        prefs.SetInt("ScrewGuideRules", 0);
        prefs.SetInt("ScrewGuideProps", 0);
    }
    prefs.Save();
    QuietSignInReminder(dir);
}

inline const std::string kStart = "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n";

// A driver tap on the screen point (720 x 1280, y down) of a world point of the screw scene.
inline std::string TapWorld(float x, float y) {
    return "tap " + std::to_string(static_cast<int>(360 + x * 80)) + " " + std::to_string(static_cast<int>(640 - y * 80)) + "\n";
}

}  // namespace lexora::testing::screwweek
