// What the lucky climb's driver tests share: the game in this process on a first-started data folder
// (the player past the unlock level, the other events' first pop-ups seen) with the January run open,
// and small readers of the driver's dumps and of the open pages.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "events/luckyclimb/LuckyClimbRegistration.h"
#include "events/luckyclimb/MtLuckEventManager.h"
#include "support/DriverSession.h"
#include "support/EngineOnlyFixture.h"
#include "support/Process.h"
#include "platform/Device.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "support/ArchivePrefs.h"

namespace lexora::testing {
namespace luckyclimbscript {

using M = MtLuckEventManager;

inline const std::string kRoot = "UIRoot/PageRoot/";
inline const std::string kEntry = kRoot + "UIHomePage/Panel/Right/MtLuck";
inline const std::string kStart = kRoot + "UIMtLuckEventStart";

inline nlohmann::json State() { return nlohmann::json::parse(LuckyClimbStateText()); }

// The dumped node of that path.
inline nlohmann::json Node(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.value("path", "") == path) return j;
    }
    return nlohmann::json();
}

// The pages open over the page root.
template <class Run>
std::vector<std::string> OpenPages(Run& run) {
    std::vector<std::string> pages;
    std::istringstream lines(run("dump UIRoot/PageRoot\n"));
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.value("active", false)) continue;
        const std::string path = j.value("path", "");
        if (path.size() <= kRoot.size() || path.compare(0, kRoot.size(), kRoot) != 0 || path.find('/', kRoot.size()) != std::string::npos) continue;
        pages.push_back(path.substr(kRoot.size()));
    }
    return pages;
}

template <class Run>
bool IsOpen(Run& run, const std::string& page) {
    const auto pages = OpenPages(run);
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

template <class T>
T* OpenPage() {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return nullptr;
    for (const auto& page : pages->ActivePages()) {
        if (auto* p = dynamic_cast<T*>(page.Get())) return p;
    }
    return nullptr;
}

inline int InputLocks() { return InputLockManager::CurrentInstance() ? InputLockManager::CurrentInstance()->LockTimes() : 0; }

// A game started once in a fresh data folder (its archive made), the player past the unlock level and
// the other events' first pop-ups seen.
inline std::string FirstStart(const TempDir& dir) {
    return FirstRunPlayer((dir.Path() / "data").string(), 40040, [](SQLite3Operate& archive) {
        EXPECT_TRUE(PutArchivePrefs(archive, {{"CollectionEventGuideActivityOpen", 1}, {"MiningGame_StartPopup", 1}, {"MiningGame_BoardGuide", 1}}));
    });
}

inline const std::string kOpenRun = "clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n";

// The game in this process on a first-started data folder, the run opened by the scheduler.
class LuckyClimbScriptTest : public ::testing::Test {
protected:
    LuckyClimbScriptTest() : data(FirstStart(dir)) { Restart(); }
    // The game's state goes with the session; the device goes back to a new one.
    ~LuckyClimbScriptTest() override { platform::ResetDevice(); }
    // The game started again on the same folder (the next visit of the home page).
    void Restart() {
        session.reset();
        session = std::make_unique<DriverSession>(data);
        run(kOpenRun);
    }
    // The home page's queue brings that page (what opens before it is closed).
    bool ComesUp(const std::string& page, std::initializer_list<const char*> kept) {
        for (int round = 0; round < 12; ++round) {
            if (IsOpen(run, page)) return true;
            ClearPopups(run, kept, 1);
            run("wait 1\n");
        }
        return false;
    }

    TempDir dir;
    std::string data;
    std::unique_ptr<DriverSession> session;
    std::function<std::string(const std::string&)> run = [this](const std::string& script) { return (*session)(script); };
};

// Runs the steps in a game of its own on the data folder, prints the lucky climb's state and kills the
// game where it stands (SIGKILL, in the middle of what the steps started); the state printed.
inline nlohmann::json KilledAfter(const std::string& data, const std::string& steps) {
    ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"});
    EXPECT_GT(child.pid, 0);
    if (child.pid <= 0) return {};
    const std::string script = kOpenRun + steps + "luckyclimb state\nframes 100000\n";
    EXPECT_EQ(write(child.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    nlohmann::json printed;
    for (std::string line; ReadLine(child.readFd, line, 120);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("unclaimed")) {
            printed = j;
            break;
        }
    }
    Kill(child);
    return printed;
}

}  // namespace luckyclimbscript
}  // namespace lexora::testing
