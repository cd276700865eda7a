// Pebblix levels of the tile activity played through the automation driver on the packaged content (the
// game server publishing a Pebblix week on loopback): the first level's rules guide and a win by taps
// on the Lua game's tiles with the success page after it and a screenshot of the page over the game;
// a loss that opens the failure pop-up in its Pebblix mode, a coin continue whose withdraw spends no
// prop, and the next withdraw that does.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/MinigameWeek.h"
#include "support/Process.h"

namespace lexora::testing::pebblix_script_test {
namespace {

using minigame::kStart;
using minigame::Ms;

std::vector<std::string> Args(const std::string& dir) { return {"--headless", "--verbose", "--data-dir", dir, "--script", "-"}; }

struct Played {
    std::vector<nlohmann::json> states, tiles, popups;
};

Played Read(const std::string& out) {
    Played p;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("heard")) p.states.push_back(j);
        if (j.contains("playMode")) p.tiles.push_back(j);
        if (j.contains("host")) p.popups.push_back(j);
    }
    return p;
}

// A Pebblix week (constant 21 = 6) and a player who joined it at the level given.
void Week(LoopbackGameServer& server, TempDir& dir, const std::string& data, int level, const std::vector<std::string>& seen) {
    server.SetServerTime(Ms(2027, 1, 18, 10));
    minigame::PublishWeek(server, dir.Str(), 6, "pebblix", SqlText(""));
    minigame::MakePlayer(data, "pebblix", seen);
    minigame::SetLevel(data, level);
}

std::string Press(int tile) { return "press PebblixScene/Board/Tiles/Tile_" + std::to_string(tile) + "\nframes 2\n"; }

const nlohmann::json* Tile(const nlohmann::json& state, int id) {
    for (const auto& t : state["tiles"]) {
        if (t["id"] == id) return &t;
    }
    return nullptr;
}

TEST(PebblixScriptTest, TheFirstLevelsRulesGuideTapsItsBlocksAndTapsOnTheTilesWinTheLevel) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    Week(server, dir, data, 1, {});
    const std::string shot = (dir.Path() / "pebblix.png").string();
    // The rules guide points at tiles 1 to 3 (a row of one kind): each tap on it taps its tile; then its
    // closing step. The rest of the board goes by taps on the tiles themselves.
    std::string script = kStart + "tile enter\nframes 60\npebblix state\n";
    for (int step = 0; step < 4; ++step) script += "pebblix guide\nwait 1\n";
    script += "pebblix state\n" + Press(4) + Press(5) + "pebblix state\nscreenshot " + shot + "\n" + Press(6) + Press(7) + Press(8) +
              Press(9) + "frames 30\npebblix state\ntile state\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, Args(data), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Played p = Read(r.out);
    ASSERT_EQ(p.states.size(), 4u) << r.out;
    EXPECT_EQ(p.tiles.back().value("playMode", -1), 6);
    const auto& start = p.states[0];
    EXPECT_TRUE(start["running"]) << start;
    EXPECT_EQ(start["tiles"].size(), 9u);
    EXPECT_TRUE(start["page"]["open"]);
    EXPECT_EQ(start["slots"], 7);
    const auto& guided = p.states[1];
    EXPECT_EQ(guided["tiles"].size(), 6u) << "the guide's three taps cleared the first row: " << guided;
    EXPECT_EQ(guided["used"], 0);
    const auto& midway = p.states[2];
    ASSERT_NE(Tile(midway, 4), nullptr);
    EXPECT_TRUE((*Tile(midway, 4))["bar"]) << "a tapped tile waits in the bar";
    EXPECT_EQ(midway["used"], 2);
    const auto& won = p.states[3];
    EXPECT_FALSE(won["running"]) << "the game's camera is off after the win";
    EXPECT_EQ(won["tiles"].size(), 0u);
    EXPECT_EQ(won["heard"]["success"], 1);
    EXPECT_EQ(won["heard"]["opened"], "UITileGameSuccess");
    EXPECT_EQ(nlohmann::json::parse(won["heard"].value("param", "null")), nlohmann::json::parse(R"({"level":1,"firstClear":true})"));
    EXPECT_NE(r.err.find("Level 1 cost:"), std::string::npos) << r.err;
    EXPECT_EQ(p.tiles.back().value("curLevelIndex", 0), 2) << "the win advances the week";
    EXPECT_EQ(p.tiles.back().value("hearts", 0), 5) << "a win spends no heart";
    ASSERT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/pebblix-level1.png", std::filesystem::copy_options::overwrite_existing, ec);
}

TEST(PebblixScriptTest, ALossOpensTheFailurePopupAndACoinContinueTakesATileBackWithoutSpendingTheWithdrawProp) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    Week(server, dir, data, 2, {"TileGameGuideRules"});
    // The prop guide of the second level gives two of each prop and walks over its five steps; then the
    // first row's seven kinds fill the bar.
    std::string script = kStart + "tile enter\nframes 60\n";
    for (int step = 0; step < 5; ++step) script += "pebblix guide\nwait 1\n";
    script += "pebblix state\n";
    for (int tile = 1; tile <= 7; ++tile) script += Press(tile);
    script += "frames 10\npebblix state\ntileresult state\ntileresult right\nframes 10\npebblix state\ntileresult state\nwait 1\n";
    script += "press UIRoot/PageRoot/UIPebblixLevel/Props/Withdraw\nframes 5\npebblix state\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, Args(data), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Played p = Read(r.out);
    ASSERT_EQ(p.states.size(), 4u) << r.out;
    const auto& gifted = p.states[0];
    EXPECT_EQ(gifted["props"], nlohmann::json::parse(R"({"withdraw":2,"magnet":2,"shuffle":2})")) << gifted;
    const auto& lost = p.states[1];
    EXPECT_EQ(lost["used"], 7) << lost;
    EXPECT_EQ(lost["heard"]["failed"], 1);
    EXPECT_EQ(lost["heard"]["opened"], "UITileSlotFull");
    EXPECT_EQ(nlohmann::json::parse(lost["heard"].value("param", "null")).value("mode", -1), 13);
    ASSERT_EQ(p.popups.size(), 2u) << r.out;
    EXPECT_EQ(p.popups[0].value("mode", ""), "PebblixFailed");
    EXPECT_EQ(p.popups[0]["right"].value("icon", -1), 0) << "a coin continue";
    EXPECT_EQ(p.popups[0]["right"].value("count", -1), 100) << "the level's first continue price";
    EXPECT_FALSE(p.popups[1].value("host", true)) << "the pop-up closed";
    const auto& continued = p.states[2];
    EXPECT_EQ(continued["used"], 6) << "the continue took the last tile back: " << continued;
    ASSERT_NE(Tile(continued, 7), nullptr);
    EXPECT_FALSE((*Tile(continued, 7))["bar"]);
    EXPECT_EQ(continued["props"]["withdraw"], 2) << "the paid continue's withdraw spends no prop";
    EXPECT_FALSE(continued["page"]["isFreeWithDraw"]);
    const auto& again = p.states[3];
    EXPECT_EQ(again["used"], 5) << again;
    EXPECT_EQ(again["props"]["withdraw"], 1) << "the player's own withdraw spends one";
}

}  // namespace
}  // namespace lexora::testing::pebblix_script_test
