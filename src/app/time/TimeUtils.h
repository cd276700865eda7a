// The server clock: the last server time stamp and the real-time counter reading at which it arrived.
// The current server time is that stamp plus the real time elapsed since (counted in whole seconds,
// also while the app is paused or suspended), so changing the device clock does not move it. Until the
// first stamp arrives it is the device's UTC time. The state is process-wide and survives scene reloads.
#pragma once

#include <cstdint>

#include "engine/DateTime.h"

namespace lexora {

class TimeUtils {
public:
    // 1970-01-01 00:00:00 UTC.
    static engine::DateTime Zero();
    static bool ServerTimeSyncSuccess() { return serverTimeSyncSuccess; }
    static engine::DateTime ServerTime();
    // Whole seconds since Zero of ServerTime.
    static int64_t SevertimeStamp();
    // Records a server time stamp (milliseconds since 1970) and raises E_RecieveServerTime with it;
    // a stamp outside the sane window is ignored with a log line (false).
    static bool UpdateTimeStamp(int64_t serverTimeMs);
    // Whether a stamp falls in the years of the settings "ServerTimeFirstYear" to "ServerTimeLastYear"
    // (2020 to 2100 unless set).
    static bool InSaneWindow(int64_t serverTimeMs);
    static constexpr const char* FirstYearSetting = "ServerTimeFirstYear";
    static constexpr const char* LastYearSetting = "ServerTimeLastYear";
    static constexpr int DefaultFirstYear = 2020;
    static constexpr int DefaultLastYear = 2100;
    // Back to the unsynchronised state (for tests).
    static void Reset();

    static inline int64_t ServerTimestampInSecondAtSync = 0;
    // The real-time counter when the stamp arrived (double: a float loses whole seconds after months).
    static inline double serverTimeSyncTick = 0;
    static inline bool serverTimeSyncSuccess = false;
    // Seconds added to every reading (a test setting).
    static inline int64_t GM_Added_Seconds = 0;
};

}  // namespace lexora
