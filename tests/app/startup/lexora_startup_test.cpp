// The executable starts in "Game", runs start-up to its end and keeps the install time across runs.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "support/EngineFixture.h"
#include "support/Process.h"

using lexora::testing::RunProcess;
using lexora::testing::TempDir;

namespace {

std::string InstallTime(const TempDir& dir) {
    std::ifstream in(dir.Path() / "prefs.json");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    const std::string key = "\"InstallApkTimeNew\":[\"s\",\"";
    size_t at = text.find(key);
    if (at == std::string::npos) return "";
    size_t begin = at + key.size(), end = text.find('"', begin);
    return end == std::string::npos ? "" : text.substr(begin, end - begin);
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
