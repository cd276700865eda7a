// A player who last played on 2026-12-29 comes back a week later (2027-01-05 10:00 on the local server's
// clock), played through the automation driver: the home page's queue offers each page at most once in
// the visit, in the queue's order, and what it offers is written out page by page. The daily gift closed
// without a pick stays away for the rest of the day, also after the game is started again, and comes back
// the next day.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/HomeWalk.h"
#include "support/LoopbackGameServer.h"
#include "support/Process.h"

namespace lexora::testing::returning_player_script_test {
namespace {

int64_t Ms(int year, int month, int day, int hour) {
    return (engine::DateTime(year, month, day, hour, 0, 0, 0, engine::DateTimeKind::Utc) -
            engine::DateTime(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc))
               .ticks /
           10'000;
}

// The visit of a game started on the data folder at the date (the local server's clock set to it).
HomeVisit Visit(LoopbackGameServer& server, const std::string& data, int year, int month, int day) {
    server.SetServerTime(Ms(year, month, day, 10));
    char clock[64];
    std::snprintf(clock, sizeof clock, "clock %04d-%02d-%02dT10:00:00Z\n", year, month, day);
    DriverSession s(data);
    s(std::string(clock) + "frames 2\nsettle 20\nframes 400\nsettle 5\n");
    return WalkHomePopUps(s);
}

TEST(ReturningPlayerScriptTest, AWeekAwayEachPageComesAtMostOnceInTheQueuesOrder) {
    TempDir dir;
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2026, 12, 29, 10));
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40039"));
    }
    const HomeVisit lastPlayed = Visit(server, data, 2026, 12, 29);
    std::cout << "2026-12-29, the last visit:\n" << lastPlayed.Steps();
    const HomeVisit back = Visit(server, data, 2027, 1, 5);
    const std::string order = back.Steps();
    std::cout << "2027-01-05, back after a week:\n" << order;
    for (const std::string& turn : back.outOfTurn) ADD_FAILURE() << turn << "\n" << order;
    for (const auto& [page, times] : back.openings) EXPECT_EQ(times, 1) << page << " came again in the visit\n" << order;
}

// A start of the game as its own process on the data folder at the hour of the day (the local server's
// clock and the device's set to it), walked until nothing more opens over the home page.
HomeVisit StartAndWalk(LoopbackGameServer& server, const std::string& data, int day, int hour) {
    server.SetServerTime(Ms(2027, 1, day, hour));
    ChildInput game = StartProcessWithInput(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"});
    EXPECT_GT(game.pid, 0);
    char clock[64];
    std::snprintf(clock, sizeof clock, "clock 2027-01-%02dT%02d:00:00Z\n", day, hour);
    const std::string start = std::string(clock) + "frames 2\nsettle 20\nframes 400\nsettle 5\n";
    EXPECT_EQ(write(game.writeFd, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    HomeVisit visit = WalkHomePopUps(game);
    const std::string quit = "quit\n";
    EXPECT_EQ(write(game.writeFd, quit.data(), quit.size()), static_cast<ssize_t>(quit.size()));
    ReadUntil(game, [](const std::string&) { return false; }, 30);
    Kill(game);
    return visit;
}

TEST(ReturningPlayerScriptTest, TheDailyGiftClosedWithoutAPickStaysAwayUntilTheNextDay) {
    TempDir dir;
    LoopbackGameServer server(dir.Str());
    server.SetServerTime(Ms(2027, 1, 4, 10));
    // Installed on the server's date, so the install's time zone is the device's own (UTC).
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40006, [](SQLite3Operate&) {}, "2027-01-04T10:00:00Z");
    {
        // The gift not yet taken, as for every player before the first pick.
        engine::PlayerPrefsStore prefs(data + "/prefs.db");
        prefs.SetInt("GiftIsGet", 0);
        prefs.SetString("LastSignTime", "");
        prefs.Save();
    }
    const HomeVisit morning = StartAndWalk(server, data, 5, 8);
    EXPECT_EQ(morning.openings.count("DailyReward"), 1u) << morning.Steps();
    const HomeVisit noon = StartAndWalk(server, data, 5, 12);
    EXPECT_EQ(noon.openings.count("DailyReward"), 0u) << "the gift set aside came back the same day\n" << noon.Steps();
    const HomeVisit nextDay = StartAndWalk(server, data, 6, 8);
    EXPECT_EQ(nextDay.openings.count("DailyReward"), 1u) << nextDay.Steps();
}

}  // namespace
}  // namespace lexora::testing::returning_player_script_test
