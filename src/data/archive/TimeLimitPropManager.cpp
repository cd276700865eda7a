/*
 * Tracks props that expire, each as two archive values: the seconds remaining and the local time
 * of expiry. GetRemainSeconds compares the two, lets the smaller win and writes the other to
 * match, so reading also updates the archive. AddProp builds on that result.
 */
#include "data/archive/TimeLimitPropManager.h"

#include "app/core/Log.h"
#include "data/archive/DataManager.h"
#include "engine/Clock.h"
#include "engine/DateTimeFormat.h"

namespace lexora {

namespace {
std::string FormatExpiry(const engine::DateTime& t) { return engine::DateTimeFormat::Format(t, DataManager::DATETIME_FORMAT); }
}  // namespace

int TimeLimitPropManager::GetRemainSeconds(int propId) {
    if (propId <= 19999) {
        Log::Error(std::to_string(propId) + " is not time limit prop!");
        return 0;
    }
    auto* data = DataManager::Instance();
    int remain = data->GetInt(RemainSecondsKey(propId), 0);
    if (remain <= 0) return 0;
    std::string expire = data->GetString(ExpireTimeKey(propId), "");
    if (expire.empty()) return 0;
    engine::DateTime expiry;
    if (!engine::DateTimeFormat::TryParseExact(expire, DataManager::DATETIME_FORMAT, expiry)) expiry = engine::DateTime();
    const engine::DateTime now = engine::Clock::LocalNow();
    // Whole seconds only: less than one second left counts as expired.
    const int64_t left = (expiry - now).ticks / engine::TimeSpan::TicksPerSecond;
    if (left <= 0) {
        data->SetInt(RemainSecondsKey(propId), 0);
        data->SetString(ExpireTimeKey(propId), "");
        return 0;
    }
    // The expiry is further off than the saved seconds allow, as after the clock was set back.
    // With 600 saved and 4200 up to the expiry, 600 is returned and the expiry moves to 600
    // seconds from now.
    if (remain < left) {
        data->SetString(ExpireTimeKey(propId), FormatExpiry(now.AddClamped(engine::TimeSpan::FromWholeSecondsClamped(remain))));
        return remain;
    }
    data->SetInt(RemainSecondsKey(propId), static_cast<int>(left));
    return static_cast<int>(left);
}

void TimeLimitPropManager::AddProp(int propId, int minutes, int) {
    if (propId <= 19999) {
        Log::Error(std::to_string(propId) + " is not time limit prop!");
        return;
    }
    // An expired prop contributes 0 and starts afresh; 120 seconds left plus 5 minutes gives 420.
    const int remain = GetRemainSeconds(propId) + minutes * 60;
    auto* data = DataManager::Instance();
    data->SetInt(RemainSecondsKey(propId), remain);
    data->SetString(ExpireTimeKey(propId), FormatExpiry(engine::Clock::LocalNow().AddClamped(engine::TimeSpan::FromWholeSecondsClamped(remain))));
}

}  // namespace lexora
