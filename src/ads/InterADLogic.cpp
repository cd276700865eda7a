/*
 * Decides whether an interstitial may show, under two sets of rules. InterADLogic parses
 * configuration columns into maps by trigger; its CanShowInter loads one trigger's limits, then
 * tests unlock, daily cap, first wait and the time or level interval. InterADLogicNew works from a
 * level window in a constant and from odd and even levels. Both need RefreshConfig before the
 * first question, and both save counts and times through InterShowRecord. CanShowInter counts
 * nothing, so a show has to be reported through RecordShowData.
 */
#include "ads/InterADLogic.h"

#include "ads/ADManager.h"
#include "ads/ADSession.h"
#include "tile/TileApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "platform/NativeBridge.h"
#include "app/core/FinishLevelParam.h"

namespace lexora {

namespace {

// Stored show times are written and parsed with this format, including the Focus time that
// RecordShowData writes directly; the places must agree.
constexpr const char* kTimeFormat = "yyyy/M/dd HH:mm:ss";

// Empty parts are kept: "a;" gives "a" and "", while an empty text gives no parts at all.
std::vector<std::string> SplitText(const std::string& text, char sep) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// A strict integer; false when the text is not one.
bool ParseStrict(const std::string& text, int& value) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        long long n = std::stoll(text, &used);
        // The used length catches trailing text: "12a" stops after 2 of 3 characters and fails.
        // The range test refuses numbers such as 3000000000, which fit long long but not int.
        if (used != text.size() || n < INT32_MIN || n > INT32_MAX) return false;
        value = static_cast<int>(n);
        // Reached just when the whole text was a number in range; on failure the caller's value is
        // left unchanged.
        return true;
    } catch (...) {
        return false;
    }
}

// The entries of an interstitial column: trigger and the '&' parts after it. A repeated trigger logs
// the column's error and keeps the first entry; a malformed entry is logged and skipped.
std::map<int, std::vector<std::string>> ParseColumn(const std::string& text, const char* column) {
    // "1&60;2&1,20&60,40" gives trigger 1 the part "60", and trigger 2 the parts "1,20" and
    // "60,40". A trailing ';' yields an empty entry, which is logged as invalid.
    std::map<int, std::vector<std::string>> result;
    for (const std::string& entry : SplitText(text, ';')) {
        std::vector<std::string> parts = SplitText(entry, '&');
        int trigger = 0;
        if (parts.size() < 2 || !ParseStrict(parts[0], trigger)) {
            Log::Error(std::string("adconfig invalid entry in ") + column + ": " + entry);
            continue;
        }
        if (result.count(trigger)) {
            Log::Error(std::string("adconfig is wrong: ") + column + " has repeated values");
            continue;
        }
        result[trigger] = std::vector<std::string>(parts.begin() + 1, parts.end());
    }
    return result;
}

std::map<int, int> ParseSingleColumn(const std::string& text, const char* column) {
    std::map<int, int> result;
    for (const auto& [trigger, parts] : ParseColumn(text, column)) {
        int value = 0;
        // The first part exists, since ParseColumn drops entries without one; parts after it are
        // ignored. A bad value leaves the trigger out of the map.
        if (!ParseStrict(parts[0], value)) {
            Log::Error(std::string("adconfig invalid value in ") + column + ": " + parts[0]);
            continue;
        }
        result[trigger] = value;
    }
    return result;
}

int LatestLevel() { return CommonMethod::GetLatestLevelNumber(); }
int EndlessIndex() { return DataManager::Player ? DataManager::Player->EndlessLevelIndex : 0; }
// True when the common levels are finished or an endless level is being played; the level numbers
// below then include the endless index.
bool PastMainLevels() { return CommonMethod::AllCommonLevelFinish() || CommonMethod::IsPlayEndlessLevel(); }

}  // namespace

std::string ShowInterReasonName(ShowInterReason reason) { return reason == ShowInterReason::Time ? "Time" : "Level"; }

engine::DateTime InterShowRecord::LastShowTime(int trigger) {
    std::string text = DataManager::Instance()->GetString(TimeKey(trigger), "");
    // Never shown: the zero time lies far in the past, so it does not count as today.
    if (text.empty()) return GameManager::Zero();
    return CommonMethod::TryParseDateTime(text, kTimeFormat);
}

int InterShowRecord::StoredCount(int trigger) { return DataManager::Instance()->GetInt(CountKey(trigger), 0); }

// Count and time belong together: the count holds just for the date of the stored time, so writing
// one without the other can revive an old count.
void InterShowRecord::Store(int trigger, int count, const engine::DateTime& time) {
    DataManager::Instance()->SetInt(CountKey(trigger), count);
    DataManager::Instance()->SetString(TimeKey(trigger), CommonMethod::DateTimeToString(time, kTimeFormat));
}

