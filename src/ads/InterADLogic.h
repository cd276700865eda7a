// The interstitial rules. InterADLogic: per trigger, an unlock level, a first wait in the run, a time or
// level interval and a daily cap, from the interstitial columns of the advert configuration row.
// InterADLogicNew: an interstitial on every second word level inside a level window (constant 38).
// Both keep each trigger's show count and last show time in the archive's key-value table.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ADConfig.h"
#include "app/core/Callback.h"
#include "app/core/ListenerLifetime.h"
#include "engine/DateTime.h"

namespace lexora {

class ADSession;
class FinishLevelParam;

enum class ShowInterReason { Time = 0, Level = 1 };
std::string ShowInterReasonName(ShowInterReason reason);

// The stored show count and last show time of a trigger.
struct InterShowRecord {
    static std::string CountKey(int trigger) { return "ADInterShowTimesToday_" + std::to_string(trigger); }
    static std::string TimeKey(int trigger) { return "ADInterWatchedTimesToday_" + std::to_string(trigger); }
    // The last show (server time); the zero time when missing or unreadable.
    static engine::DateTime LastShowTime(int trigger);
    static int StoredCount(int trigger);
    static void Store(int trigger, int count, const engine::DateTime& time);
    // Of today: the device clock's day of the month equals the stored time's (month and year are not
    // compared; the rule is meant so).
    static bool IsToday(const engine::DateTime& stored);
};

class InterADLogic : public ListenerLifetime {
public:
    ~InterADLogic() override;
    void Init();
    void RefreshConfig(const ADConfig& row);
    bool CanShowInter(int trigger);
    void SetFirstEnterTime();
    // After an interstitial of the trigger closed.
    void RecordShowData(int trigger);
    int ShowTimesToday() const { return curTrigerShowTimesToday; }
    // The trigger's level number as these rules count it.
    static int GetCurLevelNumber(int trigger);

    ShowInterReason showInterReason = ShowInterReason::Level;
    int interMaxCount = 20;
    int interUnlockLevel = 15;
    int interIntervalTime = 300;
    int interIntervalLevel = 5;
    int interFirstWaitTime = 60;
    std::map<int, int> interBeginLevelList;
    std::map<int, int> interMaxCountList;
    std::map<int, std::vector<std::string>> interFirstWaitList;
    std::map<int, std::vector<std::string>> interWaitList;
    std::map<int, std::vector<std::string>> interCompleteLevelList;
    std::map<int, bool> trigerIsUnlocked;
    int curTrigerShowTimesToday = 0;
    int curTrigerInterLevel = 0;
    engine::DateTime curTrigerLastShowTime;
    std::map<int, int> trigerShowLevelId;
    std::map<int, bool> trigerIsFirst;
    std::map<int, engine::DateTime> trigerFirstTime;

    // A banded value at the level: one value, or bounds and values of the same length. False when the
    // entry is malformed.
    static bool BandValue(const std::vector<std::string>& entry, int level, int& value);

private:
    // Loads the working slot of the trigger; false (logged) when the configuration does not name it.
    bool GetCurrentAttrByTrigger(int trigger, int level);
    void OnFinishLevel();
    Callback<FinishLevelParam> finishListener_;
};

class InterADLogicNew {
public:
    void Init() { GetRecordedShowData(); }
    void RefreshConfig(const ADConfig& row);
    bool CanShowInter(int trigger);
    void RecordShowData(int trigger);
    int ShowTimesToday() const { return curTrigerShowTimesToday; }
    // Constant 38 turns the new rules on (flag 0) for a device with a user id.
    static bool isUseNewConfig();
    static int GetCurLevelNumber();

    int startLevel = 12;
    int stageEndLevel = 60;
    bool isUnLock = false;
    int curTrigerShowTimesToday = 0;
    engine::DateTime curTrigerLastShowTime;

private:
    void GetRecordedShowData();
};

}  // namespace lexora
