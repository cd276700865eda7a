// The local server as scripts/run starts it (lexora-server with the shipped content of server-content),
// as a child process with its own data folder, the game's settings written for it and named by
// LEXORA_SETTINGS while it runs. Started again on the same folder and port it keeps what it kept and a
// running game goes on with it; a clock (UTC, lexora-server --clock) starts its time at another date.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {

struct LocalServerProcess {
    ChildInput child;
    std::string settings;
    int port = 0;
    explicit LocalServerProcess(const TempDir& dir, const std::string& clock = "", int onPort = 0)
        : settings((dir.Path() / "game-settings.json").string()) {
        std::vector<std::string> args = {"--data-dir", (dir.Path() / "server").string(), "--game-settings",
                                         std::string(LEXORA_BUILD_ASSETS) + "/Settings.json", "--write-settings", settings};
        if (!clock.empty()) args.insert(args.begin(), {"--clock", clock});
        if (onPort > 0) args.insert(args.begin(), {"--port", std::to_string(onPort)});
        // A port named again after its server was killed may be taken for a moment by another process
        // of a parallel run: the server, which then ends at once, is started again a few times.
        const int attempts = onPort > 0 ? 20 : 1;
        std::string line;
        std::smatch m;
        for (int attempt = 1; attempt <= attempts && m.empty(); ++attempt) {
            if (attempt > 1 && child.pid > 0) Kill(child);
            child = StartProcessWithInput(LEXORA_SERVER_EXECUTABLE, args);
            if (child.pid > 0 && ReadLine(child.readFd, line, 20)) std::regex_search(line, m, std::regex("listening on http://127.0.0.1:(\\d+)"));
        }
        EXPECT_FALSE(m.empty()) << "the server did not start: " << line;
        if (!m.empty()) port = std::stoi(m[1].str());
        setenv("LEXORA_SETTINGS", settings.c_str(), 1);
    }
    ~LocalServerProcess() {
        unsetenv("LEXORA_SETTINGS");
        Kill(child);
    }
    LocalServerProcess(const LocalServerProcess&) = delete;
    LocalServerProcess& operator=(const LocalServerProcess&) = delete;
};

}  // namespace lexora::testing
