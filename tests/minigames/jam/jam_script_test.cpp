// A jam level of the tile activity entered through the automation driver on the packaged content (the
// game server publishing a jam week on loopback): a map whose steps exchange does not read, or whose
// terrain is missing, sends the level back to the week's start page with one log line and spends
// nothing.
#include <gtest/gtest.h>

#include <unistd.h>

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
#include "support/MinigameWeek.h"
#include "support/Process.h"
#include "tile/HeartManager.h"
#include "tile/TileGameManager.h"

namespace lexora::testing {
namespace {

using minigame::GameArgs;
using minigame::Ms;

// The week's configuration with every week a jam week (play mode 5) and the change applied.
void PublishJamWeek(LoopbackGameServer& server, const std::string& folder, SqlText change) {
    minigame::PublishWeek(server, folder, 5, "jam", [change](SQLite3Operate& db) { ASSERT_TRUE(db.Exec(change)); });
}

// The player of the jam week; with rulesTutorialSeen the first level's tutorial is not owed any more.
void MakePlayer(const std::string& dir, bool rulesTutorialSeen = false) {
    minigame::MakePlayer(dir, "jam", rulesTutorialSeen ? std::vector<std::string>{"Jam3DGuideRules"} : std::vector<std::string>{});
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

// The JSON lines of a run's output that carry the key.
std::vector<nlohmann::json> Lines(const std::string& out, const std::string& key) {
    std::vector<nlohmann::json> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains(key)) found.push_back(j);
    }
    return found;
}

// The parameter of the play page's last opening of that page in a "jam state" line; null when none.
nlohmann::json Opening(const nlohmann::json& state, const std::string& page) {
    nlohmann::json found;
    for (const auto& a : state.value("asked", nlohmann::json::array())) {
        if (a.value("page", "") == page) found = a["param"];
    }
    return found;
}

// The start of a run into the first tile level of the jam week.
constexpr const char* kEnter = "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n"
                               "tile state\ntile enter\nframes 60\n";

// A map of map 1's drawing (figures at 35, 36, 43 of one colour, 44, 51, 52 of the other): the taps
// that clear it, each a few frames after the last.
std::string ClearMapOne(bool tutorialDone) {
    std::string s;
    for (int cell : {52, 51, 44}) {
        if (!tutorialDone) break;
        s += "jam tap " + std::to_string(cell) + "\nframes 10\n";
    }
    for (int cell : {43, 35, 36}) s += "jam tap " + std::to_string(cell) + "\nframes 10\n";
    return s + "frames 120\n";
}

TEST(JamScriptTest, TheRulesTutorialAndAChainOfThreeMapsClearedToTheSuccessPage) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    // Level 1 plays map 1 three times in a row.
    PublishJamWeek(server, dir.Str(), "UPDATE Tile_LevelConfig_Jam3d SET Chessboard = '101&1,101&2,101&3', Chapter = 3 WHERE Id = 1");
    MakePlayer(data);
    const std::string shot = (dir.Path() / "jam.png").string();
    std::string script = kEnter;
    script += "jam state\nscreenshot " + shot + "\ndump UIRoot/PageRoot/UIJam3DGameLevel/UIJamGuideRules/Highlight\n";
    // The rules tutorial: three circled figures of one colour, each tapped through the overlay, then
    // the closing message.
    for (int i = 0; i < 4; ++i) script += "press UIRoot/PageRoot/UIJam3DGameLevel/UIJamGuideRules/Background\nframes 10\njam state\n";
    script += "frames 60\n" + ClearMapOne(false) + "jam state\nframes 60\n";
    script += ClearMapOne(true) + "jam state\nframes 60\n";
    script += ClearMapOne(true) + "frames 120\njam state\ntile state\ndump UIRoot/PageRoot/UITileGameSuccess\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto jam = Lines(r.out, "maps");
    ASSERT_EQ(jam.size(), 8u) << r.out;
    EXPECT_EQ(jam[0].value("state", ""), "Playing");
    EXPECT_EQ(jam[0]["maps"].size(), 3u);
    EXPECT_EQ(jam[0]["nodes"], nlohmann::json::parse("[1,0,0]"));
    EXPECT_EQ(jam[0].value("guideStep", -2), 0);
    // The first circle lies on the last figure of the map in cell order (52: column 4, row 6 of cells
    // drawn 70 units wide from the field's corner at 60, 170).
    std::vector<nlohmann::json> ring, success;
    for (const auto& line : Lines(r.out, "path")) {
        const std::string path = line.value("path", "");
        (path.find("UIJamGuideRules") != std::string::npos ? ring : success).push_back(line);
    }
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring[0]["rect"], nlohmann::json::parse("[275.0,525.0,200.0,200.0]")) << ring[0].dump();
    // Each circle step tapped its figure: three of one colour walk into the tray and vanish.
    EXPECT_EQ(jam[1].value("guideStep", -2), 1);
    EXPECT_EQ(jam[3].value("guideStep", -2), 3);
    EXPECT_EQ(jam[4].value("guideStep", -2), -1);
    // The nodes mark as the maps are cleared.
    EXPECT_EQ(jam[5].value("map", -1), 1);
    EXPECT_EQ(jam[5]["nodes"], nlohmann::json::parse("[1,1,0]"));
    EXPECT_EQ(jam[6]["nodes"], nlohmann::json::parse("[1,1,1]"));
    EXPECT_EQ(jam[7].value("state", ""), "End");
    // The level is won and its success page asked for with the level's reward.
    EXPECT_NE(r.err.find("Level 1 Success!"), std::string::npos) << r.err;
    // The play page left with the scene; the success page shows the level's rewards.
    EXPECT_FALSE(success.empty()) << "the success page is open";
    EXPECT_EQ(r.err.find("UiGameReward : Param wrong!"), std::string::npos) << "the success page read the level's rewards";
    const auto tiles = Lines(r.out, "playMode");
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[1].value("hearts", 0), 5) << "a won level spends no heart";
    EXPECT_GT(tiles[1].value("curLevelIndex", 0), tiles[0].value("curLevelIndex", 0));
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