// The calendar date, not only the day of the month: a trigger never shown (stored time of 1970-01-01) is
// not shown today on the 1st of a month, and a show is not today a month later.
bool InterShowRecord::IsToday(const engine::DateTime& stored) { return engine::Clock::LocalNow().Date() == stored.Date(); }

// --- InterADLogic -----------------------------------------------------------------------------------

InterADLogic::~InterADLogic() {
    // The callback captures this object, so it must not stay registered after destruction.
    if (finishListener_) EventDispatcher::RemoveEventListener(EventKey::FinishLevel, finishListener_);
}

void InterADLogic::Init() {
    // Every Init puts triggers 0 to 6 back to their first-show rule, while the listener below is
    // added once.
    for (int t = 0; t <= 6; ++t) trigerIsFirst[t] = true;
    if (!finishListener_) {
        finishListener_ = Callback<FinishLevelParam>(this, [this](const FinishLevelParam&) { OnFinishLevel(); });
        EventDispatcher::AddEventListener(EventKey::FinishLevel, finishListener_);
    }
}

void InterADLogic::OnFinishLevel() {
    if (ADSession* session = ADManager::Session()) session->FinishLevel();
}

int InterADLogic::GetCurLevelNumber(int trigger) {
    // This trigger belongs to the tile game and takes its own level index.
    if (trigger == AdTrigger::All) {
        return TileApi::Current().PlayingLevelIndex();
    }
    // With latest level 20 the result is 19. Past the main levels, latest level 100 and endless
    // index 5 give 105.
    return PastMainLevels() ? LatestLevel() + EndlessIndex() : LatestLevel() - 1;
}

void InterADLogic::RefreshConfig(const ADConfig& row) {
    interBeginLevelList = ParseSingleColumn(row.InterstitialBeginLevel, "InterstitialBeginLevel");
    interFirstWaitList = ParseColumn(row.InterstitialFirstWaitTime, "InterstitialFirstWaitTime");
    interWaitList = ParseColumn(row.InterstitialWaitTime, "InterstitialWaitTime");
    interCompleteLevelList = ParseColumn(row.InterstitialCompleteLevel, "InterstitialCompleteLevel");
    interMaxCountList = ParseSingleColumn(row.InterstitialMaxCount, "InterstitialMaxCount");
    // Rebuilt from the current level at each refresh. The comparison is strict: with a begin level
    // of 10, a player at 11 counts as unlocked, while one at exactly 10 still gets the unlocking
    // interstitial.
    trigerIsUnlocked.clear();
    for (const auto& [trigger, begin] : interBeginLevelList) trigerIsUnlocked[trigger] = GetCurLevelNumber(trigger) > begin;
}

bool InterADLogic::BandValue(const std::vector<std::string>& entry, int level, int& value) {
    if (entry.empty()) return false;
    // A single part is one value for all levels; with two parts, the first lists level bounds and
    // the second the value of each band.
    if (entry.size() == 1) return ParseStrict(entry[0], value);
    std::vector<std::string> boundTexts = SplitText(entry[0], ',');
    std::vector<std::string> valueTexts = SplitText(entry[1], ',');
    if (boundTexts.empty() || boundTexts.size() != valueTexts.size()) return false;
    std::vector<int> bounds(boundTexts.size()), values(valueTexts.size());
    for (size_t i = 0; i < bounds.size(); ++i)
        if (!ParseStrict(boundTexts[i], bounds[i]) || !ParseStrict(valueTexts[i], values[i])) return false;
    // The band that holds the level; the first bound does not change the result.
    size_t band = 0;
    // The last bound not above the level wins, so bounds must ascend. For bounds "1,20,50" and
    // values "60,40,30", level 25 passes 20 but not 50 and gets 40; level 0 passes none and gets
    // 60.
    for (size_t k = 1; k < bounds.size(); ++k)
        if (level >= bounds[k]) band = k;
    value = values[band];
    return true;
}

