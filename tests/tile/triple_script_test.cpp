// A triple level played through the automation driver against the loopback game server: level 1 of
// the week entered through the hub, free tiles tapped at the places the dump gives until the board is
// cleared (a win: one success, progress advanced once, the entry and pass rows written), or tapped
// with no three of a kind until the hand is full (a loss: the continue page asked for once); and the
// game killed mid-level, whose next start takes the owed heart once and starts the level anew.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/LoopbackGameServer.h"
#include "tile/TileDumpSupport.h"
#include "tile/TileScriptSupport.h"

namespace lexora::testing {
namespace {

const std::string kPage = "UIRoot/PageRoot/UITileGameMain";
const std::string kBoard = kPage + "/Board/Root";
const std::string kHand = kPage + "/Board/Hand/Blocks";
const std::string kStart = kTileStart;

int Count(const std::vector<std::string>& rows, const std::string& table) {
    int n = 0;
    for (const std::string& row : rows) n += row.find("\"table\":\"" + table + "\"") != std::string::npos;
    return n;
}

class TripleScriptTest : public ::testing::Test {
protected:
    TripleScriptTest() : data((dir.Path() / "data").string()), server(dir.Str()) {
        server.SetServerTime(Ms(2027, 1, 25, 10));
        MakePlayer(data, 100, 5, false);
    }
    TempDir dir;
    std::string data;
    LoopbackGameServer server;
};

TEST_F(TripleScriptTest, Level1IsWonByTappingFreeTilesAndAdvancesOnce) {
    LogCapture log;
    const std::string shot = (dir.Path() / "mid-level.png").string();
    int taps = 0;
    bool cleared = false;
    Played played = PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream& out) {
        RunAll(driver, kStart + "tile enter\nframes 60\n");
        for (int round = 0; round < 200 && !cleared; ++round) {
            const std::vector<DumpedTile> board = Tiles(Line(driver, out, "dump " + kBoard), kBoard);
            if (board.empty()) {
                cleared = true;
                break;
            }
            std::map<std::string, int> inHand;
            for (const DumpedTile& t : Tiles(Line(driver, out, "dump " + kHand), kHand)) ++inHand[t.card];
            // A free tile of the kind the hand holds most of, else of the kind most often free.
            std::map<std::string, int> freeKinds;
            for (const DumpedTile& t : board) freeKinds[t.card] += !t.covered;
            const DumpedTile* pick = nullptr;
            for (const DumpedTile& t : board) {
                if (t.covered) continue;
                auto score = [&](const DumpedTile& c) { return inHand[c.card] * 10 + freeKinds[c.card]; };
                if (!pick || score(t) > score(*pick)) pick = &t;
            }
            ASSERT_NE(pick, nullptr) << "no free tile";
            Line(driver, out, "tap " + std::to_string(pick->x) + " " + std::to_string(pick->y));
            ++taps;
            Line(driver, out, "frames 50");
            if (taps == 4) Line(driver, out, "screenshot " + shot);
        }
        RunAll(driver, "frames 180\n");
        out.str("");
        Line(driver, out, "tile state");
    });
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/tile-triple-mid-level.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
    EXPECT_EQ(log.Count("GameSuccess level 1"), 1u);
    EXPECT_EQ(log.Count("GameOver"), 0u);
    EXPECT_EQ(log.Count("UITileGameMain: opening UITileGameSuccess"), 1u);
    EXPECT_EQ(Count(played.rows, "Tile_LevelEntry"), 1) << played.rows.size();
    EXPECT_EQ(Count(played.rows, "Tile_LevelPass"), 1);
    for (const std::string& row : played.rows) {
        if (row.find("\"table\":\"Tile_LevelPass\"") == std::string::npos) continue;
        EXPECT_NE(row.find("\"clickNum\":" + std::to_string(taps)), std::string::npos) << row;
        EXPECT_NE(row.find("\"PlayOnTimes\":0"), std::string::npos) << row;
        EXPECT_NE(row.find("\"continuousNum\":1"), std::string::npos) << "the win streak + 1: " << row;
    }
    engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
    EXPECT_EQ(prefs.GetInt(TileGameManager::kCurLevel, 1), 2) << "progress advances once";
    EXPECT_EQ(prefs.GetInt(HeartManager::kPrepareUseHeart, 0), 0) << "a won level owes no heart";
    EXPECT_EQ(prefs.GetInt("TileGameArchiveLevel", 0), -1);
    EXPECT_EQ(prefs.GetInt("TileGameClickNum", 0), taps);
    EXPECT_EQ(played.hearts, 5);
    // The next start keeps the hearts (no heart was owed).
    auto again = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), kStart);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(ReadState(data).hearts, 5);
}

