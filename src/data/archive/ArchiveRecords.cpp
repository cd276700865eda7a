/*
 * Turns stored preference values into typed ones and fills a payment record. Numbers are read from
 * NumValue, a double, and dates from TextValue, as whole seconds in decimal text. Values out of
 * range are clamped.
 */
#include "data/archive/ArchiveRecords.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/Clock.h"
#include "engine/Number.h"

namespace lexora {

using engine::Number;

int32_t PlayerPrefsData::GetInt() const {
    double r = Number::RoundHalfEven(NumValue);
    // The negated test also catches NaN, which ends as INT32_MIN. 3e9 gives INT32_MAX, while 2.5
    // rounds to 2.
    if (!(r >= INT32_MIN && r <= INT32_MAX)) return r > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<int32_t>(r);
}

int64_t PlayerPrefsData::GetLong() const {
    double r = Number::RoundHalfEven(NumValue);
    // INT64_MAX has no exact double and would round up to 2^63, which the cast cannot hold, so the
    // limit sits a little lower.
    if (!(r >= -9.2e18 && r <= 9.2e18)) return r > 0 ? INT64_MAX : INT64_MIN;
    return static_cast<int64_t>(r);
}

// Only values above the smallest positive double count as true: 1 does, while 0, -1 and NaN do
// not.
bool PlayerPrefsData::GetBool() const { return NumValue > std::numeric_limits<double>::denorm_min(); }

engine::DateTime PlayerPrefsData::GetDateTime() const {
    int64_t seconds = 0;
    try {
        seconds = ConvertTypeUtility::ParseInt64(TextValue);
    } catch (const std::exception&) {
        // Text that cannot be parsed reads as 0 seconds, the epoch itself.
        seconds = 0;
    }
    engine::DateTime epoch(engine::DateTime::UnixEpochTicks, engine::DateTimeKind::Utc);
    engine::DateTime local = epoch + engine::Clock::Current().LocalOffset(epoch);
    // The stored seconds are outside text: a value past the calendar's edge gives that edge.
    return local.WithKind(engine::DateTimeKind::Local).AddClamped(engine::TimeSpan::FromWholeSecondsClamped(static_cast<double>(seconds)));
}

PlayerPrefsData& PlayerPrefsData::SetDateTime(const engine::DateTime& v) {
    double seconds = (v.Ticks() - engine::DateTime::UnixEpochTicks) / double(engine::TimeSpan::TicksPerSecond);
    TextValue = std::to_string(static_cast<int64_t>(Number::RoundHalfEven(seconds)));
    return *this;
}

PlayerPayData::PlayerPayData(std::string guid, std::string productId, int32_t usCents, std::string from, int32_t orderState,
                             const engine::DateTime& serverNow)
    : Guid(std::move(guid)), ProductId(std::move(productId)), PayFrom(std::move(from)), UsCents(usCents), OrderState(orderState) {
    // Zero padding makes text order match date order, as in 2024-03-05; ten characters and the
    // terminator fit the buffer.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", serverNow.Year(), serverNow.Month(), serverNow.Day());
    PayTime = buf;
}

}  // namespace lexora
