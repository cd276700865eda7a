/*
 * Runs the daily TV gift, with counting and paying kept apart. OnReward counts a finished video
 * and stamps its time, while GetReward picks and grants the prop. They share the stored reward
 * index, which IsNewDay sets back to 0. GetReward makes no day test itself, so a day's rewards
 * start from the first only if IsNewDay has run before it.
 */
#include "ads/TVVideoADLogic.h"

#include "ads/AdDayTests.h"
#include "ads/AdPlacement.h"
#include "ads/VideoRuleSupport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "platform/Reachability.h"

namespace lexora {

namespace {
engine::DateTime ServerLocalNow() { return GameManager::Instance()->LocalTimeConvertFromServerTime(); }
}  // namespace

void TVVideoADLogic::Init() {
    mLastWatchTime = videorules::StoredTime(kLastWatchKey);
    mWatchedTimesToday = IsNewDay() ? 0 : videorules::StoredInt(kWatchedKey, 0);
    if (listening_) return;
    listening_ = true;
    EventDispatcher::AddEventListener(EventKey::E_ADVideoGetReward, Callback<AdAddress>(this, [this](AdAddress a) { OnReward(a); }));
}

bool TVVideoADLogic::IsNewDay() {
    const bool newDay = addaytests::TVGiftNewDay(mLastWatchTime, ServerLocalNow(), !platform::Reachability::NotReachable(),
                                                 GameManager::ServerTimeSyncSuccess());
    // This write makes the test more than a query. It repeats on each call until OnReward moves
    // mLastWatchTime into the new day.
    if (newDay) videorules::StoreInt(kRewardIndexKey, 0);
    return newDay;
}

void TVVideoADLogic::RefreshConfig(const ADConfig& row) {
    unlockLevel = row.TVVideoUnlockLevel;
    TVVideoMaxCount = row.TVVideoMaxCount;
}

bool TVVideoADLogic::CanShowTVIcon() {
    if (CommonMethod::GetLatestLevelNumber() < unlockLevel) return false;
    // IsNewDay is evaluated only once the cap is reached, so below the cap this check leaves the
    // reward index alone.
    return !(mWatchedTimesToday >= TVVideoMaxCount && !IsNewDay());
}

void TVVideoADLogic::OnReward(AdAddress placement) {
    if (placement != adplacement::DailyAdFree) return;
    // Tested against the previous watch time, hence before the stamp below. It also restarts the
    // reward index.
    if (IsNewDay()) mWatchedTimesToday = 0;
    mLastWatchTime = ServerLocalNow();
    videorules::StoreTime(kLastWatchKey, mLastWatchTime);
    ++mWatchedTimesToday;
    videorules::StoreInt(kWatchedKey, mWatchedTimesToday);
}

std::optional<PropLocalData> TVVideoADLogic::GetReward() {
    int position = videorules::StoredInt(kRewardIndexKey, 0);
    SQLite3Operate* db = DataManager::Instance()->ADSQLite3Operate.get();
    if (!db) return std::nullopt;
    const int day = ServerLocalNow().DayOfYear();
    const auto rows = db->SelectArrayT<ADTVFreeGiftConfig>();
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    // The day of the year selects the row id by remainder: day 200 with 7 rows gives id 4. Ids
    // therefore run from 0 to count - 1, and an id without a row takes the fallback below.
    std::shared_ptr<ADTVFreeGiftConfig> row = db->SelectTbyId<ADTVFreeGiftConfig>(Value(count > 0 ? day % count : day));
    if (!row) {
        // The fallback is the second reward of row 1 (meant so).
        position = 1;
        row = db->SelectTbyId<ADTVFreeGiftConfig>(Value(1));
        if (!row) {
            Log::Error("Get ADTVFreeGiftConfig return null! ID:1");
            return std::nullopt;
        }
    }
    const std::vector<PropLocalData> props = CommonMethod::ParsePropListString(row->props, ',', ';');
    if (props.empty()) return std::nullopt;
    // Wraps after the last reward: with 3 props a stored index of 3 becomes 0, and 1 is stored for
    // the next call. It also covers a fallback row holding a single prop.
    if (position < 0 || position >= static_cast<int>(props.size())) position = 0;
    videorules::StoreInt(kRewardIndexKey, position + 1);
    const PropLocalData prop = props[static_cast<size_t>(position)];
    CommonMethod::AddItem({.id = prop.Id, .count = prop.Count, .from = PropFrom::DailyAdFreeNew});
    return prop;
}

}  // namespace lexora
