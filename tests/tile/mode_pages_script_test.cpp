// Every play mode of the tile activity entered through the hub on the packaged content (the game server
// publishing a week of that mode on loopback): its play page open at level 2 and drawn with pictures, no
// image left as a named placeholder or as a plain coloured rectangle. The screenshots are kept beside
// the build ("mode-<name>.png") for a look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace lexora::testing
