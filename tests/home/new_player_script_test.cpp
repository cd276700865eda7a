// What a new player meets in the first levels, played through the automation driver on a fresh data
// folder: the swipe tutorial's second highlight covers SWIPE where the board puts it, on the screen; the
// won first level's complete view shows no entry of a feature the game does not have, no theme bar
// without a theme ahead and no button to a page the game does not have; the home page's top bar shows
// one button in its corner; a prop tutorial opens with its button on the screen and says its sentence once.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"
#include "support/PlayDump.h"
#include "support/Process.h"
#include "support/ScreenDump.h"

namespace lexora::testing {
namespace {

const std::string kPages = "UIRoot/PageRoot";
const std::string kBoard = "Root/Game/Board/CellRoot";
const std::string kSwipeGuide = kPages + "/UIGuideSwipe";
const std::string kSucceed = kPages + "/UIGameMenu/Panel/SucceedRoot/UIGameSucceed";
const std::string kHomePlay = kPages + "/UIHomePage/Panel/Center/Play";

ProcessResult RunGame(const TempDir& dir, const std::string& script) {
    ProcessResult r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"}, script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r;
}

// The cells of a word read left to right on one row of the board; empty when it lies on none.
std::vector<std::pair<int, int>> CellsOnARow(const DumpedBoard& board, const std::string& word) {
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column + static_cast<int>(word.size()) <= 12; ++column) {
            std::vector<std::pair<int, int>> cells;
            for (size_t i = 0; i < word.size() && board.At(column + static_cast<int>(i), row) == std::string(1, word[i]); ++i) {
                cells.emplace_back(column + static_cast<int>(i), row);
            }
            if (cells.size() == word.size()) return cells;
        }
    }
    return {};
}

std::string Swipe(const DumpedBoard& board, const std::vector<std::pair<int, int>>& cells) {
    std::ostringstream s;
    const auto& from = board.centres.at(cells.front());
    const auto& to = board.centres.at(cells.back());
    s << "swipe " << from.first << " " << from.second << " " << to.first << " " << to.second << " 8\n";
    return s.str();
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += "  " + item + "\n";
    return out;
}

// A new player's first level as it opens.
DumpedBoard FirstBoard() {
    TempDir dir;
    return ParseDump(RunGame(dir, "frames 400\ndump " + kBoard + "\n").out);
}

TEST(NewPlayerScriptTest, TheSwipeTutorialsSecondHighlightCoversSwipeOnTheScreen) {
    const DumpedBoard start = FirstBoard();
    const auto finger = start.SwipeFor("FINGER");
    ASSERT_TRUE(finger);
    TempDir dir;
    const ProcessResult r = RunGame(dir, "frames 400\n" + *finger + "wait 2\ndump " + kPages + "\ndump " + kBoard + "\n");
    const DumpedBoard board = ParseDump(r.out);
    const auto pages = DumpsOf(r.out, kPages);
    ASSERT_EQ(pages.size(), 1u);
    const DumpNodes& nodes = pages[0];
    const std::string band = kSwipeGuide + "/Word2";
    ASSERT_TRUE(VisibleNode(nodes, band)) << r.out;
    DumpRect rect;
    ASSERT_TRUE(RectOf(nodes.at(band), &rect));
    EXPECT_GE(rect.x, 0);
    EXPECT_GE(rect.y, 0);
    EXPECT_LE(rect.Right(), 720);
    EXPECT_LE(rect.Bottom(), 1280);
    const auto swipe = CellsOnARow(board, "SWIPE");
    ASSERT_EQ(swipe.size(), 5u) << "SWIPE is not on one row of the board";
    for (const auto& cell : swipe) {
        const auto [x, y] = board.centres.at(cell);
        EXPECT_TRUE(x > rect.x && x < rect.Right() && y > rect.y && y < rect.Bottom())
            << "the cell (" << cell.first << ", " << cell.second << ") at " << x << ", " << y << " lies outside the band";
    }
    EXPECT_EQ(OffScreen(nodes, kSwipeGuide), std::vector<std::string>{});
}

TEST(NewPlayerScriptTest, TheFirstWonLevelsCompleteViewShowsOnlyWhatTheGameHas) {
    const DumpedBoard start = FirstBoard();
    const auto finger = start.SwipeFor("FINGER");
    ASSERT_TRUE(finger);
    // FINGER leaves the bottom row; SWIPE falls onto it.
    const std::string swipe = Swipe(start, {{0, 0}, {4, 0}});
    TempDir dir;
    const ProcessResult r = RunGame(dir, "frames 400\n" + *finger + "wait 2\n" + swipe + "wait 12\ndump " + kSucceed + "\n");
    const auto views = DumpsOf(r.out, kSucceed);
    ASSERT_EQ(views.size(), 1u) << r.out;
    const DumpNodes& view = views[0];
    ASSERT_TRUE(VisibleNode(view, kSucceed)) << r.out;

    // Features the game does not have: no entry, not even an empty box.
    for (const char* entry : {"ChampEntry", "MiniBPEntry", "PortraitEntry", "MiningEntry", "ButterflyEntry", "WheelEntry",
                              "CollectionEventEntry", "TileGameEntrance", "FestivalEntrance", "PersonalTreasureChest",
                              "PropTaskButton", "RankListButton"}) {
        EXPECT_FALSE(VisibleNode(view, kSucceed + "/Panel/Entries/" + entry)) << entry;
    }
    EXPECT_FALSE(VisibleNode(view, kSucceed + "/Panel/Achiviment"));
    // The theme page is part of the game: its button shows; buttons to pages the game does not have do not.
    EXPECT_TRUE(VisibleNode(view, kSucceed + "/Panel/Buttons/ThemeButton"));
    EXPECT_FALSE(VisibleNode(view, kSucceed + "/Panel/Buttons/InfoButton"));
    // A theme bar shows only with a theme ahead to count towards.
    const std::string themeBar = kSucceed + "/Panel/Sliders/ThemeSlider";
    if (VisibleNode(view, themeBar)) {
        for (const auto& [path, node] : view) {
            if (path.rfind(themeBar + "/", 0) != 0 || !node["text"].is_string()) continue;
            const std::string text = node["text"];
            EXPECT_EQ(text.find("/0"), std::string::npos) << path << ": " << text;
            EXPECT_EQ(text.find("-1/"), std::string::npos) << path << ": " << text;
        }
    }
    EXPECT_EQ(r.err.find("InDenominator is Zero!"), std::string::npos);
    EXPECT_EQ(OffScreen(view, kSucceed), std::vector<std::string>{}) << Joined(OffScreen(view, kSucceed));
    EXPECT_EQ(OverlappingLabels(view, kSucceed), std::vector<std::string>{}) << Joined(OverlappingLabels(view, kSucceed));
}

