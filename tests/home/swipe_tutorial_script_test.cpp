// A new player's first level played through the automation driver: the swipe tutorial opens over it
// with its first highlight on FINGER along the bottom row; once FINGER has flown into the answer list
// the highlight over SWIPE shows, and finding SWIPE ends the tutorial for good.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"
#include "support/PlayDump.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

const std::string kPages = "UIRoot/PageRoot";
const std::string kOverlay = kPages + "/UIGuideSwipe";

using Nodes = std::map<std::string, nlohmann::json>;

struct PlayedRun {
    std::vector<Nodes> pages;  // one for every "dump UIRoot/PageRoot", in order
    DumpedBoard board;
};

PlayedRun Play(const TempDir& dir, const std::string& script) {
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"}, "frames 400\n" + script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    PlayedRun run;
    run.board = ParseDump(r.out);
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("path")) continue;
        const std::string path = j["path"];
        if (path == kPages) run.pages.emplace_back();
        if (!run.pages.empty() && path.rfind(kPages, 0) == 0) run.pages.back()[path] = j;
    }
    return run;
}

bool Shown(const Nodes& nodes, const std::string& part) {
    auto it = nodes.find(kOverlay + part);
    return it != nodes.end() && it->second["active"].get<bool>();
}

std::pair<double, double> Centre(const nlohmann::json& node) {
    const auto& r = node["rect"];
    return {r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2};
}

// The tutorial flag in the archive the run left ("GuideSwipeWord", true until the tutorial is done).
bool StoredSwipeFlag(const TempDir& dir) {
    SQLite3Operate db((dir.Path() / "Dynamic.db").string(), SQLite3OpenFlags::ReadOnly);
    auto row = db.SelectTbyId<PlayerPrefsData>(Value(std::string("GuideSwipeWord")));
    return !row || row->GetBool();
}

TEST(SwipeTutorialScriptTest, ANewPlayersFirstLevelTeachesTheSwipeWithFingerThenSwipe) {
    // The first level as it opens: FINGER on the bottom row, SWIPE above it, the highlight over FINGER.
    TempDir first;
    const PlayedRun start = Play(first, "dump " + kPages + "\ndump Root/Game/Board/CellRoot\n");
    const DumpedBoard& board = start.board;
    std::string bottom, above;
    for (int c = 0; c < 6; ++c) bottom += board.At(c, 0), above += board.At(c, 1);
    ASSERT_EQ(bottom, "FINGER");
    ASSERT_EQ(above, "SWIPE");
    ASSERT_EQ(start.pages.size(), 1u);
    const Nodes& opened = start.pages[0];
    EXPECT_TRUE(Shown(opened, ""));
    EXPECT_TRUE(Shown(opened, "/Word1"));
    EXPECT_TRUE(Shown(opened, "/Text1"));
    EXPECT_FALSE(Shown(opened, "/Word2"));
    ASSERT_TRUE(opened.count(kOverlay + "/Word1"));
    // Centred on the word: halfway between its middle letters.
    const auto [x, y] = Centre(opened.at(kOverlay + "/Word1"));
    EXPECT_NEAR(x, (board.centres.at({2, 0}).first + board.centres.at({3, 0}).first) / 2, 2.0);
    EXPECT_NEAR(y, board.centres.at({0, 0}).second, 2.0);
    EXPECT_TRUE(StoredSwipeFlag(first));

    // A new player again: FINGER, then SWIPE once it has fallen onto the bottom row.
    std::ostringstream onBottom;
    onBottom << "swipe " << board.centres.at({0, 0}).first << " " << board.centres.at({0, 0}).second << " "
             << board.centres.at({4, 0}).first << " " << board.centres.at({4, 0}).second << " 8\n";
    TempDir dir;
    const PlayedRun played = Play(dir, *board.SwipeFor("FINGER") + "wait 2\ndump " + kPages + "\n" + onBottom.str() + "wait 2\ndump " + kPages + "\n");
    ASSERT_EQ(played.pages.size(), 2u);
    EXPECT_FALSE(Shown(played.pages[0], "/Word1"));
    EXPECT_TRUE(Shown(played.pages[0], "/Word2"));
    EXPECT_TRUE(Shown(played.pages[0], "/Text2"));
    EXPECT_FALSE(Shown(played.pages[1], ""));
    EXPECT_FALSE(StoredSwipeFlag(dir));
}

}  // namespace
}  // namespace lexora::testing
