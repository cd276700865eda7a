// A tile level's end played through the automation driver against the loopback game server: level 1 lost
// with 7 unmatched tiles opens the continue page; a coin continue at exactly its price takes three tiles
// into the recall area, the level is then won, the won page grants once and its claim goes back to the
// map. With the tower running, the first give-up asks again, the second spends the heart and opens the
// lost page, whose claim goes back to the map. A kill on the won page after its grant leaves the grant
// and the progress as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/LoopbackGameServer.h"
#include "support/ScreenDump.h"
#include "tile/TileScriptSupport.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing {
namespace {

const std::string kPage = "UIRoot/PageRoot/UITileGameMain";
const std::string kBoard = kPage + "/Board/Root";
const std::string kRecall = kPage + "/Board/Props/RecallArea";
const std::string kHand = kPage + "/Board/Hand/Blocks";
const std::string kHost = "UIRoot/PageRoot/UITileSlotFull";
const std::string kStart = kTileStart;

// The text of the node at the path in a dump ("" when none).
std::string TextAt(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.value("path", "") == path && j["text"].is_string()) return j["text"];
    }
    return "";
}

// The line of "tileresult state".
nlohmann::json State(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.contains("host")) return j;
    }
    return nlohmann::json::object();
}

int RecallTiles(const nlohmann::json& state) {
    int n = 0;
    for (const auto& c : state.value("recall", nlohmann::json::array())) n += c.get<int>();
    return n;
}

// Runs script lines on the game and gives back what they wrote.
using Exec = std::function<std::string(const std::string&)>;

std::string At(const DumpedTile& t) { return std::to_string(t.x) + " " + std::to_string(t.y); }

// Taps free tiles whose kind would not make a triple until the hand holds 7.
void Lose(const Exec& run) {
    std::map<std::string, int> taken;
    for (int round = 0; round < 40; ++round) {
        if (Tiles(run("dump " + kHand + "\n"), kHand).size() >= 7) break;
        const std::vector<DumpedTile> board = Tiles(run("dump " + kBoard + "\n"), kBoard);
        const DumpedTile* pick = nullptr;
        for (const DumpedTile& t : board) {
            if (!t.covered && taken[t.card] < 2) {
                pick = &t;
                break;
            }
        }
        if (!pick) break;
        ++taken[pick->card];
        run("tap " + At(*pick) + "\nframes 50\n");
    }
    run("frames 120\n");
}

// Plays free tiles (the board's and the recall stacks' tops) to clear the level: a kind whose triple the
// free tiles complete within the hand's room first, else a kind the hand holds while it has room.
bool Win(const Exec& run) {
    for (int round = 0; round < 300; ++round) {
        std::vector<DumpedTile> free;
        const std::vector<DumpedTile> board = Tiles(run("dump " + kBoard + "\n"), kBoard);
        const std::vector<DumpedTile> recall = Tiles(run("dump " + kRecall + "\n"), kRecall);
        for (const auto* list : {&board, &recall}) {
            for (const DumpedTile& t : *list) {
                if (!t.covered) free.push_back(t);
            }
        }
        if (board.empty() && recall.empty()) return true;
        std::map<std::string, int> inHand, freeKinds;
        const std::vector<DumpedTile> hand = Tiles(run("dump " + kHand + "\n"), kHand);
        for (const DumpedTile& t : hand) ++inHand[t.card];
        for (const DumpedTile& t : free) ++freeKinds[t.card];
        const int room = 7 - static_cast<int>(hand.size());
        const DumpedTile* pick = nullptr;
        int best = -1;
        for (const DumpedTile& t : free) {
            // A kind whose triple can be completed from the free tiles within the room left comes first,
            // the nearest to complete before the others; else any tile while the hand has room to spare.
            const int needed = 3 - inHand[t.card];
            int score = -1;
            if (needed <= room && freeKinds[t.card] >= needed) score = 1000 - needed * 100;
            if (score < 0 && room > 1) score = inHand[t.card] * 10;
            if (score < 0) continue;
            score += freeKinds[t.card];
            if (score > best) {
                best = score;
                pick = &t;
            }
        }
        if (!pick) {
            std::string seen;
            for (const DumpedTile& t : hand) seen += t.card;
            seen += " | free:";
            for (const DumpedTile& t : free) seen += t.card;
            ADD_FAILURE() << "no tile to play: hand " << seen << " board " << board.size() << " recall " << recall.size();
            return false;
        }
        run("tap " + At(*pick) + "\nframes 50\n");
    }
    return false;
}

