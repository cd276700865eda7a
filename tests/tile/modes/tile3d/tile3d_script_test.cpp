// 3D tile levels of the tile activity played through the automation driver on the packaged content (the
// game server publishing a 3D week on loopback): the rules guide of level 1, level 2 won by taps at the
// tiles' drawn positions, a full bar and a time-up opening their pop-ups and the continues that resume
// play, a screenshot of the page, and a level left by a kill.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/archive/ArchiveRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "tile/HeartManager.h"
#include "Tile3dWeek.h"

namespace lexora::testing {
namespace {
using namespace tile3dweek;

// Each output line is parsed on its own, and only JSON objects holding a "running" key are kept,
// in the order they were printed. Log text and the reply to "tile state" drop out, so an index
// into the result matches the n-th "tile3d state" of a script.
std::vector<nlohmann::json> States(const std::string& out) {
    std::vector<nlohmann::json> states;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions turned off, a line that is not JSON yields a discarded value.
        // is_object() is false for it, so ordinary log lines need no handling of their own.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("running")) states.push_back(j);
    }
    return states;
}

// Plays taps chosen from the state until the predicate holds or the taps run out; the last state.
nlohmann::json PlayUntil(Session& game, nlohmann::json state, const std::function<bool(const nlohmann::json&)>& done,
                         const std::function<int(const nlohmann::json&)>& choose, int maxTaps = 40) {
    // maxTaps bounds the rounds of the loop, and a round that only waits uses one up too: with 40
    // rounds, 12 taps leave 28 for waiting. The loop also ends on a reply that is not an object or
    // when the level stops running, so callers must check the returned state instead of assuming
    // the predicate held.
    for (int taps = 0; taps < maxTaps && state.is_object() && state.value("running", false) && !done(state); ++taps) {
        // The defaults differ on purpose of meaning: a state without "resting" counts as at rest,
        // while one without "clickable" counts as closed to taps and leads to another wait.
        if (!state.value("resting", true) || !state.value("clickable", false)) {
            state = game.Ask("wait 0.5\n");
            continue;
        }
        const int i = choose(state);
        // A negative index means the chooser found nothing to tap in this state. That is no
        // failure: the pile may still change, so the state is asked for again.
        if (i < 0) {
            state = game.Ask("wait 0.5\n");
            continue;
        }
        // The index refers to the pile of this very state, and the tap position comes from the
        // same entry. The state must therefore be replaced after each tap, because an old one
        // would give positions and indices that no longer fit.
        state = game.Ask(TapAt(state["pile"][static_cast<size_t>(i)]) + "wait 0.7\n");
    }
    return state;
}

TEST(Tile3dScriptTest, LevelOneRunsTheRulesGuideWhichMovesThreeTilesInAndRemovesThem) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishTile3dWeek(server, dir.Str());
    MakePlayer(data);
    std::string script = kStart + "tile enter\nframes 60\ntile3d state\n";
    // Each state is read only two frames after its guide step, early enough to see the bar emptied
    // by the third tile while the burst has not been counted yet.
    for (int step = 0; step < 3; ++step) script += "tile3d guide\nframes 2\ntile3d state\n";
    // The one-second wait separates the removal of the run from its burst, which the fifth state
    // then shows. Two more guide steps end the guide, and the second wait lets the clock run
    // before the sixth state.
    script += "wait 1\ntile3d state\ntile3d guide\ntile3d guide\nwait 1\ntile3d state\ntile state\n";
    auto r = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto s = States(r.out);
    // One state on entry, three from the guide steps, one after the burst and one after the guide
    // make 6. The closing "tile state" has no "running" key and is not counted.
    ASSERT_EQ(s.size(), 6u) << r.out;
    EXPECT_EQ(s[0]["level"], 20001);
    EXPECT_GT(s[0]["pauseTime"].get<double>(), 900) << "the guide stops the clock";
    EXPECT_EQ(s[0]["remainTime"], 150);
    ASSERT_EQ(s[0]["pile"].size(), 6u);
    EXPECT_EQ(s[1]["bar"], nlohmann::json::parse(R"(["apple"])"));
    EXPECT_EQ(s[2]["bar"], nlohmann::json::parse(R"(["apple","apple"])"));
    EXPECT_TRUE(s[3]["bar"].empty()) << "the third apple makes a run, which leaves the bar at once: " << s[3];
    EXPECT_EQ(s[3]["pile"].size(), 3u);
    EXPECT_TRUE(s[4]["bar"].empty());
    EXPECT_EQ(s[4]["pile"].size(), 3u);
    // The run vanished in a burst of particles on the bar, below the pile.
    EXPECT_EQ(s[3]["burst"]["runs"], 0);
    EXPECT_EQ(s[4]["burst"]["runs"], 1);
    EXPECT_GT(s[4]["burst"]["particles"].get<int>(), 0);
    // Screen y grows downward, so a burst below the pile must have a larger y than each remaining
    // tile.
    for (const auto& tile : s[4]["pile"]) EXPECT_GT(s[4]["burst"]["y"].get<int>(), tile["y"].get<int>());
    EXPECT_EQ(s[4]["goals"]["pear"], 3);
    // The rules board is frozen where it is laid: the pears have not moved.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(s[4]["pile"][i]["world"], s[0]["pile"][i + 3]["world"]);
    EXPECT_TRUE(s[5]["clickable"]) << "the guide's end gives the taps back";
    EXPECT_EQ(s[5]["state"], "ongoing");
    EXPECT_EQ(s[5]["pauseTime"], 0);
    // The clock stood at 150 throughout the guide and ran for about the one second waited
    // afterwards, so roughly 149 is expected. The bounds of 148 and 150 leave room for frame
    // timing.
    EXPECT_LT(s[5]["remainTime"].get<double>(), 150);
    EXPECT_GT(s[5]["remainTime"].get<double>(), 148);
}

