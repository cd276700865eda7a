// Start-up seen through the automation driver: after 400 frames the launch screen is gone and the UI
// root stands with its page roots; the install time is written once and kept by a second run.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/Process.h"

using lexora::testing::RunProcess;
using lexora::testing::TempDir;

namespace {

struct ScriptRun {
    std::set<std::string> paths;
    nlohmann::json prefs;
};

ScriptRun RunScript(const TempDir& dir) {
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"},
                        "frames 400\ndump\nprefs\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("Loading Exception"), std::string::npos) << r.err;
    ScriptRun run;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        if (j.contains("path")) {
            run.paths.insert(j["path"].get<std::string>());
        } else {
            run.prefs = j;
        }
    }
    return run;
}

TEST(StartupScriptTest, LaunchScreenGivesWayToTheUiRootAndTheInstallTimeStays) {
    TempDir dir;
    ScriptRun first = RunScript(dir);
    for (const char* path : {"UIRoot", "UIRoot/PageRoot", "UIRoot/HiddenPageRoot", "UIRoot/MainUI", "UIRoot/InputLock"}) {
        EXPECT_TRUE(first.paths.count(path)) << path;
    }
    EXPECT_TRUE(first.paths.count("GApplication"));
    EXPECT_FALSE(first.paths.count("GApplication/LaunchScreen"));
    ASSERT_TRUE(first.prefs.contains("InstallApkTimeNew")) << first.prefs.dump();
    const std::string installed = first.prefs["InstallApkTimeNew"];
    EXPECT_TRUE(std::regex_match(installed, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})"))) << installed;

    ScriptRun second = RunScript(dir);
    EXPECT_EQ(second.prefs["InstallApkTimeNew"], installed);
    EXPECT_TRUE(second.paths.count("UIRoot/PageRoot"));
}

}  // namespace
