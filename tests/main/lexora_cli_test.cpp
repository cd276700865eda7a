// The lexora executable: options, the headless runner and the window under Xvfb.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "main/CommandLine.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

using lexora::CommandLine;
using lexora::ParseCommandLine;
using lexora::testing::RunProcess;
using lexora::testing::TempDir;

namespace {

TEST(CommandLineTest, OptionsAndErrors) {
    CommandLine a = ParseCommandLine({"--headless", "--frames", "400", "--data-dir", "/tmp/x", "--open-url",
                                      "lexoraen://open?x=1"});
    EXPECT_TRUE(a.error.empty());
    EXPECT_TRUE(a.headless);
    EXPECT_EQ(a.frames, 400);
    EXPECT_EQ(a.dataDir, "/tmp/x");
    EXPECT_EQ(a.openUrl, "lexoraen://open?x=1");
    struct Bad {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Bad& b : {Bad{{"--frames"}, "--frames needs a value"},
                         Bad{{"--frames", "12x"}, "--frames needs a non-negative whole number, not '12x'"},
                         Bad{{"--frames", "-3"}, "--frames needs a non-negative whole number, not '-3'"},
                         Bad{{"--bogus"}, "unknown option '--bogus'"}}) {
        EXPECT_EQ(ParseCommandLine(b.args).error, b.error);
    }
}

TEST(LexoraExecutableTest, HeadlessRunsCountedFramesAndExitsZero) {
    TempDir dir;
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "120", "--data-dir", dir.Str()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir.Path()));
    auto bad = RunProcess(LEXORA_EXECUTABLE, {"--frames", "many"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("usage:"), std::string::npos);
}

TEST(LexoraExecutableTest, OpensAWindowUnderXvfbAndCloses) {
    if (!lexora::testing::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    lexora::testing::Xvfb xvfb;
    ASSERT_TRUE(xvfb.Running());
    TempDir dir;
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--frames", "30", "--data-dir", dir.Str()}, {},
                        {{"DISPLAY", xvfb.Display()}, {"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("window opened"), std::string::npos) << r.err;
}

}  // namespace