TEST(Tile3dScriptTest, LevelTwoIsWonByTapsAtTheTilesDrawnPositionsAndTheSuccessPageOpens) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishTile3dWeek(server, dir.Str());
    MakePlayer(data, 2, true);
    Session game(data);
    ASSERT_TRUE(game.Started());
    nlohmann::json state = game.Ask(kStart + "tile enter\nframes 60\nwait 3\n");
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["level"], 20002);
    EXPECT_EQ(state["pile"].size(), 12u);
    const std::string shot = (dir.Path() / "tile3d.png").string();
    game.Send("screenshot " + shot + "\n");
    // Play stops at the first state that is neither "ongoing" nor "pause", so a loss ends the loop
    // as well as a win. The page counters checked below tell the two apart.
    state = PlayUntil(game, state, [](const nlohmann::json& s) { return s.value("state", "") != "ongoing" && s.value("state", "") != "pause"; }, ChooseTile);
    ASSERT_TRUE(state.is_object());
    // Two snapshots are compared: the state that ended the loop, where the success page is already
    // counted, and this one two seconds later, when the scene must be gone.
    const nlohmann::json after = game.Ask("wait 2\n");
    game.Send("tile state\n");
    const nlohmann::json tile = game.NextLineWith("\"playMode\"");
    EXPECT_EQ(state["page"]["success"], 1) << "won by the taps: " << state;
    EXPECT_EQ(state["page"]["failed"], 0);
    EXPECT_FALSE(after["running"]) << "the won level's scene is unloaded";
    EXPECT_EQ(after["page"]["success"], 1);
    EXPECT_EQ(after["page"]["opened"], "UITileGameSuccess");
    // The page parameter is JSON text inside a JSON string, so it is parsed a second time.
    // Comparing parsed values makes key order and spacing irrelevant. Its level is the index 2
    // within the week, not the id 20002 seen in the state.
    EXPECT_EQ(nlohmann::json::parse(after["page"].value("param", "null")), nlohmann::json::parse(R"({"level":2,"firstClear":true})"));
    EXPECT_EQ(tile.value("curLevelIndex", 0), 3) << "the win advances the week";
    EXPECT_EQ(tile.value("hearts", 0), 5) << "a win spends no heart";
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    // The error_code overload reports a failed copy through ec instead of throwing. Nothing checks
    // ec, so only the existence test above decides the result.
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/tile3d-level2.png", std::filesystem::copy_options::overwrite_existing, ec);
}

// Taps that never make a run: two of a card at most, until the bar is full.
int NoRun(const nlohmann::json& state) {
    // Counts the bar's tiles by card id. A card not in the bar reads as 0 through operator[], so
    // its first tile is allowed.
    std::map<std::string, int> inBar;
    for (const auto& id : state["bar"]) ++inBar[id.get<std::string>()];
    const auto& pile = state["pile"];
    for (size_t i = 0; i < pile.size(); ++i) {
        // Takes the first pickable tile whose card is in the bar fewer than two times. With apple,
        // apple, grape in the bar, an apple is passed over and a second grape is taken. Filling
        // seven places this way needs at least four kinds, as 2 + 2 + 2 + 1.
        if (pile[i]["picks"] && inBar[pile[i]["id"].get<std::string>()] < 2) return static_cast<int>(i);
    }
    return -1;
}

