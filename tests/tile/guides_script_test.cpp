// The tile activity's first-time guides played through the automation driver against the loopback game
// server, for a player new to the activity: the home page queues the entrance tutorial over the tile
// entrance; its highlight opens the map with the reason Guide and the map's activity-open tutorial,
// whose highlight enters level 1, where the rules guide plays three tiles; after a restart none of them
// shows again. And the game killed in the middle of a guide: the guide shows again at the next start,
// with no count of the input lock left.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"
#include "tile/TileDumpSupport.h"
#include "tile/TileScriptSupport.h"

namespace lexora::testing {
namespace {

const std::string kPages = "UIRoot/PageRoot";
const std::string kEntrance = kPages + "/UIHomePage/Panel/Right/Tile";
const std::string kEntranceGuide = kPages + "/UITileGameGuideActivityOpen";
const std::string kMap = kPages + "/UITileGameStart";
const std::string kMapGuide = kMap + "/UITileGameGuideStartGame";
const std::string kPlay = kPages + "/UITileGameMain";
const std::string kRulesGuide = kPlay + "/UITileGameGuideRules";

// A player past the unlock level who never joined the activity nor saw its guides.
void MakeNewPlayer(const std::string& dir) {
    MakePlayer(dir, 1500, 5, false);
    engine::PlayerPrefsStore prefs(dir + "/" + engine::kPrefsFileName);
    prefs.DeleteKey(TileGameManager::kJoinedIds);
    for (TileGuide g : kHubGuides) prefs.DeleteKey(TileGuideFlags::Key(g));
    prefs.Save();
}

// Whether the node at the path is in the dump and active in the hierarchy (its own flag and its parents').
bool Shown(const std::string& dump, const std::string& path) {
    bool shown = false;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        const std::string p = j.value("path", "");
        const bool active = j.value("active", false);
        if (p == path) shown = active;
        // An inactive node above hides it.
        if (!active && path.rfind(p + "/", 0) == 0) return false;
    }
    return shown;
}

std::string TextOf(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.value("path", "") == path && j["text"].is_string()) return j["text"];
    }
    return "";
}

nlohmann::json TileState(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.contains("startReason")) return j;
    }
    return nlohmann::json::object();
}

int PrefInt(const std::string& dir, const char* key) {
    engine::PlayerPrefsStore prefs(dir + "/" + engine::kPrefsFileName);
    return prefs.GetInt(key, -1);
}

class GuidesScriptTest : public ::testing::Test {
protected:
    GuidesScriptTest() : data((dir.Path() / "data").string()), server(dir.Str()) {
        server.SetServerTime(Ms(2027, 1, 25, 10));
        MakeNewPlayer(data);
    }
    // Runs driver lines in this process; what the game's own commands and the dumps wrote.
    static std::string Run(engine::ScriptDriver& driver, std::ostringstream& out, const std::string& script) {
        out.str("");
        std::streambuf* console = std::cout.rdbuf(out.rdbuf());
        RunAll(driver, script);
        std::cout.rdbuf(console);
        return out.str();
    }
    TempDir dir;
    std::string data;
    LoopbackGameServer server;
};

