// A block level played through the automation driver on the packaged content, entered as a level of
// the tile activity's block week (the game server publishing the week's configuration on loopback):
// the erase level (row 3) starts on its starting board in its mode, taps place its five pieces, the
// score shows, pausing saves the game, and erasing the 40th cell ends the level.
#include <gtest/gtest.h>

#include <map>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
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

const std::string kPage = "UIRoot/PageRoot/UIBlockGamePage";

using minigame::GameArgs;
using minigame::Ms;
using minigame::ReadFile;

// The week's configuration with every week a block week (play mode 4) whose first level plays the
// journey row (the erase row 3 by default).
void PublishBlockWeek(LoopbackGameServer& server, const std::string& folder, const std::string& firstRow = "3") {
    minigame::PublishWeek(server, folder, 4, "block", [firstRow](SQLite3Operate& db) {
        ASSERT_TRUE(db.Exec("UPDATE Tile_LevelConfig_Block SET Chessboard = ? WHERE Id = 1", {firstRow}));
    });
}

// The player of the block week; with tutorialsSeen the block tutorials are not owed any more.
void MakePlayer(const std::string& dir, bool tutorialsSeen = false) {
    minigame::MakePlayer(dir, "block",
                         tutorialsSeen ? std::vector<std::string>{"BlockGuideRulesAchieveScore", "BlockGuideRulesGem", "BlockGuideProps"}
                                       : std::vector<std::string>{});
}

// The player holds `count` of each of the block props named by their archive keys.
void GiveProps(const std::string& data, const std::vector<std::string>& keys, int count) {
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
    for (const std::string& key : keys) ASSERT_TRUE(archive.UpdateOrInsert(PlayerPrefsData(key).SetInt(count)));
}
const std::vector<std::string> kAllProps = {"blockshufflepropcount", "blockrotatepropcount", "blockbombpropcount"};

// Taps offered piece `slot`, then the board cell for its top-left corner.
std::string Place(int slot, int x, int y) {
    return "press " + kPage + "/Pieces/Piece" + std::to_string(slot) + "\npress " + kPage + "/Board/Cell_" + std::to_string(x) + "_" +
           std::to_string(y) + "\nframes 5\nblock state\n";
}

