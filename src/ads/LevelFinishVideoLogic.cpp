/*
 * Decides when the level-complete page may offer a coin video, and pays the coins when a reward
 * event arrives for it. Its stored state is the last offer's time, the levels finished since then
 * and the day's offer count. Finished levels raise the second value until CanShowVideoButton
 * passes; ShowLevelFinishVideoButton then clears it and counts the offer. Init must run first, as
 * it loads this state and adds the listeners.
 */
#include "ads/LevelFinishVideoLogic.h"

#include "ads/AdDayTests.h"
#include "ads/VideoRuleSupport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/items/ItemIds.h"
#include "engine/Clock.h"
#include "app/core/FinishLevelParam.h"

namespace lexora {

void LevelFinishVideoLogic::Init() {
    mLastShowTime = videorules::StoredTime(kLastShowKey);
    mPassedLevelCount = videorules::StoredInt(kPassedKey, kPassedDefault);
    // Needs mLastShowTime loaded above, because IsNewDay compares against it.
    mShowTimesToday = IsNewDay() ? 0 : videorules::StoredInt(kShowTimesKey, 0);
    // A repeated Init only reloads the state. Listeners added twice would count each level and pay
    // each reward twice.
    if (listening_) return;
    listening_ = true;
    EventDispatcher::AddEventListener(EventKey::E_ADVideoGetReward, Callback<AdAddress>(this, [this](AdAddress a) { OnReward(a); }));
    EventDispatcher::AddEventListener(EventKey::FinishLevel,
                                      Callback<FinishLevelParam>(this, [this](const FinishLevelParam&) { OnFinishLevel(); }));
}

bool LevelFinishVideoLogic::IsNewDay() const { return addaytests::LevelFinishNewDay(mLastShowTime, engine::Clock::LocalNow()); }

void LevelFinishVideoLogic::RefreshConfig(const ADConfig& row) {
    const auto parts = CommonMethod::TryParseListString(row.levelFinishVideo, ',');
    if (parts.size() < 3) {
        Log::Error("LevelFinishVideo: invalid config");
        return;
    }
    maxShowTimesEveryDay = CommonMethod::TryParseInt(parts[0]);
    goldRewardCount = CommonMethod::TryParseInt(parts[1]);
    levelInterval = CommonMethod::TryParseInt(parts[2]);
}

void LevelFinishVideoLogic::OnFinishLevel() {
    // Held below the int range's end: the default is large and a long run of wins must not wrap.
    if (mPassedLevelCount < INT32_MAX) ++mPassedLevelCount;
    videorules::StoreInt(kPassedKey, mPassedLevelCount);
}

bool LevelFinishVideoLogic::CanShowVideoButton() const {
    const int unlock = ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_Level_Finish_Video);
    if (videorules::CurrentLevelId() < unlock || mPassedLevelCount < levelInterval) return false;
    // On a new day the count may still be yesterday's, so the day test overrides the cap.
    return mShowTimesToday < maxShowTimesEveryDay || IsNewDay();
}

void LevelFinishVideoLogic::ShowLevelFinishVideoButton() {
    ReportSink::Current().PutPageshow(1, "levelcomplete", "", "");
    // Must run before the time is overwritten, or IsNewDay would compare today with itself.
    if (IsNewDay()) mShowTimesToday = 0;
    mLastShowTime = engine::Clock::LocalNow();
    videorules::StoreTime(kLastShowKey, mLastShowTime);
    mPassedLevelCount = 0;
    videorules::StoreInt(kPassedKey, 0);
    // Counts offers shown, whether or not the video is then watched.
    ++mShowTimesToday;
    videorules::StoreInt(kShowTimesKey, mShowTimesToday);
}

void LevelFinishVideoLogic::OnReward(AdAddress placement) {
    if (placement != AdAddress::levelcomplete) return;
    CommonMethod::ShowReward(kCoinItemId, goldRewardCount, PropFrom::Levelcomplete);
}

}  // namespace lexora
