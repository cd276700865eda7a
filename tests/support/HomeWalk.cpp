/*
 * Clears the pop-ups over the home page one at a time and records what opened, in which order and
 * how each was left. One walk runs inside the game's process: it reads the page manager and its
 * queue, finds the way out among live objects and presses it by script. The other drives a child
 * process and rebuilds the picture from printed dumps. Both look in half-second rounds, act on the
 * topmost page and stop after six quiet looks or when the rounds run out. The fault checks turn a
 * dump into report lines; an empty report means nothing was found.
 */
#include "support/HomeWalk.h"

#include <unistd.h>

#include <algorithm>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing {
namespace {

const std::string kPages = "UIRoot/PageRoot";

std::vector<int> QueuedPriorities() {
    std::vector<int> priorities;
    if (const auto* queue = PageManager::Instance()->QueuedTasks().Find("UIHomePage")) {
        for (const auto& task : queue->list) priorities.push_back(task.priority);
    }
    return priorities;
}

// Gives -1 when there is no factory or no configuration. A lower number comes first in the queue,
// so with -1 no waiting request of priority 0 or more is reported as passed over.
int PriorityOf(const std::string& page) {
    PageFactory* factory = PageManager::Instance()->Factory();
    auto config = factory ? factory->GetPageConfig(page) : nullptr;
    return config ? config->Priority : -1;
}

// Climbs from the node to its topmost parent, putting each name in front, which gives the full
// path that the press command is sent.
std::string PathOf(engine::GameObject* node) {
    std::string path = node->Name();
    for (engine::GameObject* up = node->Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

// The names of a page's ways out as a player looks for them: a close button, else a claim or
// confirmation, else its last button.
const std::vector<std::vector<std::string>> kCloseNames = {
    {"Close", "CloseButton", "CloseBtn", "Btn_Close", "BtnClose"}, {"Claim", "ClaimButton", "OK", "Ok", "Button"}};

engine::Button* CloseControl(PageBase* page) {
    const auto& kNames = kCloseNames;
    // One slot for each group of names, in order of preference, and a last slot for a button of
    // any name.
    std::vector<engine::Button*> found(kNames.size() + 1, nullptr);
    std::vector<engine::GameObject*> nodes{page->gameObject()};
    while (!nodes.empty()) {
        engine::GameObject* node = nodes.back();
        nodes.pop_back();
        // Skipping here also leaves out the node's children, since they are pushed only at the end
        // of the loop.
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
    // The choice waits until the whole page is searched, so a close button wins over a claim
    // button that was met earlier.
    for (engine::Button* button : found) {
        if (button) return button;
    }
    return nullptr;
}

// The same way out read from a dump of the page (its nodes in path order).
std::string CloseControlIn(const DumpNodes& nodes, const std::string& root) {
    std::vector<std::string> found(kCloseNames.size() + 1);
    for (const auto& [path, node] : nodes) {
        // The slash after the root keeps out a sibling page whose name merely begins the same way.
        // A node without an "active" field counts as inactive.
        if ((path != root && path.compare(0, root.size() + 1, root + "/") != 0) || !node.value("active", false)) continue;
        // The type is checked before get<bool>(), which throws on a value that is not a boolean.
        if (!node.contains("interactable") || !node["interactable"].is_boolean() || !node["interactable"].get<bool>()) continue;
        if (node.value("alpha", 1.0) <= 0) continue;
        const std::string name = path.substr(path.rfind('/') + 1);
        for (size_t i = 0; i < kCloseNames.size(); ++i) {
            const auto& names = kCloseNames[i];
            if (found[i].empty() && std::find(names.begin(), names.end(), name) != names.end()) found[i] = path;
        }
        // Overwritten by each usable control, so it ends as the last in path order, while a named
        // slot keeps its first match.
        found.back() = path;
    }
    for (const std::string& path : found) {
        if (!path.empty()) return path;
    }
    return "";
}

}  // namespace

std::string HomeVisit::Steps() const {
    std::string out;
    for (const std::string& step : steps) out += "  " + step + "\n";
    return out;
}

bool HomeIsTheFullPage() {
    PageBase* full = PageManager::Instance()->GetCurrentFullPage();
    return full && full->PageName() == "UIHomePage";
}

// The flag is set after the push, so the home page itself is left out. The result is empty when
// the home page is not active.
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

std::vector<std::string> QueuedPages() {
    std::vector<std::string> pages;
    if (const auto* queue = PageManager::Instance()->QueuedTasks().Find("UIHomePage")) {
        for (const auto& task : queue->list) pages.push_back(task.pageName);
    }
    return pages;
}

HomeVisit WalkHomePopUps(const ScriptRun& s, int rounds) {
    HomeVisit visit;
    std::set<std::string> judged;
    std::vector<PageBase*> before;          // the pages over the home page at the last look
    std::vector<std::string> queuedBefore;  // the queue's pages then
    for (int round = 0, quiet = 0; round < rounds && quiet < 6; ++round) {
        s("wait 0.5\n");
        if (!HomeIsTheFullPage()) {
            // The page's control led into its feature (a tutorial pointing at its entrance): back home.
            if (PageBase* full = PageManager::Instance()->GetCurrentFullPage()) visit.steps.push_back("  -> " + full->PageName() + ", back home");
            PageManager::Instance()->BackToHomeUI();
            s("frames 2\nsettle 5\n");
            // Forgetting the last look makes a page found over home after the return count as a
            // new opening.
            before.clear();
            queuedBefore = QueuedPages();
            continue;
        }
        std::vector<PageBase*> over = OverHome();
        // Either an open page or a waiting request starts the count again; six quiet looks of 0.5
        // seconds make the three seconds.
        quiet = over.empty() && QueuedPriorities().empty() ? quiet + 1 : 0;
        int fromTheQueue = 0;
        for (PageBase* page : over) {
            const std::string name = page->PageName();
            // Compared with the queue as it stood at the last look, before this page was seen
            // open.
            const bool queued = std::find(queuedBefore.begin(), queuedBefore.end(), name) != queuedBefore.end();
            if (queued) ++fromTheQueue;
            // Pages are compared by pointer, so one that stays open over several looks is recorded
            // once.
            if (std::find(before.begin(), before.end(), page) != before.end()) continue;
            visit.steps.push_back(name + " (" + std::to_string(PriorityOf(name)) + ")" +
                                  (page != over.front() ? " over " + over.front()->PageName() : ""));
            visit.pages.push_back(name);
            ++visit.openings[name];
            // Only the lowest page is held against the queue; one opened on top of another is not
            // taken as a turn of the queue. If a page of priority 20 opens while 10 still waits,
            // that is reported; another 20 waiting is not, as the comparison is strict.
            if (page != over.front()) continue;
            for (int priority : QueuedPriorities()) {
                if (priority < PriorityOf(name)) visit.outOfTurn.push_back(name + " opened before a request that comes first");
            }
        }
        if (fromTheQueue > 1) visit.outOfTurn.push_back("two queued pages at once over the home page");
        before = over;
        queuedBefore = QueuedPages();
        if (over.empty()) continue;
        PageBase* top = over.back();
        // A page that is not yet marked open is neither judged nor pressed; a later look takes it
        // up.
        if (!top->isOpened) continue;
        // The insert succeeds once for each name, and the check comes before the press because it
        // needs the page still on screen.
        if (judged.insert(top->PageName()).second) {
            const std::string faults = PageFaults(s, top->PageName());
            if (!faults.empty()) visit.faults.push_back(top->PageName() + "\n" + faults);
        }
        if (engine::Button* close = CloseControl(top)) {
            const std::string path = PathOf(close->gameObject());
            visit.steps.push_back("    " + path.substr(path.find(top->PageName())));
            s("press \"" + path + "\"\nframes 2\n");
        } else {
            // Without a usable button the page manager closes the page, so the walk can reach what
            // lies below.
            PageManager::Instance()->ClosePage(top);
        }
    }
    return visit;
}

HomeVisit WalkHomePopUps(ChildInput& game, int rounds) {
    HomeVisit visit;
    auto run = [&game](const std::string& script) {
        const std::string written = script + "prefs\n";
        // A failed or partial write gives an empty answer, which the look below reads as no open
        // pages.
        if (write(game.writeFd, written.data(), written.size()) != static_cast<ssize_t>(written.size())) return std::string();
        // The preferences close what the script printed: the one line that is an object without a path.
        return ReadUntil(game, [](const std::string& line) { return line.rfind("{", 0) == 0 && line.find("\"path\"") == std::string::npos; });
    };
    struct Look {
        bool locked = false;
        std::vector<std::string> pages;  // the open pages in drawing order, the full page first
        DumpNodes nodes;
    };
    auto look = [&run](const std::string& script) {
        Look seen;
        const std::string out = run(script + "dump " + kPages + "\ndump UIRoot/InputLock\n");
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            // Parsing without exceptions lets other printed lines pass: they give a value that is
            // not an object and are skipped.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_object() || !j.contains("path") || !j["path"].is_string()) continue;
            const std::string path = j["path"].get<std::string>();
            if (path == "UIRoot/InputLock") seen.locked = j.value("active", false);
            // The dump lists a parent's children in their drawing order.
            if (path.compare(0, kPages.size() + 1, kPages + "/") == 0 && path.find('/', kPages.size() + 1) == std::string::npos &&
                j.value("active", false)) {
                seen.pages.push_back(path.substr(kPages.size() + 1));
            }
            // The move comes last because the checks above still read the node.
            seen.nodes[path] = std::move(j);
        }
        return seen;
    };
    std::string stillOpen;  // a page whose way out was pressed and that stayed open
    for (int round = 0, quiet = 0; round < rounds && quiet < 6; ++round) {
        const Look now = look("wait 0.5\n");
        // A locked look uses up a round but leaves the quiet count as it was.
        if (now.locked) continue;
        if (now.pages.empty() || now.pages.front() != "UIHomePage") {
            visit.steps.push_back("  -> " + (now.pages.empty() ? std::string("nothing") : now.pages.front()) + ", back home");
            run("open UIHomePage\nframes 2\n");
            stillOpen.clear();
            continue;
        }
        if (now.pages.size() == 1) {
            ++quiet;
            stillOpen.clear();
            continue;
        }
        quiet = 0;
        const std::string top = now.pages.back();
        if (top != stillOpen) {
            // The first entry is the home page, so pages[1] is the lowest pop-up: with home, A and
            // B open the step reads "B over A".
            visit.steps.push_back(top + (now.pages.size() > 2 ? " over " + now.pages[1] : ""));
            visit.pages.push_back(top);
            ++visit.openings[top];
        }
        const std::string close = CloseControlIn(now.nodes, kPages + "/" + top);
        if (!close.empty()) visit.steps.push_back("    " + close.substr(close.find(top)));
        // The second look shows whether the page left. If the same name is still on top, the next
        // round presses again without counting another opening.
        const Look after = look(close.empty() ? "theme back\nwait 0.3\n" : "press \"" + close + "\"\nwait 0.3\n");
        stillOpen = !after.pages.empty() && after.pages.back() == top ? top : "";
    }
    return visit;
}

std::string PageFaults(const ScriptRun& s, const std::string& page) {
    const std::string root = kPages + "/" + page;
    const auto dumps = DumpsOf(s("dump " + root + "\n"), root);
    // A missing dump is returned as a fault, so a page that could not be read does not pass with
    // an empty report.
    if (dumps.size() != 1) return "  no dump of " + root + "\n";
    std::string report;
    for (const std::string& cut : OffScreen(dumps[0], root)) report += "  off the screen: " + cut + "\n";
    for (const std::string& pair : OverlappingLabels(dumps[0], root)) report += "  overlapping: " + pair + "\n";
    for (const std::string& covered : CoveredControls(dumps[0], root, root + "/MainUI")) report += "  covered: " + covered + "\n";
    return report;
}

std::string HomeFaults(const ScriptRun& s) {
    const std::string root = kPages + "/UIHomePage";
    const auto dumps = DumpsOf(s("dump " + root + "\n"), root);
    if (dumps.size() != 1) return "  no dump of the home page\n";
    const DumpNodes& nodes = dumps[0];
    // Lists direct children only, so each entrance is compared as one block and not against its
    // own parts. A parent absent from the dump gives an empty list.
    auto childrenOf = [&nodes](const std::string& parent) {
        std::vector<std::string> children;
        const std::string prefix = parent + "/";
        for (const auto& [path, node] : nodes) {
            if (path.compare(0, prefix.size(), prefix) == 0 && path.find('/', prefix.size()) == std::string::npos) children.push_back(path);
        }
        return children;
    };
    std::vector<std::string> groups;
    for (const char* parent : {"/Panel/Top", "/Panel/Center", "/Panel/Left", "/Panel/Right", "/Panel/Side", "/Panel/Bottom/Root"}) {
        for (const std::string& child : childrenOf(root + parent)) groups.push_back(child);
    }
    // The top bar's buttons and counters: each a group of its own, and apart from the page's.
    const std::string bar = root + "/MainUI";
    const std::vector<std::string> barGroups = childrenOf(bar + "/Top");
    std::string report;
    for (const std::string& cut : OffScreen(nodes, root)) report += "  off the screen: " + cut + "\n";
    for (const std::string& pair : OverlappingLabels(nodes, root)) report += "  overlapping labels: " + pair + "\n";
    std::vector<std::string> all = groups;
    // Joining both lists lets the overlap check compare the bar's groups with the page's as well
    // as with each other.
    all.insert(all.end(), barGroups.begin(), barGroups.end());
    for (const std::string& pair : OverlappingGroups(nodes, all)) report += "  overlapping: " + pair + "\n";
    for (const std::string& covered : CoveredControls(nodes, root, bar)) report += "  covered: " + covered + "\n";
    for (const std::string& button : UnlabelledButtons(nodes, root)) report += "  unlabelled: " + button + "\n";
    for (const std::string& bare : EntrancesWithoutPicture(nodes, {root + "/Panel/Left", root + "/Panel/Right"})) {
        report += "  no picture: " + bare + "\n";
    }
    return report;
}

}  // namespace lexora::testing