TEST(BlockScriptTest, AnEraseLevelOfABlockWeekIsEnteredPlayedByTapsSavedOnPauseAndWonAtItsTarget) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));  // Monday 10:00
    PublishBlockWeek(server, dir.Str());
    MakePlayer(data, true);
    const std::string shot = (dir.Path() / "block.png").string();
    const std::string script = "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n"
                               "tile enter\nframes 60\ntile state\nblock state\ndump " + kPage + "/TaskSign/Title\ndump " + kPage +
                               "/TaskSign/EraseCells/Count\nwait 2\ndump " + kPage + "/TaskSign\ndump " + kPage + "/EraseCells\n" +
                               Place(2, 0, 5) +  // the square: rows 5 and 6
                               Place(0, 0, 0) + Place(1, 5, 0) +  // the two S pieces, off the lines
                               "pause\nprefs\nresume\n" +
                               Place(0, 0, 7) +  // the bar of three: row 7
                               "screenshot " + shot + "\n" + Place(1, 0, 3) +  // the 3 by 2 block: rows 3 and 4
                               "dump " + kPage + "/Status\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<nlohmann::json> states;
    nlohmann::json tile, prefs, status;
    std::vector<nlohmann::json> dumps;
    std::map<std::string, nlohmann::json> eraseView;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("gameStart")) {
            states.push_back(j);
        } else if (j.contains("playMode")) {
            tile = j;
        } else if (j.contains("path") && j.value("path", "").rfind(kPage + "/EraseCells", 0) == 0) {
            eraseView[j.value("path", "").substr(kPage.size() + 1)] = j;
        } else if (j.contains("path")) {
            dumps.push_back(j);
            status = j;
        } else if (j.contains("ArchiveKey_Journey")) {
            prefs = j;
        }
    }
    EXPECT_EQ(tile.value("playMode", -1), 4) << r.out;
    EXPECT_EQ(tile.value("eventId", 0), 160);
    EXPECT_EQ(tile.value("curLevelIndex", 0), 1);
    EXPECT_EQ(tile.value("board", ""), "3") << "the week's first level plays the erase row";
    ASSERT_EQ(states.size(), 6u) << r.out;
    EXPECT_EQ(states[0]["mode"], "Journey_EraseCellsCount");
    EXPECT_EQ(states[0]["level"], 3);
    EXPECT_EQ(states[0]["pieces"], nlohmann::json::parse("[120, 121, 70]"));
    // The task sign announces the level's target and holds the input lock until it is hidden.
    EXPECT_EQ(states[0].value("inputLocks", -1), 1);
    ASSERT_GE(dumps.size(), 3u) << r.out;
    EXPECT_EQ(dumps[0].value("text", ""), "Erase");
    EXPECT_EQ(dumps[1].value("text", ""), "40");
    EXPECT_FALSE(dumps[2].value("active", true)) << dumps[2].dump();
    EXPECT_EQ(states[1].value("inputLocks", -1), 0);
    // The top bar's erase view: the board colour's gem, nothing erased of 40 yet, the pieces left.
    EXPECT_TRUE(eraseView["EraseCells"].value("active", false)) << r.out;
    EXPECT_EQ(eraseView["EraseCells/Count"].value("text", ""), "0/40");
    EXPECT_EQ(eraseView["EraseCells/Residue"].value("text", ""), "5") << "the level's five pieces, three of them offered";
    EXPECT_EQ(eraseView["EraseCells/Icon"].value("sprite", "").rfind("Art/Block/UI_Annexe_Gem_", 0), 0u);
    // The square erased two rows: 4 cells and the two-line bonus.
    EXPECT_EQ(states[1]["score"], 24);
    EXPECT_EQ(states[3]["round"], 2);
    EXPECT_EQ(states[3]["pieces"], nlohmann::json::parse("[30, 80, null]"));
    const std::string saved = prefs.value("ArchiveKey_Journey", "");
    EXPECT_NE(saved.find("|True|3|16,0,0|"), std::string::npos) << saved;
    EXPECT_EQ(states[4]["score"], 55);
    EXPECT_FALSE(states[5]["gameStart"]);
    EXPECT_EQ(states[5]["score"], 121);
    EXPECT_EQ(status.value("text", ""), "Level complete!");
    EXPECT_NE(r.err.find("Block game over: Journey_EraseCellsCount won with 121 points"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST(BlockScriptTest, ACollectLevelsTopBarShowsTheGemsItAsksForWithWhatIsStillMissing) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishBlockWeek(server, dir.Str(), "2");  // the packaged gem row: six each of gems 1 and 2
    MakePlayer(data, true);
    const std::string shot = (dir.Path() / "block-gems.png").string();
    // Three phases, each ended by a "block state" line: the flights under way, samples of the page every
    // 0.2 s while they land, and the page at rest.
    std::string script = "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n"
                         "tile enter\nframes 60\nwait 1\ndump " + kPage + "/CollectProp/Item1/Icon\ndump " + kPage + "\nblock state\n";
    for (int i = 0; i < 16; ++i) script += "wait 0.2\ndump " + kPage + "\n";
    script += "block state\ndump " + kPage + "\nscreenshot " + shot + "\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, nlohmann::json> nodes;
    std::vector<nlohmann::json> icons;
    int phase = 0, flights = 0, flightsLeft = 0, sparkles = 0, emitting = 0;
    std::vector<float> shine;  // the light over the first gem's item, in the samples that show it
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("mode")) ++phase;  // a "block state" line
        if (!j.contains("path")) continue;
        const std::string path = j.value("path", "");
        if (path == kPage + "/CollectProp/Item1/Icon") icons.push_back(j);
        if (path == kPage + "/SignFlight" && phase != 1) ++(phase == 0 ? flights : flightsLeft);
        if (phase == 1 && path == kPage + "/SignFlight/Sparkle") ++sparkles;
        if (phase == 1 && path == kPage + "/SignFlight/Sparkle/Particles") ++emitting;
        if (phase == 1 && path == kPage + "/CollectProp/Item1/Icon/Shine" && j.value("active", false)) {
            shine.push_back(static_cast<float>(std::stoi(j.value("color", "#FFFFFF00").substr(7, 2), nullptr, 16)) / 255.0f);
        }
        if (phase == 2 && path.size() > kPage.size()) nodes[path.substr(kPage.size() + 1)] = j;
    }
    // As the task sign fades its two gems fly to their items, whose icons wait hidden; then they show.
    ASSERT_GE(icons.size(), 3u) << r.out;
    EXPECT_FALSE(icons.front().value("active", true)) << "in flight";
    EXPECT_TRUE(icons.back().value("active", false)) << "landed";
    EXPECT_EQ(flights, 2) << "one copy per gem kind asked for";
    EXPECT_EQ(flightsLeft, 0);
    // Each arriving copy sparkles; once it has gone its item shines: the light grows and fades again.
    EXPECT_GT(sparkles, 0) << "a sparkle under an arrived copy";
    EXPECT_GT(emitting, 0) << "its particles fly";
    ASSERT_FALSE(shine.empty()) << "the item shines after its copy has gone";
    EXPECT_GT(*std::max_element(shine.begin(), shine.end()), 0.5f);
    EXPECT_FALSE(nodes["CollectProp/Item1/Icon/Shine"].value("active", true)) << "dark at rest";
    ASSERT_NE(r.out.find("\"mode\":\"Journey_CollectProp\""), std::string::npos) << r.out;
    EXPECT_TRUE(nodes["CollectProp"].value("active", false)) << r.out;
    EXPECT_FALSE(nodes["Target"].value("active", true)) << "the collect view stands in the target line's place";
    for (int gem : {1, 2}) {
        const std::string item = "CollectProp/Item" + std::to_string(gem);
        EXPECT_TRUE(nodes[item].value("active", false)) << item;
        EXPECT_EQ(nodes[item + "/Count"].value("text", ""), "6") << item;
        EXPECT_EQ(nodes[item + "/Icon"].value("sprite", ""), "Art/Block/UI_Annexe_Gem_" + std::to_string(gem));
        EXPECT_FALSE(nodes[item + "/Complete"].value("active", true)) << item;
    }
    for (int gem : {3, 4, 5}) EXPECT_FALSE(nodes["CollectProp/Item" + std::to_string(gem)].value("active", true)) << "gem " << gem << " is not asked for";
    // A cell with a gem draws the gem in place of its block: the board's cell shows the empty cell's
    // picture untinted, a piece's cell nothing.
    int gemCells = 0;
    for (const auto& [path, node] : nodes) {
        if (path.size() < 4 || path.substr(path.size() - 4) != "/Gem" || !node.value("active", false)) continue;
        ++gemCells;
        EXPECT_EQ(node.value("sprite", "").rfind("Art/Block/UI_Annexe_Gem_", 0), 0u) << path;
        const std::string cell = path.substr(0, path.size() - 4);
        if (path.rfind("Board/", 0) == 0) {
            EXPECT_EQ(nodes[cell].value("sprite", ""), "Art/Block/Cell") << cell;
            EXPECT_EQ(nodes[cell].value("color", ""), "#FFFFFFFF") << cell;
        }
        if (path.rfind("Pieces/", 0) == 0) { EXPECT_EQ(nodes[cell].value("color", "").substr(7), "00") << cell; }
    }
    EXPECT_GT(gemCells, 0) << "the level's gems are on the board or the pieces";
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/block-gems.png", std::filesystem::copy_options::overwrite_existing, ec);
}

