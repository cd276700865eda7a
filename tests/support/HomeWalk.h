// A visit to the home page as a player makes it, in a game run by DriverSession: the pages the home page's
// queue opens are taken one at a time, each closed by its own way out (a close button, else a claim or
// confirmation, else its last button), and a page that leads into its feature is left for home again.
// What the visit met is kept in order, with what a player would find wrong with each page's screen.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/ScreenDump.h"

namespace lexora {
class PageBase;
}

namespace lexora::testing {

struct HomeVisit {
    // One line a step: "Page (priority)" for a page that opened, "    Page/..." for the control pressed,
    // "  -> Page, back home" for a full page a control led into.
    std::vector<std::string> steps;
    // The pages in the order they opened over the home page.
    std::vector<std::string> pages;
    std::map<std::string, int> openings;
    // Faults of the pages' screens ("Page\n  off the screen: ..."), each page judged the first time.
    std::vector<std::string> faults;
    // A queued page that opened while another queued page was still open over the home page, or before a
    // request that comes first by priority.
    std::vector<std::string> outOfTurn;

    std::string Steps() const;
};

// A driver script run in the test's own process (DriverSession): what it printed.
using ScriptRun = std::function<std::string(const std::string&)>;

// Walks the pop-ups over the home page until nothing has opened or been queued for three seconds.
HomeVisit WalkHomePopUps(const ScriptRun& s, int rounds = 160);
template <class Session>
HomeVisit WalkHomePopUps(Session& s, int rounds = 160) {
    return WalkHomePopUps(ScriptRun([&s](const std::string& script) { return s(script); }), rounds);
}
// The same in a game started as its own process (StartProcessWithInput with "--script -"), read from its
// dumps alone: until nothing has been open over the home page for three seconds. The queue is not seen
// from outside, so outOfTurn stays empty; a page is judged for nothing but its openings.
HomeVisit WalkHomePopUps(ChildInput& game, int rounds = 160);

bool HomeIsTheFullPage();
// The pages open over the home page, lowest first.
std::vector<PageBase*> OverHome();
// The pages of the requests queued for the home page.
std::vector<std::string> QueuedPages();

// What a player would find wrong with an open page's screen: parts cut by the screen's edge, labels over
// labels, and its buttons under the top bar it carries.
std::string PageFaults(const ScriptRun& s, const std::string& page);
// The home page with its entrances and the top bar it carries: each entrance, button and block of the page
// lies on the screen and apart from the others, every button says what it does, the bar's buttons lie
// apart and the bar covers none of the page's.
std::string HomeFaults(const ScriptRun& s);
template <class Session>
std::string HomeFaults(Session& s) {
    return HomeFaults(ScriptRun([&s](const std::string& script) { return s(script); }));
}

}  // namespace lexora::testing
