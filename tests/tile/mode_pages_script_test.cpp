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

// The text a title node shows itself or through its child "Text".
std::string TitleText(const DumpNodes& nodes, const std::string& title) {
    for (const std::string& path : {title, title + "/Text"}) {
        auto it = nodes.find(path);
        if (it != nodes.end() && it->second["text"].is_string() && !it->second["text"].get<std::string>().empty()) return it->second["text"];
    }
    return "";
}

// What a player finds wrong with a page as a screen: parts cut by its edge, labels over labels,
// buttons that say nothing of what they do.
std::string ScreenFaults(const DumpNodes& nodes, const std::string& page) {
    std::string report;
    for (const std::string& cut : OffScreen(nodes, page)) report += "  off the screen: " + cut + "\n";
    for (const std::string& pair : OverlappingLabels(nodes, page)) report += "  overlapping: " + pair + "\n";
    for (const std::string& bare : UnlabelledButtons(nodes, page)) report += "  unlabelled: " + bare + "\n";
    return report;
}

// The week's start pages of each mode, as the entrance opens them: the week's introduction when it
// comes, then the map. Each carries its title, and
// its labels and buttons lie on the screen, apart, each saying what it does. The screenshots are kept
// beside the build ("start-<name>.png").
TEST_P(ModePagesScriptTest, TheStartPagesShowTheirTitlesAndTheirControlsApartOnTheScreen) {
    const Mode mode = GetParam();
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(minigame::Ms(2027, 1, 18, 10));
    minigame::PublishWeek(server, dir.Str(), mode.playMode, mode.tag, SqlText(""));
    std::vector<std::string> seen = kGuidesSeen;
    for (const char* hub : {"TileGameGuideClickEntrance", "TileGameGuideActivityOpen", "TileGameGuideQuickEnterLevel",
                            "TileGameGuideCheckPointGift", "TileGameGuideRepeatPlay", "TileGameAddLevelGuide", "TileGameAddLevelInit"}) {
        seen.push_back(hub);
    }
    minigame::MakePlayer(data, mode.tag, seen);
    minigame::SetLevel(data, 2);
    QuietMiniPassPopUps(data, "2027-01-18T10:00:00");
    const std::string pages = "UIRoot/PageRoot";
    const std::string intro = pages + "/UITileGameNewStart";
    const std::string shot = (dir.Path() / "start.png").string();
    auto r = RunProcess(LEXORA_EXECUTABLE, minigame::GameArgs(data),
                        minigame::kStart + "press " + pages + "/UIHomePage/Panel/Right/Tile\nframes 60\nwait 2\ndump " + pages +
                            "\nkilltrial pressif " + intro + "/Panel/Start\nframes 60\nwait 3\nscreenshot " +
                            shot + "\nplaceholders\ndump " + pages + "\n");
    const auto dumps = DumpsOf(r.out, pages);
    ASSERT_EQ(dumps.size(), 2u) << r.err.substr(0, 2000);
    std::string report;
    // The week's introduction comes first on the week's first visit.
    if (VisibleNode(dumps[0], intro)) {
        if (TitleText(dumps[0], intro + "/Panel/Title").empty()) report += "  the introduction has no title\n";
        report += ScreenFaults(dumps[0], intro);
    }
    const DumpNodes& nodes = dumps[1];
    std::string page, open;
    for (const char* name : {"UITileGameStart", "UITileGameStart_3D", "UIBlockGameStart"}) {
        if (VisibleNode(nodes, pages + "/" + name)) page = pages + "/" + name;
    }
    for (const auto& [path, node] : nodes) {
        if (path.rfind(pages + "/", 0) == 0 && path.find('/', pages.size() + 1) == std::string::npos && VisibleNode(nodes, path)) open += " " + path;
    }
    ASSERT_FALSE(page.empty()) << mode.tag << ": no map open; open:" << open << "\n" << report;
    ExpectDrawnWithPictures(r, page, shot, std::string("start-") + mode.tag + ".png");
    if (TitleText(nodes, page + "/Panel/Top/Title").empty()) report += "  the map has no title\n";
    report += ScreenFaults(nodes, page);
    EXPECT_EQ(report, "") << mode.tag << "\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Modes, ModePagesScriptTest,
                         ::testing::Values(Mode{0, "triple", "UITileGameMain"}, Mode{2, "mahjong", "UITileGameMain"},
                                           Mode{3, "tile3d", "UITile3DGameLevel"}, Mode{4, "block", "UIBlockGamePage"},
                                           Mode{5, "jam", "UIJam3DGameLevel"}, Mode{6, "pebblix", "UIPebblixLevel"},
                                           Mode{7, "screw", "UIScrewGameLevel"}),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.tag); });

// The modes' one-time guides, each left unseen on a week of its mode and met as a player meets it: the
// step judged is drawn with pictures and no placeholder, its labels and buttons lie on the screen apart,
// and it sits on the control it means (its message off the control, its highlight centred on it and on
// no other control, no word on its hand, no veil over the control). The screenshots are kept beside the
// build ("guide-<name>.png").
struct GuideCase {
    const char* name;
    int playMode;
    const char* tag;
    const char* pending;  // the guide's flag, left unseen
    int level;
    const char* page;     // the page the guide lies on, under the page root
    const char* guide;    // the guide's root, under the page
    std::string steps;    // the driver's lines after the home page is up, to the step judged
    const char* target;   // the control meant, under the page; empty: the drawn tile nearest the highlight; "-": none
    const char* highlight;
    const char* message;
    const char* hand;
};

