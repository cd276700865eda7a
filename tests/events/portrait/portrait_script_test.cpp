// The portrait event played through the automation driver at 2026-01-12 10:00 by a player past its
// unlock level: a new main level shows acorns on answer letters, winning it credits them, the play
// page's collect counter of the next level opens "UIPortraitEventPage" with the case's album and the
// acorn bar (screenshot), seeded boxes of ten acorns pay chips into the album, and a complete case lays
// no acorns.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "data/records/PortraitRecord.h"
#include "events/portrait/PortraitRegistration.h"
#include "ui/framework/pages/PageManager.h"
#include "events/portrait/PortraitDriverStart.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/Process.h"
#include "support/ScreenDump.h"
#include "word/WordGameApi.h"

namespace lexora::testing {
namespace {

const std::string kHome = "UIRoot/PageRoot/UIHomePage";
const std::string kPlay = kHome + "/Panel/Center/Play";
const std::string kCounter = "UIRoot/PageRoot/UIGameMenu/Panel/Top/TopCollect/Image";
const std::string kBoard = "Root/Game/Board/CellRoot";
const std::string kPage = "UIRoot/PageRoot/UIPortraitEventPage";

const std::string kMenu = "UIRoot/PageRoot/UIGameMenu";
const std::string kBar = "UIRoot/MainUI/Top";

// What lies over the play page's answer list or over another control of its top: the collect counter,
// the medal entry and the top bar's buttons, each apart from the answers' area (whatever answers the
// level has) and from each other.
std::string PlayPageFaults(DriverSession& run) {
    const DumpNodes nodes = AllNodes(run("dump " + kMenu + "\ndump " + kBar + "\n"));
    std::string report;
    const std::string counter = kMenu + "/Panel/Top/TopCollect", medal = kBar + "/Medal";
    if (!VisibleNode(nodes, counter)) report += "  no collect counter\n";
    if (!VisibleNode(nodes, medal + "/Medal_Root")) report += "  no medal entry\n";
    DumpRect answers;
    if (!RectOf(nodes.at(kMenu + "/Panel/Top/Answercontent"), &answers)) return report + "  no answer list\n";
    std::vector<std::string> groups = {counter, kMenu + "/Panel/Top/Answercontent"};
    for (const char* control : {"Setting", "Back", "Map", "Info", "Gold", "Cup", "Medal"}) groups.push_back(kBar + "/" + control);
    for (const auto& [path, node] : nodes) {
        DumpRect r;
        const bool over = path.rfind(counter, 0) == 0 || path.rfind(medal, 0) == 0;
        if (!over || !VisibleNode(nodes, path) || !RectOf(node, &r) || r.width <= 0 || r.height <= 0) continue;
        if (std::min(r.Right(), answers.Right()) - std::max(r.x, answers.x) > 4 && std::min(r.Bottom(), answers.Bottom()) - std::max(r.y, answers.y) > 4) {
            report += "  over the answer list: " + path + "\n";
        }
    }
    for (const std::string& pair : OverlappingGroups(nodes, groups)) report += "  overlapping: " + pair + "\n";
    for (const std::string& cut : OffScreen(nodes, kBar)) report += "  off the screen: " + cut + "\n";
    // The medal entry's timer shows while a mission runs: wherever it shows, it lies on the screen.
    DumpRect timer;
    if (auto it = nodes.find(medal + "/Medal_Root/AchivimentEntry/Root/TimerRoot"); it != nodes.end() && RectOf(it->second, &timer)) {
        if (timer.x < 0 || timer.y < 0 || timer.Right() > 720 || timer.Bottom() > 1280) report += "  the medal's timer off the screen\n";
    }
    return report;
}

// The level-complete view's entrances: each drawn apart from the others and from the view's controls.
std::string LevelCompleteFaults(DriverSession& run) {
    const std::string out = run("dump " + kMenu + "\n");
    const DumpNodes all = AllNodes(out);
    std::string view;
    for (const auto& [path, node] : all) {
        const std::string tail = "/Panel/Entries";
        if (path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0) view = path.substr(0, path.size() - tail.size());
    }
    if (view.empty() || !VisibleNode(all, view)) return "no level-complete view";
    std::vector<std::string> groups;
    int entrances = 0;
    for (const auto& [path, node] : all) {
        const auto parent = path.substr(0, path.rfind('/'));
        if (parent == view + "/Panel/Entries" || parent == view + "/Panel/Buttons" || parent == view + "/Panel/Top" || path == view + "/Panel/Achiviment") {
            if (!VisibleNode(all, path)) continue;
            groups.push_back(path);
            if (parent == view + "/Panel/Entries") ++entrances;
        }
    }
    std::string report;
    if (entrances < 4) report += "  only " + std::to_string(entrances) + " entrances\n";
    for (const std::string& pair : OverlappingGroups(all, groups)) report += "  overlapping: " + pair + "\n";
    for (const std::string& pair : OverlappingLabels(all, view + "/Panel/Entries")) report += "  overlapping labels: " + pair + "\n";
    for (const std::string& cut : OffScreen(all, view + "/Panel")) report += "  off the screen: " + cut + "\n";
    return report;
}

nlohmann::json State() { return nlohmann::json::parse(PortraitStateText()); }

// The open pages of a dump of the page root, for failure messages.
std::string OpenPages(const std::string& dump) {
    std::string pages;
    std::istringstream lines(dump);
    const std::string root = "UIRoot/PageRoot/";
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.value("active", false)) continue;
        const std::string path = j.value("path", "");
        if (path.size() > root.size() && path.find('/', root.size()) == std::string::npos) pages += path.substr(root.size()) + " ";
    }
    return pages;
}