TEST_F(GuidesScriptTest, ANewPlayerIsLedFromTheEntranceToTheRulesGuideAndNoneShowsAfterARestart) {
    const std::string shot = (dir.Path() / "entrance-guide.png").string();
    std::string home, map, play, done;
    nlohmann::json onMap, afterRules;
    LogCapture log;
    const Played first = PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream& out) {
        home = Run(driver, out, kTileStart + "dump " + kPages + "\nscreenshot " + shot + "\n");
        map = Run(driver, out, "press " + kEntranceGuide + "/MaskPosition/Mask\nframes 60\ndump " + kPages + "\ntile state\n");
        onMap = TileState(map);
        play = Run(driver, out, "press " + kMapGuide + "/Mask\nframes 120\ndump " + kPages + "\n");
        // Three circle steps, each zooming in for 0.5 s, then the last full-screen step.
        done = Run(driver, out,
                   "frames 40\npress " + kRulesGuide + "/Mask\nframes 90\npress " + kRulesGuide + "/Mask\nframes 90\npress " +
                       kRulesGuide + "/Mask\nframes 120\npress " + kRulesGuide + "/Mask\nframes 30\ndump " + kPages +
                       "\ntile state\n");
        afterRules = TileState(done);
    });
    EXPECT_EQ(first.err, "");
    EXPECT_TRUE(Shown(home, kEntrance)) << home;
    EXPECT_TRUE(Shown(home, kEntranceGuide + "/MaskPosition/Mask")) << "the entrance tutorial is queued on the home page";
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/tile-entrance-guide.png",
                               std::filesystem::copy_options::overwrite_existing, ec);

    EXPECT_EQ(onMap.value("startReason", -1), static_cast<int>(OpenReason::Guide)) << onMap;
    EXPECT_EQ(onMap.value("guiding", 0), 1);
    EXPECT_TRUE(Shown(map, kMapGuide + "/Mask")) << "the map's activity-open tutorial";
    EXPECT_EQ(TextOf(map, kMapGuide + "/MessageBox/Message"), "Welcome to the Tile Journey! Tap Start to play your first level.");

    EXPECT_TRUE(Shown(play, kRulesGuide + "/Mask")) << "level 1 shows the rules guide";
    EXPECT_EQ(TextOf(play, kRulesGuide + "/MessageBox/Message"), "Tap a tile: it moves into the bar below.");
    EXPECT_FALSE(Shown(done, kRulesGuide + "/Mask")) << "tapped through";
    EXPECT_EQ(afterRules.value("inputLocks", -1), 0) << afterRules;
    EXPECT_EQ(log.Count("Steps is null"), 0u);
    for (const char* key : {"TileGameGuideClickEntrance", "TileGameGuideActivityOpen", "TileGameGuideRules"}) {
        EXPECT_EQ(PrefInt(data, key), 0) << key;
    }

    // The next start: neither the entrance tutorial, nor the map's, nor the rules guide.
    std::string again, againMap, againPlay;
    LogCapture log2;
    PlayWith(data, log2, [&](engine::ScriptDriver& driver, std::ostringstream& out) {
        again = Run(driver, out, kTileStart + "dump " + kPages + "\n");
        againMap = Run(driver, out, "press " + kEntrance + "\nframes 120\ndump " + kPages + "\n");
        againPlay = Run(driver, out, "tile enter\nframes 120\ndump " + kPages + "\n");
    });
    EXPECT_TRUE(Shown(again, kEntrance));
    EXPECT_FALSE(Shown(again, kEntranceGuide)) << again;
    EXPECT_TRUE(Shown(againMap, kMap));
    EXPECT_FALSE(Shown(againMap, kMapGuide + "/Mask"));
    EXPECT_TRUE(Shown(againPlay, kPlay));
    EXPECT_FALSE(Shown(againPlay, kRulesGuide + "/Mask"));
}

TEST_F(GuidesScriptTest, AGameKilledInTheMiddleOfAGuideShowsItAgainAtTheNextStartWithNoInputLockLeft) {
    // Killed while the entrance tutorial is up, then while the map's tutorial is up.
    ChildInput game = StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(data));
    ASSERT_GT(game.pid, 0);
    const std::string home = Ask(game, kTileStart + "dump " + kPages + "\n");
    ASSERT_TRUE(Shown(home, kEntranceGuide + "/MaskPosition/Mask")) << home;
    Kill(game);
    EXPECT_EQ(PrefInt(data, "TileGameGuideClickEntrance"), -1) << "not cleared while shown";

    game = StartProcessWithInput(LEXORA_EXECUTABLE, GameArgs(data));
    ASSERT_GT(game.pid, 0);
    const std::string again = Ask(game, kTileStart + "dump " + kPages + "\n");
    EXPECT_TRUE(Shown(again, kEntranceGuide + "/MaskPosition/Mask")) << "shown again";
    const std::string map = Ask(game, "press " + kEntranceGuide + "/MaskPosition/Mask\nframes 60\ndump " + kPages + "\n");
    ASSERT_TRUE(Shown(map, kMapGuide + "/Mask")) << map;
    Kill(game);
    EXPECT_EQ(PrefInt(data, "TileGameGuideClickEntrance"), 0) << "the entrance tutorial was tapped through";
    EXPECT_EQ(PrefInt(data, "TileGameGuideActivityOpen"), -1);

    // The next start: the entrance tutorial is done; the map's shows again, and nothing holds the lock.
    std::string next, nextMap;
    nlohmann::json state;
    LogCapture log;
    PlayWith(data, log, [&](engine::ScriptDriver& driver, std::ostringstream& out) {
        next = Run(driver, out, kTileStart + "dump " + kPages + "\ntile state\n");
        state = TileState(next);
        nextMap = Run(driver, out, "press " + kEntrance + "\nframes 120\ndump " + kPages + "\n");
    });
    EXPECT_FALSE(Shown(next, kEntranceGuide)) << next;
    EXPECT_EQ(state.value("inputLocks", -1), 0) << state;
    EXPECT_TRUE(Shown(nextMap, kMapGuide + "/Mask")) << "the map's tutorial again";
}

}  // namespace
}  // namespace lexora::testing