// A returning player whose current level is the level, with the sign-in reminder quiet.
void PlayerAt(const TempDir& dir, int level) {
    RunGame(dir, "frames 60\n");
    QuietSignInReminder(dir.Str());
    SQLite3Operate archive((dir.Path() / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
    ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(level)}));
}

TEST(NewPlayerScriptTest, TheHomePagesTopBarShowsOneButtonInItsCornerAndNoneToAMissingPage) {
    TempDir dir;
    PlayerAt(dir, 40005);
    // On the home page, then while the chapter map opens over it and once it is open (the bar moves onto
    // the full page on top).
    const ProcessResult r = RunGame(dir, "frames 400\ndump " + kPages + "\nopen UIMap\nframes 6\ndump " + kPages + "\nframes 120\ndump " + kPages + "\n");
    const auto dumps = DumpsOf(r.out, kPages);
    ASSERT_EQ(dumps.size(), 3u) << r.err;
    for (size_t i = 0; i < dumps.size(); ++i) {
        const DumpNodes& bar = dumps[i];
        std::string top;
        for (const auto& [path, node] : bar) {
            if (path.size() > 11 && path.compare(path.size() - 11, 11, "/MainUI/Top") == 0) top = path;
        }
        ASSERT_FALSE(top.empty()) << "dump " << i;
        // The home page shows the settings button; the full map page shows its back button in that corner.
        if (i == 0) {
            EXPECT_TRUE(VisibleNode(bar, top + "/Setting")) << "dump " << i;
        } else if (i == 2) {
            EXPECT_FALSE(VisibleNode(bar, top + "/Setting")) << "dump " << i;
        }
        EXPECT_EQ(OverlappingLabels(bar, top), std::vector<std::string>{}) << "dump " << i << "\n" << Joined(OverlappingLabels(bar, top));
    }
    EXPECT_TRUE(VisibleNode(dumps[2], kPages + "/UIMap/MainUI/Top/Back"));
}

TEST(NewPlayerScriptTest, ThePropTutorialOpensWithItsButtonOnTheScreenAndSaysItsSentenceOnce) {
    TempDir dir;
    PlayerAt(dir, 40002);  // the level that introduces the answer-list hint (10011)
    const std::string guide = kPages + "/UIGuideHint";
    const std::string button = kPages + "/UIGameMenu/Panel/Props/Root/10011";
    const ProcessResult r = RunGame(dir, "frames 400\npress " + kHomePlay + "\nwait 6\ndump " + kPages + "\npress " + guide +
                                         "/Panel/Close\nwait 3\ndump " + kPages + "\n");
    const auto pages = DumpsOf(r.out, kPages);
    ASSERT_EQ(pages.size(), 2u);
    const DumpNodes& nodes = pages[0];
    ASSERT_TRUE(VisibleNode(nodes, guide)) << r.out;
    ASSERT_TRUE(nodes.count(button));
    DumpRect place;
    ASSERT_TRUE(RectOf(nodes.at(button), &place));
    EXPECT_TRUE(place.x >= 0 && place.y >= 0 && place.Right() <= 720 && place.Bottom() <= 1280)
        << place.x << ", " << place.y << ", " << place.width << ", " << place.height;
    std::vector<std::string> texts;
    for (const auto& [path, node] : nodes) {
        if (path.rfind(guide + "/", 0) == 0 && VisibleNode(nodes, path) && node["text"].is_string() && !node["text"].get<std::string>().empty()) {
            texts.push_back(node["text"]);
        }
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end()) << Joined(texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "HINT"), texts.end()) << Joined(texts);
    EXPECT_EQ(OffScreen(nodes, guide), std::vector<std::string>{}) << Joined(OffScreen(nodes, guide));
    EXPECT_EQ(OverlappingLabels(nodes, guide), std::vector<std::string>{}) << Joined(OverlappingLabels(nodes, guide));

    // "GOT IT": the icon flies onto the button, which then shows; nothing is left over the board.
    const DumpNodes& after = pages[1];
    EXPECT_FALSE(VisibleNode(after, guide));
    EXPECT_TRUE(VisibleNode(after, button));
    for (const auto& [path, node] : after) EXPECT_EQ(path.find("GuideProp"), std::string::npos) << path;
}

}  // namespace
}  // namespace lexora::testing
