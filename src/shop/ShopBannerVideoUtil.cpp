/*
 * Decides what the shop's video banner offers: first a free daily gift picked from the advert
 * database, then the configured video rewards in turn. Progress is kept in three stored values: a
 * flag for the free gift, the watch count and the time of the last reward. RefreshTodayWatchData
 * has to run before the day's first reward is recorded, because recording stamps today's date and
 * IsNewDay then no longer sees a new day.
 */
#include "shop/ShopBannerVideoUtil.h"

#include <algorithm>

#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "engine/DateTimeFormat.h"
#include "platform/Reachability.h"
#include "ads/AdvertsApi.h"

namespace lexora {

std::string ADShopFreeGift::ToString() const {
    return "ADShopFreeGift : ID = " + std::to_string(ID) + ", propID = " + std::to_string(propID) +
           ", propCount = " + std::to_string(propCount);
}

engine::DateTime ShopBannerVideoUtil::LocalNow() {
    // Without a current GameManager the server time is used unconverted, so the day may turn at
    // another hour.
    if (GameManager* game = GameManager::CurrentInstance()) return game->LocalTimeConvertFromServerTime();
    return GameManager::ServerTime();
}

bool ShopBannerVideoUtil::CanShowShopVideoBanner() const {
    AdvertsApi& adverts = AdvertsApi::Current();
    if (adverts.ShopVideoType() != kBannerAdType) return false;
    const int unlock = adverts.VideoShopUnlockLevel();
    return CommonMethod::GetLatestLevelNumber() >= unlock;
}

bool ShopBannerVideoUtil::HasGotFreeReward() const { return DataManager::Instance()->GetBool(kFreeRewardKey, false); }
void ShopBannerVideoUtil::SetHasGotFreeReward(bool value) { DataManager::Instance()->SetBool(kFreeRewardKey, value); }
int ShopBannerVideoUtil::TodayWatchTimes() const { return DataManager::Instance()->GetInt(kWatchTimesKey, 0); }
void ShopBannerVideoUtil::SetTodayWatchTimes(int value) { DataManager::Instance()->SetInt(kWatchTimesKey, value); }

engine::DateTime ShopBannerVideoUtil::GetRewardDatetime() const {
    engine::DateTime when;
    const std::string text = DataManager::Instance()->GetString(kDatetimeKey, "");
    if (text.empty() || !engine::DateTimeFormat::TryParseExact(text, kDatetimeFormat, when)) return engine::DateTime();
    return when;
}

void ShopBannerVideoUtil::SetRewardDatetime(const engine::DateTime& when) {
    DataManager::Instance()->SetString(kDatetimeKey, engine::DateTimeFormat::Format(when, kDatetimeFormat));
}

const std::vector<ADShopFreeGift>& ShopBannerVideoUtil::ShopFreeGiftConfigs() {
    if (!shopFreeGiftConfigs) {
        // The list is created before the query, so an absent database or an empty result is cached
        // too and not read again.
        shopFreeGiftConfigs.emplace();
        const auto& db = DataManager::Instance()->ADSQLite3Operate;
        if (auto rows = db ? db->SelectArrayT<ADShopFreeGift>() : std::nullopt) {
            for (const auto& row : *rows) {
                if (row) shopFreeGiftConfigs->push_back(*row);
            }
        }
    }
    return *shopFreeGiftConfigs;
}

std::optional<PropLocalData> ShopBannerVideoUtil::freeNoAdsProp() {
    const std::vector<ADShopFreeGift>& rows = ShopFreeGiftConfigs();
    // Without rows there is no free gift (rather than a division by zero).
    if (rows.empty()) return std::nullopt;
    const int n = static_cast<int>(rows.size());
    // The day of the year picks the row, so the gift stays the same all day: day 45 with 7 rows
    // gives 45 % 7 = 3, the fourth row.
    const int index = std::clamp(LocalNow().DayOfYear() % n, 0, n - 1);
    return PropLocalData(rows[index].propID, rows[index].propCount);
}

std::optional<PropLocalData> ShopBannerVideoUtil::CurrentPorp() {
    if (!HasGotFreeReward()) return freeNoAdsProp();
    if (freePropList.empty()) return std::nullopt;
    const int last = static_cast<int>(freePropList.size()) - 1;
    // The watch count is the index, held at the last entry: with 3 rewards, 0 watched gives entry
    // 0 and 5 watched gives entry 2 again.
    const PropLocalData& entry = freePropList[std::min(last, TodayWatchTimes())];
    return PropLocalData(entry.Id, entry.Count);
}

bool ShopBannerVideoUtil::IsNewDay() const {
    // Without a connection no new day is reported, so the stored progress stays as it is. The
    // comparison below is strict, so a clock set back does not reset it either.
    if (platform::Reachability::NotReachable()) return false;
    return LocalNow().Date() > GetRewardDatetime().Date();
}

void ShopBannerVideoUtil::GotFreeReward() {
    SetHasGotFreeReward(true);
    SetRewardDatetime(LocalNow());
}

void ShopBannerVideoUtil::WatchedOneTimeVideo() {
    SetTodayWatchTimes(TodayWatchTimes() + 1);
    SetRewardDatetime(LocalNow());
}

void ShopBannerVideoUtil::SetConfigData(const std::vector<PropLocalData>& list) {
    freePropList.clear();
    for (const PropLocalData& item : list) freePropList.emplace_back(item.Id, item.Count);
}

void ShopBannerVideoUtil::RefreshTodayWatchData() {
    if (!IsNewDay()) return;
    SetHasGotFreeReward(false);
    SetTodayWatchTimes(0);
    // The day is marked as begun, so the reset is not repeated until the next midnight.
    SetRewardDatetime(LocalNow().Date());
}

}  // namespace lexora
