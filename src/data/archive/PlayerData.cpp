/*
 * Holds the player's progress and prop counts in memory and pushes each change outward: listeners,
 * the archive, the event bus and, for some values, the cloud record. Column changes made through
 * OnSyncOne tell the listeners and then save the row, while direct field writes tell no column
 * listener. Prop changes go through AddProp, UseProp or SyncPropFromFirebase, which end by saving
 * the whole prop dictionary. PlayLevel compared with CurrentLevel and AllCommonLevelFinish decides
 * which kind of level is being played, and with it where bonus words go and what a win advances.
 * InitPlayerData has to run first, because without DataMgr nothing is saved.
 */
#include "data/archive/PlayerData.h"

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FeatureGates.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerRecordEvents.h"
#include "data/archive/TimeLimitPropManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/records/ConfigRecords.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {
// Main level ids count up from here. GetMaxFinishedMainLevel treats this id as "nothing finished
// yet", and SkipLevel adds it to short level numbers.
constexpr int kFirstMainLevel = 40000;

void Upload(const std::string& key, int64_t value) {
    PlayerRecordEvents::Current().UserBaseChanged(key, std::to_string(value));
}

void NoMoney() {
    PlayerRecordEvents::Current().NoMoney();
}
}  // namespace

// Null means the prop has no cloud copy. AddProp and UseProp then skip the upload but still change
// and save the local count.
const char* PlayerData::CloudKey(int32_t propId) {
    switch (propId) {
        case kCoinItemId: return "Coin";
        case kHint: return "Hint";
        case kShuffle: return "Shuffle";
        case kSpyglass: return "Spyglass";
        case kBee: return "Bee";
        case kFrameCoin: return "FrameCoin";
        default: return nullptr;
    }
}

// For a record whose columns are already filled: PlayLevel is taken from CurrentLevel, so that
// column must be loaded before the call. DataMgr is set first because SetAllLevelFinishValue
// returns at once without it.
void PlayerData::InitPlayerData(DataManager* dataMgr, PropDict props) {
    DataMgr = dataMgr;
    PlayLevel = CurrentLevel;
    propDataDict = std::move(props);
    SetAllLevelFinishValue();
}

void PlayerData::InitPlayerData(DataManager* dataMgr, int32_t level, int32_t extraRewardId, int32_t extraWordCount,
                                PropDict props) {
    DataMgr = dataMgr;
    PlayLevel = level;
    CurrentLevel = level;
    ExtraRewardId = extraRewardId;
    ExtraWordCount = extraWordCount;
    propDataDict = std::move(props);
    SetAllLevelFinishValue();
}

// The base class sets the column before the row is saved, so the save sees the new value. Each
// call is one save, and two columns changed in a row save twice.
void PlayerData::OnSyncOne(int index, const Value& value) {
    SyncBase::OnSyncOne(index, value);
    if (DataMgr) DataMgr->UpdatePlayerData();
}

std::string PlayerData::ToString() const {
    return "CurLevel = " + std::to_string(CurrentLevel) + ", Extra word = " + std::to_string(ExtraWordCount) +
           ", Select level = " + std::to_string(PlayLevel);
}

bool PlayerData::IsPlayDailyLevel() const { return CommonMethod::IsDailyLevel(PlayLevel); }

bool PlayerData::IsPlayEndlessLevel() const { return CommonMethod::IsEndlessLevel(PlayLevel); }

int32_t PlayerData::GetPropCount(int32_t propId) const {
    const auto* p = propDataDict.Find(propId);
    return p && *p ? (*p)->Count : 0;
}

void PlayerData::SaveProps() {
    if (DataMgr) DataMgr->UpdatePropData(propDataDict);
}

