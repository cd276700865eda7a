// A player at level 4 and at level 17 comes home on 2027-01-05 (the local server's clock), in a week with
// a championship running, played through the automation driver. Once the day's pop-ups are closed, the
// home page's entrances and the top bar lie on the screen apart from each other and every button says
// what it does; the cup, where it shows, answers a press with its bubble. On the play page the bar's
// buttons lie apart too, and back home the cup stands in its own place again.
#include <gtest/gtest.h>

#include <string>

#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/HomeWalk.h"
#include "support/LoopbackGameServer.h"
#include "support/Popups.h"
#include "support/Process.h"
#include "support/ScreenDump.h"

namespace lexora::testing::home_top_bar_script_test {
namespace {

const std::string kHome = "UIRoot/PageRoot/UIHomePage";
const std::string kHomeBar = kHome + "/MainUI/Top";

int64_t Ms(int year, int month, int day, int hour) {
    return (engine::DateTime(year, month, day, hour, 0, 0, 0, engine::DateTimeKind::Utc) -
            engine::DateTime(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc))
               .ticks /
           10'000;
}

// The bar's buttons and counters (the children of its strip) that overlap, and its buttons that say
// nothing, in the dump of the bar at barTop.
std::string BarFaults(const std::string& out, const std::string& barTop) {
    const auto dumps = DumpsOf(out, barTop);
    if (dumps.size() != 1) return "  no dump of " + barTop + "\n";
    std::vector<std::string> groups;
    for (const auto& [path, node] : dumps[0]) {
        if (path.size() > barTop.size() + 1 && path.compare(0, barTop.size() + 1, barTop + "/") == 0 &&
            path.find('/', barTop.size() + 1) == std::string::npos) {
            groups.push_back(path);
        }
    }
    std::string report;
    for (const std::string& pair : OverlappingGroups(dumps[0], groups)) report += "  overlapping: " + pair + "\n";
    for (const std::string& pair : OverlappingLabels(dumps[0], barTop)) report += "  overlapping labels: " + pair + "\n";
    for (const std::string& button : UnlabelledButtons(dumps[0], barTop)) report += "  unlabelled: " + button + "\n";
    for (const std::string& cut : OffScreen(dumps[0], barTop)) report += "  off the screen: " + cut + "\n";
    return report;
}

class HomeTopBarScriptTest : public ::testing::TestWithParam<int> {};

TEST_P(HomeTopBarScriptTest, EntrancesAndBarLieApartAndEveryButtonSaysWhatItDoes) {
    const int level = GetParam();
    TempDir dir;
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 5, 10));
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40000 + level - 1);
    DriverSession s(data);
    s("clock 2027-01-05T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\n");
    WalkHomePopUps(s);
    const std::string shot = std::string(LEXORA_BINARY_DIR) + "/home_level_" + std::to_string(level) + ".png";
    s("wait 1\nscreenshot " + shot + "\n");
    const std::string faults = HomeFaults(s);
    EXPECT_EQ(faults, "") << "home at level " << level << "\n" << faults;

    // The cup, where the bar shows it, tells what it is for.
    const DumpNodes bar = AllNodes(s("dump " + kHomeBar + "\n"));
    if (VisibleNode(bar, kHomeBar + "/Cup")) {
        const DumpNodes bubble = AllNodes(s("press " + kHomeBar + "/Cup\nwait 0.5\ndump UIRoot/BubbleTips\n"));
        EXPECT_TRUE(VisibleNode(bubble, "UIRoot/BubbleTips/Root")) << "the cup does nothing when pressed";
        s("press UIRoot/BubbleTips\nwait 0.5\n");
    }

    // The play page shows the bar on its own.
    s("press " + kHome + "/Panel/Center/Play\nwait 3\n");
    ClearPopups(s, {"UIGameMenu"});
    const std::string play = BarFaults(s("dump UIRoot/MainUI/Top\n"), "UIRoot/MainUI/Top");
    EXPECT_EQ(play, "") << "the play page's bar at level " << level << "\n" << play;

    // Back home, the cup is where the home page's buttons leave room for it.
    s("press UIRoot/MainUI/Top/Back\nwait 3\n");
    WalkHomePopUps(s);
    const std::string again = HomeFaults(s);
    EXPECT_EQ(again, "") << "home again at level " << level << "\n" << again;
}

INSTANTIATE_TEST_SUITE_P(Levels, HomeTopBarScriptTest, ::testing::Values(4, 17),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace lexora::testing::home_top_bar_script_test
