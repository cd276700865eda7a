#include "app/time/TimeUtility.h"

#include <cstdio>

#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"

namespace lexora {

namespace {

bool ParseDateTime(const std::string& text, engine::DateTime* out) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    char sep1, sep2;
    int n = std::sscanf(text.c_str(), "%d%c%d%c%d %d:%d:%d", &y, &sep1, &mo, &sep2, &d, &h, &mi, &s);
    if (n != 5 && n != 8) return false;
    if (sep1 != sep2 || (sep1 != '-' && sep1 != '/')) return false;
    if (!engine::DateTime::IsValid(y, mo, d, h, mi, s)) return false;
    *out = engine::DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
    return true;
}

}  // namespace

engine::TimeSpan TimeUtility::GetTime(const std::string& InTimeStamp) {
    engine::DateTime then;
    ParseDateTime(InTimeStamp, &then);
    return TimeUtils::ServerTime() - then;
}

std::string TimeUtility::FormatLimitTime(const std::string& format, engine::TimeSpan span) {
    const std::string values[3] = {std::to_string(span.Days()), std::to_string(span.Hours()),
                                   std::to_string(span.Minutes())};
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
            format[i + 1] <= '2') {
            out += values[format[i + 1] - '0'];
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string TimeUtility::GetLimitTimeDesc(engine::TimeSpan span) {
    return FormatLimitTime(DataManager::Instance()->SelectDescribeById(LimitTimeKey), span);
}

}  // namespace lexora