int Count(const std::vector<std::string>& rows, const std::string& table, const std::string& field = "") {
    int n = 0;
    for (const std::string& row : rows) {
        n += row.find("\"table\":\"" + table + "\"") != std::string::npos && (field.empty() || row.find(field) != std::string::npos);
    }
    return n;
}

class ResultsScriptTest : public ::testing::Test {
protected:
    ResultsScriptTest() : data((dir.Path() / "data").string()), server(dir.Str()) {
        server.SetServerTime(Ms(2027, 1, 25, 10));
        MakePlayer(data, 100, 5, false);
    }
    Exec InProcess(engine::ScriptDriver& driver, std::ostringstream& out) {
        return [&driver, &out](const std::string& script) {
            out.str("");
            // The game's own commands write to the standard output: into the same stream here.
            std::streambuf* console = std::cout.rdbuf(out.rdbuf());
            std::istringstream in(script);
            for (std::string line; std::getline(in, line);) {
                if (!line.empty()) {
                    EXPECT_TRUE(driver.Execute(line, 1)) << line;
                }
            }
            std::cout.rdbuf(console);
            return out.str();
        };
    }
    TempDir dir;
    std::string data;
    LoopbackGameServer server;
};

TEST_F(ResultsScriptTest, ALostLevelContinuedForCoinsIsWonAndItsPageGrantsOnceAndGoesBackToTheMap) {
    {
        // A segment without props this week (the high-purchase one).
        engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
        prefs.SetInt("CurrentTypeState", 2003);
        // Entered far ahead, so it does not fall back during the test.
        prefs.SetInt("HighiapStateLevel", 1000000);
        prefs.SetInt("HighiapStateInstallDay", 100000);
        // The props guide (a later level's) is still due: the won level goes back to the map.
        prefs.DeleteKey(TileGuideFlags::Key(TileGuide::Props));
        prefs.Save();
    }
    LogCapture log;
    const std::string shot = (dir.Path() / "slot-full.png").string();
    const std::string recallShot = (dir.Path() / "recall-area.png").string();
    const std::string successShot = (dir.Path() / "success.png").string();
    std::string successDump;
    bool won = false;
    int coinsAfterContinue = -1, coinsOnSuccess = -1;
    nlohmann::json lost, continued;
    bool mapOpen = false;
    Played played = PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream& out) {
        const Exec run = InProcess(driver, out);
        run(kStart + "tile enter\nframes 60\n");
        Lose(run);
        lost = State(run("tileresult state\n"));
        run("screenshot " + shot + "\n");
        run("press " + kHost + "/Panel/btn/RightBtn\nframes 60\n");
        coinsAfterContinue = DataManager::Player->GetBalance();
        continued = State(run("tileresult state\n"));
        run("screenshot " + recallShot + "\n");
        won = Win(run);
        run("frames 200\n");
        coinsOnSuccess = DataManager::Player->GetBalance();
        successDump = run("dump UIRoot/PageRoot/UITileGameSuccess/Panel/Scroll\nscreenshot " + successShot + "\n");
        run("press UIRoot/PageRoot/UITileGameSuccess/Panel/Claim\nframes 120\n");
        mapOpen = PageManager::Instance()->CheckPageIsOpen("UITileGameStart");
        run("frames 60\n");
    });
    EXPECT_EQ(log.Count("GameOver level 1"), 1u);
    ASSERT_TRUE(lost.value("host", false)) << lost.dump();
    EXPECT_EQ(lost.value("mode", ""), "NormalFailed");
    // Props are not allowed this week (the player's segment): the continue costs the first price.
    EXPECT_EQ(lost["right"].value("icon", -1), 0) << lost.dump();
    EXPECT_EQ(lost["right"].value("count", -1), 100);
    EXPECT_EQ(lost.value("hand", 0), 7);
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/tile-slot-full.png", std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::copy_file(recallShot, std::string(LEXORA_BINARY_DIR) + "/tile-recall-area.png",
                               std::filesystem::copy_options::overwrite_existing, ec);

    EXPECT_EQ(coinsAfterContinue, 0) << "the continue at exactly its price";
    EXPECT_FALSE(continued.value("host", true)) << continued.dump();
    EXPECT_EQ(RecallTiles(continued), 3) << continued.dump();
    EXPECT_EQ(continued.value("hand", 0), 4);
    EXPECT_EQ(continued["recall"], (nlohmann::json{1, 1, 1, 0, 0})) << "one tile a column, the fewest first";
    EXPECT_EQ(Count(played.rows, "Tile_LevelChoose", "\"isChooseReplay\":2"), 1);
    EXPECT_EQ(Count(played.rows, "Tile_LevelChoose", "\"spendCoin\":100"), 1);
    EXPECT_EQ(Count(played.rows, "Tile_LevelLosePopup"), 1);

    ASSERT_TRUE(won) << "the level is won after the continue";
    EXPECT_EQ(log.Count("GameSuccess level 1"), 1u);
    EXPECT_EQ(log.Count("UITileGameSuccess: 1 rewards granted for level 1"), 1u);
    EXPECT_EQ(coinsOnSuccess, 20) << "the level's 20 coins, granted when the page opened";
    // Each reward's icon fills its cell's icon holder, whatever the size of the icon's template.
    const auto icons = RewardIcons(AllNodes(successDump), "UIRoot/PageRoot/UITileGameSuccess/Panel/Scroll");
    for (const RewardIconRects& icon : icons) {
        EXPECT_TRUE(icon.FillsHolder()) << icon.Describe();
        EXPECT_GT(icon.icon.width, 80) << icon.Describe();
    }
    EXPECT_EQ(icons.size(), 1u) << successDump;
    std::filesystem::copy_file(successShot, std::string(LEXORA_BINARY_DIR) + "/tile-success.png", std::filesystem::copy_options::overwrite_existing, ec);
    EXPECT_EQ(log.Count("UITileGameSuccess OnClickClaimButton"), 1u);
    EXPECT_TRUE(mapOpen) << "constant 26 = 1 with a guide pending: back to the map";
    EXPECT_EQ(played.coins, 20) << "the claim flies the coins without adding them again";
    engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
    EXPECT_EQ(prefs.GetInt(TileGameManager::kCurLevel, 1), 2);
    EXPECT_EQ(prefs.GetInt(HeartManager::kPrepareUseHeart, 0), 0);
    EXPECT_EQ(played.hearts, 5);
}

