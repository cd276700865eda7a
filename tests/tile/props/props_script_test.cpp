// The triple props through the automation driver against the loopback game server: level 1 of the week
// with the undo, shuffle and magnet buttons pressed and then won (the counts left and the
// "Tile_HintConsume" rows match the uses); and the game killed at frames through a shuffle and a magnet
// use, after which the prop is spent at most once, and only when its effect is in the saved board.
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
const std::string kButtons = kPage + "/Board/Props/Buttons";
const std::string kStart = kTileStart;

// The text of the node's label in a dump; "" when it has none.
std::string TextOf(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.value("path", "") == path && j["text"].is_string()) return j["text"];
    }
    return "";
}

std::vector<std::string> Rows(const std::vector<std::string>& rows, const std::string& table) {
    std::vector<std::string> out;
    for (const std::string& row : rows) {
        if (row.find("\"table\":\"" + table + "\"") != std::string::npos) out.push_back(row);
    }
    return out;
}

// The prop counts the archive holds.
void SetProps(const std::string& dir, int undo, int magnet, int shuffle) {
    SQLite3Operate archive(dir + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
    ASSERT_TRUE(archive.IsOpen());
    ASSERT_TRUE(archive.UpdateOrInsert(PlayerPrefsData("tileundopropcount").SetInt(undo)));
    ASSERT_TRUE(archive.UpdateOrInsert(PlayerPrefsData("tilemagnetitepropcount").SetInt(magnet)));
    ASSERT_TRUE(archive.UpdateOrInsert(PlayerPrefsData("tileshufflepropcount").SetInt(shuffle)));
}

int PropCount(const std::string& dir, const std::string& key) {
    SQLite3Operate archive(dir + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    auto row = archive.SelectTbyId<PlayerPrefsData>(Value(key));
    return row ? row->GetInt() : -1;
}

// A free tile of the kind the hand holds most of, else of the kind most often free; nullptr when none.
const DumpedTile* Pick(const std::vector<DumpedTile>& board, const std::vector<DumpedTile>& hand) {
    std::map<std::string, int> inHand, freeKinds;
    for (const DumpedTile& t : hand) ++inHand[t.card];
    for (const DumpedTile& t : board) freeKinds[t.card] += !t.covered;
    const DumpedTile* pick = nullptr;
    auto score = [&](const DumpedTile& c) { return inHand[c.card] * 10 + freeKinds[c.card]; };
    for (const DumpedTile& t : board) {
        if (!t.covered && (!pick || score(t) > score(*pick))) pick = &t;
    }
    return pick;
}

std::string At(const DumpedTile& t) { return std::to_string(t.x) + " " + std::to_string(t.y); }

class PropsScriptTest : public ::testing::Test {
protected:
    PropsScriptTest() : data((dir.Path() / "data").string()), server(dir.Str()) {
        server.SetServerTime(Ms(2027, 1, 25, 10));
        MakePlayer(data, 100, 5, false);
        SetProps(data, 2, 2, 2);
    }
    TempDir dir;
    std::string data;
    LoopbackGameServer server;
};

TEST_F(PropsScriptTest, ALevelWithTheShuffleAndTheMagnetIsWonAndEachUseIsCountedOnce) {
    LogCapture log;
    const std::string shot = (dir.Path() / "props.png").string();
    bool cleared = false;
    std::string countsAtStart, countsAfterUses;
    size_t boardBefore = 0, boardAfterMagnet = 0;
    Played played = PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream& out) {
        RunAll(driver, kStart + "tile enter\nframes 60\n");
        countsAtStart = Line(driver, out, "dump " + kButtons);
        // The undo with an empty hand, then two tiles into the hand.
        Line(driver, out, "press " + kButtons + "/Undo");
        for (int i = 0; i < 2; ++i) {
            const std::vector<DumpedTile> board = Tiles(Line(driver, out, "dump " + kBoard), kBoard);
            const DumpedTile* pick = Pick(board, Tiles(Line(driver, out, "dump " + kHand), kHand));
            ASSERT_NE(pick, nullptr);
            Line(driver, out, "tap " + At(*pick));
            Line(driver, out, "frames 50");
        }
        Line(driver, out, "press " + kButtons + "/Shuffle");
        Line(driver, out, "frames 30");
        // Mid-spin the shuffle button does not answer.
        Line(driver, out, "press " + kButtons + "/Shuffle");
        Line(driver, out, "frames 120");
        // The magnet armed, then a free tile tapped: its set leaves the board.
        boardBefore = Tiles(Line(driver, out, "dump " + kBoard), kBoard).size();
        Line(driver, out, "press " + kButtons + "/Magnet");
        Line(driver, out, "frames 2");
        Line(driver, out, "screenshot " + shot);
        {
            const std::vector<DumpedTile> board = Tiles(Line(driver, out, "dump " + kBoard), kBoard);
            const DumpedTile* pick = Pick(board, {});
            ASSERT_NE(pick, nullptr);
            Line(driver, out, "tap " + At(*pick));
        }
        Line(driver, out, "frames 60");
        boardAfterMagnet = Tiles(Line(driver, out, "dump " + kBoard), kBoard).size();
        countsAfterUses = Line(driver, out, "dump " + kButtons);
        for (int round = 0; round < 200 && !cleared; ++round) {
            const std::vector<DumpedTile> board = Tiles(Line(driver, out, "dump " + kBoard), kBoard);
            if (board.empty()) {
                cleared = true;
                break;
            }
            const DumpedTile* pick = Pick(board, Tiles(Line(driver, out, "dump " + kHand), kHand));
            ASSERT_NE(pick, nullptr) << "no free tile";
            Line(driver, out, "tap " + At(*pick));
            Line(driver, out, "frames 50");
        }
        RunAll(driver, "frames 180\n");
    });
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/tile-props-panel.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
    EXPECT_EQ(TextOf(countsAtStart, kButtons + "/Shuffle/Badge/Count"), "2");
    EXPECT_EQ(TextOf(countsAfterUses, kButtons + "/Shuffle/Badge/Count"), "1");
    EXPECT_EQ(TextOf(countsAfterUses, kButtons + "/Magnet/Badge/Count"), "1");
    EXPECT_EQ(TextOf(countsAfterUses, kButtons + "/Undo/Badge/Count"), "2") << "the undo spends nothing yet";
    EXPECT_LE(boardAfterMagnet + 1, boardBefore) << "the magnet took its set off the board";
    EXPECT_EQ(log.Count("========shuffle start========="), 1u) << "the button is off during the spin";
    EXPECT_EQ(log.Count("GameSuccess level 1"), 1u);
    EXPECT_EQ(log.Count("UITileGameMain: opening UITileGameSuccess"), 1u);
    const std::vector<std::string> uses = Rows(played.rows, "Tile_HintConsume");
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_NE(uses[0].find("\"HintId\":19004"), std::string::npos) << uses[0];
    EXPECT_NE(uses[0].find("\"leftTileShuffle\":1"), std::string::npos) << uses[0];
    EXPECT_NE(uses[1].find("\"HintId\":19003"), std::string::npos) << uses[1];
    EXPECT_NE(uses[1].find("\"leftTileMagnet\":1"), std::string::npos) << uses[1];
    EXPECT_EQ(Rows(played.rows, "Tile_LevelPass").size(), 1u);
    EXPECT_EQ(PropCount(data, "tileshufflepropcount"), 1);
    EXPECT_EQ(PropCount(data, "tilemagnetitepropcount"), 1);
    EXPECT_EQ(PropCount(data, "tileundopropcount"), 2);
    engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
    EXPECT_EQ(prefs.GetInt(TileGameManager::kCurLevel, 1), 2) << "progress advances once";
}