TEST(Tile3dScriptTest, AFullBarOpensTheBarFullPopupAndItsCoinContinueSendsTheBarBackAndResumesPlay) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishTile3dWeek(server, dir.Str());
    MakePlayer(data, 3, true);
    Session game(data);
    ASSERT_TRUE(game.Started());
    // The three seconds matter for the layout checks below: they compare the goal cards' rects at
    // their final places, after the slide-in.
    nlohmann::json state = game.Ask(kStart + "tile enter\nframes 60\nwait 3\n");
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["level"], 20003);
    // Taken before the first tap, so the continue can be checked to restore the full pile.
    const size_t tiles = state["pile"].size();
    {
        // The tiles and the goal cards show their cards' icons; the cards' contents have slid home, side
        // by side.
        const std::string goals = "UIRoot/PageRoot/UITile3DGameLevel/Goals";
        auto nodes = game.Nodes("dump TileScene/World\ndump " + goals + "\n");
        for (const std::string card : {"apple", "grape"}) {
            SCOPED_TRACE(card);
            // The icon lies on the tile's top face, above its side.
            const std::string tile = "TileScene/World/" + card;
            EXPECT_EQ(nodes[tile + "/Face/Card/Icon"].value("sprite", ""), "Art/UI/Tile3D/Icon/" + card);
            EXPECT_FALSE(nodes.count(tile + "/Face/Label")) << "the icon stands in for the letters";
            // Both rects must be arrays before their elements are read in the next check, so a
            // missing node stops the test here.
            ASSERT_TRUE(nodes[tile + "/Face"]["rect"].is_array() && nodes[tile + "/Side"]["rect"].is_array());
            EXPECT_GT(nodes[tile + "/Side"]["rect"][1].get<double>(), nodes[tile + "/Face"]["rect"][1].get<double>()) << "the side under the top";
            const std::string at = goals + "/" + card;
            EXPECT_EQ(nodes[at + "/Content/Bg/Card"].value("sprite", ""), "Art/UI/Tile3D/Icon/" + card);
            EXPECT_EQ(nodes[at + "/Content/Id"].value("text", "?"), "");
            EXPECT_EQ(nodes[at + "/Content"]["rect"], nodes[at]["rect"]) << "home on its own card";
        }
        EXPECT_LT(nodes[goals + "/apple"]["rect"][0].get<double>(), nodes[goals + "/grape"]["rect"][0].get<double>()) << "in goal order";
    }
    // NoRun never completes a run, so no tile leaves the bar and seven successful taps fill it.
    // Its -1 only makes PlayUntil wait and ask again.
    state = PlayUntil(game, state, [](const nlohmann::json& s) { return s.value("state", "") == "failed"; }, NoRun);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["state"], "failed") << state;
    EXPECT_EQ(state["bar"].size(), 7u);
    state = game.Ask("wait 1\n");
    EXPECT_EQ(state["page"]["opened"], "UITileSlotFull");
    EXPECT_EQ(nlohmann::json::parse(state["page"].value("param", "null")).value("mode", -1), 6) << state["page"];
    EXPECT_GT(state["pauseTime"].get<double>(), 900) << "the pop-up holds the clock";
    game.Send("tileresult state\n");
    const nlohmann::json popup = game.NextLineWith("\"host\"");
    EXPECT_EQ(popup.value("mode", ""), "Tile3D") << popup;
    // The right button is the continue; the left one, used in the give-up test, abandons the
    // level.
    state = game.Ask("tileresult right\nwait 2\n");
    EXPECT_EQ(state["state"], "ongoing") << state;
    EXPECT_TRUE(state["bar"].empty()) << "every bar tile went back to the pile: " << state;
    EXPECT_EQ(state["pile"].size(), tiles);
    EXPECT_TRUE(state["clickable"]);
    EXPECT_EQ(state["pauseTime"], 0) << "released by the continue";
}

TEST(Tile3dScriptTest, ATimeUpOpensTheTimeUpPopupAndItsContinueAddsTheConstantsSeconds) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    // The override cuts level 2 to 4 seconds, so the 5-second wait below is enough to run out the
    // clock without a single tap.
    PublishTile3dWeek(server, dir.Str(), "UPDATE Tile_LevelConfig_3d SET Time1 = 4 WHERE Id = 2");
    MakePlayer(data, 2, true);
    Session game(data);
    ASSERT_TRUE(game.Started());
    nlohmann::json state = game.Ask(kStart + "tile enter\nframes 60\n");
    ASSERT_TRUE(state.is_object());
    EXPECT_LE(state["remainTime"].get<double>(), 4);
    state = game.Ask("wait 5\n");
    EXPECT_EQ(state["state"], "failed") << state;
    // Mode 8 marks the time-up, where the full bar opens with mode 6. The default of -1 makes a
    // parameter without a mode fail the check.
    EXPECT_EQ(nlohmann::json::parse(state["page"].value("param", "null")).value("mode", -1), 8) << state["page"];
    game.Send("tileresult state\n");
    EXPECT_EQ(game.NextLineWith("\"host\"").value("mode", ""), "Tile3DTimeup");
    state = game.Ask("tileresult right\nwait 1\n");
    EXPECT_EQ(state["state"], "ongoing") << state;
    // The packaged constant 17 (E_Tile3DTimeRemain) is 180 seconds; a second of it has passed.
    EXPECT_GT(state["remainTime"].get<double>(), 178);
    // The clock had run out, so the continue starts from nothing: 180 granted less about 1 second
    // waited gives some 179, inside the range from 178 to 180.
    EXPECT_LE(state["remainTime"].get<double>(), 180);
}

