/*
 * Applies the limits on videos that pay for a prop, and picks the chest stages whose reward a
 * video may double. For props, Init restores the count, CanShowFreePropPanel reads it and the
 * reward event raises it. The chest class keeps just the list parsed at its last refresh.
 */
#include "ads/FreePropADLogic.h"

#include <algorithm>

#include "ads/AdDayTests.h"
#include "ads/AdPlacement.h"
#include "ads/VideoRuleSupport.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "engine/Clock.h"

namespace lexora {

void FreePropADLogic::Init() {
    mLastWatchTime = videorules::StoredTime(kLastWatchKey);
    // Only at start-up: the day's count is not reset while the game runs.
    mWatchedTimesToday =
        addaytests::KeepStartupCounts(mLastWatchTime, engine::Clock::LocalNow()) ? videorules::StoredInt(kWatchedKey, 0) : 0;
    if (listening_) return;
    listening_ = true;
    EventDispatcher::AddEventListener(EventKey::E_ADVideoGetReward, Callback<AdAddress>(this, [this](AdAddress a) { OnReward(a); }));
}

void FreePropADLogic::RefreshConfig(const ADConfig& row) {
    limitLevel = row.FreePropLimitLevel;
    limitTimes = row.FreePropLimitTimes;
    mExcludeProps = CommonMethod::TryParseListInt(row.FreePropExcludeIDs, '&');
}

bool FreePropADLogic::CanShowFreePropPanel(int pPropID) const {
    // An excluded prop is refused at any level, even where videos are unlimited.
    if (std::find(mExcludeProps.begin(), mExcludeProps.end(), pPropID) != mExcludeProps.end()) return false;
    // With the defaults 40099 and 10, level 40099 passes whatever the count is; level 40100 passes
    // with 9 videos watched but not with 10.
    return videorules::CurrentLevelId() <= limitLevel || mWatchedTimesToday < limitTimes;
}

void FreePropADLogic::OnReward(AdAddress placement) {
    if (placement != adplacement::shuffleAD && placement != adplacement::hint1AD && placement != adplacement::hint2AD) return;
    // Videos watched in the unlimited range do not use up the daily count.
    if (videorules::CurrentLevelId() <= limitLevel) return;
    ++mWatchedTimesToday;
    videorules::StoreInt(kWatchedKey, mWatchedTimesToday);
    mLastWatchTime = engine::Clock::LocalNow();
    videorules::StoreTime(kLastWatchKey, mLastWatchTime);
}

void PersonalChestADLogic::RefreshConfig(const ADConfig& row) {
    const engine::DayOfWeek day = GameManager::ServerTime().DayOfWeek();
    const bool weekend = day == engine::DayOfWeek::Saturday || day == engine::DayOfWeek::Sunday;
    // The weekday is read just here, so the list stays as it is past midnight until the next
    // refresh.
    canDoubleRewardsData = CommonMethod::TryParseListInt(weekend ? row.PersonalWeekend : row.PersonalWorkday, ',');
}

}  // namespace lexora
