// The daily levels over the packaged databases: the player past the unlock level (function 8, 40012),
// the device and server clocks at 10 March 2026 10:00 UTC (device offset 0), the themes of the profile
// read, and the daily manager started with a seeded dealer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/helpers/ThemeCatalog.h"
#include "support/PackagedDataFixture.h"
#include "meta/daily/DailyManager.h"
#include "meta/profile/ProfileRegistration.h"
#include "meta/profile/ThemeManager.h"

namespace lexora::testing {

class DailyTest : public PackagedDataTest {
protected:
    DailyTest() { Start(); }

    static engine::DateTime Utc(int y, int mo, int d, int h = 10) { return engine::DateTime(y, mo, d, h, 0, 0, 0, engine::DateTimeKind::Utc); }
    // The device and the server agree on this time.
    void SetClocks(const engine::DateTime& utc) {
        Eng().Virtual()->SetUtcNow(utc);
        SetServerTime(utc);
    }
    void Start() {
        RegisterProfile();
        Player().CurrentLevel = 40013;
        SetClocks(Utc(2026, 3, 10));
        ThemeManager::Instance()->Init();
        Daily().SetRandomSeed(7);
        Daily().Init();
    }
    // The game started again on the same data at the same time.
    void RestartDaily() {
        const engine::DateTime now = Eng().Virtual()->UtcNow();
        RestartGame();
        Eng().Virtual()->SetUtcNow(now);
        SetServerTime(now);
        RegisterProfile();
        Player().CurrentLevel = 40013;
        ThemeManager::Instance()->Init();
        Daily().Init();
    }
    static DailyManager& Daily() { return *DailyManager::Instance(); }
    static std::string Day(int y, int m, int d) { return DailyManager::GetDateStringByDateTime(engine::DateTime(y, m, d)); }
    // Plays and wins the day's level (the play page is not part of these tests).
    void Win(const std::string& date) {
        ASSERT_TRUE(Daily().Play(date)) << date;
        Daily().FinishDailyLevel();
    }
};

}  // namespace lexora::testing
