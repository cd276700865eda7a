/*
 * Decides at each level start whether to open the bee offer, and keeps the counters behind that
 * decision in the player preferences. Init registers the listeners; the end of the level start
 * animation leads to CanPushBeeAd, which opens the page when it agrees. The watch and refuse
 * events then move the counters that the next decision reads. RefreshConfig must have read a valid
 * setting first, or no offer is made.
 */
#include "ads/BeeADLogic.h"

#include "ads/ADManager.h"
#include "ads/AdDayTests.h"
#include "ads/AdPlacement.h"
#include "ads/VideoRuleSupport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/startup/GameManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "ui/framework/pages/PageManager.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

// Used both to write and to parse the stored date, so changing it affects dates already saved.
constexpr const char* kDateFormat = "yyyy/M/d HH:mm:ss";

int Get(const char* key) { return UPlayerPrefs::GetInt(key, 0); }
void Set(const char* key, int value) { UPlayerPrefs::SetInt(key, value); }
void Add(const char* key) { Set(key, Get(key) + 1); }


}  // namespace

void BeeADLogic::Init() {
    // Clears the counters a single time per installation's preferences; the flag is stored so that
    // later starts keep them.
    if (!UPlayerPrefs::GetBool(kClearedOnceKey)) {
        ClearCounters();
        UPlayerPrefs::SetBool(kClearedOnceKey, true);
    }
    if (DayChanged()) ClearCounters();
    // Init may run again for the day check, but a second registration would count each watch or
    // refusal twice.
    if (listening_) return;
    listening_ = true;
    EventDispatcher::AddEventListener(EventKey::E_RefuseBeeAd, Callback<>(this, [this] { OnRefuseBeeAd(); }));
    EventDispatcher::AddEventListener(EventKey::E_WatchBeeAd, Callback<>(this, [this] { OnWatchBeeAd(); }));
    EventDispatcher::AddEventListener(EventKey::E_LevelStartAnimFinish, Callback<>(this, [this] { OnLevelStartAnimFinish(); }));
    EventDispatcher::AddEventListener(EventKey::E_ADVideoGetReward, Callback<AdAddress>(this, [this](AdAddress a) { OnReward(a); }));
    EventDispatcher::AddEventListener(EventKey::E_PlayerTagChange, Callback<>(this, [this] { ClearCounters(); }));
}

void BeeADLogic::ClearCounters() {
    // The date is stamped together with the reset, so DayChanged compares against the last clear.
    // The level and tag keys are left alone: a reset does not allow a second offer on the same
    // level.
    UPlayerPrefs::SetString(kDateKey, CommonMethod::DateTimeToString(GameManager::ServerTime(), kDateFormat));
    for (const char* key : {kTriggerKey, kWatchContinuouslyKey, kWatchIntervalKey, kRefuseKey, kRefuseIntervalKey}) Set(key, 0);
}

bool BeeADLogic::DayChanged() {
    const std::string stored = UPlayerPrefs::GetString(kDateKey, "");
    const engine::DateTime now = GameManager::ServerTime();
    if (stored.empty()) {
        UPlayerPrefs::SetString(kDateKey, CommonMethod::DateTimeToString(now, kDateFormat));
        return false;
    }
    return addaytests::BeeDayChanged(CommonMethod::TryParseDateTime(stored, kDateFormat), now);
}

void BeeADLogic::RefreshConfig(const ADConfig& row, int tag) {
    // A player who moves to another tag starts with fresh counters, because the limits may differ
    // between tags.
    if (tag != Get(kTagKey)) {
        ClearCounters();
        Set(kTagKey, tag);
    }
    beeAdConfig = row;
    const engine::DayOfWeek day = GameManager::ServerTime().DayOfWeek();
    const std::string& text = day == engine::DayOfWeek::Sunday     ? row.FreeBeeSun
                              : day == engine::DayOfWeek::Saturday ? row.FreeBeeSat
                                                                   : row.FreeBeeWorkday;
    // Five numbers in fixed order: "5,3,2,2,3" gives a trigger limit of 5, a streak of 3 watches,
    // a pause of 2, a limit of 2 refusals and a pause of 3. Further values are ignored; with
    // fewer, the old limits stay but configValid_ blocks offers.
    const std::vector<int> values = CommonMethod::TryParseListInt(text, ',');
    configValid_ = values.size() >= 5;
    if (!configValid_) {
        Log::Error("FreeBee: invalid config: " + text);
        return;
    }
    maxTriggerNum = values[0];
    maxWatchContinuouslyNum = values[1];
    watchIntervalNum = values[2];
    refuseNum = values[3];
    refuseIntervalNum = values[4];
}

bool BeeADLogic::CanPushBeeAd() {
    const int level = videorules::CurrentLevelId();
    if (level < ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_Bee_Ad)) return false;
    if (Get(kLevelKey) == level || WordGameApi::Current().AnyAnswerShown()) return false;
    const LevelMode mode = CommonMethod::GetCurrentPlayLevelMode();
    ADManager* adverts = ADManager::Instance();
    if (mode == LevelMode::Daily || mode == LevelMode::MainOld || adverts->BeeCount >= 1 || !adverts->IsRewardedVideoReady()) {
        return false;
    }
    // The level is marked before the pause rules run, so each level is judged once and moves a
    // pause counter by at most one step.
    Set(kLevelKey, level);
    if (DayChanged()) {
        ClearCounters();
        // The weekday may have changed the column to use. Passing the stored tag keeps
        // RefreshConfig from clearing the counters again.
        if (beeAdConfig) RefreshConfig(*beeAdConfig, Get(kTagKey));
    }
    if (!configValid_ || Get(kTriggerKey) > maxTriggerNum) return false;
    if (Get(kWatchContinuouslyKey) < maxWatchContinuouslyNum) {
        if (Get(kRefuseKey) < refuseNum) {
            Add(kTriggerKey);
            return true;
        }
        // With refuseNum 2 and refuseIntervalNum 3, two refusals make the next three eligible
        // levels return false while this counter goes from 0 to 3; the fourth resets both counters
        // and offers again.
        if (Get(kRefuseIntervalKey) < refuseIntervalNum) {
            Add(kRefuseIntervalKey);
            return false;
        }
        Set(kRefuseKey, 0);
        Set(kRefuseIntervalKey, 0);
        return true;
    }
    // A watch streak is complete: a pause of a few level starts.
    if (Get(kWatchIntervalKey) < watchIntervalNum) {
        Add(kWatchIntervalKey);
        return false;
    }
    Set(kWatchIntervalKey, 0);
    Set(kWatchContinuouslyKey, 0);
    return true;
}

void BeeADLogic::OnLevelStartAnimFinish() {
    if (CanPushBeeAd()) PageManager::Instance()->AddOpenTask(kPage);
}

void BeeADLogic::OnWatchBeeAd() { Add(kWatchContinuouslyKey); }

void BeeADLogic::OnRefuseBeeAd() {
    Add(kRefuseKey);
    // Reaching the refusal limit also ends the watch streak and its pause, so after the refusal
    // pause the streak starts from 0.
    if (Get(kRefuseKey) == refuseNum) {
        Set(kWatchIntervalKey, 0);
        Set(kWatchContinuouslyKey, 0);
    }
}

void BeeADLogic::OnReward(AdAddress placement) {
    // The reward event is shared by all video placements; others must not grant a bee.
    if (placement != adplacement::beginbee) return;
    WordGameApi::Current().BeeAdRewarded();
}

}  // namespace lexora
