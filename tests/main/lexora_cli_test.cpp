// The lexora executable: options, the headless runner and the window under Xvfb.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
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
    EXPECT_EQ(ParseCommandLine({"--frames", "2147483647"}).frames, 2147483647);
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
                         // The frame counter is a 32-bit int: these used to wrap to 0 and 600 frames.
                         Bad{{"--frames", "2147483648"}, "--frames needs at most 2147483647 frames, not '2147483648'"},
                         Bad{{"--frames", "4294967896"}, "--frames needs at most 2147483647 frames, not '4294967896'"},
                         Bad{{"--frames", "99999999999999999999999"}, "--frames needs at most 2147483647 frames, not '99999999999999999999999'"},
                         Bad{{"--frames", ""}, "--frames needs a non-negative whole number, not ''"},
                         Bad{{"--data-dir", ""}, "--data-dir needs a folder, not an empty text"},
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

// The terminal tells a player where the data and the log files are, then stays quiet unless something
// fails; --verbose shows every entry, which the log file keeps either way.
TEST(LexoraExecutableTest, TheTerminalShowsTheStartLineAndFailuresUnlessVerbose) {
    TempDir dir;
    const std::map<std::string, std::string> quietly = {{"LEXORA_VERBOSE", "0"}};
    const auto quiet = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "600", "--data-dir", dir.Str()}, {}, quietly);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "lexora: data in " + dir.Str() + "; log files in " + dir.Str() + "/Logs/\n");
    const auto verbose = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "600", "--data-dir", dir.Str(), "--verbose"}, {}, quietly);
    EXPECT_NE(verbose.err.find("[Error] total = "), std::string::npos) << verbose.err;
    bool logged = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "Logs")) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        logged = logged || text.find("total = ") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    // The setting does what the option does.
    const auto set = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "60", "--data-dir", dir.Str()}, {}, {{"LEXORA_VERBOSE", "1"}});
    EXPECT_NE(set.err.find("[Error] StartGame = "), std::string::npos) << set.err;
}

// A caller of a headless run can tell that start-up failed: here the assets are missing.
TEST(LexoraExecutableTest, AHeadlessRunWhoseStartUpFailedExitsNonZero) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "empty");
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "200", "--data-dir", (dir.Path() / "data").string(),
                                            "--assets-dir", (dir.Path() / "empty").string()});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("Loading Exception occurred"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("lexora: start-up failed"), std::string::npos) << r.err;
    auto empty = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "1", "--data-dir", ""});
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_NE(empty.err.find("--data-dir needs a folder"), std::string::npos) << empty.err;
}

// The launch address reaches the log as scheme and host only, escaped: no user name or password, no
// forged line, no terminal escape.
TEST(LexoraExecutableTest, TheLaunchAddressIsLoggedWithoutSecretsOrControlCharacters) {
    struct Case {
        std::string url;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"lexoraen://user:secret@host/path?token=abc", "WaitToEnterGame url = lexoraen://host\n"},
        {"lexoraen://a@b@evil.example:8080?x", "WaitToEnterGame url = (not an address)\n"},
        {"lexoraen://host\n[Error] forged\x1b[31m/", "WaitToEnterGame url = (not an address)\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "400", "--data-dir", dir.Str(), "--open-url", c.url});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(c.logged), std::string::npos) << c.url << "\n" << r.err;
        EXPECT_EQ(r.err.find("secret"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("\n[Error] forged"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    }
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