// The offered pieces of every "block state" line of the output, and the number of rounds they span.
struct Deals {
    std::vector<nlohmann::json> pieces;
    int rounds = 0;
    int generated = 0;  // rounds the generator dealt
    std::string mode, lastType;
};
Deals ReadDeals(const std::string& out) {
    Deals deals;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("gameStart")) continue;
        deals.pieces.push_back(j["pieces"]);
        deals.rounds = std::max(deals.rounds, j.value("round", 0));
        if (deals.mode.empty()) deals.mode = j.value("mode", "");
        deals.generated = j.value("generatedRounds", 0);
        deals.lastType = j.value("generateType", "");
    }
    return deals;
}

TEST(BlockScriptTest, AScoreLevelOfABlockWeekIsDealtByTheGeneratorAndTheSameSeedDealsTheSameRounds) {
    TempDir dir;
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));  // Monday 10:00
    PublishBlockWeek(server, dir.Str(), "4");    // the score row 4: 500 points on its starting board
    const std::string first = (dir.Path() / "first").string();
    MakePlayer(first, true);
    const std::string second = (dir.Path() / "second").string(), other = (dir.Path() / "other").string();
    std::filesystem::copy(first, second, std::filesystem::copy_options::recursive);
    std::filesystem::copy(first, other, std::filesystem::copy_options::recursive);

    const std::string shot = (dir.Path() / "generated.png").string();
    auto play = [&](const std::string& data, int seed, bool screenshot) {
        std::string script = "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n"
                             "block seed " + std::to_string(seed) + "\ntile enter\nframes 60\nblock state\n";
        for (int move = 0; move < 12; ++move) script += "block play\nframes 5\nblock state\n";
        if (screenshot) script += "screenshot " + shot + "\n";
        return RunProcess(LEXORA_EXECUTABLE, GameArgs(data), script);
    };
    auto a = play(first, 7, true);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    auto b = play(second, 7, false);
    ASSERT_EQ(b.exitCode, 0) << b.err;
    auto c = play(other, 8, false);
    ASSERT_EQ(c.exitCode, 0) << c.err;
    const Deals da = ReadDeals(a.out), db = ReadDeals(b.out), dc = ReadDeals(c.out);
    EXPECT_EQ(da.mode, "Journey_AchieveScore") << a.out;
    ASSERT_EQ(da.pieces.size(), 13u) << a.out;
    EXPECT_GE(da.rounds, 3) << "twelve moves take the game through several deals: " << a.out;
    EXPECT_EQ(da.pieces, db.pieces) << "the same seed deals the same rounds";
    EXPECT_NE(da.pieces, dc.pieces) << "another seed deals other rounds";
    // The generator dealt every round.
    EXPECT_EQ(da.generated, da.rounds) << a.out;
    EXPECT_FALSE(da.lastType.empty());
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The drag of an offered piece from its slot to where its top-left corner lands on (column, row): the
// finger centred under the W by H shape and lifted, as the page maps it (the board drawn at 80 units a
// cell from (40, 250), the slots 210 apart from x 150 at y 1000).
std::string Drag(int slot, int width, int height, int column, int row) {
    const double x = 40 + (column * 100 + 50 + (width - 1) * 50) * 0.8;
    const double y = 250 + (row * 100 + 50 + 150 + (height - 0.5) * 100) * 0.8;
    return "swipe " + std::to_string(150 + 210 * slot) + " 1000 " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) +
           " 10\nframes 5\nblock state\n";
}

