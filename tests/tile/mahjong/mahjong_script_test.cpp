// A mahjong level played through the automation driver against the loopback game server, in the
// shipped rotation's mahjong week (2027-01-18): level 1 entered through the hub, free pairs tapped at
// the places the dump gives until the board is stuck with 6 tiles, which then finish by themselves (one
// win, progress advanced once); and the game killed mid-way through a replay of level 1, whose next
// opening deals the level's whole board anew, nothing selected.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/LoopbackGameServer.h"
#include "data/archive/UPlayerPrefs.h"
#include "tile/TileGameArchive.h"
#include "tile/TileScriptSupport.h"
#include "tile/engine2d/TileGeometry.h"

namespace lexora::testing {
namespace {

const std::string kPage = "UIRoot/PageRoot/UITileGameMain";
const std::string kBoard = kPage + "/Board/Root";
const std::string kStart = "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n";

struct MahjongTile {
    std::string name;
    float x = 0, y = 0;  // centre, reference space
    std::string face;
    int index = -1, floor = 0;
    TileCell cell;
};

// The tiles directly under the board root: centres, faces, and cell, floor and index from the names.
std::vector<MahjongTile> BoardTiles(const std::string& dump) {
    std::map<std::string, MahjongTile> tiles;
    std::vector<std::string> order;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        const std::string path = j.value("path", "");
        if (path.rfind(kBoard + "/", 0) != 0) continue;
        const std::string rest = path.substr(kBoard.size() + 1);
        const std::string name = rest.substr(0, rest.find('/'));
        if (!tiles.count(name)) order.push_back(name);
        MahjongTile& t = tiles[name];
        t.name = name;
        if (rest == name && j["rect"].is_array()) {
            t.x = j["rect"][0].get<float>() + j["rect"][2].get<float>() / 2;
            t.y = j["rect"][1].get<float>() + j["rect"][3].get<float>() / 2;
            int posId = 0;
            if (std::sscanf(name.c_str(), "%d_%d_%d", &posId, &t.floor, &t.index) == 3) t.cell = TileUtils::IdToV2(posId);
        }
        if (rest == name + "/Base/Face" && j["sprite"].is_string()) t.face = j["sprite"];
    }
    std::vector<MahjongTile> out;
    for (const std::string& name : order) {
        if (tiles[name].index >= 0) out.push_back(tiles[name]);
    }
    return out;
}

// Nothing lies on it and a side of its floor is open.
bool Free(const MahjongTile& t, const std::vector<MahjongTile>& board) {
    bool left = false, right = false;
    for (const MahjongTile& o : board) {
        if (o.name == t.name) continue;
        if (o.floor > t.floor && TileUtils::Collide(o.cell, t.cell)) return false;
        const int dx = o.cell.x - t.cell.x, dy = o.cell.y - t.cell.y;
        if (o.floor == t.floor && std::abs(dy) <= 1 && dx != 0 && std::abs(dx) <= 2) (dx < 0 ? left : right) = true;
    }
    return !(left && right);
}

// Two free tiles of one face; none when the board is stuck.
std::optional<std::pair<MahjongTile, MahjongTile>> FreePair(const std::vector<MahjongTile>& board) {
    std::map<std::string, MahjongTile> seen;
    for (const MahjongTile& t : board) {
        if (!Free(t, board)) continue;
        auto it = seen.find(t.face);
        if (it != seen.end()) return std::make_pair(it->second, t);
        seen[t.face] = t;
    }
    return std::nullopt;
}

std::string At(const MahjongTile& t) { return std::to_string(t.x) + " " + std::to_string(t.y); }

class MahjongScriptTest : public ::testing::Test {
protected:
    MahjongScriptTest() : data((dir.Path() / "data").string()), server(dir.Str()) {
        server.SetServerTime(Ms(2027, 1, 18, 10));
        MakePlayer(data, 100, 5, false, kMahjongWeek);
    }
    TempDir dir;
    std::string data;
    LoopbackGameServer server;
};

TEST_F(MahjongScriptTest, Level1IsWonAndItsLastSixTilesFinishByThemselves) {
    LogCapture log;
    const std::string shot = (dir.Path() / "mahjong-mid-level.png").string();
    int pairs = 0;
    size_t left = 0;
    int mode = -1;
    Played played = PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream& out) {
        RunAll(driver, kStart + "tile enter\nframes 90\n");
        for (int round = 0; round < 40; ++round) {
            // Once the board finishes by itself, the pairs are over.
            if (log.Count("the automatic finish clears")) break;
            const std::vector<MahjongTile> board = BoardTiles(Line(driver, out, "dump " + kBoard));
            const auto pair = FreePair(board);
            left = board.size() - 2;
            if (!pair) break;
            Line(driver, out, "tap " + At(pair->first));
            Line(driver, out, "frames 5");
            // Mid-level: one pair gone, the first tile of the next one selected.
            if (pairs == 1) Line(driver, out, "screenshot " + shot);
            Line(driver, out, "tap " + At(pair->second));
            Line(driver, out, "frames 60");
            ++pairs;
        }
        // The automatic finish: 6 tiles, 0.5 s apart, then the win.
        RunAll(driver, "frames 300\n");
        mode = TileGameManager::CurrentInstance()->PlayMode();
    });
    EXPECT_EQ(pairs, 3);
    EXPECT_EQ(left, 6u) << "stuck with six tiles";
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/tile-mahjong-mid-level.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
    EXPECT_EQ(log.Count("the automatic finish clears 6 tiles"), 1u);
    EXPECT_EQ(log.Count("GameSuccess level 1"), 1u);
    EXPECT_EQ(log.Count("UITileGameMain: opening UITileGameSuccess"), 1u);
    EXPECT_EQ(log.Count("opening UITileSlotFull"), 0u);
    EXPECT_EQ(mode, 2) << "the shipped rotation's week of 2027-01-18";
    engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
    EXPECT_EQ(prefs.GetInt(TileGameManager::kCurLevel, 1), 2) << "progress advances once";
    EXPECT_EQ(prefs.GetInt(HeartManager::kPrepareUseHeart, 0), 0);
    EXPECT_EQ(prefs.GetInt("TileGameArchiveLevel", 0), -1);
    EXPECT_EQ(played.hearts, 5);
}

