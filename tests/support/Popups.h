// Closes the pages that stand over the pages a driver test plays on: each round closes the topmost open
// page by its close button (or waits a second when it has none), until only the kept pages are open.
#pragma once

#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace lexora::testing {

// run takes a driver script and gives what it printed. False when a page stays after the rounds.
template <class Run>
bool ClearPopups(Run& run, std::initializer_list<const char*> kept = {"UIGameMenu", "UIHomePage"}, int rounds = 6) {
    const std::string root = "UIRoot/PageRoot/";
    std::string last;
    for (int round = 0; round < rounds; ++round) {
        std::istringstream lines(run("dump UIRoot/PageRoot\n"));
        // Pages are dumped bottom to top: the last open page is the one the player sees.
        std::string top, close;
        for (std::string line; std::getline(lines, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_object() || !j.value("active", false)) continue;
            const std::string path = j.value("path", "");
            if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0) continue;
            const std::string page = path.substr(root.size(), path.find('/', root.size()) - root.size());
            bool keep = false;
            for (const char* k : kept) keep = keep || page == k;
            if (keep) continue;
            if (page != top) {
                top = page;
                close.clear();
            }
            const std::string last = path.substr(path.rfind('/') + 1);
            if (close.empty() && (last == "CloseButton" || last == "Close" || last == "CloseBtn")) close = path;
        }
        if (top.empty()) return true;
        last = top;
        run(close.empty() ? "wait 1\n" : "press " + close + "\nwait 1\n");
    }
    std::cerr << "ClearPopups: " << last << " stays open\n";
    return false;
}

}  // namespace lexora::testing