struct Played {
    std::vector<nlohmann::json> states;
    std::vector<nlohmann::json> tiles;
    std::string err;
};
Played ReadPlayed(const ProcessResult& r) {
    Played p;
    p.err = r.err;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("gameStart")) p.states.push_back(j);
        if (j.contains("playMode")) p.tiles.push_back(j);
    }
    return p;
}

// The fill of the score mode's progress bar.
const std::string kScoreFill = kPage + "/ScoreBar/Fill";

// The cells of offered piece 0 (they move and scale while the piece is dragged), and their dumped
// screen rectangles in output order.
const std::string kPieceCells = kPage + "/Pieces/Piece0/CellsRoot";
std::vector<nlohmann::json> RectsOf(const std::string& out, const std::string& path) {
    std::vector<nlohmann::json> rects;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("path", "") == path) rects.push_back(j["rect"]);
    }
    return rects;
}

// The success page's reward cells shown, as a dump of its content prints them.
const std::string kSuccessContent = "UIRoot/PageRoot/UITileGameSuccess/Panel/Scroll/Viewport/Content";
int ShownRewardCells(const std::string& out) {
    int n = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.value("active", false)) continue;
        const std::string path = j.value("path", "");
        if (path.rfind(kSuccessContent + "/", 0) == 0 && path.find('/', kSuccessContent.size() + 1) == std::string::npos) ++n;
    }
    return n;
}

