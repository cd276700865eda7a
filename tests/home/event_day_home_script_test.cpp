// A player at level 60 comes home for the first time on a day when every packaged event is open
// (2026-01-12 10:00 on the local server's clock), played through the automation driver: the pages the
// home page's checks queue come one at a time, each over the home page alone and each the first of the
// queue by priority when it opens. Closing a page by its own close control does not bring it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/sqlite/SQLite3Operate.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"
#include "support/ScreenDump.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing::event_day_home_script_test {
namespace {

int64_t Ms(int year, int month, int day, int hour) {
    return (engine::DateTime(year, month, day, hour, 0, 0, 0, engine::DateTimeKind::Utc) -
            engine::DateTime(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc))
               .ticks /
           10'000;
}

// The pages open over the home page, lowest first.
std::vector<PageBase*> OverHome() {
    std::vector<PageBase*> over;
    bool above = false;
    for (const auto& handle : PageManager::Instance()->ActivePages()) {
        PageBase* page = handle.Get();
        if (!page) continue;
        if (above) over.push_back(page);
        if (page->PageName() == "UIHomePage") above = true;
    }
    return over;
}

bool HomeIsTheFullPage() {
    PageBase* full = PageManager::Instance()->GetCurrentFullPage();
    return full && full->PageName() == "UIHomePage";
}

// The priorities of the requests queued for the home page.
std::vector<int> QueuedPriorities() {
    std::vector<int> priorities;
    if (const auto* queue = PageManager::Instance()->QueuedTasks().Find("UIHomePage")) {
        for (const auto& task : queue->list) priorities.push_back(task.priority);
    }
    return priorities;
}

// The pages of the requests queued for the home page.
std::vector<std::string> QueuedPages() {
    std::vector<std::string> pages;
    if (const auto* queue = PageManager::Instance()->QueuedTasks().Find("UIHomePage")) {
        for (const auto& task : queue->list) pages.push_back(task.pageName);
    }
    return pages;
}

int PriorityOf(const std::string& page) {
    PageFactory* factory = PageManager::Instance()->Factory();
    auto config = factory ? factory->GetPageConfig(page) : nullptr;
    return config ? config->Priority : -1;
}

std::string PathOf(engine::GameObject* node) {
    std::string path = node->Name();
    for (engine::GameObject* up = node->Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

// The page's own way out, as a player finds it: a close button, else a claim or confirmation, else its
// last button.
engine::Button* CloseControl(PageBase* page) {
    static const std::vector<std::vector<std::string>> kNames = {
        {"Close", "CloseButton", "CloseBtn", "Btn_Close", "BtnClose"}, {"Claim", "ClaimButton", "OK", "Ok", "Button"}};
    std::vector<engine::Button*> found(kNames.size() + 1, nullptr);
    std::vector<engine::GameObject*> nodes{page->gameObject()};
    while (!nodes.empty()) {
        engine::GameObject* node = nodes.back();
        nodes.pop_back();
        if (!node->ActiveInHierarchy()) continue;
        if (auto* button = node->GetComponent<engine::Button>(); button && button->IsInteractable()) {
            for (size_t i = 0; i < kNames.size(); ++i) {
                const auto& names = kNames[i];
                if (!found[i] && std::find(names.begin(), names.end(), node->Name()) != names.end()) found[i] = button;
            }
            found.back() = button;
        }
        for (engine::GameObject* child : node->Children()) nodes.push_back(child);
    }
    for (engine::Button* button : found) {
        if (button) return button;
    }
    return nullptr;
}

const std::string kPages = "UIRoot/PageRoot";

// What a player would find wrong with the open page's screen: parts cut by the screen's edge, labels over
// labels, and its buttons under the top bar it carries.
std::string PageFaults(DriverSession& s, const std::string& page) {
    const std::string root = kPages + "/" + page;
    const auto dumps = DumpsOf(s("dump " + root + "\n"), root);
    if (dumps.size() != 1) return "  no dump of " + root + "\n";
    std::string report;
    for (const std::string& cut : OffScreen(dumps[0], root)) report += "  off the screen: " + cut + "\n";
    for (const std::string& pair : OverlappingLabels(dumps[0], root)) report += "  overlapping: " + pair + "\n";
    for (const std::string& covered : CoveredControls(dumps[0], root, root + "/MainUI")) report += "  covered: " + covered + "\n";
    return report;
}

// The home page with every entrance of the day: each entrance, button and block of the page lies on the
// screen and apart from the others, and the top bar covers none of its buttons.
std::string HomeFaults(DriverSession& s) {
    const std::string root = kPages + "/UIHomePage";
    const auto dumps = DumpsOf(s("dump " + root + "\n"), root);
    if (dumps.size() != 1) return "  no dump of the home page\n";
    const DumpNodes& nodes = dumps[0];
    std::vector<std::string> groups;
    for (const char* parent : {"/Panel/Top", "/Panel/Center", "/Panel/Left", "/Panel/Right", "/Panel/Side", "/Panel/Bottom/Root"}) {
        const std::string prefix = root + parent + "/";
        for (const auto& [path, node] : nodes) {
            if (path.compare(0, prefix.size(), prefix) == 0 && path.find('/', prefix.size()) == std::string::npos) groups.push_back(path);
        }
    }
    std::string report;
    for (const std::string& cut : OffScreen(nodes, root + "/Panel")) report += "  off the screen: " + cut + "\n";
    for (const std::string& pair : OverlappingLabels(nodes, root + "/Panel")) report += "  overlapping labels: " + pair + "\n";
    for (const std::string& pair : OverlappingGroups(nodes, groups)) report += "  overlapping: " + pair + "\n";
    for (const std::string& covered : CoveredControls(nodes, root, root + "/MainUI")) report += "  covered: " + covered + "\n";
    return report;
}

TEST(EventDayHomeScriptTest, TheFirstVisitsPopUpsComeOneAtATimeInTheQueuesOrder) {
    TempDir dir;
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2026, 1, 12, 10));
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40059"));
    }
    DriverSession s(data);
    s("clock 2026-01-12T10:00:00Z\nframes 2\nsettle 20\nframes 400\nsettle 5\n");

