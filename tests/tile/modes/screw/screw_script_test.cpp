// Screw levels of the tile activity played through the automation driver on the packaged content (the
// game server publishing a screw week on loopback): the first level's tutorial, a level won by taps
// with its boards hanging and falling, a loss opening the failure pop-up in its screw mode, a layout
// that does not load, and a level left by a kill.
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
#include "support/Process.h"
#include "tile/HeartManager.h"
#include "tile/TileGameManager.h"
#include "ScrewWeek.h"

namespace lexora::testing::screw_script_test {
namespace {
using namespace screwweek;
// These two hide the tile scripts' helpers of the same names (the folder's files build as one unit).
using screwweek::GameArgs;
using screwweek::Ms;

struct Played {
    std::vector<nlohmann::json> states, tiles;
    std::string out, err;
};
Played Read(const ProcessResult& r) {
    Played p;
    p.out = r.out;
    p.err = r.err;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("running")) p.states.push_back(j);
        if (j.contains("playMode")) p.tiles.push_back(j);
    }
    return p;
}

// A board whose last screw went: falling, or already out of the scene.
bool Fell(const nlohmann::json& board) { return board.value("state", "") == "falling" || board.value("state", "") == "gone"; }

size_t Count(const std::string& text, const std::string& fragment) {
    size_t n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

// Layout 70001: the long bar's red screws 0 and 1, the short bar's red 2 and blue 3, the upright's
// blue 4 and 5.
const std::string kScrew3 = TapWorld(1.2f, -1), kScrew4 = TapWorld(-2.8f, -1.6f), kScrew5 = TapWorld(-2.8f, -3.6f);

TEST(ScrewScriptTest, TheFirstLevelsTutorialTakesNoOtherTapUntilItsThirdScrewAndTheLevelIsWonByTaps) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishScrewWeek(server, dir.Str());
    MakePlayer(data);
    // Each tap during the tutorial lands on its overlay, over screw 3: it completes the step (the guided
    // screw goes out), never takes screw 3. The fourth tap takes it.
    std::string script = kStart + "tile enter\nframes 60\nscrew state\n";
    for (int step = 0; step < 3; ++step) script += kScrew3 + "frames 2\nscrew state\n";
    script += "wait 2\nscrew state\n" + kScrew3 + "wait 1\nscrew state\n" + kScrew4 + "wait 1\nscrew state\n" + kScrew5 +
              "frames 30\nscrew state\nwait 3\nscrew state\ntile state\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Played p = Read(r);
    ASSERT_EQ(p.states.size(), 9u) << r.out;
    EXPECT_EQ(p.tiles.back().value("playMode", -1), 7);
    const auto& start = p.states[0];
    EXPECT_FALSE(start["taps"]) << "the tutorial holds the game's taps";
    for (int step = 0; step < 3; ++step) {
        const auto& s = p.states[static_cast<size_t>(step + 1)];
        for (int screw = 0; screw < 6; ++screw) {
            EXPECT_EQ(s["screws"][screw]["shown"], screw > step) << "after tutorial step " << step << ", screw " << screw;
        }
        EXPECT_EQ(s["taps"], step == 2) << "taps come back with the third guided screw";
    }
    // Three red screws filled the first box; the short bar hangs on screw 3, the long bar fell.
    const auto& afterGuide = p.states[4];
    EXPECT_EQ(afterGuide["curBox"], 1) << afterGuide;
    EXPECT_TRUE(Fell(afterGuide["boards"][0])) << afterGuide;
    EXPECT_EQ(afterGuide["boards"][1]["state"], "hanging");
    EXPECT_EQ(afterGuide["boards"][2]["state"], "fixed");
    EXPECT_FALSE(p.states[5]["screws"][3]["shown"]) << "the fourth tap takes screw 3";
    EXPECT_TRUE(Fell(p.states[5]["boards"][1]));
    EXPECT_EQ(p.states[6]["boards"][2]["state"], "hanging") << "the upright hangs on its last screw";
    EXPECT_TRUE(Fell(p.states[7]["boards"][2]));
    EXPECT_TRUE(p.states[7]["success"]);
    EXPECT_EQ(p.states[7]["boards"][0]["state"], "gone") << "a fallen board leaves the scene below the screen";
    EXPECT_FALSE(p.states[8]["running"]) << "the won level's scene is unloaded";
    // Ready to succeed once at the winning tap, success once after the box animation.
    EXPECT_EQ(p.states[7]["page"]["ready"], 1);
    EXPECT_EQ(p.states[7]["page"]["success"], 0) << "the last box's animation is still running";
    const auto& page = p.states[8]["page"];
    EXPECT_EQ(page["ready"], 1);
    EXPECT_EQ(page["success"], 1);
    EXPECT_EQ(page["opened"], "UITileGameSuccess");
    EXPECT_EQ(nlohmann::json::parse(page.value("param", "null")), nlohmann::json::parse(R"({"level":1,"firstClear":true})"));
    EXPECT_NE(r.err.find("Level 1 cost:"), std::string::npos) << r.err;
    EXPECT_EQ(p.tiles.back().value("curLevelIndex", 0), 2) << "the win advances the week";
    EXPECT_EQ(p.tiles.back().value("hearts", 0), 5) << "a win spends no heart";
}