TEST(BlockScriptTest, TheFirstLevelStartsWithItsFixedRoundAPieceIsDraggedOnAndTheLevelIsWonOnceWithItsProgress) {
    TempDir dir;
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishBlockWeek(server, dir.Str(), "1");  // the packaged score row 1: 300 points
    const std::string data = (dir.Path() / "data").string();
    MakePlayer(data);
    const std::string shot = (dir.Path() / "level1.png").string(), guideShot = (dir.Path() / "guide.png").string();
    const std::string kGuide = kPage + "/UIBlockGuideAchieveScore";
    const std::string start = "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, GameArgs(data),
                        start + "block seed 3\ntile enter\nframes 60\ntile state\nblock state\nwait 3\ndump " + kScoreFill + "\n" +
                            "screenshot " + guideShot + "\ndump " + kGuide + "/Message/Text\npress " + kGuide + "/Background\nframes 2\n" +
                            "dump " + kGuide + "/Message/Text\n" +
                            Drag(0, 3, 2, 2, 2) +  // the T of key 100 at (2, 2) completes row 2
                            "wait 0.5\ndump " + kScoreFill + "\n" +
                            "dump " + kGuide + "/Message/Text\nscreenshot " + shot + "\npress " + kGuide + "/Background\nframes 2\n" +
                            "dump " + kGuide + "\nprefs\nblock play 60\nframes 5\nblock state\nwait 2\ntile state\nprefs\ndump " + kSuccessContent + "\n");
    EXPECT_EQ(r.exitCode, 1) << "only the dump of the finished tutorial fails: " << r.err;
    const Played p = ReadPlayed(r);
    ASSERT_GE(p.states.size(), 3u) << r.out;
    ASSERT_EQ(p.tiles.size(), 2u) << r.out;
    EXPECT_EQ(p.tiles[0].value("curLevelIndex", 0), 1);
    EXPECT_EQ(p.states[0]["mode"], "Journey_AchieveScore");
    EXPECT_EQ(p.states[0]["pieces"], nlohmann::json::parse("[100, 61, 112]")) << "the first level's fixed round";
    EXPECT_EQ(p.states[0]["round"], 0) << "the fixed round is no dealt round";
    EXPECT_EQ(p.states[1]["pieces"], nlohmann::json::parse("[null, 61, 112]")) << "the dragged T was placed: " << r.out;
    EXPECT_GT(p.states[1].value("score", 0), 4) << "its row was erased";
    // The score mode's bar: empty at the start, then the counted-up score over the target of 300.
    std::vector<double> fills;
    std::istringstream dumped(r.out);
    for (std::string line; std::getline(dumped, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("path", "") == kScoreFill) fills.push_back(j.value("fill", -1.0));
    }
    ASSERT_EQ(fills.size(), 2u) << r.out;
    EXPECT_EQ(fills[0], 0);
    EXPECT_NEAR(fills[1], p.states[1].value("score", 0) / 300.0, 0.001);
    EXPECT_FALSE(p.states[2]["gameStart"]) << r.out;
    EXPECT_GE(p.states[2].value("score", 0), 300);
    EXPECT_NE(r.err.find("Block game over: Journey_AchieveScore won"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Level 1 cost:"), std::string::npos) << r.err;
    // The success page shows (and grants) the first clear's reward, the week's 20 coins.
    EXPECT_EQ(ShownRewardCells(r.out), 1) << r.out;
    // The level in play owed its heart; the win cleared it.
    const size_t owed = r.out.find("\"TileGamePrepareUseHeart\":1");
    ASSERT_NE(owed, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"TileGamePrepareUseHeart\":0", owed), std::string::npos) << r.out;
    EXPECT_EQ(p.tiles[1].value("curLevelIndex", 0), 2) << "the win advanced the week: " << r.out;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_TRUE(std::filesystem::exists(guideShot));
    // The score tutorial: its steps' texts, the drag step moved on by the placement, gone after the last.
    std::vector<std::string> guideTexts;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("path", "").find("UIBlockGuideAchieveScore/Message/Text") != std::string::npos) {
            guideTexts.push_back(j.value("text", ""));
        }
    }
    EXPECT_EQ(guideTexts, (std::vector<std::string>{"Reach the target score to win the level!", "Drag the piece onto the glowing cells.",
                                                    "Fill a whole row or column to clear it and score points!"}))
        << r.out;
    EXPECT_NE(r.err.find("lexora: script line"), std::string::npos) << "the last dump finds no tutorial any more: " << r.err;

    // A replay of the won level: its rewards are not granted again, and the week stays at level 2. At the
    // week's level 2 two tutorials start side by side: the props one (five steps; two of each prop,
    // once) on top of the gem rules one, which lets the first piece go only to (0, 3).
    const std::string pressProps = "press " + kPage + "/UIBlockGuideProps/Background\nframes 2\n";
    const std::string pressGem = "press " + kPage + "/UIBlockGuideGem/Background\nframes 2\n";
    // (Seed 6: a deal whose first-fit moves reach the target after the first piece at (0, 3).)
    auto replay = RunProcess(LEXORA_EXECUTABLE, GameArgs(data),
                             start + "block seed 6\ntile enter 1\nframes 60\nblock state\nwait 3\nblock state\n" + pressProps + pressProps +
                                 pressProps + pressProps + pressProps + "dump " + kPage + "/UIBlockGuideProps\n" + pressGem +
                                 "dump " + kPieceCells + "\n" +
                                 Drag(0, 3, 2, 2, 2) +  // refused: the gem tutorial's place is (0, 3)
                                 "dump " + kPieceCells + "\nwait 0.5\ndump " + kPieceCells + "\n" +
                                 Drag(0, 3, 2, 0, 3) + pressGem + "block play 60\nframes 5\nwait 2\ntile state\nprefs\ndump " + kSuccessContent + "\n");
    EXPECT_EQ(replay.exitCode, 1) << "only the dump of the finished props tutorial fails: " << replay.err;
    const Played again = ReadPlayed(replay);
    ASSERT_GE(again.states.size(), 4u) << replay.out;
    EXPECT_EQ(again.states[0]["pieces"], nlohmann::json::parse("[100, 61, 112]"));
    EXPECT_EQ(again.states[0]["props"], nlohmann::json::parse("[0, 0, 0]"));
    // The two tutorials hold one input lock each while they wait, and give both back.
    EXPECT_EQ(again.states[0].value("inputLocks", -1), 3) << "with the task sign's: " << replay.out;
    EXPECT_EQ(again.states[1].value("inputLocks", -1), 0) << replay.out;
    EXPECT_EQ(again.states[1]["props"], nlohmann::json::parse("[2, 2, 2]")) << "the props tutorial's gift";
    EXPECT_EQ(again.states[2]["pieces"], nlohmann::json::parse("[100, 61, 112]")) << "the limit refused (2, 2)";
    // The refused piece glides back: a few frames after the release it is still on its way (larger and
    // elsewhere), and once the glide's fifth of a second is over it is back at rest where it started.
    const std::vector<nlohmann::json> rects = RectsOf(replay.out, kPieceCells);
    ASSERT_EQ(rects.size(), 3u) << replay.out;
    EXPECT_NE(rects[1], rects[0]) << "gliding back";
    EXPECT_EQ(rects[2], rects[0]) << "back at rest";
    EXPECT_EQ(again.states[3]["pieces"], nlohmann::json::parse("[null, 61, 112]")) << "the limit took (0, 3)";
    EXPECT_NE(replay.out.find("\"BlockGuideProps\":0"), std::string::npos) << replay.out;
    EXPECT_NE(replay.out.find("\"BlockGuideRulesGem\":0"), std::string::npos) << replay.out;
    EXPECT_NE(replay.err.find("Level 1 cost:"), std::string::npos) << replay.err;
    EXPECT_EQ(ShownRewardCells(replay.out), 0) << replay.out;
    EXPECT_NE(replay.out.find("\"path\":\"" + kSuccessContent + "\",\"active\":true"), std::string::npos) << "the success page is open";
    ASSERT_EQ(again.tiles.size(), 1u);
    EXPECT_EQ(again.tiles[0].value("curLevelIndex", 0), 2);
    EXPECT_EQ(replay.out.find("\"TileGamePrepareUseHeart\":1"), std::string::npos) << "a replay owes no heart: " << replay.out;
}