TEST(JamScriptTest, AFullTrayOpensTheContinuePageInTheJamMode) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    // Level 1 plays map 4: twelve standing figures, three of each of four colours in reading order.
    PublishJamWeek(server, dir.Str(), "UPDATE Tile_LevelConfig_Jam3d SET Chessboard = '104&1', Chapter = 1 WHERE Id = 1");
    MakePlayer(data, true);
    std::string script = kEnter;
    // Two of each colour and a seventh: no triple, the tray is full.
    for (int cell : {17, 18, 20, 21, 25, 30, 38}) script += "jam tap " + std::to_string(cell) + "\nframes 20\n";
    script += "frames 120\njam state\ntileresult state\ntile state\n";
    // The coin continue: figures from the end of the tray move into the holding row and play goes on.
    script += "tileresult right\nframes 120\njam state\ntileresult state\ntile state\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto jam = Lines(r.out, "maps");
    ASSERT_EQ(jam.size(), 2u) << r.out;
    EXPECT_EQ(jam[0].value("state", ""), "End");
    EXPECT_EQ(jam[0]["tray"].size(), 7u) << jam[0].dump();
    EXPECT_EQ(jam[0].value("guideStep", -2), -1);
    EXPECT_NE(r.err.find("Level 1 Failed! Cost:"), std::string::npos) << r.err;
    const auto param = Opening(jam.back(), "UITileSlotFull");
    ASSERT_TRUE(param.is_object()) << r.err;
    EXPECT_EQ(param.value("mode", -1), 10) << param.dump();
    // The pop-up offers the coin continue at the level's first price; paid, the last three figures of
    // the tray park in the holding row and the map plays on with no heart spent.
    const auto popups = Lines(r.out, "host");
    ASSERT_EQ(popups.size(), 2u) << r.out;
    EXPECT_EQ(popups[0].value("mode", ""), "Jam3DFailed");
    EXPECT_EQ(popups[0]["right"], nlohmann::json::parse(R"({"color":1,"icon":0,"count":100})")) << popups[0].dump();
    EXPECT_FALSE(popups[1].value("host", true)) << "the pop-up closed";
    EXPECT_EQ(jam[1].value("state", ""), "Playing");
    EXPECT_EQ(jam[1]["tray"].size(), 4u) << jam[1].dump();
    EXPECT_EQ(jam[1].value("holding", 0), 3);
    const auto tiles = Lines(r.out, "playMode");
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles.back().value("hearts", 0), 5);
}

// A number kept in the archive's preferences; -1 when the archive has none.
int ArchivedInt(const std::string& data, const std::string& key) {
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    auto stmt = archive.ExecuteQuery("SELECT NumValue FROM PlayerPrefsData WHERE PrefsKey = ?", {Value(key)});
    if (!stmt || sqlite3_step(stmt->get()) != SQLITE_ROW) return -1;
    return sqlite3_column_int(stmt->get(), 0);
}

TEST(JamScriptTest, AGameKilledMidLevelCostsTheOneOwedHeartAtTheNextStartAndLosesNoProp) {
    const char* propKeys[] = {"jam3dshufflepropcount", "jam3dreplacepropcount", "jam3drevertpropcount"};
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishJamWeek(server, dir.Str(), "UPDATE Tile_LevelConfig_Jam3d SET Chessboard = '104&1', Chapter = 1 WHERE Id = 1");
    MakePlayer(data, true);
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        for (const char* key : propKeys) ASSERT_TRUE(archive.UpdateOrInsert(PlayerPrefsData(key).SetInt(3)));
    }
    // The level starts and one figure leaves; the game is killed there.
    ChildInput game = StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(data));
    ASSERT_GT(game.pid, 0);
    const std::string script = std::string(kEnter) + "jam tap 17\nframes 30\ntile state\n";
    ASSERT_EQ(write(game.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    int states = 0;
    const std::string first = ReadUntil(game, [&](const std::string& line) {
        return line.find("\"playMode\"") != std::string::npos && ++states == 2;
    });
    Kill(game);
    const auto started = Lines(first, "playMode");
    ASSERT_EQ(started.size(), 2u) << first;
    EXPECT_EQ(started[1].value("hearts", 0), 5) << "the heart is owed, not spent yet";
    const std::string later = "clock 2027-01-18T11:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 200\ntile state\n";
    for (int run = 0; run < 2; ++run) {
        auto next = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), later);
        ASSERT_EQ(next.exitCode, 0) << next.err;
        const auto tiles = Lines(next.out, "playMode");
        ASSERT_EQ(tiles.size(), 1u);
        EXPECT_EQ(tiles[0].value("hearts", 0), 4) << "run " << run << ": exactly the one owed heart";
        for (const char* key : propKeys) EXPECT_EQ(ArchivedInt(data, key), 3) << key << ", run " << run;
    }
}

}  // namespace
}  // namespace lexora::testing
