// The card event's pages played through the automation driver, in this process, on a data folder made
// by a first start of the game: the player past the event's unlock level, the mining event's start guides
// seen; the pages under the page root and the card state as the driver prints it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "data/sqlite/SQLite3Operate.h"
#include "events/cards/CardRegistration.h"
#include "support/EngineFixture.h"
#include "support/DriverSession.h"
#include "support/Process.h"
#include "support/ArchivePrefs.h"

namespace lexora::testing {

inline const std::string kRoot = "UIRoot/PageRoot/";

// The active pages under the page root, in dump order.
inline std::vector<std::string> ActivePages(const std::string& dump) {
    std::vector<std::string> pages;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.value("active", false)) continue;
        const std::string path = j.value("path", "");
        if (path.size() <= kRoot.size() || path.compare(0, kRoot.size(), kRoot) != 0) continue;
        const std::string rest = path.substr(kRoot.size());
        if (rest.find('/') == std::string::npos) pages.push_back(rest);
    }
    return pages;
}

inline bool Has(const std::vector<std::string>& pages, const std::string& page) {
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

inline nlohmann::json CardsState() { return nlohmann::json::parse(CardsStateText()); }

using Session = DriverSession;

inline std::string FirstStart(const TempDir& dir, const std::string& sql = "") {
    return FirstRunPlayer((dir.Path() / "data").string(), 40040, [&](SQLite3Operate& archive) {
        // The mining event's start guides, which run in the same window, were seen.
        EXPECT_TRUE(PutArchivePrefs(archive, {{"MiningGame_StartPopup", 1}, {"MiningGame_BoardFinishedGuideStep", 4}}));
        if (!sql.empty()) {
            EXPECT_EQ(sqlite3_exec(archive.Handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        }
    });
}

}  // namespace lexora::testing