bool InterADLogic::GetCurrentAttrByTrigger(int trigger, int level) {
    auto maxIt = interMaxCountList.find(trigger);
    auto firstIt = interFirstWaitList.find(trigger);
    auto waitIt = interWaitList.find(trigger);
    auto completeIt = interCompleteLevelList.find(trigger);
    int maxCount = 0, firstWait = 0, wait = 0, completeLevel = 0;
    // A trigger needs an entry in all five columns. The bands are parsed into locals first, so on
    // failure the members keep the values of the previous trigger.
    if (maxIt == interMaxCountList.end() || firstIt == interFirstWaitList.end() || waitIt == interWaitList.end() ||
        completeIt == interCompleteLevelList.end() || interBeginLevelList.count(trigger) == 0 ||
        !BandValue(firstIt->second, level, firstWait) || !BandValue(waitIt->second, level, wait) ||
        !BandValue(completeIt->second, level, completeLevel)) {
        Log::Error("adconfig does not configure interstitial trigger " + std::to_string(trigger));
        return false;
    }
    maxCount = maxIt->second;
    interMaxCount = maxCount;
    interFirstWaitTime = firstWait;
    interIntervalTime = wait;
    interIntervalLevel = completeLevel;
    auto shown = trigerShowLevelId.find(trigger);
    curTrigerInterLevel = shown == trigerShowLevelId.end() ? 0 : shown->second;
    curTrigerLastShowTime = InterShowRecord::LastShowTime(trigger);
    // A count from an earlier date is read as 0; the stored number itself is replaced at the next
    // recorded show.
    curTrigerShowTimesToday = InterShowRecord::IsToday(curTrigerLastShowTime) ? InterShowRecord::StoredCount(trigger) : 0;
    return true;
}

bool InterADLogic::CanShowInter(int trigger) {
    engine::Debug::LogDebug("Interstitial triggerId=" + std::to_string(trigger));
    const int level = GetCurLevelNumber(trigger);
    if (!GetCurrentAttrByTrigger(trigger, level)) return false;
    if (!trigerIsUnlocked[trigger]) {
        // The lookup finds an entry, because GetCurrentAttrByTrigger has already refused triggers
        // without a begin level.
        if (level < interBeginLevelList[trigger]) return false;
        // The interstitial that marks the unlock shows without cap, first wait or interval.
        trigerIsUnlocked[trigger] = true;
        showInterReason = ShowInterReason::Level;
        return true;
    }
    if (curTrigerShowTimesToday >= interMaxCount && InterShowRecord::IsToday(curTrigerLastShowTime)) return false;
    if (trigerIsFirst[trigger]) {
        auto first = trigerFirstTime.find(trigger);
        // If SetFirstEnterTime has not set a start for this trigger, the first question starts the
        // wait.
        if (first == trigerFirstTime.end()) first = trigerFirstTime.emplace(trigger, GameManager::ServerTime()).first;
        if (!ADSession::CheckTime(first->second, interIntervalTime, interFirstWaitTime, true)) return false;
        showInterReason = ShowInterReason::Time;
        return true;
    }
    // From here either interval is enough: first the time since the last show, then the number of
    // levels since it.
    if (ADSession::CheckTime(curTrigerLastShowTime, interIntervalTime, interFirstWaitTime, false)) {
        showInterReason = ShowInterReason::Time;
        return true;
    }
    engine::Debug::LogDebug("Interstitial triggerId=" + std::to_string(trigger) + " level " + std::to_string(level) + " last level " +
              std::to_string(curTrigerInterLevel) + " level gap " + std::to_string(interIntervalLevel));
    // Shown at level 30 with a gap of 3, the trigger fails at level 32 and passes at 33.
    if (level - curTrigerInterLevel >= interIntervalLevel) {
        showInterReason = ShowInterReason::Level;
        return true;
    }
    return false;
}

void InterADLogic::SetFirstEnterTime() {
    for (int t = 0; t <= 6; ++t)
        if (!trigerFirstTime.count(t)) trigerFirstTime[t] = GameManager::ServerTime();
}

void InterADLogic::RecordShowData(int trigger) {
    // These two triggers are recorded by InterADLogicNew under the same kind of key; recording
    // them here as well would count the show twice.
    if (trigger == AdTrigger::LevelPass_New || trigger == AdTrigger::EnterLevel_New) return;
    const engine::DateTime now = GameManager::ServerTime();
    engine::DateTime last = InterShowRecord::LastShowTime(trigger);
    // Read from the store and not from the members, which may still describe another trigger. A
    // stored count of 4 becomes 5 today, but 1 if it dates from yesterday.
    int count = InterShowRecord::IsToday(last) ? InterShowRecord::StoredCount(trigger) : 0;
    InterShowRecord::Store(trigger, count + 1, now);
    curTrigerShowTimesToday = count + 1;
    curTrigerLastShowTime = now;
    if (trigger == AdTrigger::All || trigger == AdTrigger::LevelPass || trigger == AdTrigger::EnterLevel) {
        // The resume interstitial waits its full interval again.
        if (trigerFirstTime.count(AdTrigger::Focus)) trigerFirstTime[AdTrigger::Focus] = now;
        engine::DateTime focusLast = InterShowRecord::LastShowTime(AdTrigger::Focus);
        // The Focus time is moved just when it is already from today. Moving an older one would
        // make its old count look like today's and use up the cap.
        if (InterShowRecord::IsToday(focusLast))
            DataManager::Instance()->SetString(InterShowRecord::TimeKey(AdTrigger::Focus),
                                               CommonMethod::DateTimeToString(now, kTimeFormat));
    }
    // Starts the level gap for this trigger and ends its first-show rule. Both live in memory, not
    // in the saved data.
    trigerShowLevelId[trigger] = GetCurLevelNumber(trigger);
    trigerIsFirst[trigger] = false;
}