std::string SavedBoard(const std::string& dir) {
    engine::PlayerPrefsStore prefs(dir + "/" + engine::kPrefsFileName);
    return prefs.GetString("TileGameCreateDataList", "");
}

// Kills the game the given frames into a prop use; the saved board before the use and after the kill.
struct KillResult {
    std::string before, after;
    int left = -1;
};
KillResult KillDuring(const std::string& dir, const std::string& use, int frames, const std::string& key) {
    ChildInput game = StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(dir));
    KillResult r;
    if (game.pid <= 0) return r;
    const std::vector<DumpedTile> board = Tiles(Ask(game, kStart + "tile enter\nframes 60\ndump " + kBoard + "\n"), kBoard);
    const DumpedTile* pick = Pick(board, {});
    if (pick) Ask(game, "tap " + At(*pick) + "\nframes 40\n");
    r.before = SavedBoard(dir);
    std::string script = use;
    if (use == "magnet") {
        const std::vector<DumpedTile> now = Tiles(Ask(game, "dump " + kBoard + "\n"), kBoard);
        const DumpedTile* target = Pick(now, {});
        script = "press " + kButtons + "/Magnet\nframes 1\n" + (target ? "tap " + At(*target) + "\n" : std::string());
    }
    Ask(game, script + (frames > 0 ? "frames " + std::to_string(frames) + "\n" : std::string()));
    Kill(game);
    r.after = SavedBoard(dir);
    r.left = PropCount(dir, key);
    return r;
}

TEST_F(PropsScriptTest, AKillAtAnyFrameOfAPropUseSpendsThePropOnlyWithItsEffectSaved) {
    struct Use {
        std::string script, key;
    };
    const Use uses[] = {{"press " + kButtons + "/Shuffle\n", "tileshufflepropcount"}, {"magnet", "tilemagnetitepropcount"}};
    // Through the spin (0.6 + 0.4 + 0.6 s) and the magnet's pause (0.65 s), and past their ends.
    const int frames[] = {0, 1, 20, 45, 80, 95, 97, 110, 160};
    int spent = 0, kept = 0;
    for (const Use& use : uses) {
        for (int f : frames) {
            SetProps(data, 2, 2, 2);
            const KillResult r = KillDuring(data, use.script, f, use.key);
            ASSERT_FALSE(r.before.empty()) << use.key << " frame " << f;
            ASSERT_TRUE(r.left == 1 || r.left == 2) << use.key << " frame " << f << ": " << r.left;
            if (r.left == 1) {
                ++spent;
                EXPECT_NE(r.after, r.before) << use.key << " frame " << f << ": spent without its effect saved";
            } else {
                ++kept;
            }
            // A new level entry owes the heart of the killed level: keep the hearts full for the next.
            SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
            ASSERT_TRUE(archive.UpdateOrInsert(PlayerPrefsData(HeartManager::kCountKey).SetInt(5)));
        }
    }
    EXPECT_GT(spent, 0) << "some kills came after a use ended";
    EXPECT_GT(kept, 0) << "some kills came during a use";
}

}  // namespace
}  // namespace lexora::testing