TEST(BlockScriptTest, ALostLevelKeepsItsOwedHeartAndARevivedOneGoesOnOnAnEmptyBoardWithAFreshRound) {
    TempDir dir;
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishBlockWeek(server, dir.Str(), "7");  // the score row 7: 800 points, beyond the first-fit moves
    const std::string data = (dir.Path() / "data").string();
    MakePlayer(data, true);
    GiveProps(data, {"blockbombpropcount"}, 1);
    auto r = RunProcess(LEXORA_EXECUTABLE, GameArgs(data),
                        "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n"
                        "block seed 6\ntile enter\nframes 60\nblock play 300\nframes 5\nblock state\nprefs\n"
                        "block revive\nframes 5\nblock state\nwait 3\nblock state\nblock revive\n");
    EXPECT_EQ(r.exitCode, 1) << "the second revive has no bomb: " << r.err;
    EXPECT_NE(r.err.find("block revive: no ended game or no bomb"), std::string::npos) << r.err;
    const Played p = ReadPlayed(r);
    ASSERT_EQ(p.states.size(), 3u) << r.out;
    EXPECT_FALSE(p.states[0]["gameStart"]);
    EXPECT_NE(r.err.find("Block game over: Journey_AchieveScore lost"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Level 1 Failed!"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\"TileGamePrepareUseHeart\":1"), std::string::npos) << "the lost level still owes its heart: " << r.out;
    EXPECT_EQ(p.states[0]["props"][2], 1);
    // The revive: one bomb spent, the board emptied (the score mode counts its cells), a fresh round.
    EXPECT_TRUE(p.states[1]["gameStart"]) << r.out;
    EXPECT_EQ(p.states[1]["board"], "");
    EXPECT_EQ(p.states[1].value("round", 0), p.states[0].value("round", 0) + 1);
    EXPECT_GT(p.states[1].value("score", 0), p.states[0].value("score", 0));
    EXPECT_EQ(p.states[1]["props"][2], 0);
    for (const auto& piece : p.states[1]["pieces"]) EXPECT_FALSE(piece.is_null());
    EXPECT_TRUE(p.states[2]["gameStart"]) << "the emptied board ends nothing";
}

