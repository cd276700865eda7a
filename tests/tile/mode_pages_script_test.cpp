// Every play mode of the tile activity entered through the hub on the packaged content (the game server
// publishing a week of that mode on loopback): its play page open at level 2 and drawn with pictures, no
// image left as a named placeholder or as a plain coloured rectangle. The screenshots are kept beside
// the build ("mode-<name>.png") for a look.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "support/LoopbackGameServer.h"
#include "support/MinigameWeek.h"
#include "support/PageShots.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

struct Mode {
    int playMode;
    const char* tag;
    const char* page;
};

// Every one-time guide of the modes, seen.
const std::vector<std::string> kGuidesSeen = {
    "TileGameGuideRules",          "TileGameGuideProps",       "TileGameGuideMajiangRules", "TileGameGuideMajiangProps",
    "TileGameGuideMajiangFlashlight", "TileGameGuideTile3DRules", "TileGameGuideTile3DProps",  "BlockGuideRulesAchieveScore",
    "BlockGuideRulesGem",          "BlockGuideProps",          "Jam3DGuideRules",           "Jam3DGuideProps",
    "ScrewGuideRules",             "ScrewGuideProps",          "TileGameGuideLevelPass"};

class ModePagesScriptTest : public ::testing::TestWithParam<Mode> {};

TEST_P(ModePagesScriptTest, ThePlayPageIsDrawnWithPicturesAndNoPlaceholder) {
    const Mode mode = GetParam();
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(minigame::Ms(2027, 1, 18, 10));
    minigame::PublishWeek(server, dir.Str(), mode.playMode, mode.tag, SqlText(""));
    minigame::MakePlayer(data, mode.tag, kGuidesSeen);
    minigame::SetLevel(data, 2);
    const std::string page = std::string("UIRoot/PageRoot/") + mode.page;
    const std::string shot = (dir.Path() / "mode.png").string();
    auto r = RunProcess(LEXORA_EXECUTABLE, minigame::GameArgs(data),
                        minigame::kStart + "tile enter\nframes 60\nwait 3\nscreenshot " + shot + "\nplaceholders\ndump " + page + "\n");
    ExpectDrawnWithPictures(r, page, shot, std::string("mode-") + mode.tag + ".png");
}

INSTANTIATE_TEST_SUITE_P(Modes, ModePagesScriptTest,
                         ::testing::Values(Mode{0, "triple", "UITileGameMain"}, Mode{2, "mahjong", "UITileGameMain"},
                                           Mode{3, "tile3d", "UITile3DGameLevel"}, Mode{4, "block", "UIBlockGamePage"},
                                           Mode{5, "jam", "UIJam3DGameLevel"}, Mode{6, "pebblix", "UIPebblixLevel"},
                                           Mode{7, "screw", "UIScrewGameLevel"}),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.tag); });

// The jam puzzle's fixed items and blockers drawn on its field: level 2's first board played on a
// packaged map that has them (the week's level group pointed at that map), its play page drawn with
// pictures and no placeholder, and each item's picture on the field. The screenshots are kept beside the
// build ("mode-jam-<name>.png").
struct JamMap {
    const char* tag;
    int map;
    std::vector<std::string> pictures;  // drawn on the field, each at least once
};

class JamItemsScriptTest : public ::testing::TestWithParam<JamMap> {};

TEST_P(JamItemsScriptTest, TheFieldDrawsItsItemsWithPicturesAndNoPlaceholder) {
    const JamMap jam = GetParam();
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(minigame::Ms(2027, 1, 18, 10));
    minigame::PublishWeek(server, dir.Str(), 5, "jam",
                          [&jam](SQLite3Operate& db) { ASSERT_TRUE(db.Exec("UPDATE LevelGroup SET prefab = ? WHERE Id = 102", {Value(jam.map)})); });
    minigame::MakePlayer(data, "jam", kGuidesSeen);
    minigame::SetLevel(data, 2);
    const std::string page = "UIRoot/PageRoot/UIJam3DGameLevel";
    const std::string shot = (dir.Path() / "jam.png").string();
    auto r = RunProcess(LEXORA_EXECUTABLE, minigame::GameArgs(data),
                        minigame::kStart + "tile enter\nframes 60\nwait 3\njam state\nscreenshot " + shot + "\nplaceholders\ndump " + page + "\n");
    ExpectDrawnWithPictures(r, page, shot, std::string("mode-jam-") + jam.tag + ".png");
    // The field's marks share one name, so the dump's lines are read one by one.
    std::map<std::string, int> drawn;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        const auto node = nlohmann::json::parse(line, nullptr, false);
        if (!node.is_object() || !node.contains("path") || !node["path"].is_string()) continue;
        if (node["path"].get<std::string>().rfind(page + "/Field/", 0) != 0 || !node.contains("sprite") || !node["sprite"].is_string()) continue;
        if (node.value("active", false) && node.value("alpha", 1.0) > 0) ++drawn[node["sprite"].get<std::string>()];
    }
    for (const std::string& picture : jam.pictures) EXPECT_GT(drawn[picture], 0) << picture << " is not drawn on map " << jam.map;
}

INSTANTIATE_TEST_SUITE_P(
    Maps, JamItemsScriptTest,
    ::testing::Values(JamMap{"spawner-key-lock", 7, {"Art/Jam/Spawner", "Art/Jam/Key", "Art/Jam/Lock", "Art/Jam/Band", "Art/Jam/FigureCovered"}},
                      JamMap{"pin-ice", 8, {"Art/Jam/Pin", "Art/Jam/Ice", "Art/Jam/Band"}},
                      JamMap{"foliage", 3, {"Art/Jam/Foliage", "Art/Jam/CellDecor"}}),
    [](const ::testing::TestParamInfo<JamMap>& info) {
        std::string name = info.param.tag;
        for (char& c : name) c = c == '-' ? '_' : c;
        return name;
    });

}  // namespace
}  // namespace lexora::testing