TEST_F(MahjongScriptTest, AReplayOpenedAgainAfterAKillDealsANewBoard) {
    // Level 1 is won first, so playing it again is a replay (no heart owed).
    {
        engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
        prefs.SetInt(TileGameManager::kCurLevel, 2);
        prefs.SetInt(TileGameManager::kMaxLevel, 2);
        prefs.Save();
    }
    ChildInput game = StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(data));
    ASSERT_GT(game.pid, 0);
    const std::vector<MahjongTile> board = BoardTiles(Ask(game, kStart + "tile enter 1\nframes 90\ndump " + kBoard + "\n"));
    ASSERT_FALSE(board.empty());
    // One pair made, then a tile of the next one selected.
    const auto pair = FreePair(board);
    ASSERT_TRUE(pair);
    Ask(game, "tap " + At(pair->first) + "\nframes 5\ntap " + At(pair->second) + "\nframes 60\n");
    const std::vector<MahjongTile> played = BoardTiles(Ask(game, "dump " + kBoard + "\n"));
    ASSERT_EQ(played.size(), board.size() - 2);
    const auto next = FreePair(played);
    ASSERT_TRUE(next);
    Ask(game, "tap " + At(next->first) + "\nframes 30\n");
    Kill(game);
    {
        engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
        EXPECT_EQ(prefs.GetInt(TileGameArchive::kFlipSelected, -1), next->first.index) << "the selection was saved";
        EXPECT_EQ(prefs.GetInt(HeartManager::kPrepareUseHeart, 0), 0) << "a replay owes no heart";
    }
    LogCapture log;
    int selected = -2;
    size_t tiles = 0;
    PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream& out) {
        RunAll(driver, kStart + "tile enter 1\nframes 90\n");
        tiles = BoardTiles(Line(driver, out, "dump " + kBoard)).size();
        selected = UPlayerPrefs::GetInt(TileGameArchive::kFlipSelected, -1);
    });
    // Opening the level afresh deals its whole board again, nothing selected.
    EXPECT_EQ(tiles, board.size());
    EXPECT_EQ(selected, -1);
}

}  // namespace
}  // namespace lexora::testing
