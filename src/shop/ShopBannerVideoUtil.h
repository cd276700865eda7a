// The day state of the shop's video banner: once a day a free gift without an advert (the rows of
// "ADShopFreeGift" rotate by the local day of the year), then one reward per rewarded video from the
// list the adverts hand over (SetConfigData), until local midnight starts both again. The state lives in
// the archive: "GetTodayShopFreeReward", "ShopVideoBannerWatchTimes" and the time of the last gift or
// video "GetTodayShopFreeRewardDatetime".
//
// A new day is recognised from the stored time; the reset stores today's date as well, so it happens
// once per day and is not written again on every frame until the first gift of the day is taken.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "data/archive/ArchiveRecords.h"
#include "data/records/SyncBase.h"
#include "engine/DateTime.h"

namespace lexora {

// A daily free gift (advert configuration database).
class ADShopFreeGift : public SyncBase {
    LEXORA_SYNC_RECORD(ADShopFreeGift)
public:
    int32_t ID = 0;
    int32_t propID = 0;
    int32_t propCount = 0;  // minutes for a time-limited item

    std::string ToString() const;
};
LEXORA_SYNC_COLUMNS(ADShopFreeGift, SyncColumn::Of(0, "ID", &ADShopFreeGift::ID),
                    SyncColumn::Of(1, "propID", &ADShopFreeGift::propID),
                    SyncColumn::Of(2, "propCount", &ADShopFreeGift::propCount))

class ShopBannerVideoUtil : public Singleton<ShopBannerVideoUtil> {
public:
    static constexpr int kBannerAdType = 2;
    static constexpr const char* kFreeRewardKey = "GetTodayShopFreeReward";
    static constexpr const char* kWatchTimesKey = "ShopVideoBannerWatchTimes";
    static constexpr const char* kDatetimeKey = "GetTodayShopFreeRewardDatetime";
    static constexpr const char* kDatetimeFormat = "yyyy/M/dd HH:mm:ss";

    // The adverts' shop-video form is the banner and the latest level reached its unlock level.
    bool CanShowShopVideoBanner() const;
    // The banner shows and today's free gift is not taken (the top bar's mark).
    bool CanShowFreeTips() const { return CanShowShopVideoBanner() && !HasGotFreeReward(); }

    bool HasGotFreeReward() const;
    void SetHasGotFreeReward(bool value);
    int TodayWatchTimes() const;
    void SetTodayWatchTimes(int value);
    bool TodayHaveRemainderWatchTimes() const { return TodayWatchTimes() < static_cast<int>(freePropList.size()); }
    // The zero date-time when missing or unreadable.
    engine::DateTime GetRewardDatetime() const;
    void SetRewardDatetime(const engine::DateTime& when);

    // Today's free gift: row (local day of the year mod row count); none without rows.
    std::optional<PropLocalData> freeNoAdsProp();
    const std::vector<ADShopFreeGift>& ShopFreeGiftConfigs();
    // What the banner offers now: the free gift, else the next video's reward (the last when all were
    // watched), none without video rewards.
    std::optional<PropLocalData> CurrentPorp();
    // Reachable and the local date is after the stored one.
    bool IsNewDay() const;

    void GotFreeReward();
    void WatchedOneTimeVideo();
    void SetConfigData(const std::vector<PropLocalData>& list);
    void RefreshTodayWatchData();

    const std::vector<PropLocalData>& FreePropList() const { return freePropList; }

    // Local time: the server time in the player's zone.
    static engine::DateTime LocalNow();

private:
    std::vector<PropLocalData> freePropList;
    std::optional<std::vector<ADShopFreeGift>> shopFreeGiftConfigs;
};

}  // namespace lexora
