// The game's managers over the packaged databases without any page: a fresh engine on virtual time over
// the built assets, the data manager started, the player in the first main level. The server clock is
// set and moved by the test; configuration rows can be changed in the working copy for one test.
#pragma once

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <string>

#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/core/SingletonPool.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/DateTime.h"
#include "framework/activities/ActivityKinds.h"
#include "platform/Reachability.h"
#include "support/EngineFixture.h"

namespace lexora::testing {

// A simulated restart that keeps the test's wiring (the fakes it installed, the activity kinds it
// registered) and the device: the game's play state reset (no managers, no listeners, an unsynchronised
// clock). The one reset, which also forgets the wiring, ends every test (EngineTest).
inline void ForgetGameState() { Registrations::ResetPlayState(); }

class PackagedDataTest : public EngineTest {
protected:
    PackagedDataTest() {
        options_.assetsDir = LEXORA_BUILD_ASSETS;
        // The game as wired, but with no activity kinds except those the test registers: the features'
        // own kinds would open their activities over the packaged rows of every test.
        ActivityKinds::Clear();
        Restart();
        StartData();
    }

    // The game started again over the same data folder (managers, bus and engine new).
    void RestartGame() {
        engine_.reset();
        Restart();
        StartData();
    }

    PlayerData& Player() { return *DataManager::Player; }
    DataManager& Archive() { return *DataManager::Instance(); }

    // The server clock at this UTC time from now on (synchronised).
    static void SetServerTime(const engine::DateTime& utc) { TimeUtils::UpdateTimeStamp(utc.ToUnixMilliseconds()); }
    // Moves the device's clocks, and so the server clock, forward.
    void Advance(double seconds) { Eng().Virtual()->Advance(seconds); }

    // Runs a statement on the working copy of the shared configuration database.
    void ChangeConfig(const std::string& sql) {
        SQLite3Operate writer(Archive().ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
        ASSERT_EQ(sqlite3_exec(writer.Handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

private:
    void StartData() {
        ForgetGameState();
        DataManager::Instance()->Init();
        // The player plays the current main level.
        Player().PlayLevel = Player().CurrentLevel;
    }
};

}  // namespace lexora::testing