    std::vector<std::string> seen;
    std::map<std::string, int> openings;
    std::set<std::string> judged;
    std::vector<PageBase*> before;          // the pages over the home page at the last look
    std::vector<std::string> queuedBefore;  // the queue's pages then
    for (int round = 0, quiet = 0; round < 160 && quiet < 6; ++round) {
        s("wait 0.5\n");
        if (!HomeIsTheFullPage()) {
            // The page's control led into its feature (a tutorial pointing at its entrance): back home.
            if (PageBase* full = PageManager::Instance()->GetCurrentFullPage()) seen.push_back("  -> " + full->PageName() + ", back home");
            PageManager::Instance()->BackToHomeUI();
            s("frames 2\nsettle 5\n");
            before.clear();
            queuedBefore = QueuedPages();
            continue;
        }
        std::vector<PageBase*> over = OverHome();
        quiet = over.empty() && QueuedPriorities().empty() ? quiet + 1 : 0;
        int fromTheQueue = 0;
        for (PageBase* page : over) {
            const std::string name = page->PageName();
            const bool queued = std::find(queuedBefore.begin(), queuedBefore.end(), name) != queuedBefore.end();
            if (queued) ++fromTheQueue;
            if (std::find(before.begin(), before.end(), page) != before.end()) continue;
            seen.push_back(name + " (" + std::to_string(PriorityOf(name)) + ")" + (page != over.front() ? " over " + over.front()->PageName() : ""));
            ++openings[name];
            if (page != over.front()) continue;
            for (int priority : QueuedPriorities()) {
                EXPECT_GE(priority, PriorityOf(name)) << name << " opened before a request that comes first";
            }
        }
        EXPECT_LE(fromTheQueue, 1) << "two queued pages at once over the home page";
        before = over;
        queuedBefore = QueuedPages();
        if (over.empty()) continue;
        PageBase* top = over.back();
        if (!top->isOpened) continue;
        if (judged.insert(top->PageName()).second) {
            const std::string faults = PageFaults(s, top->PageName());
            EXPECT_EQ(faults, "") << top->PageName() << "\n" << faults;
        }
        if (engine::Button* close = CloseControl(top)) {
            const std::string path = PathOf(close->gameObject());
            seen.push_back("    " + path.substr(path.find(top->PageName())));
            s("press \"" + path + "\"\nframes 2\n");
        } else {
            PageManager::Instance()->ClosePage(top);
        }
    }
    std::string order;
    for (const std::string& page : seen) order += "  " + page + "\n";
    std::cout << "event day, first home visit:\n" << order;
    for (const auto& [page, times] : openings) EXPECT_LE(times, 1) << page << " came back after it was closed\n" << order;
    // Each check that has something to say on this day: the wheel's and the pass's begin pages, the card
    // event's entrance guide, the chest's description, the portraits, the butterflies' new season, the
    // festival's invitation, the tile activity's and the mining event's entrance guides, the mini pass's
    // guide and then its first opening, the sign-in gift and the sign-in prompt.
    for (const char* page : {"UIWheelBegin", "UIBattlePassBegin", "UICollectionEventGuideActivityOpen",
                             "UIPersonalTreasureChestDescription", "UIPortraitPopups", "Butterfly_Popup_Event", "UIBingoPopup",
                             "UITileGameGuideActivityOpen", "UIMiningStartGuide", "UIMiniBP_GuideActivityOpen", "UIMiniBP",
                             "DailyReward", "ProgressSync_Connect"}) {
        EXPECT_EQ(openings[page], 1) << page << "\n" << order;
    }
    EXPECT_TRUE(HomeIsTheFullPage());
    EXPECT_TRUE(OverHome().empty()) << order;
    const std::string faults = HomeFaults(s);
    EXPECT_EQ(faults, "") << "the home page with the day's entrances\n" << faults;
}

}  // namespace
}  // namespace lexora::testing::event_day_home_script_test