TEST_F(TripleScriptTest, SevenTilesWithoutATripleLoseOnceAndAskForTheContinuePage) {
    LogCapture log;
    Played played = PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream& out) {
        RunAll(driver, kStart + "tile enter\nframes 60\n");
        std::map<std::string, int> taken;
        for (int round = 0; round < 40; ++round) {
            const std::vector<DumpedTile> hand = Tiles(Line(driver, out, "dump " + kHand), kHand);
            if (hand.size() >= 7) break;
            // A free tile whose kind would not make a triple.
            const DumpedTile* pick = nullptr;
            const std::vector<DumpedTile> board = Tiles(Line(driver, out, "dump " + kBoard), kBoard);
            for (const DumpedTile& t : board) {
                if (!t.covered && taken[t.card] < 2) {
                    pick = &t;
                    break;
                }
            }
            if (!pick) break;
            ++taken[pick->card];
            const std::string at = std::to_string(pick->x) + " " + std::to_string(pick->y);
            Line(driver, out, "tap " + at);
            Line(driver, out, "frames 50");
        }
        RunAll(driver, "frames 120\n");
    });
    EXPECT_EQ(log.Count("GameOver level 1"), 1u);
    EXPECT_EQ(log.Count("\"mode\":0,\"playTime\""), 1u);
    engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
    EXPECT_EQ(prefs.GetInt(HeartManager::kPrepareUseHeart, 0), 1) << "a lost level owes its heart";
    EXPECT_EQ(prefs.GetInt(TileGameManager::kCurLevel, 1), 1);
    EXPECT_EQ(Count(played.rows, "Tile_LevelPass"), 0);
}

TEST_F(TripleScriptTest, AKillMidLevelCostsTheOwedHeartOnceAndTheLevelStartsAnew) {
    ChildInput game = StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(data));
    ASSERT_GT(game.pid, 0);
    const std::vector<DumpedTile> board = Tiles(Ask(game, kStart + "tile enter\nframes 60\ndump " + kBoard + "\n"), kBoard);
    ASSERT_FALSE(board.empty());
    int tapped = 0;
    for (const DumpedTile& t : board) {
        if (t.covered || tapped == 2) continue;
        Ask(game, "tap " + std::to_string(t.x) + " " + std::to_string(t.y) + "\nframes 40\n");
        ++tapped;
    }
    ASSERT_EQ(tapped, 2);
    Kill(game);
    {
        engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
        EXPECT_EQ(prefs.GetInt(HeartManager::kPrepareUseHeart, 0), 1);
        EXPECT_GT(prefs.GetInt("TileGameArchiveLevel", -1), 0) << "the board was saved before the kill";
    }
    auto next = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), kStart + "tile enter\nframes 60\ndump " + kBoard + "\n");
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(Tiles(next.out, kBoard).size(), board.size()) << "the level starts anew";
    auto last = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), kStart);
    EXPECT_EQ(last.exitCode, 0);
    const HeartState s = ReadState(data);
    // The kill cost one heart, the next start's level owes one more that the last start took.
    EXPECT_EQ(s.hearts, 3);
    EXPECT_EQ(s.owed, 0);
}

}  // namespace
}  // namespace lexora::testing
