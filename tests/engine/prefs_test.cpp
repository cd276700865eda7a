// Player preferences: typed values, persistence, atomic saves and corrupt files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/PlayerPrefs.h"
#include "support/EngineOnlyFixture.h"

using namespace engine;
using lexora::testing::EngineOnlyTest;
using lexora::testing::LogCapture;
using lexora::testing::TempDir;

namespace {

TEST(PlayerPrefsStoreTest, TypedValuesAndDefaults) {
    PlayerPrefsStore s("");
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    s.SetInt("i", -5);
    s.SetFloat("f", 1.5f);
    s.SetString("s", "héllo \"quoted\"");
    EXPECT_EQ(s.GetInt("i"), -5);
    EXPECT_FLOAT_EQ(s.GetFloat("f"), 1.5f);
    EXPECT_EQ(s.GetString("s"), "héllo \"quoted\"");
    EXPECT_EQ(s.GetInt("s", 3), 3);  // another type reads as the default
    EXPECT_TRUE(s.HasKey("f"));
    s.DeleteKey("f");
    EXPECT_FALSE(s.HasKey("f"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("i"));
}

TEST(PlayerPrefsStoreTest, PersistsAndRoundTripsExactly) {
    TempDir dir;
    std::string path = (dir.Path() / "prefs.json").string();
    {
        PlayerPrefsStore s(path);
        s.SetFloat("third", 1.0f / 3.0f);
        s.SetInt("max", INT32_MAX);
        s.SetString("text", "a\nb");
        ASSERT_TRUE(s.Save());
    }
    PlayerPrefsStore again(path);
    EXPECT_EQ(again.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(again.GetInt("max"), INT32_MAX);
    EXPECT_EQ(again.GetString("text"), "a\nb");
}

TEST(PlayerPrefsStoreTest, CorruptFileIsSetAsideAndStoreStartsEmpty) {
    TempDir dir;
    std::string path = (dir.Path() / "prefs.json").string();
    {
        std::ofstream(path) << "{\"version\":1,\"entries\":{\"a\":[\"i\",";  // truncated
    }
    LogCapture log;
    PlayerPrefsStore s(path);
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(log.Of(LogType::Error).size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
    EXPECT_FALSE(std::filesystem::exists(path));
    s.SetInt("b", 1);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(PlayerPrefsStore(path).GetInt("b"), 1);

    // Layouts that are not this version's are set aside the same way, whatever kind the version has (a
    // real out of int range was converted to int, undefined; found by fuzz/preferences).
    for (const char* text : {R"({"version":1e300,"entries":{}})", R"({"version":"1","entries":{}})", R"({"version":2,"entries":{}})",
                             R"({"entries":{}})", R"([1])"}) {
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        std::ofstream(path) << text;
        PlayerPrefsStore odd(path);
        EXPECT_FALSE(odd.HasKey("b")) << text;
        EXPECT_TRUE(std::filesystem::exists(path + ".corrupt")) << text;
    }
    std::ofstream(path) << R"({"version":1.0,"entries":{"c":["i",3]}})";
    EXPECT_EQ(PlayerPrefsStore(path).GetInt("c"), 3);
}

// A value that JSON cannot hold is refused when set: stored, it used to spoil the whole file at the
// next start.
TEST(PlayerPrefsStoreTest, NonFiniteFloatsAreRefusedAndTheFileStaysReadable) {
    TempDir dir;
    std::string path = (dir.Path() / "prefs.json").string();
    {
        PlayerPrefsStore s(path);
        s.SetFloat("volume", 0.5f);
        s.SetInt("level", 12);
        LogCapture log;
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
            EXPECT_FALSE(s.SetFloat("volume", bad));
        }
        EXPECT_EQ(log.Count("the float for \"volume\" is not a finite number"), 3u);
        EXPECT_EQ(s.GetFloat("volume"), 0.5f);
        ASSERT_TRUE(s.Save());
    }
    LogCapture log;
    PlayerPrefsStore again(path);
    EXPECT_TRUE(log.Of(LogType::Error).empty());
    EXPECT_EQ(again.GetFloat("volume"), 0.5f);
    EXPECT_EQ(again.GetInt("level"), 12);
}

// A text that is not UTF-8 (a deep link's value, a page's bytes) is refused when set, as key or value:
// stored, it made every later save throw and the game end (found by fuzz/deep_link).
TEST(PlayerPrefsStoreTest, TextsThatAreNotUtf8AreRefusedAndTheStoreStillSaves) {
    TempDir dir;
    std::string path = (dir.Path() / "prefs.json").string();
    const std::string bad = "ab\xC1\x80";
    {
        PlayerPrefsStore s(path);
        s.SetString("link", "kept");
        LogCapture log;
        s.SetString("link", bad);
        s.SetString(bad, "x");
        s.SetInt(bad, 1);
        EXPECT_FALSE(s.SetFloat(bad, 1.0f));
        EXPECT_EQ(log.Count("is not UTF-8 and is not stored"), 4u);
        EXPECT_EQ(s.GetString("link"), "kept");
        EXPECT_FALSE(s.HasKey(bad));
        s.SetString("text", "h\xC3\xA9llo \xF0\x9F\x98\x80");  // UTF-8 is stored as it is
        ASSERT_TRUE(s.Save());
    }
    PlayerPrefsStore again(path);
    EXPECT_EQ(again.GetString("link"), "kept");
    EXPECT_EQ(again.GetString("text"), "h\xC3\xA9llo \xF0\x9F\x98\x80");
}

// A child process saves generation after generation; killed at random moments, the file on disk is
// always one complete generation.
TEST(PlayerPrefsStoreTest, KilledWriterLeavesOldOrNewFile) {
    TempDir dir;
    std::string path = (dir.Path() / "prefs.json").string();
    {
        PlayerPrefsStore seed(path);
        seed.SetInt("gen", 0);
        seed.SetString("blob", std::string(20000, 'x'));
        seed.SetInt("check", 0);
        ASSERT_TRUE(seed.Save());
    }
    std::mt19937 rng(42);
    for (int round = 0; round < 25; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PlayerPrefsStore s(path);
            for (int g = s.GetInt("gen") + 1;; ++g) {
                s.SetInt("gen", g);
                s.SetString("blob", std::string(20000 + g % 500, static_cast<char>('a' + g % 26)));
                s.SetInt("check", g * 7);
                s.Save();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 5000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        LogCapture log;
        PlayerPrefsStore check(path);
        EXPECT_TRUE(log.Of(LogType::Error).empty()) << "round " << round;
        int g = check.GetInt("gen", -1);
        ASSERT_GE(g, 0);
        EXPECT_EQ(check.GetInt("check", -1), g * 7);
        size_t expectedSize = g == 0 ? 20000 : 20000 + g % 500;
        EXPECT_EQ(check.GetString("blob").size(), expectedSize);
    }
}

class PlayerPrefsEngineTest : public EngineOnlyTest {};

TEST_F(PlayerPrefsEngineTest, UnsavedWritesAreSavedAtQuitAndSurviveRestart) {
    PlayerPrefs::SetString("InstallApkTimeNew", "2026-01-01 12:00:00");
    PlayerPrefs::SetInt("CompleteNormalTotal", 3);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("InstallApkTimeNew"), "2026-01-01 12:00:00");
    EXPECT_EQ(PlayerPrefs::GetInt("CompleteNormalTotal"), 3);
    auto json = nlohmann::json::parse(Eng().Prefs().ToJson());
    EXPECT_EQ(json["CompleteNormalTotal"], 3);
}

}  // namespace
