// Player preferences: typed values, persistence in their database, the frame's and the batch's writes
// together, killed writers, corrupt files and bad entries, and the previous version's file taken over.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <filesystem>
#include <functional>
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
    std::string path = (dir.Path() / "prefs.db").string();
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
    std::string path = (dir.Path() / "prefs.db").string();
    const std::vector<std::pair<std::string, std::function<void()>>> damages = {
        {"not a database", [&] { std::ofstream(path) << "{\"version\":1,\"entries\":{\"a\":[\"i\","; }},
        {"another database",
         [&] {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE Other(x)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        // Whatever stands in the file's place is set aside the same way, and the store saves again.
        {"a folder", [&] { std::filesystem::create_directories(path + "/inside"); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        damage();
        LogCapture log;
        PlayerPrefsStore s(path);
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(log.Of(LogType::Error).size(), 1u);
        EXPECT_TRUE(log.Contains("is unreadable"));
        EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
        s.SetInt("b", 1);
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(PlayerPrefsStore(path).GetInt("b"), 1);
    }

    // The previous version's file in a layout that is not this version's is set aside the same way,
    // whatever kind the version has (a real out of int range was converted to int, undefined; found by
    // fuzz/preferences).
    const std::string old = (dir.Path() / "prefs.json").string();
    for (const char* text : {R"({"version":1e300,"entries":{}})", R"({"version":"1","entries":{}})", R"({"version":2,"entries":{}})",
                             R"({"entries":{}})", R"([1])"}) {
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        std::ofstream(old) << text;
        PlayerPrefsStore odd(path, old);
        EXPECT_FALSE(odd.HasKey("b")) << text;
        EXPECT_TRUE(std::filesystem::exists(old + ".corrupt")) << text;
    }
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    std::ofstream(old) << R"({"version":1.0,"entries":{"c":["i",3]}})";
    EXPECT_EQ(PlayerPrefsStore(path, old).GetInt("c"), 3);
}

// The rows are written as the store found them by hand: a row that cannot be read costs only itself and
// goes at the next save; a save writes only the keys written since the last one.
TEST(PlayerPrefsStoreTest, BadRowsAreSkippedAndASaveWritesOnlyTheChangedKeys) {
    TempDir dir;
    const std::string path = (dir.Path() / "prefs.db").string();
    {
        PlayerPrefsStore s(path);
        s.SetInt("good", 3);
        s.SetString("other", "kept");
        ASSERT_TRUE(s.Save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO Prefs VALUES ('nan', 'f', NULL), ('huge', 'f', 1e39), ('wide', 'i', -2147483649), "
                           "('text', 'i', 'x'), ('odd', 'q', 1), ('blob', 's', x'01')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    struct Bad {
        const char* key;
        const char* why;
    };
    const std::vector<Bad> bad = {{"nan", "a float entry holding null"},       {"huge", "the float 1e+39 is out of range"},
                                  {"wide", "the int -2147483649 is outside 32 bits"}, {"text", "an int entry without a whole number"},
                                  {"odd", "the unknown type \"q\""},           {"blob", "a string entry without a text"}};
    {
        LogCapture log;
        PlayerPrefsStore s(path);
        EXPECT_EQ(log.Of(LogType::Warning).size(), bad.size());
        EXPECT_TRUE(log.Of(LogType::Error).empty());
        for (const Bad& b : bad) {
            EXPECT_EQ(log.Count(std::string("the entry \"") + b.key + "\" of " + path + " is skipped: " + b.why), 1u) << b.key;
            EXPECT_FALSE(s.HasKey(b.key));
        }
        EXPECT_EQ(s.GetInt("good"), 3);
        // Behind the store's back: a save of another key leaves this row as it is.
        ASSERT_EQ(sqlite3_exec(db, "UPDATE Prefs SET Value = 'changed' WHERE Key = 'other'", nullptr, nullptr, nullptr), SQLITE_OK);
        s.SetInt("good", 4);
        ASSERT_TRUE(s.Save());
    }
    sqlite3_close(db);
    LogCapture log;
    PlayerPrefsStore again(path);
    EXPECT_TRUE(log.Of(LogType::Error).empty());  // the bad rows went at the save
    EXPECT_EQ(again.GetInt("good"), 4);
    EXPECT_EQ(again.GetString("other"), "changed");
}

// The previous version's file: its good entries move into the database once, its bad entries are said
// and dropped, and the file goes; an unreadable one is set aside.
TEST(PlayerPrefsStoreTest, ThePreviousVersionsFileIsTakenOverOnce) {
    TempDir dir;
    const std::string path = (dir.Path() / "prefs.db").string();
    const std::string old = (dir.Path() / "prefs.json").string();
    const nlohmann::json entries = {{"i", {"i", -7}},           {"f", {"f", 0.25}},         {"s", {"s", "x\ny"}},
                                    {"bad", {"f", nullptr}},    {"wide", {"i", 4294967296LL}}, {"bare", 7}};
    std::ofstream(old) << nlohmann::json{{"version", 1}, {"entries", entries}}.dump();
    {
        LogCapture log;
        PlayerPrefsStore s(path, old);
        EXPECT_EQ(s.GetInt("i"), -7);
        EXPECT_EQ(s.GetFloat("f"), 0.25f);
        EXPECT_EQ(s.GetString("s"), "x\ny");
        EXPECT_FALSE(s.HasKey("bad"));
        EXPECT_EQ(log.Of(LogType::Warning).size(), 3u);
        EXPECT_EQ(log.Count("the entry \"bare\" of " + old + " is skipped: not a [type, value] pair"), 1u);
        EXPECT_TRUE(log.Contains("3 entries of " + old + " moved into " + path));
        EXPECT_FALSE(std::filesystem::exists(old));
        s.SetInt("i", 8);
    }
    {
        // A file beside a database that holds its entries (a take-over cut off after its commit) is not
        // taken again.
        std::ofstream(old) << nlohmann::json{{"version", 1}, {"entries", {{"i", {"i", 100}}}}}.dump();
        LogCapture log;
        PlayerPrefsStore s(path, old);
        EXPECT_EQ(s.GetInt("i"), 8);
        EXPECT_TRUE(log.Of(LogType::Error).empty());
        EXPECT_FALSE(std::filesystem::exists(old));
    }
    {
        // A take-over cut off before its commit leaves a database without the mark: taken again.
        std::filesystem::remove(path);
        std::ofstream(path, std::ios::trunc).flush();
        std::ofstream(old) << nlohmann::json{{"version", 1}, {"entries", {{"i", {"i", 5}}}}}.dump();
        EXPECT_EQ(PlayerPrefsStore(path, old).GetInt("i"), 5);
        EXPECT_FALSE(std::filesystem::exists(old));
    }
    {
        // An unreadable file is set aside as before; the store starts empty.
        std::filesystem::remove(path);
        std::ofstream(old) << "{\"version\":1,\"entries\":{";
        LogCapture log;
        PlayerPrefsStore s(path, old);
        EXPECT_FALSE(s.HasKey("i"));
        EXPECT_EQ(log.Count("the preferences file " + old + " is unreadable"), 1u);
        EXPECT_TRUE(std::filesystem::exists(old + ".corrupt"));
        EXPECT_FALSE(std::filesystem::exists(old));
    }
}

// A value that could not be read back as a number is refused when set.
TEST(PlayerPrefsStoreTest, NonFiniteFloatsAreRefusedAndTheFileStaysReadable) {
    TempDir dir;
    std::string path = (dir.Path() / "prefs.db").string();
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
    std::string path = (dir.Path() / "prefs.db").string();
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

    // The edges of UTF-8: a text is refused exactly when a JSON text could not hold it.
    const std::vector<std::string> edges = {
        "\x7F", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xEF\xBF\xBF", "\xF0\x90\x80\x80",
        "\xF4\x8F\xBF\xBF",                                  // the first and last of each length
        "\x80", "\xC0\xAF", "\xC1\xBF", "\xE0\x9F\xBF", "\xF0\x8F\xBF\xBF",  // a lone tail byte, overlong forms
        "\xED\xA0\x80", "\xED\xBF\xBF",                        // surrogates
        "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF",           // past U+10FFFF
        "\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xE2\x28\xA1", "x\xC3(",  // cut or broken sequences
    };
    PlayerPrefsStore edge("");
    for (const std::string& text : edges) {
        bool json = true;
        try {
            (void)nlohmann::json(text).dump();
        } catch (const nlohmann::json::type_error&) {
            json = false;
        }
        LogCapture quiet;
        edge.SetString("edge", text);
        EXPECT_EQ(edge.HasKey("edge"), json) << ::testing::PrintToString(text);
        edge.DeleteKey("edge");
    }
}

// A child process saves generation after generation; killed at random moments, the database always
// holds one complete generation.
TEST(PlayerPrefsStoreTest, KilledWriterLeavesOldOrNewFile) {
    TempDir dir;
    std::string path = (dir.Path() / "prefs.db").string();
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

// The frame's writes reach the file at its end, all together; a batch's wait for its end.
TEST_F(PlayerPrefsEngineTest, WritesReachTheFileAtTheFramesEndAndABatchsTogether) {
    const std::string path = options_.dataDir + "/prefs.db";
    auto stored = [&](const std::string& key) { return PlayerPrefsStore(path).GetInt(key, -1); };
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    EXPECT_EQ(stored("a"), -1);
    Frames(1);
    EXPECT_EQ(stored("a"), 1);
    EXPECT_EQ(stored("b"), 2);
    Eng().Prefs().BeginBatch();
    PlayerPrefs::SetInt("a", 10);
    PlayerPrefs::Save();
    Frames(1);
    EXPECT_EQ(stored("a"), 1);  // the batch is still open
    PlayerPrefs::SetInt("b", 20);
    Eng().Prefs().EndBatch();
    PlayerPrefs::Save();
    EXPECT_EQ(stored("a"), 10);
    EXPECT_EQ(stored("b"), 20);
    // Going to the background saves at once, also inside a batch, and leaves the log emptied (begun again
    // with one frame).
    Eng().Prefs().BeginBatch();
    PlayerPrefs::SetInt("a", 100);
    Eng().EnterBackground();
    Eng().Prefs().EndBatch();
    EXPECT_EQ(std::filesystem::file_size(path + "-wal"), 32u + 24u + 4096u);
    EXPECT_EQ(stored("a"), 100);
    Eng().ReturnToForeground();
    // The quit closes the file: no log stays beside it.
    Eng().Shutdown();
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
}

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
