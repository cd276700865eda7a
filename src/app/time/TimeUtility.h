// Remaining-time helpers on the server clock.
#pragma once

#include <string>

#include "engine/DateTime.h"

namespace lexora {

class TimeUtility {
public:
    // The id of the remaining-time text.
    static constexpr int LimitTimeKey = 20029;
    // ServerTime minus the date-time in the text ("yyyy-MM-dd HH:mm:ss" or "yyyy/M/d H:m:s");
    // a text that does not parse counts as 0001-01-01.
    static engine::TimeSpan GetTime(const std::string& InTimeStamp);
    // Text 20029 with {0} = whole days, {1} = hours within the day, {2} = minutes within the hour.
    static std::string GetLimitTimeDesc(engine::TimeSpan span);
    // The same with a given format text (for callers that already hold it).
    static std::string FormatLimitTime(const std::string& format, engine::TimeSpan span);
};

}  // namespace lexora