TEST(Tile3dScriptTest, GivingUpAfterALossWritesNoPlayTimeBackAndCostsTheHeart) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishTile3dWeek(server, dir.Str(), "UPDATE Tile_LevelConfig_3d SET Time1 = 3 WHERE Id = 2");
    MakePlayer(data, 2, true);
    {
        // The session lives in its own scope so that it has ended before the preferences and the
        // archive are read from disk below.
        Session game(data);
        ASSERT_TRUE(game.Started());
        nlohmann::json state = game.Ask(kStart + "tile enter\nframes 60\nwait 8\n");
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["state"], "failed");
        // The loss stored the level's time and cleared it; the give-up unloads the scene.
        // Without a lost page the play page stays; the week's start page then closes it.
        state = game.Ask("wait 3\ntileresult left\nwait 2\nopen UITileGameStart_3D\nwait 2\n");
        EXPECT_FALSE(state["running"]) << "the scene went with the give-up";
        game.Send("tile state\n");
        EXPECT_EQ(game.NextLineWith("\"playMode\"").value("hearts", 0), 4) << "the give-up spends the heart";
    }
    engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
    // The fallback is 1, the opposite of the expected value, so a missing key fails the check: the
    // game must have stored the 0.
    EXPECT_EQ(prefs.GetInt(HeartManager::kPrepareUseHeart, 1), 0);
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    auto row = archive.SelectTbyId<PlayerPrefsData>(Value(std::string("TileGamePlayTime")));
    // The archive row wins if there is one; otherwise the value comes from the preferences file. A
    // key absent from both reads as 0 and passes too, since either way no play time is left.
    const double stored = row ? row->GetDouble() : engine::PlayerPrefsStore(data + "/" + engine::kPrefsFileName).GetFloat("TileGamePlayTime", 0);
    EXPECT_EQ(stored, 0) << "the page's close after the give-up writes no play time back";
}

TEST(Tile3dScriptTest, ALevelLeftByAKillCostsItsOwedHeartAtTheNextStartAndNoProp) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 18, 10));
    PublishTile3dWeek(server, dir.Str());
    MakePlayer(data, 2);  // the props guide gives 2 of each prop
    {
        Session game(data);
        ASSERT_TRUE(game.Started());
        const nlohmann::json state = game.Ask(kStart + "tile enter\nframes 60\n");
        ASSERT_TRUE(state.is_object());
        EXPECT_TRUE(state["running"]);
        // The kill comes while the level is running, with no result page and no give-up, so the
        // heart is still owed on disk.
        game.Kill();
    }
    {
        // This store is closed before the next start, and a new one is opened after it, so the
        // later check reads what that run wrote and not values loaded here.
        engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
        EXPECT_EQ(prefs.GetInt(HeartManager::kPrepareUseHeart, 0), 1) << "the level in play owes its heart";
    }
    auto next = RunProcess(LEXORA_EXECUTABLE, GameArgs(data), kStart + "tile state\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    // Stays null until a "playMode" line is found, which the assertion after the loop catches. If
    // several are printed, the last one counts.
    nlohmann::json tile;
    std::istringstream lines(next.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("playMode")) tile = j;
    }
    ASSERT_TRUE(tile.is_object()) << next.out;
    EXPECT_EQ(tile.value("hearts", 0), 4) << "the next start takes the one owed heart";
    engine::PlayerPrefsStore prefs(data + "/" + engine::kPrefsFileName);
    // Read with the fallback 1, so the debt must have been written back as 0; otherwise a later
    // start could charge the same heart again.
    EXPECT_EQ(prefs.GetInt(HeartManager::kPrepareUseHeart, 1), 0);
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    for (const char* key : {"tile3dmagnetpropcount", "tile3drevertpropcount", "tile3dshufflepropcount", "tile3dfrozenpropcount"}) {
        auto row = archive.SelectTbyId<PlayerPrefsData>(Value(std::string(key)));
        // The row must exist before it is dereferenced, and a prop count missing from the archive
        // ends the test with its key named.
        ASSERT_TRUE(row) << key;
        EXPECT_EQ(row->GetInt(), 2) << key << ": the props the guide gave are kept";
    }
}

}  // namespace
}  // namespace lexora::testing
