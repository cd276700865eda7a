// What a player sees of the play page's layers, through the automation driver: the tiles falling in at
// a level's start stay under the top bar and the answer list (the board clips them to its own area), and
// the bonus-word list opened from the home page lies on the screen, its heading, bee line, words and
// close button apart.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"
#include "support/Process.h"
#include "support/ScreenDump.h"

namespace lexora::testing {
namespace {

const std::string kCells = "Root/Game/Board/CellRoot";

// The rectangle a node can be drawn in: its rect cut by the masks above it.
DumpRect DrawnRect(const nlohmann::json& node) {
    DumpRect r;
    RectOf(node, &r);
    if (auto it = node.find("clip"); it != node.end() && it->is_array() && it->size() == 4) {
        r = {(*it)[0].get<double>(), (*it)[1].get<double>(), (*it)[2].get<double>(), (*it)[3].get<double>()};
    }
    return r;
}

TEST(PlayLayersScriptTest, TilesFallingInAtTheStartStayUnderTheTopBarAndTheAnswerList) {
    TempDir dir;
    // A new player starts in the first level at once; its rows fall in over the first two seconds.
    std::string script;
    for (int frame = 60; frame <= 180; frame += 6) script += "frames 6\ndump " + kCells + "\n";
    script += "dump UIRoot/PageRoot/UIGameMenu/Panel/Top\n";
    const ProcessResult r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"}, "frames 54\n" + script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const DumpNodes top = AllNodes(r.out);
    DumpRect answers, board;
    ASSERT_TRUE(RectOf(top.at("UIRoot/PageRoot/UIGameMenu/Panel/Top"), &answers));
    ASSERT_TRUE(RectOf(top.at(kCells), &board));
    EXPECT_GE(board.y, answers.Bottom() - 1);
    int falling = 0, drawn = 0;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        const auto node = nlohmann::json::parse(line, nullptr, false);
        if (!node.is_object() || !node["active"].get<bool>()) continue;
        const std::string path = node["path"].get<std::string>();
        if (path.rfind(kCells + "/Cell/Content/Text", 0) != 0 || !node["text"].is_string()) continue;
        DumpRect rect;
        if (!RectOf(node, &rect) || rect.height <= 0) continue;
        ++drawn;
        if (rect.y < board.y) ++falling;
        const DumpRect seen = DrawnRect(node);
        // Whatever of a tile is drawn lies inside the board, under the answer list and the top bar.
        if (seen.height > 0) {
            EXPECT_GE(seen.y, board.y - 0.5) << line;
            EXPECT_LE(seen.Bottom(), board.Bottom() + 0.5) << line;
        }
    }
    EXPECT_GT(drawn, 0);
    EXPECT_GT(falling, 0) << "no tile was caught above the board while falling in";
}

TEST(PlayLayersScriptTest, TheBonusWordListOpenedFromTheHomePageLiesOnTheScreen) {
    TempDir dir;
    RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--frames", "60"});
    QuietSignInReminder(dir.Str());
    {
        SQLite3Operate archive((dir.Path() / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40005, ExtraWord = 'ONE|TWO|SIX|TEN|OWL|CAT|DOG|EMU|YAK', "
                                 "ExtraWordCount = 9"));
    }
    const std::string page = "UIRoot/PageRoot/ExtraWord";
    const ProcessResult r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"},
                                       "frames 400\nopen ExtraWord\nwait 3\ndump " + page + "\n");
    const auto dumps = DumpsOf(r.out, page);
    ASSERT_EQ(dumps.size(), 1u) << r.err;
    const DumpNodes& nodes = dumps[0];
    ASSERT_TRUE(VisibleNode(nodes, page + "/Panel/BeeInfo")) << "a main level shows the bee line";
    EXPECT_EQ(OffScreen(nodes, page), std::vector<std::string>{});
    EXPECT_EQ(OverlappingLabels(nodes, page), std::vector<std::string>{});
    // From the top: the heading, the bee line, the words, each under the one before.
    DumpRect panel, heading, bee, list, close;
    ASSERT_TRUE(RectOf(nodes.at(page + "/Panel"), &panel));
    ASSERT_TRUE(RectOf(nodes.at(page + "/Panel/Title/TitleWord"), &heading));
    ASSERT_TRUE(RectOf(nodes.at(page + "/Panel/BeeInfo"), &bee));
    ASSERT_TRUE(RectOf(nodes.at(page + "/Panel/Title/Scroll View"), &list));
    ASSERT_TRUE(RectOf(nodes.at(page + "/Panel/Title/Close"), &close));
    EXPECT_EQ(nodes.at(page + "/Panel/Title/TitleWord")["text"], "BONUS WORDS");
    EXPECT_GE(heading.y, panel.y);
    EXPECT_GT(heading.height, 0);
    EXPECT_LE(heading.Bottom(), bee.y + 1);
    EXPECT_LE(bee.Bottom(), list.y + 1);
    EXPECT_LE(list.Bottom(), panel.Bottom() + 1);
    EXPECT_LE(close.Bottom(), list.y);
    int words = 0;
    for (const auto& [path, node] : nodes) {
        if (path.find("/Viewport/Content/Item") == std::string::npos || !VisibleNode(nodes, path)) continue;
        DumpRect w;
        ASSERT_TRUE(RectOf(node, &w));
        EXPECT_GE(w.y, list.y - 0.5) << path;
        EXPECT_LE(w.Bottom(), list.Bottom() + 0.5) << path;
        ++words;
    }
    EXPECT_GT(words, 0);
}

}  // namespace
}  // namespace lexora::testing