// The board's cells showing an acorn.
int AcornsShown(const std::string& dump) {
    int n = 0;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        const std::string path = j.value("path", "");
        const std::string tail = "/Content/Acorn";
        if (path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 && j.value("active", false)) ++n;
    }
    return n;
}

// The player past the unlock level with the collect-finish tutorial seen (no free top-up), and the
// preferences the test writes.
std::string FirstStart(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& prefs = {}) {
    return StartPortraitPlayer(dir, {{"GuideCollectFinish", 1}, {"GuideFirstCollect", 1}}, prefs);
}

TEST(PortraitScriptTest, ANewLevelCarriesAcornsTheWinCreditsThemAndTheCounterOpensTheAlbum) {
    TempDir dir;
    const std::string data = FirstStart(dir);
    const std::string shot = (dir.Path() / "portrait-event-page.png").string();
    {
        DriverSession run(data);
        nlohmann::json state = State();
        run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
        state = State();
        ASSERT_TRUE(state.value("open", false)) << state.dump();
        EXPECT_EQ(state.value("case", 0), 7);
        EXPECT_EQ(state.value("acorns", -1), 0);

        ASSERT_TRUE(ClearPopups(run));
        run("press " + kPlay + "\nwait 4\n");
        ASSERT_TRUE(ClearPopups(run));
        const std::string board = run("dump " + kBoard + "\n");
        auto output = WordGameApi::Current().LevelCollectOutput();
        ASSERT_TRUE(output) << "the level carries the event's acorns";
        EXPECT_EQ(output->collectType, 2);
        ASSERT_GE(output->total, 1);
        EXPECT_EQ(AcornsShown(board), output->total) << "one acorn per marked answer letter";
        const int laid = output->total;
        {
            const std::string faults = PlayPageFaults(run);
            EXPECT_EQ(faults, "") << "the play page with the acorn counter and the medal entry\n" << faults;
        }

        WinWordLevel(run, kBoard);
        {
            const std::string faults = LevelCompleteFaults(run);
            EXPECT_EQ(faults, "") << "the level-complete view of an event day\n" << faults;
        }
        state = State();
        EXPECT_EQ(state.value("acorns", -1), laid) << state.dump();
        const auto basic = ReportRowsOf("PortraitBasicOutput");
        ASSERT_EQ(basic.size(), 1u);
        EXPECT_EQ(basic[0].value("acornNum", -1), laid);
        EXPECT_EQ(basic[0].value("portraitEventId", 0), 1);
        EXPECT_EQ(basic[0].value("portraitThemeId", 0), 7);

        // The next level; its counter opens the event page over the play page.
        // The festival of the same week shows its entrance tutorial on the level-complete view.
        run("wait 4\n");
        PageManager::Instance()->CloseAndRemoveFromHistory("UIFestivalGuideEntrance");
        ASSERT_TRUE(ClearPopups(run, {"UIGameMenu", "UIHomePage", "UIGameSucceed"}, 8)) << OpenPages(run("dump UIRoot/PageRoot\n"));
        WordGameApi::Current().PlayCurrentLevel(true, false);
        run("wait 4\n");
        ASSERT_TRUE(ClearPopups(run)) << OpenPages(run("dump UIRoot/PageRoot\n"));
        ASSERT_TRUE(Active(run("dump " + kCounter + "\n"), kCounter)) << "the play page shows the collect counter";
        const std::string page = run("press " + kCounter + "\nwait 3\nscreenshot " + shot + "\ndump " + kPage + "\n");
        ASSERT_TRUE(Active(page, kPage)) << page.substr(0, 2000);
        state = State();
        ASSERT_TRUE(state.value("pageOpen", false));
        const auto& view = state["page"];
        EXPECT_EQ(view.value("acornText", ""), std::to_string(laid) + "/10");
        EXPECT_TRUE(view.value("acornBarShown", false)) << "no box can be opened yet";
        EXPECT_EQ(view.value("title", ""), "Sunny Friends");
        EXPECT_EQ(view.value("playLabel", ""), "Continue") << "opened from the play page: the button goes back";
        EXPECT_EQ(view["cells"].size(), 12u);
        EXPECT_EQ(view["cells"][0].value("text", ""), "0/3");
        EXPECT_EQ(view.value("special", ""), "0%");
        EXPECT_EQ(state.value("inputLocks", -1), 0);

        // The play button closes the page again.
        run("wait 3\npress " + kPage + "/Panel/Bottom/PlayGroup/Play\nwait 1\n");
        EXPECT_FALSE(State().value("pageOpen", true));
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/portrait-event-page.png", std::filesystem::copy_options::overwrite_existing,
                               ec);
}

