// Props whose value is a running time (ids 20000 and above), kept in two archive keys per prop: the
// seconds left and the local device time at which they run out ("yyyy/M/dd HH:mm:ss").
#pragma once

#include <string>

#include "app/core/Singleton.h"

namespace lexora {

class TimeLimitPropManager : public Singleton<TimeLimitPropManager> {
public:
    static constexpr const char* TIME_LIMIT_PROP_REMAIN_SECONDS_KEY = "TimeLimitPropRemainSeconds";
    static constexpr const char* TIME_LIMIT_PROP_EXPIRE_TIME_KEY = "TimeLimitPropExpireTime";

    static std::string RemainSecondsKey(int propId) { return TIME_LIMIT_PROP_REMAIN_SECONDS_KEY + std::to_string(propId); }
    static std::string ExpireTimeKey(int propId) { return TIME_LIMIT_PROP_EXPIRE_TIME_KEY + std::to_string(propId); }
    // Seconds left, reconciled with the device clock: never grows when the clock is turned back.
    int GetRemainSeconds(int propId);
    void AddProp(int propId, int minutes, int propFrom = 0);
    bool HasTimeLimitProp(int propId) { return GetRemainSeconds(propId) > 0; }
};

}  // namespace lexora
