// Record classes of the advert configuration database: the advert settings of a player segment (the
// table ADConfig, and ADConfig_1_1 with the same columns for players of the new-install window), the
// unused interstitial table and the daily TV gift rows.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class ADConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ADConfig)
public:
    // The table that holds the same columns for players of the new-install window.
    static constexpr const char* kNewInstallSuffix = "_1_1";

    int32_t TagId = 0;
    bool ShopVideoIsShown = false;
    int32_t ShopVideoBeginLevel = 0;
    int32_t ShopAdType = 0;
    std::string ShopPopupVideoReward;
    std::string ShopVideoReward;
    int32_t ShopVideoWaitTime = 0;
    int32_t VideoMaxCount = 0;
    int32_t TVVideoUnlockLevel = 0;
    int32_t TVVideoMaxCount = 0;
    std::string InterstitialBeginLevel;
    std::string InterstitialFirstWaitTime;
    std::string InterstitialWaitTime;
    std::string InterstitialCompleteLevel;
    std::string InterstitialMaxCount;
    std::string InterstitialTimings;
    int32_t BannerBeginLevel = 0;
    int32_t FlyIconConditionPropID = 10002;
    int32_t FlyIconConditionPropCount = 0;
    int32_t FlyIconConditionGoldCount = 0;
    int32_t FlyIconConditionSwipeWrongCount = 0;
    int32_t FlyIconAppearTimes = 0;
    int32_t FlyIconPlayCount = 0;
    int32_t FlyIconECPM = 0;
    int32_t FreePropLimitLevel = 0;
    int32_t FreePropLimitTimes = 0;
    std::string FreePropExcludeIDs;
    std::string FreeBeeWorkday;
    std::string FreeBeeSat;
    std::string FreeBeeSun;
    std::string FreePool;
    std::string CoinPool;
    std::string SuperPool;
    int32_t Skip = 0;
    std::string PersonalWorkday;
    std::string PersonalWeekend;
    int32_t DoubleRewards = 0;
    std::string levelFinishVideo;
};

LEXORA_SYNC_COLUMNS(
    ADConfig, SyncColumn::Of(0, "TagId", &ADConfig::TagId), SyncColumn::Of(1, "ShopVideoIsShown", &ADConfig::ShopVideoIsShown),
    SyncColumn::Of(2, "ShopVideoBeginLevel", &ADConfig::ShopVideoBeginLevel), SyncColumn::Of(3, "ShopAdType", &ADConfig::ShopAdType),
    SyncColumn::Of(4, "ShopPopupVideoReward", &ADConfig::ShopPopupVideoReward),
    SyncColumn::Of(5, "ShopVideoReward", &ADConfig::ShopVideoReward),
    SyncColumn::Of(6, "ShopVideoWaitTime", &ADConfig::ShopVideoWaitTime), SyncColumn::Of(7, "VideoMaxCount", &ADConfig::VideoMaxCount),
    SyncColumn::Of(8, "TVVideoUnlockLevel", &ADConfig::TVVideoUnlockLevel),
    SyncColumn::Of(9, "TVVideoMaxCount", &ADConfig::TVVideoMaxCount),
    SyncColumn::Of(10, "InterstitialBeginLevel", &ADConfig::InterstitialBeginLevel),
    SyncColumn::Of(11, "InterstitialFirstWaitTime", &ADConfig::InterstitialFirstWaitTime),
    SyncColumn::Of(12, "InterstitialWaitTime", &ADConfig::InterstitialWaitTime),
    SyncColumn::Of(13, "InterstitialCompleteLevel", &ADConfig::InterstitialCompleteLevel),
    SyncColumn::Of(14, "InterstitialMaxCount", &ADConfig::InterstitialMaxCount),
    SyncColumn::Of(15, "InterstitialTimings", &ADConfig::InterstitialTimings),
    SyncColumn::Of(16, "BannerBeginLevel", &ADConfig::BannerBeginLevel),
    SyncColumn::Of(17, "FlyIconConditionPropID", &ADConfig::FlyIconConditionPropID),
    SyncColumn::Of(18, "FlyIconConditionPropCount", &ADConfig::FlyIconConditionPropCount),
    SyncColumn::Of(19, "FlyIconConditionGoldCount", &ADConfig::FlyIconConditionGoldCount),
    SyncColumn::Of(20, "FlyIconConditionSwipeWrongCount", &ADConfig::FlyIconConditionSwipeWrongCount),
    SyncColumn::Of(21, "FlyIconAppearTimes", &ADConfig::FlyIconAppearTimes),
    SyncColumn::Of(22, "FlyIconPlayCount", &ADConfig::FlyIconPlayCount), SyncColumn::Of(23, "FlyIconECPM", &ADConfig::FlyIconECPM),
    SyncColumn::Of(24, "FreePropLimitLevel", &ADConfig::FreePropLimitLevel),
    SyncColumn::Of(25, "FreePropLimitTimes", &ADConfig::FreePropLimitTimes),
    SyncColumn::Of(26, "FreePropExcludeIDs", &ADConfig::FreePropExcludeIDs),
    SyncColumn::Of(27, "FreeBeeWorkday", &ADConfig::FreeBeeWorkday), SyncColumn::Of(28, "FreeBeeSat", &ADConfig::FreeBeeSat),
    SyncColumn::Of(29, "FreeBeeSun", &ADConfig::FreeBeeSun), SyncColumn::Of(30, "FreePool", &ADConfig::FreePool),
    SyncColumn::Of(31, "CoinPool", &ADConfig::CoinPool), SyncColumn::Of(32, "SuperPool", &ADConfig::SuperPool),
    SyncColumn::Of(33, "Skip", &ADConfig::Skip), SyncColumn::Of(34, "PersonalWorkday", &ADConfig::PersonalWorkday),
    SyncColumn::Of(35, "PersonalWeekend", &ADConfig::PersonalWeekend), SyncColumn::Of(36, "DoubleRewards", &ADConfig::DoubleRewards),
    SyncColumn::Of(37, "levelFinishVideo", &ADConfig::levelFinishVideo))

// Read by nothing; kept so the table has its record.
class InterstitialConfig : public SyncBase {
    LEXORA_SYNC_RECORD(InterstitialConfig)
public:
    int32_t id = 0;
    int32_t purchased = 0;
    int32_t startLevel = 0;
    int32_t levelInterval = 0;
};
LEXORA_SYNC_COLUMNS(InterstitialConfig, SyncColumn::Of(0, "id", &InterstitialConfig::id),
                    SyncColumn::Of(1, "purchased", &InterstitialConfig::purchased),
                    SyncColumn::Of(2, "startLevel", &InterstitialConfig::startLevel),
                    SyncColumn::Of(3, "levelInterval", &InterstitialConfig::levelInterval))

// The rewards of the day's successive TV gift videos ("id,count;id,count").
class ADTVFreeGiftConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ADTVFreeGiftConfig)
public:
    int32_t ID = 0;
    std::string props;
};
LEXORA_SYNC_COLUMNS(ADTVFreeGiftConfig, SyncColumn::Of(0, "ID", &ADTVFreeGiftConfig::ID),
                    SyncColumn::Of(1, "props", &ADTVFreeGiftConfig::props))

}  // namespace lexora
