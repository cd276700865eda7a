// The game run headless against the game server on loopback: the announcement the server sends stands on
// the launch screen under the configuration line, and start-up waits for its button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <sstream>

#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"

using lexora::testing::LoopbackGameServer;
using lexora::testing::RunProcess;
using lexora::testing::TempDir;

namespace {

std::map<std::string, nlohmann::json> Dump(const std::string& out) {
    std::map<std::string, nlohmann::json> nodes;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("path")) nodes[j["path"].get<std::string>()] = j;
    }
    return nodes;
}

TEST(HeadlessServerTest, TheServersAnnouncementHoldsTheLaunchScreen) {
    TempDir dir;
    LoopbackGameServer server(dir.Str());
    server.SetConfig({{"announcement", "Maintenance tonight"}});
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str() + "/data", "--script", "-"},
                        "frames 2\nsettle\nframes 300\ndump\n", {{"LC_ALL", "en_US.UTF-8"}}, 60);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto nodes = Dump(r.out);
    const std::string notice = "GApplication/LaunchScreen/UICanvas/UINotice";
    ASSERT_TRUE(nodes.count(notice)) << r.out;
    EXPECT_TRUE(nodes[notice]["active"].get<bool>());
    EXPECT_EQ(nodes[notice + "/Box/Content"]["text"], "Maintenance tonight");
    EXPECT_EQ(nodes[notice + "/Box/Button/Label"]["text"], "Got it");
    EXPECT_EQ(nodes["GApplication/LaunchScreen/UICanvas/Login"]["text"], "Checking for configuration updates…");
    EXPECT_FALSE(nodes.count("UIRoot"));  // still on the launch screen
    EXPECT_EQ(server.RequestsTo("/server-getcommonServerConfig").size(), 1u);
}

}  // namespace