// Adds to a count, or takes from it when addValue is negative, with 0 as the floor: a count of 3
// and an addValue of -5 leave 0. The cloud value is computed by the same clamp as the local one.
// The bool without a name has no effect.
void PlayerData::AddProp(int32_t propId, int32_t addValue, int propFrom, bool, bool needRefreshGoldCount,
                         bool needRefreshPropCount, bool needPlaySound) {
    const int32_t before = GetPropCount(propId);
    const int32_t after = std::max(before + addValue, 0);
    if (const char* key = CloudKey(propId)) {
        // Sent before the count changes, so a listener that reads the balance here still gets the
        // old one; E_RefreshGoldCount follows once the count is updated.
        if (propId == kCoinItemId) EventDispatcher::TriggerEvent<EventKey::E_GetGold>(addValue);
        Upload(key, after);
    }
    // Ids from 20000 are props that run out with time. For them addValue is a number of minutes,
    // and the early return keeps them out of propDataDict and skips the sound and the later
    // events.
    if (propId >= 20000) {
        TimeLimitPropManager::Instance()->AddProp(propId, addValue, propFrom);
        return;
    }
    if (needPlaySound) AudioManager::Instance()->PlaySound(AudioName::get_prop, 1, false);
    if (auto* found = propDataDict.Find(propId); found && *found) {
        // The count never goes below 0, whether or not the listeners are told: the local balance and the
        // cloud value stay the same.
        if (needRefreshPropCount) {
            (*found)->OnSyncOne(1, Value(after));
        } else {
            (*found)->Count = after;
        }
    } else {
        auto record = std::make_shared<PropLocalData>(propId, std::max(addValue, 0));
        propDataDict.TryAdd(propId, record);
        // A new record has no listeners of its own yet, so the change is announced by hand as
        // going from 0 to the starting count.
        if (needRefreshPropCount) record->OnPropertyChanged("Count", Value(0), Value(record->Count));
    }
    if (propId == kCoinItemId && needRefreshGoldCount) EventDispatcher::TriggerEvent<EventKey::E_RefreshGoldCount>();
    SaveProps();
    if (propId == kRemoveAd) EventDispatcher::TriggerEvent<EventKey::E_RemoveAD>();
    if (propId == kBee) {
        if (needRefreshPropCount) EventDispatcher::TriggerEvent<EventKey::E_GainBeePropNeedRefreshPropCount>(addValue);
        EventDispatcher::TriggerEvent<EventKey::E_GainBeeProp>(addValue);
    }
}

// Spends all of useValue or nothing: an unknown prop or too small a count returns false before any
// upload, event or save. With 5 held, using 3 leaves 2, and using 6 changes nothing.
bool PlayerData::UseProp(int32_t propId, int32_t useValue) {
    if (useValue <= 0) {
        // A negative amount would raise the count.
        Log::Error("UseProp: the amount " + std::to_string(useValue) + " of prop " + std::to_string(propId) + " is not positive");
        return false;
    }
    auto* found = propDataDict.Find(propId);
    if (!found || !*found || (*found)->Count < useValue) return false;
    auto& record = **found;
    const int32_t left = record.Count - useValue;
    if (const char* key = CloudKey(propId)) {
        Upload(key, left);
        // The record still holds the old count while CostGold is handled; listeners that need the
        // new balance should wait for E_RefreshGoldCount.
        if (propId == kCoinItemId) EventDispatcher::TriggerEvent<EventKey::CostGold>(useValue);
    }
    record.OnSyncOne(1, Value(left));
    SaveProps();
    if (propId == kCoinItemId) EventDispatcher::TriggerEvent<EventKey::E_RefreshGoldCount>();
    // Props used in a daily level do not count towards the prop task.
    if (!IsPlayDailyLevel() && FeatureGates::Ask(FeatureGate::PropTaskButtonShown)) {
        EventDispatcher::TriggerEvent<EventKey::E_PropTaskProgress>(propId, useValue);
    }
    return true;
}

void PlayerData::CreditBalance(int32_t value, PropFrom propFrom, bool needRefreshGoldCount) {
    CommonMethod::AddItem({.id = kCoinItemId, .count = value, .from = propFrom,
                           .refreshGoldCount = needRefreshGoldCount});
    EventDispatcher::TriggerEvent<EventKey::E_RefreshGoldCount>();
}

// On failure the shop is opened and false is returned. The purchase is not retried, so the caller
// must give nothing out on false.
bool PlayerData::DebitBalance(int32_t value) {
    if (UseProp(kCoinItemId, value)) return true;
    PlayerRecordEvents::Current().BeforeShopForCoins();
    PageManager::Instance()->OpenUI("LexoraShop");
    NoMoney();
    return false;
}

// Reports a failed purchase as DebitBalance does, but opens no shop.
bool PlayerData::DebitBalanceFrameGold(int32_t value) {
    if (UseProp(kFrameCoin, value)) return true;
    NoMoney();
    return false;
}

bool PlayerData::UseBeeProp(int32_t value) {
    // The event and the report row only for a bee that was spent.
    if (!UseProp(kBee, value)) return false;
    EventDispatcher::TriggerEvent<EventKey::E_UseBeeProp>(value);
    ReportSink::Current().PutPropConsume("beehint", 0);
    return true;
}

