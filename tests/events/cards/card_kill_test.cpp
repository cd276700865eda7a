// kill -9 while card packs are granted: the game grants packs through the automation driver and is
// killed at a random moment; after every kill the archive agrees with itself: every stored pack is
// settled, every pack of the settle map is stored (and the other way round), each pending gain id's
// repeat stars are its packs' stars, and the star balance is the sum of every gain id's repeat stars, so
// no pack is settled twice and no star is credited twice or lost.
// The same for the star exchange: killed among exchanges, the stars taken and the rewards granted agree
// (both or neither of each exchange is kept).
// LEXORA_CARD_KILL_TRIALS sets the number of kills (6 by default).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineOnlyFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

std::map<std::string, std::string> Texts(const std::string& data) {
    std::map<std::string, std::string> texts;
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(archive.Handle(), "SELECT PrefsKey, TextValue FROM PlayerPrefsData", -1, &stmt, nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 1);
        texts[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    return texts;
}

nlohmann::json Parse(const std::string& text, nlohmann::json empty) {
    if (text.empty()) return empty;
    return nlohmann::json::parse(text, nullptr, false);
}

int PropCount(const std::string& data, int id) {
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(archive.Handle(), "SELECT Count FROM PropLocalData WHERE Id = ?", -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, id);
    const int count = stmt && sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return count;
}

int Trials() {
    const char* env = std::getenv("LEXORA_CARD_KILL_TRIALS");
    return env ? std::max(1, std::atoi(env)) : 6;
}

// Runs the script in a game process and kills it at a random moment after the preferences came back
// (the script prints them once the event is open, before the work that is to be cut short).
void KillDuring(const std::string& data, const std::string& script, std::mt19937& rng) {
    ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"});
    ASSERT_GT(child.pid, 0);
    ASSERT_EQ(write(child.writeFd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    for (std::string line; ReadLine(child.readFd, line, 120);) {
        if (line.find("\"path\"") == std::string::npos && line.find('{') == 0) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 80)(rng)));
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.writeFd);
    close(child.readFd);
}

// The packs stored; checks the invariants.
size_t CheckAgrees(const std::string& data, int trial) {
    auto texts = Texts(data);
    const nlohmann::json packs = Parse(texts["CardPacksCache"], nlohmann::json::array());
    const nlohmann::json settle = Parse(texts["CardPackIdsToSettleCache"], nlohmann::json::object());
    const nlohmann::json repeat = Parse(texts["GainIdToRepeatCache"], nlohmann::json::object());
    const nlohmann::json stars = Parse(texts["CollectionEventStarCount"], nlohmann::json::object());
    EXPECT_TRUE(packs.is_array() && settle.is_object() && repeat.is_object() && stars.is_object()) << "trial " << trial;
    if (!packs.is_array() || !settle.is_object() || !repeat.is_object() || !stars.is_object()) return 0;
    std::map<int64_t, int> packStars;
    for (const auto& p : packs) {
        EXPECT_TRUE(p.value("IsCollected", false)) << "trial " << trial << ": pack " << p.dump();
        EXPECT_EQ(p["IsRepeat"].size(), p["CardIds"].size()) << "trial " << trial;
        packStars[p.value("Id", int64_t{0})] = p.value("ConvertStarCount", 0);
    }
    std::set<int64_t> bound;
    for (const auto& [gain, ids] : settle.items()) {
        int sum = 0;
        for (const auto& id : ids) {
            const int64_t pack = id.get<int64_t>();
            EXPECT_TRUE(packStars.count(pack)) << "trial " << trial << ": gain id " << gain << " names a pack not stored";
            bound.insert(pack);
            sum += packStars[pack];
        }
        EXPECT_EQ(repeat.value(gain, -1), sum) << "trial " << trial << ": gain id " << gain;
    }
    EXPECT_EQ(bound.size(), packStars.size()) << "trial " << trial << ": a stored pack without its gain id";
    int credited = 0;
    for (const auto& [gain, n] : repeat.items()) credited += n.get<int>();
    EXPECT_EQ(stars.value("1", 0), credited) << "trial " << trial;
    return packStars.size();
}

TEST(CardKillTest, PacksAreSettledOnceAndStarsCreditedOnceAfterEveryKill) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40040"));
        // The guides seen: nothing opens over the grants.
        ASSERT_TRUE(archive.Exec("INSERT INTO PlayerPrefsData VALUES('CollectionEventGuideActivityOpen', 1, '')"));
    }
    QuietSignInReminder(data);
    const std::string start = "clock 2026-01-12T10:00:00Z\nframes 400\n";
    std::string grants;
    for (int i = 0; i < 40; ++i) grants += "cards grant 1903" + std::to_string(2 + i % 4) + " " + std::to_string(1 + i % 3) + "\nwait 0.02\n";
    std::mt19937 rng(20260112);
    const int trials = Trials();
    size_t stored = 0;
    for (int trial = 0; trial < trials; ++trial) {
        KillDuring(data, start + "prefs\n" + grants, rng);
        stored = CheckAgrees(data, trial);
    }
    EXPECT_GT(stored, 0u) << "no grant came before the kills";
}

TEST(CardKillTest, AnExchangeKeepsBothItsStarsAndItsRewardsOrNeitherAfterEveryKill) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    constexpr int kStart = 300000, kCost = 30;  // the balance written below
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40040"));
        ASSERT_TRUE(archive.Exec("INSERT INTO PlayerPrefsData VALUES('CollectionEventGuideActivityOpen', 1, ''),"
                                 " ('CollectionEventStarCount', 0, '{\"1\":300000}')"));
    }
    QuietSignInReminder(data);
    // Level 2: two hints (10002) and two shuffles (10003) for 30 stars.
    const int hints = PropCount(data, 10002), shuffles = PropCount(data, 10003);
    std::string exchanges;
    for (int i = 0; i < 60; ++i) exchanges += "cards exchange 2\nwait 0.02\n";
    std::mt19937 rng(20260113);
    int spentTotal = 0;
    for (int trial = 0; trial < Trials(); ++trial) {
        KillDuring(data, "clock 2026-01-12T10:00:00Z\nframes 400\nprefs\n" + exchanges, rng);
        const nlohmann::json stars = Parse(Texts(data)["CollectionEventStarCount"], nlohmann::json::object());
        const int spent = kStart - stars.value("1", kStart);
        ASSERT_EQ(spent % kCost, 0) << "trial " << trial << ": " << spent << " stars spent";
        EXPECT_EQ(PropCount(data, 10002) - hints, spent / kCost * 2) << "trial " << trial;
        EXPECT_EQ(PropCount(data, 10003) - shuffles, spent / kCost * 2) << "trial " << trial;
        spentTotal = spent;
    }
    EXPECT_GT(spentTotal, 0) << "no exchange came before the kills";
}

}  // namespace
}  // namespace lexora::testing
