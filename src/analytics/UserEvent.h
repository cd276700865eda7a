// The new-user tracker's progress records: one JSON object per kind in the player preferences, each
// with its kind, the local time of its last save (whole seconds since year 1) and the counters of its
// kind. One struct serves every kind; only the fields of the record's kind are stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lexora {

enum class UserEventType {
    UnKnowType = 0,
    EnterHomePage = 1,
    EnterLevel = 2,
    FinishLevel = 3,
    EnterBackground = 4,
    EnterForeground = 5,
    OpenShop = 6,
    Daily = 7,
    UseProp = 8,
    WatchAd = 9,
    Purchase = 10,
};

struct UserEvent {
    UserEventType type = UserEventType::UnKnowType;
    int64_t occurTime = 0;
    // EnterLevel (level, entryTimes) and FinishLevel (level).
    int level = 0;
    int entryTimes = 0;
    // EnterForeground and OpenShop.
    int times = 0;
    // Daily.
    int completeTimes = 0;
    int EnterDailyLevel = 0;   // 0: none yet
    std::string BuyDailyDate;  // "": none yet
    // UseProp.
    int paidPropCoinTotal = 0;
    int usePaidPropTimes = 0;
    int useFreePropTimes = 0;
    int useShuffleTimes = 0;
    int useHint1Times = 0;
    bool isFirstLess50Coin = false;
    // WatchAd.
    int watchRewardAdTimes = 0;
    int watchInterAdTimes = 0;
    // Purchase: US dollars and count.
    float total = 0;
    int purchaseTimes = 0;

    // A fresh record of the kind, stamped now.
    static UserEvent Make(UserEventType type);
    // The preference key of a kind; "" outside 1..10.
    static const char* PrefKey(UserEventType type);
    // The local time in whole seconds since 0001-01-01.
    static int64_t LocalSeconds();

    std::string ToJson() const;
    // The record in the text; none when it does not parse or its kind is outside 1..10.
    static std::optional<UserEvent> Parse(const std::string& text);
};

}  // namespace lexora