// Layout 70002: the short bar's blue 8, green 9, yellow 10; the tile's blue 11; the square's green 6.
TEST(ScrewScriptTest, FiveScrewsOfOtherColoursThanTheBoxFillTheSlotsAndTheLossOpensTheScrewFailurePopup) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishScrewWeek(server, dir.Str());
    MakePlayer(data, 2, true);
    const std::string shot = (dir.Path() / "screw.png").string();
    std::string script = kStart + "tile enter\nframes 60\nscrew state\n";
    for (auto [x, y] : {std::pair<float, float>{-2.3f, -2.8f}, {-1, -2.8f}, {0.3f, -2.8f}, {2.8f, -2.8f}}) script += TapWorld(x, y) + "wait 1\n";
    script += "screw state\nscreenshot " + shot + "\n" + TapWorld(2.1f, 0.1f) + "wait 1\nscrew state\n";
    // The pop-up's coin continue: one more hole slot opens and the level plays on.
    script += "tileresult state\ntileresult right\nwait 1\nscrew state\ntileresult state\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Played p = Read(r);
    ASSERT_EQ(p.states.size(), 4u) << r.out;
    EXPECT_TRUE(p.states[0]["taps"]);
    // The current box and the one waiting at the left edge stand whole on the screen, apart.
    ASSERT_EQ(p.states[0]["boxSpans"].size(), 2u) << p.states[0];
    const auto& spans = p.states[0]["boxSpans"];
    for (const auto& span : spans) {
        EXPECT_GE(span[0].get<double>(), -4.5) << span;
        EXPECT_LE(span[1].get<double>(), 4.5) << span;
    }
    EXPECT_LT(spans[1][1].get<double>(), spans[0][0].get<double>()) << "the waiting box stands left of the current one";
    EXPECT_EQ(p.states[1]["slots"], nlohmann::json::parse("[-2, 1, 2, 3, 1, -1, -2]")) << p.states[1];
    EXPECT_TRUE(Fell(p.states[1]["boards"][3])) << "the short bar fell with its third screw";
    EXPECT_FALSE(p.states[1]["failed"]);
    EXPECT_TRUE(p.states[2]["failed"]) << p.states[2];
    EXPECT_EQ(p.states[2]["boards"][2]["state"], "fixed") << "a board with two screws left stands";
    const auto& page = p.states[2]["page"];
    EXPECT_EQ(page["failed"], 1);
    EXPECT_EQ(page["opened"], "UITileSlotFull");
    EXPECT_EQ(nlohmann::json::parse(page.value("param", "null")).value("mode", -1), 14) << page;
    EXPECT_EQ(Count(r.err, "Level 2 Failed! Cost:"), 1u) << r.err;
    std::vector<nlohmann::json> popups;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"host\"", 0) == 0) popups.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(popups.size(), 2u) << r.out;
    EXPECT_EQ(popups[0].value("mode", ""), "ScrewFailed");
    EXPECT_EQ(popups[0]["right"].value("icon", -1), 0) << "a coin continue";
    EXPECT_FALSE(popups[1].value("host", true)) << "the pop-up closed";
    EXPECT_FALSE(p.states[3]["failed"]) << p.states[3];
    EXPECT_EQ(p.states[3]["slots"], nlohmann::json::parse("[-2, 1, 2, 3, 1, 2, -1]")) << "the losing screw keeps slot 5 and slot 6 opens";
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, "/tmp/screw-level2.png", std::filesystem::copy_options::overwrite_existing, ec);
}

