// A jam level of the tile activity entered through the automation driver on the packaged content (the
// game server publishing a jam week on loopback): a map whose steps exchange does not read, or whose
// terrain is missing, sends the level back to the week's start page with one log line and spends
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/archive/ArchiveRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/DateTime.h"
#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"
#include "tile/HeartManager.h"
#include "tile/TileGameManager.h"

namespace lexora::testing {
namespace {

std::vector<std::string> GameArgs(const std::string& dir) { return {"--headless", "--data-dir", dir, "--script", "-"}; }

int64_t Ms(int year, int month, int day, int hour) {
    return (engine::DateTime(year, month, day, hour, 0, 0, 0, engine::DateTimeKind::Utc) -
            engine::DateTime(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc))
               .ticks /
           10'000;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The configuration databases the game server publishes (the shared one, resource 10, and the B
// group's, resource 19): the packaged ones with every week a jam week (constant 21) and the first map's
// level group changed by the statement.
void PublishJamWeek(LoopbackGameServer& server, const std::string& folder, SqlText change) {
    for (const auto& [packaged, resource] : {std::pair<std::string, std::string>{"Static", "10"}, {"StaticB", "19"}}) {
        const std::string name = packaged + "_jam.db";
        const std::string copy = folder + "/" + name;
        std::filesystem::copy_file(std::string(LEXORA_BUILD_ASSETS) + "/" + packaged + ".db", copy);
        {
            SQLite3Operate db(copy, SQLite3OpenFlags::ReadWrite);
            ASSERT_TRUE(db.IsOpen());
            ASSERT_TRUE(db.Exec("UPDATE ConstantConfig SET Value = '5' WHERE Id = 21"));
            ASSERT_TRUE(db.Exec(change));
        }
        server.PutFile(name, ReadFile(copy));
        server.PutCloud("clientConfig/android/100" + resource, name);
        server.PutCloud("clientConfigopen/android/100" + resource, 1);
        server.PutCloud("clientConfigUrl/android/100" + resource, {{"url", server.Url("/files/" + name)}});
    }
}

// A player past the tile activity's unlock level with 5 hearts, who joined the week (id 160 of Monday
// 2027-01-18); the data folder made by a first run, which downloads the published configuration.
void MakePlayer(const std::string& dir) {
    auto first = RunProcess(LEXORA_EXECUTABLE, GameArgs(dir),
                            "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 300\nsettle 20\nframes 60\nsettle 20\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(std::filesystem::exists(dir + "/staticfile/Static_jam.db") || std::filesystem::exists(dir + "/staticfile/StaticB_jam.db"))
        << "the published configuration is not downloaded: " << first.err;
    {
        SQLite3Operate archive(dir + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.IsOpen());
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40031"));
        ASSERT_TRUE(archive.UpdateOrInsert(PlayerPrefsData(HeartManager::kCountKey).SetInt(5)));
    }
    engine::PlayerPrefsStore prefs(dir + "/" + engine::kPrefsFileName);
    prefs.SetString(TileGameManager::kJoinedIds, "[160]");
    prefs.Save();
    QuietSignInReminder(dir);
}

size_t Count(const std::string& text, const std::string& fragment) {
    size_t n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

TEST(JamScriptTest, AMapThatDoesNotLoadSendsTheLevelBackAndSpendsNothing) {
    struct Case {
        SqlText change;
        const char* reason;
    };
    const Case cases[] = {
        {"UPDATE LevelGroup SET stepsExchange = '3,4;2,x' WHERE Id = 101", "is not entries of two integers"},
        {"UPDATE LevelGroup SET prefab = 99 WHERE Id = 101", "it has no terrain"},
    };
    for (const Case& c : cases) {
        const std::string change(c.change.View());
        const std::string reason = c.reason;
        TempDir dir;
        const std::string data = (dir.Path() / "data").string();
        LoopbackGameServer server(dir.Str());
        server.SetServerTime(Ms(2027, 1, 18, 10));
        PublishJamWeek(server, dir.Str(), c.change);
        MakePlayer(data);
        const std::string script = "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n"
                                   "tile state\ntile enter\nframes 60\ntile state\njam state\n"
                                   "dump UIRoot/PageRoot/UITileGameStart\n";
        auto r = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), script);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::vector<nlohmann::json> tiles;
        nlohmann::json jam, startPage;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_object()) continue;
            if (j.contains("playMode")) tiles.push_back(j);
            if (j.contains("maps")) jam = j;
            if (j.contains("path")) startPage = j;
        }
        ASSERT_EQ(tiles.size(), 2u) << r.out;
        EXPECT_EQ(tiles[0].value("playMode", -1), 5) << change;
        EXPECT_EQ(tiles[1]["curLevelIndex"], tiles[0]["curLevelIndex"]) << change;
        EXPECT_EQ(tiles[1]["hearts"], tiles[0]["hearts"]) << change;
        EXPECT_EQ(tiles[1].value("hearts", 0), 5) << change;
        EXPECT_EQ(Count(r.err, "cannot be loaded"), 1u) << change << "\n" << r.err;
        EXPECT_NE(r.err.find("map 101 cannot be loaded (" ), std::string::npos) << change;
        EXPECT_NE(r.err.find(reason), std::string::npos) << change;
        EXPECT_EQ(jam.value("state", ""), "End") << change;
        EXPECT_EQ(jam["items"].size(), 0u) << change;
        EXPECT_TRUE(startPage.value("active", false)) << change << ": the start page is open again";
    }
}

}  // namespace
}  // namespace lexora::testing
