// The lexora executable: options, the headless runner and the window under Xvfb.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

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
// fails; --verbose shows every entry at its level. The log file keeps warnings and errors.
TEST(LexoraExecutableTest, TheTerminalShowsTheStartLineAndFailuresUnlessVerbose) {
    TempDir dir;
    const std::map<std::string, std::string> quietly = {{"LEXORA_VERBOSE", "0"}};
    const auto quiet = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "600", "--data-dir", dir.Str()}, {}, quietly);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "lexora: data in " + dir.Str() + "; log files in " + dir.Str() + "/Logs/\n");
    const auto verbose = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "600", "--data-dir", dir.Str(), "--verbose"}, {}, quietly);
    EXPECT_NE(verbose.err.find("[Info] total = "), std::string::npos) << verbose.err;
    bool logged = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "Logs")) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        logged = logged || text.find("total = ") != std::string::npos;
    }
    EXPECT_FALSE(logged) << "an information entry in the log file";
    // The setting does what the option does.
    const auto set = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "60", "--data-dir", dir.Str()}, {}, {{"LEXORA_VERBOSE", "1"}});
    EXPECT_NE(set.err.find("[Info] StartGame = "), std::string::npos) << set.err;
}

// A start that goes well says no error: 300 frames from an empty data folder, then again over the folder
// the first run made, write no entry at error level (the log file keeping every level).
TEST(LexoraExecutableTest, AHealthyStartWritesNoErrorEntry) {
    TempDir dir;
    const std::string settings = (dir.Path() / "Settings.json").string();
    {
        std::ifstream packaged(std::string(LEXORA_BUILD_ASSETS) + "/Settings.json");
        nlohmann::json values = nlohmann::json::parse(packaged, nullptr, false);
        ASSERT_TRUE(values.is_object()) << "the packaged settings are a JSON object";
        values["LogFileLevel"] = "debug";
        std::ofstream(settings) << values.dump();
    }
    const std::string data = (dir.Path() / "data").string();
    for (const char* run : {"first start", "second start"}) {
        const auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "300", "--data-dir", data, "--verbose"}, {},
                                  {{"LEXORA_SETTINGS", settings}});
        ASSERT_EQ(r.exitCode, 0) << run << "\n" << r.err;
        std::istringstream lines(r.err);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_NE(line.rfind("[Error]", 0), 0u) << run << ": " << line;
            EXPECT_NE(line.rfind("[Exception]", 0), 0u) << run << ": " << line;
        }
        EXPECT_NE(r.err.find("[Info] StartGame = "), std::string::npos) << run << "\n" << r.err;
        // The run's own file (an earlier one may be compressed by now).
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(data) / "Logs")) {
            if (entry.path().extension() != ".txt") continue;
            ++files;
            std::ifstream file(entry.path());
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_NE(text.find(" LogType:Info\n"), std::string::npos) << run << ": the setting keeps every level";
            for (const char* level : {" LogType:Error\n", " LogType:Exception\n", " LogType:Assert\n"}) {
                const size_t at = text.find(level);
                EXPECT_EQ(at, std::string::npos) << run << ": " << entry.path() << " holds" << level
                                                 << (at == std::string::npos ? "" : text.substr(at, 300));
            }
        }
        EXPECT_GE(files, 1u) << run;
    }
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
        {"lexoraen://user:pw-7f3q@host/path?token=abc", "WaitToEnterGame url = lexoraen://host\n"},
        {"lexoraen://a@b@evil.example:8080?x", "WaitToEnterGame url = (not an address)\n"},
        {"lexoraen://host\n[Error] forged\x1b[31m/", "WaitToEnterGame url = (not an address)\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--frames", "400", "--data-dir", dir.Str(), "--open-url", c.url});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(c.logged), std::string::npos) << c.url << "\n" << r.err;
        // The password and the query (the log says "secret" elsewhere: the installation's own line).
        EXPECT_EQ(r.err.find("pw-7f3q"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("token=abc"), std::string::npos) << r.err;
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
