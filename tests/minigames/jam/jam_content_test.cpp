// The jam puzzle's packaged maps and the checks that guard them: the content build refuses a map or a
// level group the game could not play, and every shipped map builds into a field with a way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "JamSceneFixture.h"
#include "minigames/jam/JamItems.h"
#include "support/EngineOnlyFixture.h"
#include "support/Process.h"

namespace lexora::jam {
namespace {

namespace fs = std::filesystem;
using lexora::testing::RunProcess;
using lexora::testing::TempDir;

// The build defines supply both roots: the tool is run as a separate process by the first test,
// while the package directory is read straight from disk by the map test.
const std::string kTool = std::string(LEXORA_BINARY_DIR) + "/tools/lexora-content";
const fs::path kPackage = fs::path(LEXORA_BUILD_ASSETS) / "Bundles" / "Jam3dPackage" / "BundleResources";

// Binary mode keeps line ends as they are, which the multi-line patterns below depend on. A file
// that cannot be opened yields an empty string, not an error.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The parent directory must already exist. The stream closes on return, so the text is on disk
// before the tool starts.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Each faulty case changes one of the two shipped texts and leaves the other intact. A pattern
// that no longer matches leaves its text unchanged, so the tool accepts it and the exit code check
// fails; rewording the shipped content means updating the patterns here.
TEST(JamContentTest, TheShippedContentPassesAndEachKindOfFaultIsRefused) {
    const fs::path source = fs::path(LEXORA_SOURCE_DIR) / "content" / "jam";
    const std::string maps = Read(source / "maps.txt"), settings = Read(source / "settings.txt");
    struct Case {
        std::string name;
        std::string maps, settings;
        std::string expected;  // a fragment of the error; "" passes
    };
    // Cells count row by row from 0: in the three-wide map 9, cell 4 is the middle o (1 * 3 + 1)
    // and cell 7 is the k under it. Dropping one figure from map 1 takes its capacities from 6 to
    // 5, which leaves a remainder of 2.
    const std::vector<Case> cases = {
        {"the shipped content", maps, settings, ""},
        {"four figures", std::regex_replace(maps, std::regex("xx\\.oo\\.xx\nxx\\.\\.\\.\\.xx\n\nmap 2"), "xx.o..xx\nxx....xx\n\nmap 2"),
         settings, "map 1: the capacities add up to 5, not a multiple of 3"},
        {"a scrambled first level", std::regex_replace(maps, std::regex("map 1 colours 2"), "map 1 colours 2 swap 3 1"), settings,
         "map 1: the first level needs three standing figures"},
        {"a bad steps exchange", maps, std::regex_replace(settings, std::regex("steps 3,4;2,3;1,2"), "steps 3,4;2"),
         "the steps-exchange entry \"2\" is not two integers"},
        {"a group without its map", maps, std::regex_replace(settings, std::regex("group 106 map 6"), "group 106 map 16"),
         "group 106 names map 16"},
        {"a level without its group", maps, std::regex_replace(settings, std::regex("chain 101\n"), "chain 109\n"),
         "level 1 names group 109"},
        // Nothing takes a hit from grass over a figure that cannot leave.
        {"grass with hits", maps + "\nmap 9 colours 1\nxxx\nooo\n...\ngrass 4 hits 2\n", settings, "map 9: Grass at cell 4 has 2 hits; grass keeps 0"},
        {"a key without its lock", maps + "\nmap 9 colours 1\nxxx\nooo\n.k.\n", settings, "map 9: Key at cell 7 has no lock of its colour 0"},
        {"a setting on the wrong cell", maps + "\nmap 9 colours 1\nxxx\nooo\n...\nspawn 4 capacity 3 direction down\n", settings,
         "spawn names cell 4, where no Spawn is drawn"},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case, so output of an earlier one cannot satisfy or break the
        // existence checks.
        TempDir dir;
        fs::create_directories(dir.Path() / "content" / "jam");
        Write(dir.Path() / "content" / "jam" / "maps.txt", c.maps);
        Write(dir.Path() / "content" / "jam" / "settings.txt", c.settings);
        auto r = RunProcess(kTool, {"jam", "--content", (dir.Path() / "content").string(), "--out", (dir.Path() / "out").string(),
                                    "--assets", (dir.Path() / "assets").string()});
        if (c.expected.empty()) {
            EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
            EXPECT_TRUE(fs::exists(dir.Path() / "out" / "db" / "Static.db" / "LevelGroup.csv")) << c.name;
        } else {
            EXPECT_EQ(r.exitCode, 1) << c.name;
            EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.name << ": " << r.err;
            EXPECT_FALSE(fs::exists(dir.Path() / "assets")) << c.name << ": nothing is written";
        }
    }
}

// Plays a shipped map with the game's rules: each step taps a standing figure with a way out,
// preferring the colour the tray holds most of (a triple soonest), until the map is won or lost.
class ShippedMapTest : public testing::JamSceneTest {
protected:
    ShippedMapTest() { RegisterJamKinds(); }
    // Greedy play without backtracking. It gives up after 400 steps or ten waits in a row, since a
    // tap resets the idle count; trace collects the tapped cells for the failure message.
    bool Solve(std::string& trace) {
        for (int step = 0, idle = 0; step < 400 && idle < 10; ++step) {
            // Tested before the state, because a won game can be in End as well.
            if (!events.empty() && events.back().rfind("success", 0) == 0) return true;
            if (manager->State() == GameState::End) return false;
            const JamGrid* grid = manager->JamGridMono();
            const std::vector<int> tray = manager->BoardPlaceColorInfo();
            VirusItem* best = nullptr;
            // Below the lowest real score, so a figure whose colour is not in the tray can still
            // be picked.
            int bestScore = -1;
            for (int cell = 0; cell < grid->gridSize * grid->gridSize; ++cell) {
                VirusItem* f = manager->FigureAt(cell);
                if (!f || f->State() != VirusState::Idle || !manager->HasRoute(cell)) continue;
                const int score = static_cast<int>(std::count(tray.begin(), tray.end(), f->virusColor));
                // Strictly greater, so the lowest cell wins a tie. With a tray of 1, 1, 2, a
                // figure of colour 1 scores 2 and beats one of colour 2, which scores 1.
                if (score > bestScore) {
                    best = f;
                    bestScore = score;
                }
            }
            // Nothing can be tapped at the moment; figures may still be moving, so time passes
            // before the next look.
            if (!best) {
                ++idle;
                Frames(30);
                continue;
            }
            idle = 0;
            trace += std::to_string(best->index) + " ";
            best->OnItemClick();
            Frames(40);
        }
        // The last tap's outcome may still be pending when the loop ends.
        Frames(120);
        return !events.empty() && events.back().rfind("success", 0) == 0;
    }
};

TEST_F(ShippedMapTest, EveryShippedMapIsClearedByPlayingItsRules) {
    // A fixed seed keeps the sequence of draws the same from run to run.
    std::mt19937 random(11);
    manager->SetRandom(&random);
    int built = 0;
    for (const auto& entry : fs::directory_iterator(kPackage / "Terrains")) {
        const std::string stem = entry.path().stem().string();  // Terrain_<prefab>
        // The number after the underscore is the map's id: Terrain_6 gives 6, which also names its
        // level prefab.
        const int prefab = std::stoi(stem.substr(stem.find('_') + 1));
        SCOPED_TRACE("map " + std::to_string(prefab));
        const auto level = nlohmann::json::parse(Read(kPackage / "Prefabs" / "Gen" / ("Level_" + std::to_string(prefab) + ".prefab.json")));
        std::string error;
        auto map = MapData::Parse(level["components"][0]["map"].dump(), &error);
        ASSERT_TRUE(map) << error;
        maps[prefab] = {*map, Read(entry.path()), ""};
        // A success left by the previous map would make Solve return true before its first tap.
        events.clear();
        ASSERT_TRUE(manager->StartGame({prefab}));
        int idle = 0;
        for (TileItem* item : manager->JamGridMono()->TileItems()) idle += item->State() == VirusState::Idle ? 1 : 0;
        EXPECT_GT(idle, 0) << "no figure can leave";
        // Figures vanish in threes: 12 make four triples, while 5 would leave two behind.
        EXPECT_EQ(manager->JamGridMono()->totalCapacity % 3, 0);
        std::string trace;
        EXPECT_TRUE(Solve(trace)) << "taps " << trace << "; tray " << ::testing::PrintToString(manager->BoardPlaceColorInfo());
        EXPECT_EQ(events.back(), "success 1");
        // Every item of the map is gone: figures through the tray, fixed items let go.
        for (TileItem* item : manager->JamGridMono()->TileItems()) {
            if (item->tileItemType != TileItemType::Foliage) {
                EXPECT_EQ(item->State(), VirusState::Dead) << "cell " << item->index;
            }
        }
        ++built;
    }
    // Guards against an empty or partial package, where the loop would pass with little or nothing
    // checked. Adding or removing a map changes this count.
    EXPECT_EQ(built, 8);
    // The generator is a local of this body, so the manager must not keep its address.
    manager->SetRandom(nullptr);
}

}  // namespace
}  // namespace lexora::jam
