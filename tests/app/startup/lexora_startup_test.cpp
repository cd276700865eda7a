// The executable starts in "Game", runs start-up to its end and keeps the install time across runs.
#include <gtest/gtest.h>

#include <cctype>

#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

using lexora::testing::RunProcess;
using lexora::testing::TempDir;

namespace {

std::string InstallTime(const TempDir& dir) {
    return engine::PlayerPrefsStore((dir.Path() / "prefs.db").string()).GetString("InstallApkTimeNew");
}

TEST(LexoraStartupTest, RunsStartupToTheEndAndWritesTheInstallTimeOnce) {
    TempDir dir;
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "400", "--data-dir", dir.Str()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.err.find("total = "), std::string::npos) << first.err;
    EXPECT_EQ(first.err.find("Loading Exception"), std::string::npos) << first.err;
    std::string installed = InstallTime(dir);
    const std::string shape = "dddd-dd-dd dd:dd:dd";
    ASSERT_EQ(installed.size(), shape.size()) << installed;
    for (size_t i = 0; i < shape.size(); ++i) {
        EXPECT_EQ(shape[i] == 'd', std::isdigit(static_cast<unsigned char>(installed[i])) != 0) << installed;
    }
    auto second = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "60", "--data-dir", dir.Str()});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(InstallTime(dir), installed);
    EXPECT_EQ(second.err.find("SetInstallTime"), std::string::npos);
}

}  // namespace