// The given count replaces the local one instead of being added to it. Nothing is uploaded, since
// the value came from the cloud. An existing record is updated in place, which keeps its
// registered listeners.
void PlayerData::SyncPropFromFirebase(int32_t propId, int32_t count) {
    if (auto* found = propDataDict.Find(propId); found && *found) {
        (*found)->OnSyncOne(1, Value(count));
    } else {
        propDataDict.TryAdd(propId, std::make_shared<PropLocalData>(propId, count));
    }
    if (propId == kCoinItemId) EventDispatcher::TriggerEvent<EventKey::E_RefreshGoldCount>();
    SaveProps();
}

// A listener may register for a prop the player does not own yet: an empty record with count 0 is
// created to carry it. A later AddProp finds that record and updates it, so the listener hears of
// the first gain.
void PlayerData::RegisterPropCountChanged(int32_t propId, const DlgtPropertyChanged& fn) {
    auto& slot = propDataDict[propId];
    if (!slot) slot = std::make_shared<PropLocalData>(propId, 0);
    slot->RegisterPropertyChanged("Count", fn);
}

void PlayerData::UnRegisterPropCountChanged(int32_t propId, const DlgtPropertyChanged& fn) {
    if (auto* found = propDataDict.Find(propId); found && *found) (*found)->UnRegisterPropertyChanged("Count", fn);
}

// Makes listeners redraw without changing or saving a count. The old value is reported as 0 each
// time, so the difference between old and new is not a real gain.
void PlayerData::RefreshPropCount() {
    for (auto& [id, record] : propDataDict) {
        if (record) record->OnPropertyChanged("Count", Value(0), Value(record->Count));
    }
}

// CurrentLevel is the level still to be won, so the last finished one is the id before it: 40005
// gives 40004, and 40000 gives 0. Once all levels are finished CurrentLevel stays on the last one,
// which is then itself finished.
int32_t PlayerData::GetMaxFinishedMainLevel() const {
    if (AllCommonLevelFinish) return CurrentLevel;
    return CurrentLevel == kFirstMainLevel ? 0 : CurrentLevel - 1;
}

// Looks for the following id in the level table; the answer is also false when there is no DataMgr
// or no level database.
bool PlayerData::HasNextMainLevel() const {
    auto db = DataMgr ? DataMgr->LevelCfgSQL : nullptr;
    return db && db->SelectTbyId<LevelConfig>(Value(CurrentLevel + 1)) != nullptr;
}

// Restores the saved "all levels finished" flag and withdraws it when the level table has grown
// since. A player who finished everything at 40500 moves to 40501 once that row exists, and the
// endless index starts again from 0.
void PlayerData::SetAllLevelFinishValue() {
    if (!DataMgr) return;
    AllCommonLevelFinish = DataMgr->GetBool("FinishAllLevels", false);
    if (!AllCommonLevelFinish || !HasNextMainLevel()) return;
    AllCommonLevelFinish = false;
    DataMgr->SetBool("FinishAllLevels", false);
    SetEndlessLevelIndex(0, true);
    OnSyncOne(1, Value(CurrentLevel + 1));
    Upload("Level", CurrentLevel);
}

// Handles a win by the kind of level. Daily levels report only to their own feature; endless, new
// main and replayed levels also count for the rank list and the weekly score, but only a new main
// level moves CurrentLevel.
void PlayerData::CurrentLevelFinished() {
    if (DataMgr) DataMgr->SetInt(kLevelWinsSavedKey, DataMgr->GetInt(kLevelWinsSavedKey, 0) + 1);
    PlayerRecordEvents& events = PlayerRecordEvents::Current();
    if (IsPlayDailyLevel()) {
        events.DailyLevelFinished();
    } else {
        if (IsPlayEndlessLevel()) {
            events.EndlessLevelFinished();
        } else if (IsPlayNewMainLevel()) {
            UpdateCurrentLevel();
        }
        EventDispatcher::TriggerEvent<EventKey::E_RankListUploadData>();
        events.AddWeeklyScore(1);
    }
    EventDispatcher::TriggerEvent<EventKey::E_HeadFrameCheckTask>();
    EventDispatcher::TriggerEvent<EventKey::E_BattlePassLevelPassCheck>();
    ClearExtraWord();
    // A won level is progress worth a backup (at most one a minute; the quit writes one as well).
    if (DataMgr) DataMgr->BackupArchive(false);
}

// Without a next level CurrentLevel is left alone and the flag is set instead, which makes
// IsPlayNewMainLevel false from then on.
void PlayerData::UpdateCurrentLevel() {
    if (!HasNextMainLevel()) {
        AllCommonLevelFinish = true;
        if (DataMgr) DataMgr->SetBool("FinishAllLevels", true);
        SetEndlessLevelIndex(0, true);
        PlayerRecordEvents::Current().EndlessUnlocked();
        EventDispatcher::TriggerEvent<EventKey::UnlockEndlessLevel>();
        return;
    }
    OnSyncOne(1, Value(CurrentLevel + 1));
    EventDispatcher::TriggerEvent<EventKey::MaxMainLevelChange>(false, false);
    Upload("Level", CurrentLevel);
    UPlayerPrefs::SetInt("CompleteNormalTotal", UPlayerPrefs::GetInt("CompleteNormalTotal", 0) + 1);
}