TEST_F(ResultsScriptTest, OnTheTowerTheFirstGiveUpAsksAgainAndTheSecondSpendsTheHeartAndLeadsToTheMap) {
    {
        engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
        prefs.SetInt(TileGameManager::kCurLevel, 4);
        prefs.SetInt(TileGameManager::kMaxLevel, 4);
        // The rules guide (level 1's) is still due: the lost page's claim goes back to the map.
        prefs.DeleteKey(TileGuideFlags::Key(TileGuide::Rules));
        prefs.Save();
    }
    LogCapture log;
    nlohmann::json first, confirmation;
    std::string describe;
    int heartsOnConfirmation = -1;
    bool failOpen = false, mapOpen = false;
    Played played = PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream& out) {
        const Exec run = InProcess(driver, out);
        run(kStart + "tile enter\nframes 60\n");
        Lose(run);
        first = State(run("tileresult state\n"));
        run("press " + kHost + "/Panel/btn/LeftBtn\nframes 90\n");
        confirmation = State(run("tileresult state\n"));
        describe = TextAt(run("dump " + kHost + "/Panel/PropPanel/DescribeText\n"), kHost + "/Panel/PropPanel/DescribeText");
        heartsOnConfirmation = HeartManager::Instance()->Count();
        run("press " + kHost + "/Panel/btn/LeftBtn\nframes 90\n");
        failOpen = PageManager::Instance()->CheckPageIsOpen("UITileGameFail");
        run("press UIRoot/PageRoot/UITileGameFail/Panel/Claim\nframes 120\n");
        mapOpen = PageManager::Instance()->CheckPageIsOpen("UITileGameStart");
    });
    EXPECT_EQ(log.Count("GameOver level 4"), 1u);
    ASSERT_TRUE(first.value("host", false));
    EXPECT_FALSE(first.value("secondPopup", true));
    ASSERT_TRUE(confirmation.value("host", false)) << confirmation.dump();
    EXPECT_TRUE(confirmation.value("secondPopup", false));
    EXPECT_NE(describe.find("3 lives left"), std::string::npos) << describe;
    EXPECT_EQ(heartsOnConfirmation, 5) << "asking again spends no heart";
    EXPECT_TRUE(failOpen);
    EXPECT_TRUE(mapOpen);
    EXPECT_EQ(played.hearts, 4);
    EXPECT_EQ(Count(played.rows, "Tile_LevelChoose", "\"isChooseReplay\":0"), 1) << "the first showing's row";
    EXPECT_EQ(Count(played.rows, "Tile_LevelChoose", "\"isChooseReplay\":5"), 1) << "the confirmation's give-up";
    engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
    EXPECT_EQ(prefs.GetInt(HeartManager::kPrepareUseHeart, 1), 0);
    EXPECT_EQ(prefs.GetInt(TileGameManager::kContinuous, -1), 0);
    EXPECT_EQ(prefs.GetInt("TowerTop_failureNumber", -1), 2) << "one tower failure spent";
    // The next start owes nothing more.
    auto next = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), kStart);
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(ReadState(data).hearts, 4);
}