// The whole seconds of the first or last "<marker>N" in the log; -1 without one.
int Seconds(const std::string& err, const std::string& marker, bool last) {
    const size_t at = last ? err.rfind(marker) : err.find(marker);
    if (at == std::string::npos) return -1;
    return std::atoi(err.c_str() + at + marker.size());
}

TEST(BlockScriptTest, ALostLevelOpensTheBlockFailurePopUpWhoseBombReviveGoesOnAndThePlayTimeKeepsCounting) {
    TempDir dir;
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishBlockWeek(server, dir.Str(), "7");  // the score row 7: 800 points, beyond the first-fit moves
    const std::string data = (dir.Path() / "data").string();
    MakePlayer(data, true);
    GiveProps(data, {"blockbombpropcount"}, 1);
    auto r = RunProcess(LEXORA_EXECUTABLE, GameArgs(data),
                        "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n"
                        "block seed 6\ntile enter\nframes 60\nwait 20\nblock play 300\nframes 5\nblock state\ntileresult state\n"
                        "wait 10\ntileresult right\nframes 5\ntileresult state\nblock state\nwait 3\nblock play 300\nframes 5\n"
                        "wait 3\nblock state\ntile state\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Played p = ReadPlayed(r);
    ASSERT_EQ(p.states.size(), 3u) << r.out;
    EXPECT_FALSE(p.states[0]["gameStart"]);
    // The loss opened the tile activity's continue page in the block mode, with its bomb revive.
    std::vector<nlohmann::json> popups;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("host")) popups.push_back(j);
    }
    ASSERT_EQ(popups.size(), 2u) << r.out;
    EXPECT_EQ(popups[0].value("mode", ""), "BlockFailed") << popups[0].dump();
    EXPECT_FALSE(popups[1].value("host", true)) << "the revive closed the pop-up";
    const int firstCost = Seconds(r.err, "Level 1 Failed! Cost:", false);
    EXPECT_GE(firstCost, 20) << r.err;
    // The revive: the bomb spent, the board emptied, a fresh round of three, play goes on.
    EXPECT_TRUE(p.states[1]["gameStart"]) << r.out;
    EXPECT_EQ(p.states[1]["board"], "");
    EXPECT_EQ(p.states[1].value("round", 0), p.states[0].value("round", 0) + 1);
    EXPECT_EQ(p.states[1]["props"][2], 0);
    for (const auto& piece : p.states[1]["pieces"]) EXPECT_FALSE(piece.is_null());
    // The level ended again (won or lost): its time counts from the page's opening, the revive's ten
    // seconds and the first stretch included.
    EXPECT_FALSE(p.states[2]["gameStart"]) << r.out;
    const std::string lost = "Level 1 Failed! Cost:";
    const bool lostAgain = r.err.find(lost) != r.err.rfind(lost);
    const int total = Seconds(r.err, lostAgain ? lost : "Level 1 cost:", true);
    EXPECT_GE(total, firstCost + 13) << r.err;
    ASSERT_FALSE(p.tiles.empty());
    EXPECT_EQ(p.tiles.back().value("hearts", 0), 5) << "the revive spent no heart";
}