// Accepts a full id or a short number: 12 becomes 40012, while 40012 stays as it is. PlayLevel is
// set before the column so that listeners of CurrentLevel see both already moved.
void PlayerData::SkipLevel(int32_t level, bool skipByRemoteData, bool skipByCompensate) {
    if (level < kFirstMainLevel) level += kFirstMainLevel;
    PlayLevel = level;
    OnSyncOne(1, Value(level));
    EventDispatcher::TriggerEvent<EventKey::MaxMainLevelChange>(skipByRemoteData, skipByCompensate);
    ThemeCatalog::Current().TryUnlockTheme(true);
    Log::Info("Level skipped to " + std::to_string(PlayLevel));
}

// The field is written directly, so listeners of the column are not told. The row is saved in
// either case; sync only decides whether the cloud copy follows.
void PlayerData::SetEndlessLevelIndex(int32_t index, bool sync) {
    EndlessLevelIndex = index;
    if (DataMgr) DataMgr->UpdatePlayerData();
    if (sync) Upload("EndlessLevelIndex", EndlessLevelIndex);
}

std::optional<std::vector<std::string>> PlayerData::Split(const std::string& words) {
    if (words.empty()) return std::nullopt;
    return CommonMethod::TryParseListString(words, '|');
}

// Daily words and the words of new main or endless levels go into saved columns. Words of a
// replayed level stay in PreLevelExtraWord, which lives in memory only.
void PlayerData::AddExtraWord(const std::string& word) {
    if (IsPlayDailyLevel()) {
        AddDailyLevelExtraWord(word);
    } else if (IsPlayEndlessLevel() || IsPlayNewMainLevel()) {
        AddNewLevelExtraWord(word);
    } else {
        AddPreLevelExtraWord(word);
    }
}

void PlayerData::ClearExtraWord() {
    if (IsPlayDailyLevel()) {
        ClearDailyLevelExtraWord();
    } else if (IsPlayEndlessLevel() || IsPlayNewMainLevel()) {
        ClearNewLevelExtraWord();
    } else {
        ClearPreLevelExtraWord();
    }
}

std::optional<std::vector<std::string>> PlayerData::GetExtraWord() const {
    if (IsPlayDailyLevel()) return GetDailyLevelExtraWord();
    if (IsPlayEndlessLevel() || IsPlayNewMainLevel()) return GetNewLevelExtraWord();
    return GetPreLevelExtraWord();
}

// Words are joined by '|', so "cat" followed by "dog" is stored as "cat|dog". No check for repeats
// is made here: a word passed twice is stored and counted twice.
void PlayerData::AddNewLevelExtraWord(const std::string& word) {
    OnSyncOne(4, Value(ExtraWord.empty() ? word : ExtraWord + "|" + word));
    OnSyncOne(3, Value(ExtraWordCount + 1));
}

void PlayerData::AddDailyLevelExtraWord(const std::string& word) {
    OnSyncOne(5, Value(DailyExtraWords.empty() ? word : DailyExtraWords + "|" + word));
}

void PlayerData::AddPreLevelExtraWord(const std::string& word) {
    PreLevelExtraWord = PreLevelExtraWord.empty() ? word : PreLevelExtraWord + "|" + word;
}

// Only the words are dropped. ExtraWordCount keeps its value, because it runs on across levels.
void PlayerData::ClearNewLevelExtraWord() {
    ExtraWord.clear();
    if (DataMgr) DataMgr->UpdatePlayerData();
}

void PlayerData::ClearDailyLevelExtraWord() {
    DailyExtraWords.clear();
    if (DataMgr) DataMgr->UpdatePlayerData();
}

// The running total applies to new main and endless levels; daily and replayed levels give just
// the words found in the current level.
int32_t PlayerData::GetExtraWordTotalCount() const {
    if (IsPlayEndlessLevel() || IsPlayNewMainLevel()) return ExtraWordCount;
    return GetCurrentLevelExtraWordCount();
}

int32_t PlayerData::GetCurrentLevelExtraWordCount() const {
    auto words = GetExtraWord();
    return words ? static_cast<int32_t>(words->size()) : 0;
}

}  // namespace lexora