// The drawn tile-sized picture or button of the page (not of the guide) whose centre lies nearest the
// centre of the guide's highlight: the tile a step points at, whose path is made at run time.
std::string NearestControl(const DumpNodes& nodes, const GuideParts& g) {
    DumpRect h;
    auto it = nodes.find(g.highlight);
    if (it == nodes.end() || !RectOf(it->second, &h)) return "";
    std::string best;
    double bestDistance = 1e18;
    for (const auto& [path, node] : nodes) {
        DumpRect r;
        if (path.rfind(g.page + "/", 0) != 0 || path.rfind(g.root, 0) == 0) continue;
        if (!node["interactable"].is_boolean() && !(node.contains("sprite") && node["sprite"].is_string())) continue;
        if (!VisibleNode(nodes, path) || !RectOf(node, &r) || r.width <= 20 || r.width >= 200 || r.height >= 200) continue;
        const double dx = r.x + r.width / 2 - (h.x + h.width / 2), dy = r.y + r.height / 2 - (h.y + h.height / 2);
        if (dx * dx + dy * dy < bestDistance) bestDistance = dx * dx + dy * dy, best = path;
    }
    return best;
}

class ModeGuidesScriptTest : public ::testing::TestWithParam<GuideCase> {};

TEST_P(ModeGuidesScriptTest, TheGuideSitsOnItsControlDrawnWithPictures) {
    const GuideCase c = GetParam();
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(minigame::Ms(2027, 1, 18, 10));
    minigame::PublishWeek(server, dir.Str(), c.playMode, c.tag, SqlText(""));
    std::vector<std::string> seen;
    for (const std::string& g : kGuidesSeen) {
        if (g != c.pending) seen.push_back(g);
    }
    minigame::MakePlayer(data, c.tag, seen);
    minigame::SetLevel(data, c.level);
    const std::string pages = "UIRoot/PageRoot";
    const std::string page = pages + "/" + c.page;
    const std::string shot = (dir.Path() / "guide.png").string();
    auto r = RunProcess(LEXORA_EXECUTABLE, minigame::GameArgs(data),
                        minigame::kStart + c.steps + "screenshot " + shot + "\nplaceholders\ndump " + pages + "\n");
    ExpectDrawnWithPictures(r, page, shot, std::string("guide-") + c.name + ".png");
    const DumpNodes nodes = AllNodes(r.out);
    GuideParts g;
    g.page = page;
    g.root = page + "/" + c.guide;
    g.highlight = g.root + "/" + c.highlight;
    g.message = g.root + "/" + c.message;
    g.hand = *c.hand ? g.root + "/" + c.hand : "";
    // A step meant for a tile takes the tile's neighbours in; one meant for a named control, no other.
    g.alone = *c.target && std::string(c.target) != "-";
    g.target = std::string(c.target) == "-" ? "" : *c.target ? page + "/" + c.target : NearestControl(nodes, g);
    ASSERT_TRUE(VisibleNode(nodes, g.root)) << c.name << ": the guide is not up\n" << r.err.substr(0, 2000);
    std::string report;
    for (const std::string& f : GuideFaults(nodes, g)) report += "  " + f + "\n";
    for (const std::string& cut : OffScreen(nodes, g.root)) report += "  off the screen: " + cut + "\n";
    for (const std::string& pair : OverlappingLabels(nodes, g.root)) report += "  overlapping: " + pair + "\n";
    EXPECT_EQ(report, "") << c.name << " over " << g.target << "\n" << report;
}

const std::string kEnterLevel = "tile enter\nframes 60\nwait 2\n";
// Taps through the circle steps of the 2D rules guides (each zooms in for half a second).
std::string TapSteps(const std::string& mask, int steps) {
    std::string lines;
    for (int i = 0; i < steps; ++i) lines += "press " + mask + "\nframes 60\n";
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Guides, ModeGuidesScriptTest,
    ::testing::Values(
        GuideCase{"triple-rules", 0, "triple", "TileGameGuideRules", 1, "UITileGameMain", "UITileGameGuideRules", kEnterLevel, "",
                  "Mask", "MessageBox", "Arrow/Hand"},
        GuideCase{"start-welcome", 0, "triple", "TileGameGuideActivityOpen", 1, "UITileGameStart", "UITileGameGuideStartGame",
                  "press UIRoot/PageRoot/UITileGameGuideActivityOpen/MaskPosition/Mask\nframes 120\n", "Panel/Bottom/StartButton", "Mask",
                  "MessageBox", "Arrow/Hand"},
        GuideCase{"mahjong-rules-last", 2, "mahjong", "TileGameGuideMajiangRules", 1, "UITileGameMain", "UITileGameGuideMajiangRules",
                  kEnterLevel + TapSteps("UIRoot/PageRoot/UITileGameMain/UITileGameGuideMajiangRules/Mask", 6), "-", "Mask",
                  "MessageBox", "Arrow/Hand"},
        GuideCase{"block-score", 4, "block", "BlockGuideRulesAchieveScore", 1, "UIBlockGamePage", "UIBlockGuideAchieveScore", kEnterLevel,
                  "-", "Highlight", "Message", "Hand"},
        // The script game's blocks are drawn by its own board, not as nodes of the page.
        GuideCase{"pebblix-rules", 6, "pebblix", "TileGameGuideRules", 1, "UIPebblixLevel", "UITileGameGuideRules", kEnterLevel, "-",
                  "Mask", "MessageBox", "Arrow/Hand"}),
    [](const ::testing::TestParamInfo<GuideCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) ch = ch == '-' ? '_' : ch;
        return name;
    });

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
