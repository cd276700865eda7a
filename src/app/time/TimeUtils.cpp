#include "app/time/TimeUtils.h"

#include <cmath>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "engine/Clock.h"

namespace lexora {

engine::DateTime TimeUtils::Zero() { return engine::DateTime::UnixEpoch(); }

engine::DateTime TimeUtils::ServerTime() {
    if (serverTimeSyncSuccess) {
        double elapsed = engine::Clock::RealtimeSinceStartup() - serverTimeSyncTick;
        double seconds = static_cast<double>(ServerTimestampInSecondAtSync) + static_cast<double>(GM_Added_Seconds) +
                         std::trunc(elapsed);
        return Zero().AddClamped(engine::TimeSpan::FromWholeSecondsClamped(seconds));
    }
    return engine::Clock::UtcNow().AddClamped(engine::TimeSpan::FromWholeSecondsClamped(static_cast<double>(GM_Added_Seconds)));
}

int64_t TimeUtils::SevertimeStamp() {
    return (ServerTime() - Zero()).ticks / engine::TimeSpan::TicksPerSecond;
}

void TimeUtils::UpdateTimeStamp(int64_t serverTimeMs) {
    serverTimeSyncSuccess = true;
    ServerTimestampInSecondAtSync = serverTimeMs / 1000;
    serverTimeSyncTick = engine::Clock::RealtimeSinceStartup();
    EventDispatcher::TriggerEvent<EventKey::E_RecieveServerTime>(serverTimeMs);
    Log::Error("GameManager: Time = " + ServerTime().ToString() + ", local = " + engine::Clock::LocalNow().ToString());
}

void TimeUtils::Reset() {
    ServerTimestampInSecondAtSync = 0;
    serverTimeSyncTick = 0;
    serverTimeSyncSuccess = false;
    GM_Added_Seconds = 0;
}

}  // namespace lexora