TEST(ScrewScriptTest, ALayoutThatDoesNotLoadSendsTheLevelBackToItsStartPageAndSpendsNothing) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishScrewWeek(server, dir.Str(), "UPDATE Tile_LevelConfig_Screw SET Chessboard = '70999' WHERE Id = 1");
    MakePlayer(data);
    auto r = RunProcess(LEXORA_EXECUTABLE, GameArgs(data),
                        kStart + "tile state\ntile enter\nframes 60\ntile state\nscrew state\ndump UIRoot/PageRoot/UITileGameStart\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Played p = Read(r);
    ASSERT_EQ(p.tiles.size(), 2u) << r.out;
    EXPECT_EQ(p.tiles[1]["hearts"], p.tiles[0]["hearts"]);
    EXPECT_EQ(p.tiles[1]["curLevelIndex"], 1);
    EXPECT_EQ(Count(r.err, "cannot be played"), 1u) << r.err;
    EXPECT_NE(r.err.find("Screw: level 1 cannot be played: layout 70999: its text ScrewPackage/BundleResources/LevelDatas/70999 is missing"),
              std::string::npos)
        << r.err;
    ASSERT_EQ(p.states.size(), 1u);
    EXPECT_FALSE(p.states[0]["running"]) << "the scene went";
    EXPECT_NE(r.out.find("\"active\":true"), std::string::npos) << "the start page is open again: " << r.out;
}

TEST(ScrewScriptTest, ALevelLeftByAKillCostsItsOwedHeartAtTheNextStartAndNoProp) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishScrewWeek(server, dir.Str());
    MakePlayer(data, 2);  // the prop tutorial gives 2 of each prop
    // The level starts and the game is killed in it.
    ChildInput game = StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(data));
    ASSERT_GT(game.pid, 0);
    const std::string script = kStart + "tile enter\nframes 60\nscrew state\ntile state\n";
    ASSERT_EQ(write(game.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    ProcessResult first;
    bool inLevel = false, after = false;
    first.out = ReadUntil(game, [&](const std::string& line) {
        if (line.find("\"running\"") != std::string::npos) inLevel = true;
        else if (inLevel && line.find("\"playMode\"") != std::string::npos) after = true;
        return after;
    });
    Kill(game);
    ASSERT_TRUE(after) << first.out;
    {
        engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
        EXPECT_EQ(prefs.GetInt(HeartManager::kPrepareUseHeart, 0), 1) << "the level in play owes its heart";
    }
    auto second = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), kStart + "tile state\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const Played a = Read(first), b = Read(second);
    ASSERT_FALSE(a.tiles.empty());
    ASSERT_FALSE(b.tiles.empty());
    EXPECT_EQ(a.tiles.back().value("hearts", 0), 5);
    EXPECT_EQ(b.tiles.back().value("hearts", 0), 4) << "the next start takes the one owed heart";
    engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
    EXPECT_EQ(prefs.GetInt(HeartManager::kPrepareUseHeart, 0), 0);
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    for (const char* key : {"screwextraslotcount", "screwextrahammercount", "screwextraboxcount"}) {
        auto row = archive.SelectTbyId<PlayerPrefsData>(Value(std::string(key)));
        ASSERT_TRUE(row) << key;
        EXPECT_EQ(row->GetInt(), 2) << key << ": the props the tutorial gave are kept";
    }
}

}  // namespace
}  // namespace lexora::testing::screw_script_test
