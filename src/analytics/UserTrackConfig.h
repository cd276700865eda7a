// The configured new-user milestones: one row of the configuration table per event (its kind, its
// threshold, the hours after install during which it counts and the services that receive it), and the
// routing made of a loaded row.
#pragma once

#include <climits>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class UserTrackConfig : public SyncBase {
    LEXORA_SYNC_RECORD(UserTrackConfig)
public:
    int32_t Id = 0;
    int32_t EventType = 0;  // CommonOutputEventType
    std::string EventName;  // sent to the services; also the routing key
    int32_t LimitTime = 0;  // hours after install; below 1: no limit
    int32_t TargetValue = 0;
    std::string Property;
    std::string AndPlatform;  // "firebase&attribution&facebook", a value above 0 selects the service
    std::string IosPlatform;  // the other mobile platform: not read here
    int32_t AndUserTag = 0;   // lowest new-user tag for which the row is loaded
    int32_t IosUserTag = 0;

    // "UserTrackConfig : Id = 1, EventType = 2, ..." (for error lines).
    std::string ToString() const;
};
LEXORA_SYNC_COLUMNS(UserTrackConfig, SyncColumn::Of(0, "Id", &UserTrackConfig::Id),
                    SyncColumn::Of(1, "EventType", &UserTrackConfig::EventType),
                    SyncColumn::Of(2, "EventName", &UserTrackConfig::EventName),
                    SyncColumn::Of(3, "LimitTime", &UserTrackConfig::LimitTime),
                    SyncColumn::Of(4, "TargetValue", &UserTrackConfig::TargetValue),
                    SyncColumn::Of(5, "Property", &UserTrackConfig::Property),
                    SyncColumn::Of(6, "AndPlatform", &UserTrackConfig::AndPlatform),
                    SyncColumn::Of(7, "IosPlatform", &UserTrackConfig::IosPlatform),
                    SyncColumn::Of(8, "AndUserTag", &UserTrackConfig::AndUserTag),
                    SyncColumn::Of(9, "IosUserTag", &UserTrackConfig::IosUserTag))

enum class CommonOutputEventType {
    Unknow = 0,
    FirstEnterLevel = 1,
    FirstFinishLevel = 2,
    UsePropCount = 3,
    WatchAdTimes = 4,
    BuyProduct = 5,
    AchivieveBounsCount = 6,
    Ecpm = 7,
    Retain = 8,
    PureOutputInfoEvent = 999,
};

// Flags of a routing row.
enum class LogPlatform { None = 0, Firebase = 1, Facebook = 2, Appsflyer = 4 };

// The routing of one loaded row, with the extra field of its kind read from the row's Property.
struct EventOutputAttribute {
    UserTrackConfig config;
    int logPlatform = 0;  // LogPlatform flags
    int MinTag = 0;
    // Kind 3: 10002 hint uses, 10003 shuffle uses, 10010 coins spent on props.
    int PropId = 0;
    // Kind 4: 0 interstitial, 1 rewarded video.
    int AdType = 0;
    // Kind 5: the store product id.
    std::string BuyItem;
    // Kind 7: the event may be sent again and again.
    bool LoopTrack = false;
    // Kind 8: the archive flag of the sent retain row.
    std::string prefKey;

    // Throws std::invalid_argument when the Property of a kind that needs a number is not one.
    static EventOutputAttribute Create(const UserTrackConfig& row);
    // Flags from "1&0&1": Firebase, attribution, Facebook; missing values select nothing.
    static int PlatformFlags(const std::string& andPlatform);

    const std::string& EventName() const { return config.EventName; }
    CommonOutputEventType EventType() const { return static_cast<CommonOutputEventType>(config.EventType); }
    int TargetValue() const { return config.TargetValue; }
    // The row's hours, or no limit when they are below 1.
    int LimitTime() const { return config.LimitTime < 1 ? INT_MAX : config.LimitTime; }
};

}  // namespace lexora