int32_t CoinsOnDisk(const std::string& dir) {
    SQLite3Operate archive(dir + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    auto row = archive.SelectTbyId<PropLocalData>(Value(10010));
    return row ? row->Count : -1;
}

TEST_F(ResultsScriptTest, AKillOnTheWonPageAfterItsGrantKeepsTheGrantAndTheProgressOnce) {
    ChildInput game = StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(data));
    ASSERT_GT(game.pid, 0);
    const Exec run = [&game](const std::string& script) { return Ask(game, script); };
    run(kStart + "tile enter\nframes 60\n");
    ASSERT_TRUE(Win(run));
    run("frames 200\n");
    // The page's grant reached the archive's file: the coins are there before the kill.
    for (int i = 0; i < 20 && CoinsOnDisk(data) != 120; ++i) run("frames 10\n");
    EXPECT_EQ(CoinsOnDisk(data), 120);
    Kill(game);
    {
        engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
        EXPECT_EQ(prefs.GetInt(TileGameManager::kCurLevel, 1), 2);
    }
    auto next = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), kStart + "frames 300\n");
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(CoinsOnDisk(data), 120) << "nothing granted again";
    engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
    EXPECT_EQ(prefs.GetInt(TileGameManager::kCurLevel, 1), 2) << "the progress moved once";
    EXPECT_EQ(ReadState(data).hearts, 5) << "a won level owes no heart";
}

}  // namespace
}  // namespace lexora::testing
