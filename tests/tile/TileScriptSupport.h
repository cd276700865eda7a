// The tile activity through the automation driver: a returning player who joined the week, the game
// played in this process on virtual time (a whole script, or line by line), and the heart state left in
// the data folder.
#pragma once

#include <cstdio>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/BQAnalyReport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/core/Registrations.h"
#include "app/time/TimeUtils.h"
#include "data/archive/ArchiveRecords.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/driver/ScriptDriver.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "online/ServerConfigManager.h"
#include "support/EngineFixture.h"
#include "support/Process.h"
#include "tile/TileDumpSupport.h"
#include "tile/TileGuideSupport.h"
#include "tile/HeartManager.h"
#include "tile/TileGameManager.h"

namespace lexora::testing {

inline int64_t Ms(int year, int month, int day, int hour) {
    return (engine::DateTime(year, month, day, hour, 0, 0, 0, engine::DateTimeKind::Utc) -
            engine::DateTime(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc))
               .ticks /
           10'000;
}

inline std::vector<std::string> GameArgs(const std::string& dir) { return {"--headless", "--data-dir", dir, "--script", "-"}; }

// The weeks of the shipped rotation the tests play: a triple week and the mahjong week before it.
struct TileWeek {
    int id;
    const char* monday;  // as the heart clock writes it
};
inline constexpr TileWeek kTripleWeek{161, "2027/1/25"};   // Monday 2027-01-25
inline constexpr TileWeek kMahjongWeek{160, "2027/1/18"};  // Monday 2027-01-18

// A returning player past the unlock level with the coins, who joined the week (the triple week of
// Monday 2027-01-25 unless another is given) and saw its guides, with the hearts given; the data folder
// made by a first run.
inline void MakePlayer(const std::string& dir, int coins, int hearts, bool owedHeart, const TileWeek& week = kTripleWeek) {
    auto first = RunProcess(LEXORA_EXECUTABLE, GameArgs(dir), "frames 300\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(dir + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.IsOpen());
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40031"));
        const std::string coinSql = "UPDATE PropLocalData SET Count = " + std::to_string(coins) + " WHERE Id = 10010";
        ASSERT_EQ(sqlite3_exec(archive.Handle(), coinSql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_TRUE(archive.UpdateOrInsert(PlayerPrefsData(HeartManager::kCountKey).SetInt(hearts)));
        // The next heart is due half an hour into the week.
        ASSERT_TRUE(archive.UpdateOrInsert(PlayerPrefsData(HeartManager::kTimeKey).SetString(std::string(week.monday) + " 10:30:00")));
    }
    engine::PlayerPrefsStore prefs(dir + "/" + engine::kPrefsFileName);
    prefs.SetString(TileGameManager::kJoinedIds, "[" + std::to_string(week.id) + "]");
    // A returning player went through the activity's one-time guides.
    for (TileGuide g : kHubGuides) prefs.SetInt(TileGuideFlags::Key(g), 0);
    if (owedHeart) {
        // What a level's page leaves when the app dies inside the level.
        prefs.SetInt(HeartManager::kPrepareUseHeart, 1);
        prefs.SetInt("TileGameArchiveLevel", 1002);
    }
    prefs.Save();
    QuietSignInReminder(dir);
    // The mini pass of the week the tile runs play in was introduced.
    QuietMiniPassPopUps(dir, "2027-01-25T10:00:00");
    int y = 0, m = 0, d = 0;
    if (std::sscanf(week.monday, "%d/%d/%d", &y, &m, &d) == 3) QuietTreasureChest(dir, y, m, d);
    QuietWheelPopUps(dir, "2027-01-25");
}

// The script that brings a returning player to the home page against the loopback server.
inline const std::string kTileStart = "clock 2027-01-25T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n";

struct Played {
    std::string out, err;
    std::vector<std::string> rows;  // wire texts of the rows written
    int coins = -1, hearts = -1;
    LogCapture* log = nullptr;
};

// Plays in this process on the data folder against the server the settings name: the steps drive the
// script driver (line by line or whole scripts) and may read and empty what it wrote.
using PlaySteps = std::function<void(engine::ScriptDriver&, std::ostringstream& out)>;
inline Played PlayWith(const std::string& dir, LogCapture& log, const PlaySteps& steps) {
    engine::EngineOptions options;
    options.dataDir = dir;
    options.assetsDir = LEXORA_BUILD_ASSETS;
    Played played;
    {
        engine::Engine eng(options);
        eng.LoadSceneNow(ComposeGame(eng));
        std::ostringstream out, err;
        engine::ScriptDriver driver(eng, out, err);
        steps(driver, out);
        played.out = out.str();
        played.err = err.str();
        played.rows.assign(BQAnalyReport::WireTexts().begin(), BQAnalyReport::WireTexts().end());
        if (DataManager::Player) played.coins = DataManager::Player->GetBalance();
        if (HeartManager* hearts = HeartManager::CurrentInstance()) played.hearts = hearts->Count();
        eng.Shutdown();
    }
    Registrations::ResetAll();
    return played;
}

// Plays the whole script; every line must succeed.
inline Played Play(const std::string& dir, const std::string& script, LogCapture& log) {
    return PlayWith(dir, log, [&script](engine::ScriptDriver& driver, std::ostringstream&) {
        std::istringstream in(script);
        EXPECT_EQ(driver.Run(in), 0);
    });
}

// Hearts, the owed flag and the saved level in the data folder.
struct HeartState {
    int hearts = -1;
    int owed = -1;
    int savedLevel = 0;
};
inline HeartState ReadState(const std::string& dir) {
    HeartState s;
    {
        SQLite3Operate archive(dir + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
        if (auto row = archive.SelectTbyId<PlayerPrefsData>(Value(std::string(HeartManager::kCountKey)))) s.hearts = row->GetInt();
    }
    engine::PlayerPrefsStore prefs(dir + "/" + engine::kPrefsFileName);
    s.owed = prefs.GetInt(HeartManager::kPrepareUseHeart, 0);
    s.savedLevel = prefs.GetInt("TileGameArchiveLevel", -1);
    return s;
}

}  // namespace lexora::testing
