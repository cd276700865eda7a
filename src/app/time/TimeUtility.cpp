/*
 * Parses a date-time text as UTC, measures its distance from the server clock and puts a span into
 * a text template.
 */
#include "app/time/TimeUtility.h"

#include <cstdio>

#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "engine/StringFormat.h"

namespace lexora {

namespace {

bool ParseDateTime(const std::string& text, engine::DateTime* out) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    char sep1, sep2;
    int n = std::sscanf(text.c_str(), "%d%c%d%c%d %d:%d:%d", &y, &sep1, &mo, &sep2, &d, &h, &mi, &s);
    // Five fields are a date alone, which means midnight, and eight are a date with full time; a
    // partial time such as "2024-01-02 10" gives six and is refused.
    if (n != 5 && n != 8) return false;
    if (sep1 != sep2 || (sep1 != '-' && sep1 != '/')) return false;
    if (!engine::DateTime::IsValid(y, mo, d, h, mi, s)) return false;
    *out = engine::DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
    return true;
}

}  // namespace

engine::TimeSpan TimeUtility::GetTime(const std::string& InTimeStamp) {
    engine::DateTime then;
    // The result can be ignored because a failed parse leaves the default value in place.
    ParseDateTime(InTimeStamp, &then);
    // Positive for a moment already past, negative for one still to come.
    return TimeUtils::ServerTime() - then;
}

std::string TimeUtility::FormatLimitTime(const std::string& format, engine::TimeSpan span) {
    return engine::StringFormat::Format(format, span.Days(), span.Hours(), span.Minutes());
}

std::string TimeUtility::GetLimitTimeDesc(engine::TimeSpan span) {
    return FormatLimitTime(DataManager::Instance()->SelectDescribeById(LimitTimeKey), span);
}

}  // namespace lexora
