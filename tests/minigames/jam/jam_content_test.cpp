// The jam puzzle's packaged maps and the checks that guard them: the content build refuses a map or a
// level group the game could not play, and every shipped map builds into a field with a way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "JamFixture.h"
#include "support/EngineOnlyFixture.h"
#include "support/Process.h"

namespace lexora::jam {
namespace {

namespace fs = std::filesystem;
using lexora::testing::RunProcess;
using lexora::testing::TempDir;

const std::string kTool = std::string(LEXORA_BINARY_DIR) + "/tools/lexora-content";
const fs::path kPackage = fs::path(LEXORA_BUILD_ASSETS) / "Bundles" / "Jam3dPackage" / "BundleResources";

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

TEST(JamContentTest, TheShippedContentPassesAndEachKindOfFaultIsRefused) {
    const fs::path source = fs::path(LEXORA_SOURCE_DIR) / "content" / "jam";
    const std::string maps = Read(source / "maps.txt"), settings = Read(source / "settings.txt");
    struct Case {
        std::string name;
        std::string maps, settings;
        std::string expected;  // a fragment of the error; "" passes
    };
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
    };
    for (const Case& c : cases) {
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

TEST(JamContentTest, EveryShippedMapBuildsWithAWayOut) {
    testing::RegisterTestKinds();
    int built = 0;
    for (const auto& entry : fs::directory_iterator(kPackage / "Terrains")) {
        const std::string stem = entry.path().stem().string();  // Terrain_<prefab>
        const std::string prefab = stem.substr(stem.find('_') + 1);
        std::string error;
        auto terrain = GridConfig::Parse(Read(entry.path()), &error);
        ASSERT_TRUE(terrain) << stem << ": " << error;
        const auto level = nlohmann::json::parse(Read(kPackage / "Prefabs" / "Gen" / ("Level_" + prefab + ".prefab.json")));
        auto map = MapData::Parse(level["components"][0]["map"].dump(), &error);
        ASSERT_TRUE(map) << prefab << ": " << error;
        JamGrid grid(*map, std::make_shared<TerrainPool>(), std::make_shared<JamClock>());
        ASSERT_TRUE(grid.Construct(*terrain, &error)) << prefab << ": " << error;
        int idle = 0;
        for (TileItem* item : grid.TileItems()) idle += item->State() == VirusState::Idle ? 1 : 0;
        EXPECT_GT(idle, 0) << "map " << prefab << " has no figure that can leave";
        EXPECT_EQ(grid.totalCapacity % 3, 0) << prefab;
        ++built;
    }
    EXPECT_EQ(built, 6);
    JamKinds::Clear();
}

}  // namespace
}  // namespace lexora::jam
