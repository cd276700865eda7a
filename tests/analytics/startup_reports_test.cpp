// A start-up with the report endpoint set: its loading rows reach the endpoint.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "analytics/AnalyticsFixture.h"
#include "app/startup/StartupFixture.h"

namespace lexora {
namespace {

using testing::LoopbackHttpServer;

// Runs a whole start-up whose report host comes from a settings file named by an environment
// variable, then reads the Loading rows the loopback server received. The file, the variable and
// the reload must all come before StartGame, so that the first stage already finds the host.
class StartupReportsTest : public testing::StartupTest {
protected:
    // The variable and the loaded settings outlive the fixture, so both are put back; otherwise
    // later tests in the process would keep this server's address.
    ~StartupReportsTest() override {
        unsetenv(FixedSettings::EnvironmentVariable);
        FixedSettings::Reload();
    }
};

TEST_F(StartupReportsTest, LoadingRowsReachTheEndpointWithTheDeviceIdentity) {
    LoopbackHttpServer server(std::vector<LoopbackHttpServer::Reply>(40, {200, ""}));
    const std::string settings = dir_.Str() + "/settings.json";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(settings) << nlohmann::json{{BQAnalyReport::HostSetting, server.Url("/")}}.dump();
    setenv(FixedSettings::EnvironmentVariable, settings.c_str(), 1);
    FixedSettings::Reload();
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return App()->Initialized(); }, 200));

    std::ostringstream out, err;
    engine::ScriptDriver driver(Eng(), out, err);
    std::vector<ReportRow> loading;
    for (int i = 0; i < 50 && loading.size() < 6; ++i) {
        ASSERT_TRUE(driver.Execute("settle 20", 1)) << err.str();
        // Requests() returns everything received so far, so the list is rebuilt each round; adding
        // to it would count rows twice.
        loading.clear();
        for (const auto& request : server.Requests()) {
            std::optional<ReportRow> row = ReportRow::Parse(RowOf(request));
            ASSERT_TRUE(row);
            if (row->Table() == "Loading") loading.push_back(*row);
        }
    }
    // Each stage once (the posts run side by side, so they may arrive in any order).
    std::multiset<std::string> stages;
    for (const ReportRow& row : loading) {
        stages.insert(row.Text("type"));
        EXPECT_EQ(row.Keys().front(), "table");
        EXPECT_EQ(row.Text("userid"), platform::NativeBridge::GetUserId());
        EXPECT_EQ(row.Text("version"), BQAnalyReport::VALUE_APP_VERSION());
    }
    // A multiset keeps duplicates, so a stage reported twice would fail here.
    EXPECT_EQ(stages, (std::multiset<std::string>{"Awake", "ServerConfig Finish", "InitCMP", "CMP finish",
                                                  "LoadingMoudle Start", "LoadingMoudle Finish"}));
    EXPECT_EQ(BQAnalyReport::VALUE_USER_ID, platform::NativeBridge::GetUserId());
}

}  // namespace
}  // namespace lexora