// A record holding 30 acorns of window 1: seeded boxes pay two chips each into the album, counted up on
// the open event page; a complete case lays no acorns on the next level.
TEST(PortraitScriptTest, SeededBoxesFillTheAlbumAndACompleteCaseLaysNoAcorns) {
    TempDir dir;
    PortraitArchiveCache record;
    for (int n = 1; n <= 13; ++n) record.PortraitList.push_back({100700 + n, 400700 + n, n == 13 ? 1 : 3, n == 13 ? -1 : 1 + (n - 1) / 3, 0, 7, false});
    record.CaseCache = 1;
    record.AcornCount = 30;
    record.EntryShowPopups = false;
    record.NeedPopups = false;
    const std::string data = FirstStart(dir, {{"PortraitArchiveCache", record.ToJson()}});
    {
        DriverSession run(data);
        run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\nrandom 7\n");
        ASSERT_TRUE(ClearPopups(run));
        run("portrait box\nportrait box\nportrait box\nwait 1\nopen UIPortraitEventPage\nwait 3\n");
        nlohmann::json state = State();
        EXPECT_EQ(state.value("acorns", -1), 0);
        int chips = 0;
        for (const auto& p : state["portraits"]) chips += p.value("chips", 0);
        EXPECT_EQ(chips + state.value("excessChips", 0), 6) << state.dump();
        ASSERT_TRUE(state.value("pageOpen", false));
        int shown = 0;
        for (const auto& cell : state["page"]["cells"]) {
            const std::string text = cell.value("text", "");
            shown += text == "Use" ? 3 : std::stoi(text.substr(0, text.find('/')));
        }
        EXPECT_EQ(shown, chips) << "the album shows the chips owned";
        EXPECT_EQ(state.value("inputLocks", -1), 0);
        EXPECT_EQ(ReportRowsOf("PortraitPieceOutput").size(), 6u);
    }
    // Every portrait complete: the case is done and the next level carries no acorns.
    for (auto& e : record.PortraitList) e.existChip = e.chipSynthetiseNum;
    record.AcornCount = 0;
    TempDir dir2;
    const std::string data2 = FirstStart(dir2, {{"PortraitArchiveCache", record.ToJson()}});
    {
        DriverSession run(data2);
        run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
        nlohmann::json state = State();
        EXPECT_TRUE(state.value("caseComplete", false)) << state.dump();
        EXPECT_FALSE(state.value("collecting", true));
        ASSERT_TRUE(ClearPopups(run));
        run("press " + kPlay + "\nwait 4\n");
        const std::string board = run("dump " + kBoard + "\n");
        EXPECT_FALSE(WordGameApi::Current().LevelCollectOutput());
        EXPECT_EQ(AcornsShown(board), 0);
    }
}

}  // namespace
}  // namespace lexora::testing
