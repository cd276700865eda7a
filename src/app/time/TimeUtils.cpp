/*
 * Derives the current time from the last accepted server stamp and the real-time counter.
 * UpdateTimeStamp checks a stamp against the allowed years, stores it with the counter reading and
 * then raises the event; ServerTime combines the two anew on each call. At static initialisation
 * Reset is registered as a play reset and the four state fields are handed to WatchState.
 */
#include "app/time/TimeUtils.h"

#include <cmath>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/FixedSettings.h"
#include "engine/Clock.h"
#include "app/core/ClassState.h"

namespace lexora {

engine::DateTime TimeUtils::Zero() { return engine::DateTime::UnixEpoch(); }

engine::DateTime TimeUtils::ServerTime() {
    if (serverTimeSyncSuccess) {
        double elapsed = engine::Clock::RealtimeSinceStartup() - serverTimeSyncTick;
        // Truncation makes the clock move in whole seconds from the sync: a stamp of 1000 taken at
        // counter 50.0 reads 1003 at 53.9.
        double seconds = static_cast<double>(ServerTimestampInSecondAtSync) + static_cast<double>(GM_Added_Seconds) +
                         std::trunc(elapsed);
        return Zero().AddClamped(engine::TimeSpan::FromWholeSecondsClamped(seconds));
    }
    // The added seconds count before the first sync too, so a shifted clock keeps its shift when a
    // stamp arrives.
    return engine::Clock::UtcNow().AddClamped(engine::TimeSpan::FromWholeSecondsClamped(static_cast<double>(GM_Added_Seconds)));
}

int64_t TimeUtils::SevertimeStamp() {
    // Integer division of the ticks drops any fraction of a second, which the device clock can
    // have before a sync.
    return (ServerTime() - Zero()).ticks / engine::TimeSpan::TicksPerSecond;
}

bool TimeUtils::InSaneWindow(int64_t serverTimeMs) {
    const int first = FixedSettings::GetInt(FirstYearSetting, DefaultFirstYear);
    const int last = FixedSettings::GetInt(LastYearSetting, DefaultLastYear);
    // Years the clock can hold with room for any date arithmetic on them.
    if (first < 1971 || last > 9000 || first > last) return false;
    const int64_t earliest = engine::DateTime(first, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds();
    // The first moment after the last year, used as an exclusive bound: with 2100 as the last
    // year, every stamp before 2101-01-01 00:00:00 UTC passes.
    const int64_t latest = engine::DateTime(last + 1, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds();
    return serverTimeMs >= earliest && serverTimeMs < latest;
}

bool TimeUtils::UpdateTimeStamp(int64_t serverTimeMs) {
    // A refused stamp changes no state, so an earlier sync stays in force, and no event is raised.
    if (!InSaneWindow(serverTimeMs)) {
        // A clock of 1970, of the year 1 or past 9999 would stop every event window and daily reset.
        Log::Error("Server time ignored, outside the years " + std::to_string(FixedSettings::GetInt(FirstYearSetting, DefaultFirstYear)) +
                   " to " + std::to_string(FixedSettings::GetInt(LastYearSetting, DefaultLastYear)) + ": " +
                   std::to_string(serverTimeMs));
        return false;
    }
    serverTimeSyncSuccess = true;
    // The milliseconds are cut off, so 1999 is stored as 1.
    ServerTimestampInSecondAtSync = serverTimeMs / 1000;
    serverTimeSyncTick = engine::Clock::RealtimeSinceStartup();
    // Raised after the stamp, flag and counter are stored, so a listener that asks ServerTime gets
    // the new time; it receives the full milliseconds.
    EventDispatcher::TriggerEvent<EventKey::E_RecieveServerTime>(serverTimeMs);
    Log::Info("GameManager: Time = " + ServerTime().ToString() + ", local = " + engine::Clock::LocalNow().ToString());
    return true;
}

void TimeUtils::Reset() {
    ServerTimestampInSecondAtSync = 0;
    serverTimeSyncTick = 0;
    serverTimeSyncSuccess = false;
    GM_Added_Seconds = 0;
}

namespace {
// The clock goes back to unsynchronised with the one reset.
const bool kTimeListed = (Registrations::AddPlayReset(&TimeUtils::Reset),
                          WatchState("TimeUtils::ServerTimestampInSecondAtSync", TimeUtils::ServerTimestampInSecondAtSync),
                          WatchState("TimeUtils::serverTimeSyncTick", TimeUtils::serverTimeSyncTick),
                          WatchState("TimeUtils::serverTimeSyncSuccess", TimeUtils::serverTimeSyncSuccess),
                          WatchState("TimeUtils::GM_Added_Seconds", TimeUtils::GM_Added_Seconds), true);
}  // namespace

}  // namespace lexora
