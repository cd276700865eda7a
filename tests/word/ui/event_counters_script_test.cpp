// The play page on a day when the portrait event and the butterfly season both run (2026-01-12 10:00),
// played through the automation driver by a player past both unlock levels: the portrait event's collect
// counter and the butterfly's cocoon counter both show on the level number's row, side by side, each on
// the screen, neither over the other, over the answer list or over a control of the top bar; the cocoon
// counter alone keeps the level number's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/sqlite/SQLite3Operate.h"
#include "support/ArchivePrefs.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/Popups.h"
#include "support/Process.h"
#include "support/ScreenDump.h"
#include "ui/framework/pages/PageManager.h"
#include "word/ui/UiGameMenu.h"

namespace lexora::testing::event_counters_script_test {
namespace {

const std::string kMenu = "UIRoot/PageRoot/UIGameMenu";
const std::string kCollect = kMenu + "/Panel/Top/TopCollect";
const std::string kCocoon = kMenu + "/Panel/Butterfly/Butterfly_TopCocoonCount";
const std::string kAnswers = kMenu + "/Panel/Top/Answercontent";
const std::string kBar = "UIRoot/MainUI/Top";
const std::string kHomePlay = "UIRoot/PageRoot/UIHomePage/Panel/Center/Play";

bool Overlap(const DumpRect& a, const DumpRect& b) {
    return std::min(a.Right(), b.Right()) - std::max(a.x, b.x) > 1 && std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y) > 1;
}

bool OnScreen(const DumpRect& r) { return r.x >= 0 && r.y >= 0 && r.Right() <= 720 && r.Bottom() <= 1280; }

std::string Describe(const DumpRect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " + std::to_string(r.height) + "]";
}

// Each drawn node (a rectangle, visible) below the root, by path.
std::vector<std::pair<std::string, DumpRect>> Drawn(const DumpNodes& nodes, const std::string& root) {
    std::vector<std::pair<std::string, DumpRect>> drawn;
    for (const auto& [path, node] : nodes) {
        DumpRect r;
        if (path.rfind(root, 0) != 0 || !VisibleNode(nodes, path) || !RectOf(node, &r) || r.width <= 0 || r.height <= 0) continue;
        drawn.emplace_back(path, r);
    }
    return drawn;
}

TEST(EventCountersScriptTest, TheCollectAndCocoonCountersShowSideBySideApartFromTheAnswersAndTheTopBar) {
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40471, [](SQLite3Operate& archive) {
        EXPECT_TRUE(PutArchivePrefs(archive, {{"MiningGame_StartPopup", 1}, {"MiningGame_BoardFinishedGuideStep", 4}, {"CollectionEventGuideActivityOpen", 1}}));
    });
    QuietMiniPassPopUps(data, "2026-01-12T10:00:00");
    DriverSession run(data);
    run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
    ASSERT_TRUE(ClearPopups(run, {"UIHomePage"}));
    run("press " + kHomePlay + "\nwait 4\n");
    ASSERT_TRUE(ClearPopups(run));
    const std::string shot = (dir.Path() / "event-counters.png").string();
    const DumpNodes nodes = AllNodes(run("dump " + kMenu + "\ndump " + kBar + "\nscreenshot " + shot + "\n"));

    ASSERT_TRUE(VisibleNode(nodes, kCollect)) << "the portrait event's collect counter shows";
    ASSERT_TRUE(VisibleNode(nodes, kCocoon)) << "the butterfly's cocoon counter shows";
    EXPECT_FALSE(VisibleNode(nodes, kMenu + "/Panel/Top/Level")) << "the counters take the level number's place";
    const auto collect = Drawn(nodes, kCollect), cocoon = Drawn(nodes, kCocoon);
    ASSERT_FALSE(collect.empty());
    ASSERT_FALSE(cocoon.empty());
    DumpRect answers;
    ASSERT_TRUE(RectOf(nodes.at(kAnswers), &answers));
    // The top bar's controls, each with what is drawn of it.
    std::vector<std::pair<std::string, DumpRect>> controls;
    for (const char* control : {"Setting", "Back", "Map", "Info", "Gold", "Cup", "Medal"}) {
        for (const auto& drawn : Drawn(nodes, kBar + "/" + control)) controls.push_back(drawn);
    }
    for (const auto* counter : {&collect, &cocoon}) {
        for (const auto& [path, r] : *counter) {
            EXPECT_TRUE(OnScreen(r)) << path << " " << Describe(r) << " leaves the screen";
            EXPECT_FALSE(Overlap(r, answers)) << path << " " << Describe(r) << " over the answer list " << Describe(answers);
            for (const auto& [other, o] : controls) EXPECT_FALSE(Overlap(r, o)) << path << " " << Describe(r) << " over " << other << " " << Describe(o);
        }
    }
    for (const auto& [a, ra] : collect) {
        for (const auto& [b, rb] : cocoon) EXPECT_FALSE(Overlap(ra, rb)) << a << " " << Describe(ra) << " / " << b << " " << Describe(rb);
    }
    DumpRect whole;
    ASSERT_TRUE(RectOf(nodes.at(kCollect), &whole));
    DumpRect cocoonWhole;
    ASSERT_TRUE(RectOf(nodes.at(kCocoon), &cocoonWhole));
    EXPECT_FALSE(Overlap(whole, cocoonWhole)) << Describe(whole) << " / " << Describe(cocoonWhole);

    // With the collect counter gone the cocoon counter takes the level number's place again, and moves
    // aside once more when the collect counter comes back.
    auto* menu = dynamic_cast<UiGameMenu*>(PageManager::Instance()->GetCurrentFullPage());
    ASSERT_NE(menu, nullptr);
    menu->TopCollectItemHideImmediately();
    DumpRect alone;
    const DumpNodes after = AllNodes(run("frames 2\ndump " + kMenu + "\n"));
    ASSERT_TRUE(VisibleNode(after, kCocoon));
    ASSERT_TRUE(RectOf(after.at(kCocoon), &alone));
    EXPECT_EQ(alone.x, 20) << Describe(alone);
    EXPECT_EQ(alone.y, 116) << Describe(alone);
    menu->TopCollectItemShow();
    DumpRect again;
    ASSERT_TRUE(RectOf(AllNodes(run("frames 2\ndump " + kCocoon + "\n")).at(kCocoon), &again));
    EXPECT_EQ(again.x, cocoonWhole.x) << Describe(again);
    EXPECT_EQ(again.y, cocoonWhole.y) << Describe(again);

    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/event-counters.png", std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace
}  // namespace lexora::testing::event_counters_script_test