TEST(BlockScriptTest, ALevelLeftByAKillCostsItsOwedHeartAtTheNextStartKeepsThePropsAndStartsAnew) {
    TempDir dir;
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishBlockWeek(server, dir.Str(), "1");
    const std::string data = (dir.Path() / "data").string();
    MakePlayer(data, true);
    GiveProps(data, kAllProps, 2);
    const std::string start = "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n";
    // The level starts, a piece is placed, the rotate mode is switched on; the game is killed there.
    ChildInput game = StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(data));
    ASSERT_GT(game.pid, 0);
    const std::string script = start + "block seed 3\ntile enter\nframes 60\nwait 2\n" + Drag(0, 3, 2, 2, 2) + "press " + kPage +
                               "/Rotate\nframes 2\nblock state\ntile state\n";
    ASSERT_EQ(write(game.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    ProcessResult first;
    int blockStates = 0;
    bool after = false;
    first.out = ReadUntil(game, [&](const std::string& line) {
        if (line.find("\"gameStart\"") != std::string::npos) ++blockStates;
        else if (blockStates == 2 && line.find("\"playMode\"") != std::string::npos) after = true;
        return after;
    });
    Kill(game);
    ASSERT_TRUE(after) << first.out;
    {
        engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
        EXPECT_EQ(prefs.GetInt(HeartManager::kPrepareUseHeart, 0), 1) << "the level in play owes its heart";
    }
    auto second = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), start + "tile state\nblock seed 3\ntile enter\nframes 60\nblock state\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const Played a = ReadPlayed(first), b = ReadPlayed(second);
    ASSERT_EQ(a.states.size(), 2u) << first.out;  // the drag's and the last
    ASSERT_EQ(b.states.size(), 1u) << second.out;
    ASSERT_FALSE(a.tiles.empty());
    ASSERT_FALSE(b.tiles.empty());
    EXPECT_EQ(a.states[1]["pieces"], nlohmann::json::parse("[null, 61, 112]")) << "a move was made";
    EXPECT_EQ(a.tiles.back().value("hearts", 0), 5) << "the heart is owed, not spent yet";
    EXPECT_EQ(b.tiles.front().value("hearts", 0), 4) << "the next start takes the one owed heart";
    EXPECT_EQ(b.states[0]["props"], nlohmann::json::parse("[2, 2, 2]")) << "no prop is lost";
    // The level starts anew: its fixed round, its score at 0.
    EXPECT_EQ(b.states[0]["pieces"], nlohmann::json::parse("[100, 61, 112]"));
    EXPECT_EQ(b.states[0].value("score", -1), 0);
    EXPECT_EQ(b.states[0].value("round", -1), 0);
}

TEST(BlockScriptTest, ThePropsSpendOnlyWhenTheyActAndTheBackButtonSavesTheRunningGame) {
    TempDir dir;
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishBlockWeek(server, dir.Str(), "7");
    const std::string data = (dir.Path() / "data").string();
    MakePlayer(data, true);
    GiveProps(data, kAllProps, 1);
    const std::string press = "press " + kPage + "/";
    auto r = RunProcess(LEXORA_EXECUTABLE, GameArgs(data),
                        "clock 2027-01-18T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\nframes 400\n"
                        "block seed 6\ntile enter\nframes 60\nwait 2\nblock state\n" +
                            press + "Bomb\nframes 5\nblock state\nwait 3\n" +        // the starting board: spent
                            press + "Bomb\nframes 5\nblock state\n" +                 // an empty board: nothing spent
                            press + "Shuffle\nframes 5\nblock state\n" +              // a new round, spent
                            press + "Rotate\nframes 2\n" + press + "Rotate\nframes 2\nblock state\n" +  // on and off
                            press + "Rotate\nframes 2\nblock play\nframes 5\nblock state\n" +  // a placement not turned
                            press + "Back\nframes 30\nprefs\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Played p = ReadPlayed(r);
    ASSERT_EQ(p.states.size(), 6u) << r.out;
    EXPECT_EQ(p.states[0]["props"], nlohmann::json::parse("[1, 1, 1]"));
    EXPECT_NE(p.states[0]["board"], "");
    EXPECT_EQ(p.states[1]["props"], nlohmann::json::parse("[1, 1, 0]")) << r.out;
    EXPECT_EQ(p.states[1]["board"], "");
    EXPECT_EQ(p.states[2]["props"], nlohmann::json::parse("[1, 1, 0]")) << "a bomb on an empty board spends nothing";
    EXPECT_EQ(p.states[3]["props"], nlohmann::json::parse("[0, 1, 0]"));
    EXPECT_EQ(p.states[3].value("round", 0), p.states[2].value("round", 0) + 1) << "the shuffle dealt a new round";
    EXPECT_EQ(p.states[4]["props"], nlohmann::json::parse("[0, 1, 0]")) << "switching the rotate mode spends nothing";
    EXPECT_EQ(p.states[5]["props"], nlohmann::json::parse("[0, 1, 0]")) << "a placement not turned spends no rotate prop";
    EXPECT_NE(p.states[5]["pieces"], p.states[4]["pieces"]) << "the move was made: " << r.out;
    // The back button saved the running game before leaving.
    const size_t saved = r.out.find("\"ArchiveKey_Journey\":\"");
    ASSERT_NE(saved, std::string::npos) << r.out;
    EXPECT_NE(r.out.substr(saved, 40), "\"ArchiveKey_Journey\":\"\"") << "a saved game: " << r.out.substr(saved, 80);
}

}  // namespace
}  // namespace lexora::testing