// --- InterADLogicNew --------------------------------------------------------------------------------

bool InterADLogicNew::isUseNewConfig() {
    std::string constant = ConstantData::Instance()->GetConstantData(ConstantID::E_IsUseNewInterConfig);
    if (constant.empty()) return false;
    // The part before '&' is the switch: "0&12_60" gives "0". Without '&' the whole text is taken.
    std::string flag = constant.substr(0, constant.find('&'));
    int value = 0;
    // The new rules need exactly 0 here; any other number, or text that is not a number, keeps the
    // other rules in use.
    if (!ParseStrict(flag, value) || value != 0) return false;
    std::string userId = platform::NativeBridge::GetUserId();
    // The rule also needs a user id, so the answer can change once one becomes available.
    if (userId.empty()) return false;
    engine::Debug::LogDebug("The new configuration's rule holds for UserId_**" + userId);
    return true;
}

// One higher than the number InterADLogic uses: latest level 20 gives 20 here and 19 there.
int InterADLogicNew::GetCurLevelNumber() { return PastMainLevels() ? LatestLevel() + EndlessIndex() + 1 : LatestLevel(); }

void InterADLogicNew::GetRecordedShowData() {
    // The defaults are set first, so a constant without a window, or with a malformed one, falls
    // back to levels 12 to 60 and not to an earlier window.
    startLevel = 12;
    stageEndLevel = 60;
    std::string constant = ConstantData::Instance()->GetConstantData(ConstantID::E_IsUseNewInterConfig);
    size_t amp = constant.find('&');
    if (amp != std::string::npos && amp + 1 < constant.size()) {
        // "0&15_80" gives the window "15" and "80": a start level of 15 and a stage end of 80.
        std::vector<std::string> window = SplitText(constant.substr(amp + 1), '_');
        int start = 0, end = 0;
        if (window.size() >= 2 && ParseStrict(window[0], start) && ParseStrict(window[1], end)) {
            startLevel = start;
            stageEndLevel = end;
        } else {
            Log::Error("Invalid interstitial window in constant 38: " + constant);
        }
    }
    // Strict, so a player exactly at the start level stays locked and gets the unlocking
    // interstitial at the next question.
    isUnLock = startLevel < GetCurLevelNumber();
}

void InterADLogicNew::RefreshConfig(const ADConfig&) {
    // The constants have to be reloaded first, as the next call reads the window from them; the
    // configuration row is not used.
    ConstantData::Instance()->RefreshConstantConfigs();
    GetRecordedShowData();
}

bool InterADLogicNew::CanShowInter(int trigger) {
    engine::Debug::LogDebug("Interstitial triggerId=" + std::to_string(trigger));
    curTrigerLastShowTime = InterShowRecord::LastShowTime(trigger);
    curTrigerShowTimesToday = InterShowRecord::StoredCount(trigger);
    const int level = GetCurLevelNumber();
    if (!isUnLock) {
        if (level < startLevel) return false;
        // The first question at or past the start level shows whatever the trigger and parity, and
        // just this once until a refresh recomputes the flag.
        isUnLock = true;
        return true;
    }
    // From the stage end on, each question is answered with yes; there is no cap or interval in
    // this method.
    if (level >= stageEndLevel) return true;
    if (level < startLevel) return false;
    // Inside the window the two triggers alternate. With 12 and 60, level 13 shows on
    // EnterLevel_New and level 14 on LevelPass_New; other triggers get no interstitial.
    if (trigger == AdTrigger::LevelPass_New) return level % 2 == 0;
    if (trigger == AdTrigger::EnterLevel_New) return level % 2 != 0;
    return false;
}

void InterADLogicNew::RecordShowData(int trigger) {
    // The counterpart of InterADLogic::RecordShowData, which skips these two triggers, so a show
    // reported to both is stored once.
    if (trigger != AdTrigger::LevelPass_New && trigger != AdTrigger::EnterLevel_New) return;
    engine::DateTime last = InterShowRecord::LastShowTime(trigger);
    int count = InterShowRecord::IsToday(last) ? InterShowRecord::StoredCount(trigger) + 1 : 1;
    curTrigerShowTimesToday = count;
    curTrigerLastShowTime = GameManager::ServerTime();
    InterShowRecord::Store(trigger, count, curTrigerLastShowTime);
}

}  // namespace lexora
