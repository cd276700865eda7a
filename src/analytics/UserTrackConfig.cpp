/*
 * Converts a loaded configuration row into the routing used for its event: Create copies the row,
 * turns its platform list into flags and reads Property in the way the row's EventType calls for.
 * A bad number in Property ends Create with an exception instead of a half-filled routing.
 */
#include "analytics/UserTrackConfig.h"

#include <iterator>

#include "app/helpers/CommonMethod.h"
#include "data/records/ConvertTypeUtility.h"

namespace lexora {

std::string UserTrackConfig::ToString() const {
    return "UserTrackConfig : Id = " + std::to_string(Id) + ", EventType = " + std::to_string(EventType) +
           ", EventName = " + EventName + ", LimitTime = " + std::to_string(LimitTime) +
           ", TargetValue = " + std::to_string(TargetValue) + ", Property = " + Property + ", AndPlatform = " + AndPlatform +
           ", IosPlatform = " + IosPlatform + ", AndUserTag = " + std::to_string(AndUserTag) +
           ", IosUserTag = " + std::to_string(IosUserTag);
}

namespace {

// The integer of a Property; a text that is not one fails the row (ParseInt32 throws).
int PropertyInt(const UserTrackConfig& row) { return ConvertTypeUtility::ParseInt32(row.Property); }

}  // namespace

// Position in the list picks the flag, and kFlags follows the list's order, not the numeric order
// of LogPlatform. "1&0&1" gives 1 | 2 = 3 and "0&1&0" gives 4; values past the third are ignored.
int EventOutputAttribute::PlatformFlags(const std::string& andPlatform) {
    static const int kFlags[] = {static_cast<int>(LogPlatform::Firebase), static_cast<int>(LogPlatform::Appsflyer),
                                 static_cast<int>(LogPlatform::Facebook)};
    const std::vector<int32_t> values = CommonMethod::TryParseListInt(andPlatform, '&');
    int flags = 0;
    for (size_t i = 0; i < values.size() && i < std::size(kFlags); ++i) {
        if (values[i] > 0) flags |= kFlags[i];
    }
    return flags;
}

EventOutputAttribute EventOutputAttribute::Create(const UserTrackConfig& row) {
    EventOutputAttribute a;
    a.config = row;
    a.logPlatform = PlatformFlags(row.AndPlatform);
    a.MinTag = row.AndUserTag;
    switch (static_cast<CommonOutputEventType>(row.EventType)) {
        case CommonOutputEventType::UsePropCount: a.PropId = PropertyInt(row); break;
        case CommonOutputEventType::WatchAdTimes: a.AdType = PropertyInt(row); break;
        case CommonOutputEventType::BuyProduct: a.BuyItem = row.Property; break;
        // An empty Property means repeat and must be tested first, because PropertyInt would throw
        // on it. "0" makes the event a single one, "1" lets it repeat.
        case CommonOutputEventType::Ecpm: a.LoopTrack = row.Property.empty() || PropertyInt(row) != 0; break;
        case CommonOutputEventType::Retain: a.prefKey = "Retain" + row.EventName; break;
        default: break;
    }
    return a;
}

}  // namespace lexora
