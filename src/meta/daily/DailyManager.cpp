/*
 * Runs the daily levels on two pieces of state held in memory, the single state row and the map of
 * dealt days, which are loaded from the archive at Init. Changes made by play go to memory first
 * or together with the archive, and are then handed to DailySyncHelper for the cloud. Play moves
 * the play date, deals a level when the day has none and starts it; FinishDailyLevel later marks
 * whatever day the play date names. Completed days in turn decide the month milestones and themes.
 * UseRemoteData goes the other way and rebuilds row, days, pool and paid milestones from the kept
 * cloud record, so Init must have set the unlock level before it.
 */
#include "meta/daily/DailyManager.h"

#include <algorithm>
#include <set>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/ThemeCatalog.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "meta/daily/DailyClock.h"
#include "meta/daily/DailySyncHelper.h"
#include "online/AccountApi.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

// Looked up at each use instead of being kept, and null while there is no data manager or archive;
// callers test for that and then work on memory alone.
SQLite3Operate* Archive() {
    DataManager* data = DataManager::CurrentInstance();
    return data ? data->LocalSQLite3Operate.get() : nullptr;
}

}  // namespace

// The order matters. The row and days come first, because unlocking tests the stored unlock date
// and correcting the play date asks whether its day is completed. The pool needs the row's group
// and dealt ids, and the themes need the days. Milestones are paid last, once the owned themes
// they depend on are complete.
void DailyManager::Init() {
    // Guards against registering the listeners twice when Init runs again without a Dispose
    // between.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::MaxMainLevelChange, this, &DailyManager::OnMaxMainLevelChange);
        EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &DailyManager::OnLoadedOnlineDb);
        listening_ = true;
    }
    UnlockDayCost = ConstantData::Instance()->GetConstantDataInt(ConstantID::E_DailyLevelUnlockCost);
    LoadRow();
    LoadDays();
    RefreshUnlockInfo();
    CorrectCurrentPlayDate();
    GetLevelPool();
    CheckThemeUnlock(false);
    // The owned themes are complete now: theme choices are stored from here on.
    ThemeCatalog::Current().SetNormalAndDailyThemeInited();
    PayOwedMilestones();
}

void DailyManager::PayOwedMilestones() {
    // While locked, UnlockDate gives the year 9999 and GetMonthsDate would still return today's
    // month, so the lock has to be tested here.
    if (!Unlocked()) return;
    for (const engine::DateTime& month : GetMonthsDate()) {
        // Only milestones paid by this very call come back, so a start with nothing owed logs
        // nothing.
        for (const UIDailyCalendarRewardData& reward : PayDueMilestones(month.Year(), month.Month())) {
            Log::Error("DailyManager: milestone " + std::to_string(reward.starCount) + " of " + std::to_string(month.Month()) + "/" +
                      std::to_string(month.Year()) + " was reached and not paid before the game ended; paid now");
        }
    }
}

void DailyManager::Dispose() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::MaxMainLevelChange, this, &DailyManager::OnMaxMainLevelChange);
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &DailyManager::OnLoadedOnlineDb);
    }
    listening_ = false;
    Singleton<DailyManager>::Dispose();
}

void DailyManager::LoadRow() {
    DailyLocalData = DailyLevelLocalData();
    SQLite3Operate* db = Archive();
    if (!db) return;
    auto rows = db->SelectArrayT<DailyLevelLocalData>();
    // First start: the table is made if missing, a default row is inserted and read back. Should
    // that fail too, the defaults set above stay in use.
    if (!rows || rows->empty()) {
        if (!db->TableExists<DailyLevelLocalData>()) db->CreateTable<DailyLevelLocalData>(false);
        db->InsertT(DailyLevelLocalData());
        rows = db->SelectArrayT<DailyLevelLocalData>();
    }
    if (rows && !rows->empty() && rows->front()) DailyLocalData = *rows->front();
}

void DailyManager::LoadDays() {
    DaysLocalData.clear();
    completedCount_ = 0;
    SQLite3Operate* db = Archive();
    if (!db) return;
    if (auto rows = db->SelectArrayT<DailyLevelDayLocalData>()) {
        for (const auto& row : *rows) {
            if (row) DaysLocalData[row->Date] = *row;
        }
    }
    // Counted from the map and not from the rows, so two rows with the same date count as one day.
    for (const auto& [date, day] : DaysLocalData) completedCount_ += day.Completed ? 1 : 0;
}

void DailyManager::SaveRow() {
    if (SQLite3Operate* db = Archive()) db->UpdateOrInsert(DailyLocalData);
}

void DailyManager::LoadRewardConfigs() {
    if (rewardConfigsLoaded_) return;
    // Set before the read, so the read is tried once and an empty result is kept as well, until
    // OnLoadedOnlineDb clears the flag.
    rewardConfigsLoaded_ = true;
    DataManager* data = DataManager::CurrentInstance();
    if (!data || !data->ConfigSQLite3Operate) return;
    if (auto rows = data->ConfigSQLite3Operate->SelectArrayT<DailyLevelRewardConfig>()) {
        for (const auto& row : *rows) {
            if (row) dailyLevelRewardConfigs.push_back(*row);
        }
    }
}

// --- Unlock and dates ---------------------------------------------------------------------------------------------

bool DailyManager::Unlocked() const { return DataManager::Player && DataManager::Player->CurrentLevel > mUnlockLevelID; }

// Years up to 1970 count as unset just like empty text: "12/31/1970" is unset, "01/01/1971" is
// set.
bool DailyManager::IsUnsetDate(const std::string& text) {
    return text.empty() || CommonMethod::TryParseShortDateTime(text).Year() <= 1970;
}

// Not const, since asking can record the date: once the level is reached and no date is stored,
// today becomes the unlock date before it is returned.
engine::DateTime DailyManager::UnlockDate() {
    if (!Unlocked()) return engine::DateTime(9999, 1, 1);
    if (IsUnsetDate(DailyLocalData.UnlockDate)) TryUnlockDaily();
    return CommonMethod::TryParseShortDateTime(DailyLocalData.UnlockDate).Date();
}

engine::DateTime DailyManager::TodayDate() { return DailyClock::Today(); }

std::string DailyManager::TodayDateString() { return GetDateStringByDateTime(TodayDate()); }

std::string DailyManager::GetDateStringByDateTime(const engine::DateTime& date) { return CommonMethod::DateTimeToShortString(date); }

engine::DateTime DailyManager::CurrentPlayDate() const {
    return CommonMethod::TryParseShortDateTime(DailyLocalData.CurrentPlayDate).Date();
}

// A day without a record was never dealt a level and counts as not completed.
bool DailyManager::IsDateCompleted(const std::string& date) const {
    auto it = DaysLocalData.find(date);
    return it != DaysLocalData.end() && it->second.Completed;
}

std::string DailyManager::GetCompleteLevelIDs() const {
    std::string out;
    for (const auto& [date, day] : DaysLocalData) {
        if (day.Completed) out += std::to_string(day.LevelID) + " ";
    }
    return out;
}

// The pointer leads into DaysLocalData. Dealing other days leaves it valid, but LoadDays clears
// the map and ends its life.
const DailyLevelDayLocalData* DailyManager::GetDayInfo(const std::string& date) const {
    auto it = DaysLocalData.find(date);
    return it == DaysLocalData.end() ? nullptr : &it->second;
}

std::vector<engine::DateTime> DailyManager::GetMonthsDate() { return GetMonthsData(UnlockDate()); }

std::vector<engine::DateTime> DailyManager::GetMonthsData(const engine::DateTime& unlockDay) const {
    return GetMonthsData(unlockDay, DailyClock::ServerDate());
}

std::vector<engine::DateTime> DailyManager::GetMonthsData(const engine::DateTime& unlockDay, const engine::DateTime& serverDate) {
    const engine::DateTime today = serverDate.Date();
    if (today < unlockDay.Date()) return {today};
    std::vector<engine::DateTime> months;
    // Compares months and ignores the day. From 11/20/2024 to 02/03/2025 the difference starts at
    // 12 + 2 - 11 = 3 and falls to 0, giving four entries, although February 20 is still ahead.
    // Callers should rely on the year and month of an entry, not on its day.
    for (engine::DateTime d = unlockDay.Date(); (today.Year() - d.Year()) * 12 + today.Month() - d.Month() >= 0; d = d.AddMonths(1)) {
        months.push_back(d);
    }
    return months;
}

std::vector<engine::DateTime> DailyManager::GetDatesInMonth(int year, int month) {
    std::vector<engine::DateTime> dates;
    const int days = engine::DateTime::DaysInMonth(year, month);
    for (int day = 1; day <= days; ++day) dates.emplace_back(year, month, day);
    return dates;
}

void DailyManager::RefreshUnlockInfo() {
    // A negative configured level is raised to 0, so a player must at least be past level 0. The
    // level may have dropped with new configuration, which is why unlocking is tried right after.
    mUnlockLevelID = std::max(0, ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_DailyLevel_Unlock_Leve));
    TryUnlockDaily();
}

void DailyManager::TryUnlockDaily() {
    // The stored date makes unlocking happen once, so this may be called on each level change, at
    // start and from UnlockDate.
    if (!Unlocked() || !IsUnsetDate(DailyLocalData.UnlockDate)) return;
    SetUnlockDate(TodayDateString());
    SetCurrentPlayDateAsToday();
    // Raised after both dates are stored, so listeners already see the unlocked state.
    EventDispatcher::TriggerEvent<EventKey::E_DailyLevelUnlocked>();
}

void DailyManager::SetUnlockDate(const std::string& date) {
    // The first date stands. Only UseRemoteData replaces it, by writing the field directly.
    if (!IsUnsetDate(DailyLocalData.UnlockDate)) return;
    DailyLocalData.UnlockDate = date;
    SaveRow();
    DailySyncHelper::UpdateDailyData(DailySyncData::KEY_UNLOCK_DATA, date);
}

void DailyManager::SetCurrentPlayDate(const std::string& date, bool isBuy) {
    // Setting the same date again must change nothing: it would otherwise reset the bought mark
    // and throw away the extra words collected in the level under way.
    if (date == DailyLocalData.CurrentPlayDate) return;
    DailyLocalData.CurrentPlayDate = date;
    DailyLocalData.CurrentLevelIsBuy = isBuy;
    SaveRow();
    if (DataManager::Player) DataManager::Player->ClearDailyLevelExtraWord();
    DailySyncHelper::UpdateDailyData(DailySyncData::KEY_PLAY_DATA, date);
    DailySyncHelper::UpdateDailyData(DailySyncData::KEY_IS_PAY, isBuy);
}

void DailyManager::CorrectCurrentPlayDate() {
    if (!Unlocked()) return;
    // A bought day is kept across a restart while it is unfinished and not later than the server
    // date. With 03/02 bought and today 03/05, the play date stays on 03/02; once that day is won,
    // the next start moves it to 03/05. A day that was not bought goes to today.
    const bool keep = DailyLocalData.CurrentLevelIsBuy && !CurrentLevelCompleted() && !IsUnsetDate(DailyLocalData.CurrentPlayDate) &&
                      CurrentPlayDate() <= DailyClock::ServerDate();
    if (!keep) SetCurrentPlayDateAsToday();
}

void DailyManager::OnLoadedOnlineDb() {
    // Newer configuration databases: the price, the unlock level, the level groups and the month rewards
    // are read again.
    UnlockDayCost = ConstantData::Instance()->GetConstantDataInt(ConstantID::E_DailyLevelUnlockCost);
    // Pointers handed out by RewardConfigOfMonth and LastDailyLevelRewardConfig end here. Clearing
    // the flag as well makes the next lookup read the rows again.
    dailyLevelRewardConfigs.clear();
    rewardConfigsLoaded_ = false;
    RefreshUnlockInfo();
    GetLevelPool();
}

void DailyManager::OnMaxMainLevelChange(bool byRemoteData, bool) {
    // Progress that came from remote data records no unlock date here; Init or UnlockDate does it
    // later if none is stored by then.
    if (!byRemoteData) TryUnlockDaily();
}

// --- Play ----------------------------------------------------------------------------------------------------------

bool DailyManager::Play(const std::string& date) {
    // Returning to the current play date skips the charge, so a bought day can be started again
    // without paying while it stays the play date.
    if (date != CurrentPlayDateString()) {
        const bool buy = date != TodayDateString();
        if (buy) {
            // Paid before anything else changes: on a failed debit the play date, the days and the
            // pool are as they were.
            if (!DataManager::Player || !DataManager::Player->DebitBalance(UnlockDayCost)) return false;
            AnalyticsApi::Current().PutCoinConsumeNew("daily25", UnlockDayCost);
            AnalyticsApi::Current().OnBuyDaily(date);
        }
        SetCurrentPlayDate(date, buy);
    }
    auto it = DaysLocalData.find(date);
    // The level is drawn on the first play only and stored at once. Later plays find the record
    // and use its LevelID, since drawing again would use up another level of the pool.
    if (it == DaysLocalData.end()) {
        DailyLevelDayLocalData day;
        day.Date = date;
        day.LevelID = GetNewLevelID();
        day.Completed = false;
        if (SQLite3Operate* db = Archive()) db->UpdateOrInsert(day);
        DailySyncHelper::UpdateDailyDayData(day);
        it = DaysLocalData.emplace(date, day).first;
    }
    const int levelId = it->second.LevelID;
    DataManager* data = DataManager::CurrentInstance();
    // The day stores only an id; the level itself is read from the level database, and with no
    // database or no such row nothing is started.
    std::shared_ptr<LevelConfig> row = data && data->LevelCfgSQL ? data->LevelCfgSQL->SelectTbyId<LevelConfig>(Value(levelId)) : nullptr;
    if (!row) {
        Log::Error("DailyManager.Play: no level row " + std::to_string(levelId));
        return false;
    }
    if (DataManager::Player) DataManager::Player->PlayLevel = levelId;
    WordGameApi::Current().InitLevel(*row);
    return true;
}

std::vector<int> DailyManager::GetLevelsInCurrentRandomIndex() const {
    std::vector<int> ids;
    DataManager* data = DataManager::CurrentInstance();
    if (!data || !data->LevelCfgSQL) return ids;
    // A group is the set of daily levels whose ChapterId equals LevelRandomIndex. An empty result
    // also tells AddLevelRandomIndex that it has run past the last group.
    if (auto rows = data->LevelCfgSQL->SelectArrayT<LevelConfig>("Id >= ? AND ChapterId = ?",
                                                                 {Value(kFirstDailyLevel), Value(DailyLocalData.LevelRandomIndex)})) {
        for (const auto& row : *rows) {
            if (row && CommonMethod::IsDailyLevel(row->Id)) ids.push_back(row->Id);
        }
    }
    return ids;
}

// The pool is the current group without the ids already dealt: group 100001, 100002, 100003 with
// AppearedLevels "100001" leaves 100002 and 100003. It must be rebuilt whenever the group or that
// list is replaced, or levels of the old group would still be dealt.
void DailyManager::GetLevelPool() {
    const std::vector<int32_t> appeared = CommonMethod::TryParseListInt(DailyLocalData.AppearedLevels, '&');
    const std::set<int> seen(appeared.begin(), appeared.end());
    mLevelPool.clear();
    for (int id : GetLevelsInCurrentRandomIndex()) {
        if (!seen.count(id)) mLevelPool.push_back(id);
    }
}

int DailyManager::GetNewLevelID() {
    // The group is used up, so dealing moves to the next one and fills the pool from it.
    if (mLevelPool.empty()) {
        AddLevelRandomIndex();
        GetLevelPool();
    }
    // Even the new group has no levels. The first daily level is returned without being recorded
    // as dealt.
    if (mLevelPool.empty()) {
        Log::Error("Level pool is empty!");
        return kFirstDailyLevel;
    }
    // Group 0 is dealt from the front, later groups at random. The distribution includes its upper
    // bound, hence size - 1, and the pool must not be empty here or that subtraction would wrap
    // around.
    size_t index = 0;
    if (DailyLocalData.LevelRandomIndex >= 1) {
        std::uniform_int_distribution<size_t> pick(0, mLevelPool.size() - 1);
        index = pick(rng_);
    }
    const int id = mLevelPool[index];
    // Recorded in the archive as well as taken from the pool, so a pool rebuilt after a restart
    // leaves the level out too.
    AddAppearedLevel(id);
    mLevelPool.erase(mLevelPool.begin() + static_cast<std::ptrdiff_t>(index));
    return id;
}

void DailyManager::AddLevelRandomIndex() {
    DailyLocalData.LevelRandomIndex += 1;
    // The list holds ids of the current group only. If it were kept, a group reached again after
    // the wrap would look fully dealt. With groups 0 to 3, index 3 goes to 4, finds nothing and
    // becomes 1.
    DailyLocalData.AppearedLevels.clear();
    // The opening group is dealt once only: past the last group dealing wraps to group 1.
    if (GetLevelsInCurrentRandomIndex().empty()) DailyLocalData.LevelRandomIndex = 1;
    SaveRow();
    DailySyncHelper::UpdateDailyData(DailySyncData::KEY_RANDOM_INDEX, DailyLocalData.LevelRandomIndex);
    DailySyncHelper::UpdateDailyData(DailySyncData::KEY_APPEARED_LEVEL, DailyLocalData.AppearedLevels);
}

void DailyManager::AddAppearedLevel(int levelId) {
    // The separator is left out for the first id, so the list grows from "" to "100001" to
    // "100001&100002" and GetLevelPool can split it on '&'.
    DailyLocalData.AppearedLevels += (DailyLocalData.AppearedLevels.empty() ? "" : "&") + std::to_string(levelId);
    SaveRow();
    DailySyncHelper::UpdateDailyData(DailySyncData::KEY_APPEARED_LEVEL, DailyLocalData.AppearedLevels);
}

void DailyManager::FinishDailyLevel() {
    // Uses the play date, not today, so a bought day, or a level started before midnight and won
    // after it, is credited to its own day.
    const std::string date = CurrentPlayDateString();
    auto it = DaysLocalData.find(date);
    if (it == DaysLocalData.end()) {
        // A won level always has its day's record; one lost is made again for the level played.
        DailyLevelDayLocalData day;
        day.Date = date;
        day.LevelID = DataManager::Player ? DataManager::Player->PlayLevel : kFirstDailyLevel;
        it = DaysLocalData.emplace(date, day).first;
    }
    // Tested before the flag is set, so winning a completed day again leaves the total unchanged.
    if (!it->second.Completed) ++completedCount_;
    it->second.Completed = true;
    if (SQLite3Operate* db = Archive()) db->UpdateOrInsert(it->second);
    DailySyncHelper::UpdateDailyDayData(it->second);
    AccountApi::Current().UploadUserBase("Daily", std::to_string(completedCount_));
    // Raised last, so listeners find the day stored and the total already raised.
    EventDispatcher::TriggerEvent<EventKey::E_FinishDailyLevel>(date);
}

// --- Months and themes ---------------------------------------------------------------------------------------------

bool DailyManager::IsMonthCompleteAll(int year, int month) const {
    // Runs over the whole calendar month, including days before the unlock and days still to come.
    // The month of the unlock therefore needs its earlier days bought, and the current month
    // cannot be complete before its last day is won.
    const int days = engine::DateTime::DaysInMonth(year, month);
    for (int day = 1; day <= days; ++day) {
        if (!IsDateCompleted(GetDateStringByDateTime(engine::DateTime(year, month, day)))) return false;
    }
    return true;
}

int DailyManager::CompletedInMonth(int year, int month) const {
    int count = 0;
    const int days = engine::DateTime::DaysInMonth(year, month);
    for (int day = 1; day <= days; ++day) count += IsDateCompleted(GetDateStringByDateTime(engine::DateTime(year, month, day))) ? 1 : 0;
    return count;
}

const DailyLevelRewardConfig* DailyManager::RewardConfigOfMonth(int month) const {
    // The rows are loaded on first need, which is why constness is cast away. The returned pointer
    // leads into the vector and lasts until OnLoadedOnlineDb clears it.
    const_cast<DailyManager*>(this)->LoadRewardConfigs();
    const std::string id = std::to_string(month);
    for (const auto& row : dailyLevelRewardConfigs) {
        if (row.ID == id) return &row;
    }
    return nullptr;
}

const DailyLevelRewardConfig* DailyManager::LastDailyLevelRewardConfig() const {
    const_cast<DailyManager*>(this)->LoadRewardConfigs();
    return dailyLevelRewardConfigs.empty() ? nullptr : &dailyLevelRewardConfigs.back();
}

int DailyManager::GetThemeRewardID(const engine::DateTime& date) const {
    // No fallback to the last row here, unlike MonthRewards: a month without its own row gives no
    // theme. The theme is the final entry of RewardIDs, the one for the whole month, and counts
    // only if the catalog knows it as a theme.
    const DailyLevelRewardConfig* row = RewardConfigOfMonth(date.Month());
    if (!row) return -1;
    const std::vector<int32_t> ids = CommonMethod::TryParseListInt(row->RewardIDs, '&');
    if (ids.empty() || !ThemeCatalog::Current().IsThemeID(ids.back())) return -1;
    return ids.back();
}

void DailyManager::CheckThemeUnlock(bool needChangeToThis) {
    if (!Unlocked()) return;
    // Goes through all months at each call, so a theme missed earlier, or one added by newer
    // configuration, is still unlocked at the next start.
    for (const engine::DateTime& month : GetMonthsDate()) {
        if (!IsMonthCompleteAll(month.Year(), month.Month())) continue;
        const int theme = GetThemeRewardID(month);
        if (theme != -1) ThemeCatalog::Current().UnlockTheme(theme, needChangeToThis);
    }
}

int DailyManager::PaidMilestone(int year, int month) {
    DataManager* data = DataManager::CurrentInstance();
    // The value is the star count of the highest milestone paid, so 14 means that milestone and
    // those below it are settled; 0 means none.
    return data ? data->GetInt(kPaidMilestoneKey + MonthReplaceKey(year, month), 0) : 0;
}

std::optional<DailyMonthRewards> DailyManager::MonthRewards(int year, int month, int completed) {
    const DailyLevelRewardConfig* row = RewardConfigOfMonth(month);
    // A month without a row of its own uses the last row of the table; with no rows at all, row
    // stays null and goes to PlanMonthRewards like that.
    if (!row) row = LastDailyLevelRewardConfig();
    const int days = engine::DateTime::DaysInMonth(year, month);
    bool lastThemeOwned = false;
    if (row) {
        const std::vector<int32_t> ids = CommonMethod::TryParseListInt(row->RewardIDs, '&');
        if (!ids.empty() && ThemeCatalog::Current().IsThemeID(ids.back())) {
            const std::vector<int> owned = ThemeCatalog::Current().OwnedThemes();
            lastThemeOwned = std::find(owned.begin(), owned.end(), ids.back()) != owned.end();
        }
    }
    const std::string flagKey = MonthReplaceKey(year, month);
    std::optional<DailyMonthRewards> plan = PlanMonthRewards(row, month, completed, days, lastThemeOwned,
                                                             UPlayerPrefs::GetInt(flagKey, 0) == 1, PaidMilestone(year, month));
    // Stored so that later plans for this month are told of the replacement, whatever the theme's
    // ownership is by then. Drawing a plan can therefore write, even when nothing is paid.
    if (plan && plan->setReplaceFlag) UPlayerPrefs::SetInt(flagKey, 1);
    return plan;
}

std::vector<UIDailyCalendarRewardData> DailyManager::PayDueMilestones(int year, int month) {
    std::vector<UIDailyCalendarRewardData> paid;
    std::optional<DailyMonthRewards> plan = MonthRewards(year, month);
    if (!plan) return paid;
    // Starts from the stored milestone so the record cannot go down: with 7 stored and rewards due
    // at 14 and 21, it becomes 21.
    int highest = PaidMilestone(year, month);
    for (const UIDailyCalendarRewardData& reward : plan->rewards) {
        if (!reward.needClaim) continue;
        paid.push_back(reward);
        highest = std::max(highest, reward.starCount);
    }
    if (paid.empty()) return paid;
    // The grants and the record of what was paid go to the archive together.
    DataManager* data = DataManager::CurrentInstance();
    SQLite3Batch batch(data ? data->LocalSQLite3Operate.get() : nullptr);
    for (const UIDailyCalendarRewardData& reward : paid) CommonMethod::AddItem({.id = reward.rewardID,
                                                                                .count = reward.rewardCount,
                                                                                .from = PropFrom::DailyGame});
    // PaidMilestone gives this number to the next plan. The batch lives to the end of the
    // function, so it covers this write along with the grants.
    if (data) data->SetInt(kPaidMilestoneKey + MonthReplaceKey(year, month), highest);
    return paid;
}

// Takes the days and unlock date as arguments, so a cloud record can be counted without touching
// the local state; the manager serves only for the server date and reward rows.
int DailyManager::CountThemeMonths(const std::map<std::string, bool>& completedDays, const std::string& unlockDate,
                                   const DailyManager& manager) {
    if (IsUnsetDate(unlockDate)) return 0;
    int count = 0;
    for (const engine::DateTime& month : manager.GetMonthsData(CommonMethod::TryParseShortDateTime(unlockDate))) {
        bool all = true;
        for (int day = 1, n = engine::DateTime::DaysInMonth(month.Year(), month.Month()); all && day <= n; ++day) {
            auto it = completedDays.find(GetDateStringByDateTime(engine::DateTime(month.Year(), month.Month(), day)));
            all = it != completedDays.end() && it->second;
        }
        if (all && manager.GetThemeRewardID(month) != -1) ++count;
    }
    return count;
}

int DailyManager::GetRemoteDailyThemeCount() const {
    if (!remoteRecord_ || !remoteRecord_->is_object()) return 0;
    auto dates = remoteRecord_->find(DailySyncData::KEY_DATES);
    if (dates == remoteRecord_->end() || !dates->is_object()) return 0;
    std::map<std::string, bool> days;
    for (const auto& [key, value] : dates->items()) {
        if (!value.is_string()) continue;
        std::optional<DailyLevelDayLocalData> day = DailyLevelDayLocalData::Parse(value.get<std::string>());
        // If a date occurs twice, one completed entry is enough, whichever comes first. Texts that
        // do not parse or carry a malformed date are left out.
        if (day && IsShortDate(day->Date)) days[day->Date] = days[day->Date] || day->Completed;
    }
    const auto unlock = remoteRecord_->find(DailySyncData::KEY_UNLOCK_DATA);
    return CountThemeMonths(days, unlock != remoteRecord_->end() && unlock->is_string() ? unlock->get<std::string>() : "", *this);
}

// --- The cloud record -----------------------------------------------------------------------------------------------

bool DailyManager::IsShortDate(const std::string& text) {
    // The length is tested first, so the fixed positions below exist, and the digit test means
    // stoi gets exactly four digits and cannot throw. "3/1/2025" fails on length, "02/30/2025" has
    // the right shape but fails as a calendar day.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
    for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    const int month = (text[0] - '0') * 10 + (text[1] - '0');
    const int day = (text[3] - '0') * 10 + (text[4] - '0');
    const int year = std::stoi(text.substr(6));
    return year >= 1 && engine::DateTime::IsValid(year, month, day);
}

nlohmann::ordered_json DailyManager::LocalRecord() const {
    nlohmann::ordered_json record;
    record[DailySyncData::KEY_PLAY_DATA] = DailyLocalData.CurrentPlayDate;
    record[DailySyncData::KEY_UNLOCK_DATA] = DailyLocalData.UnlockDate;
    record[DailySyncData::KEY_RANDOM_INDEX] = DailyLocalData.LevelRandomIndex;
    record[DailySyncData::KEY_APPEARED_LEVEL] = DailyLocalData.AppearedLevels;
    record[DailySyncData::KEY_IS_PAY] = DailyLocalData.CurrentLevelIsBuy;
    // Made an object explicitly, so that with no days it is written as {} and not as null. The
    // keys must match those UseRemoteData reads.
    nlohmann::ordered_json dates = nlohmann::ordered_json::object();
    for (const auto& [date, day] : DaysLocalData) dates[DailySyncData::DateKey(date)] = DailySyncData::DayText(day);
    record[DailySyncData::KEY_DATES] = std::move(dates);
    return record;
}

void DailyManager::KeepRemoteRecord(const nlohmann::json* record) {
    if (record) {
        // A copy is kept, so the caller's record may go away afterwards; a null pointer forgets
        // the kept one.
        remoteRecord_ = *record;
    } else {
        remoteRecord_.reset();
    }
}

bool DailyManager::UseRemoteData() {
    if (!remoteRecord_ || !remoteRecord_->is_object()) return false;
    const nlohmann::json& record = *remoteRecord_;
    // A missing field or one of another type reads as empty text, or as 0 in the helper below, so
    // a damaged record cannot throw here.
    auto text = [&](const char* key) {
        auto it = record.find(key);
        return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto number = [&](const char* key) {
        auto it = record.find(key);
        return it != record.end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    auto it = record.find(DailySyncData::KEY_IS_PAY);
    const bool isPay = it != record.end() && it->is_boolean() && it->get<bool>();
    SQLite3Operate* db = Archive();
    // Groups the row, the delete and the new days into one transaction, so the old days are not
    // lost without the restored ones taking their place.
    SQLite3Batch batch(db);
    // A malformed date becomes empty, that is unset. If the player is past the unlock level,
    // GetMonthsDate further down then records today as the unlock date.
    DailyLocalData.UnlockDate = IsShortDate(text(DailySyncData::KEY_UNLOCK_DATA)) ? text(DailySyncData::KEY_UNLOCK_DATA) : "";
    DailyLocalData.CurrentPlayDate = IsShortDate(text(DailySyncData::KEY_PLAY_DATA)) ? text(DailySyncData::KEY_PLAY_DATA) : "";
    DailyLocalData.LevelRandomIndex = std::max(0, number(DailySyncData::KEY_RANDOM_INDEX));
    DailyLocalData.AppearedLevels = text(DailySyncData::KEY_APPEARED_LEVEL);
    DailyLocalData.CurrentLevelIsBuy = isPay;
    SaveRow();
    // Needs the restored group and dealt ids, so it follows their assignment.
    GetLevelPool();
    // Inside the batch: a plain delete (the table is not compacted in a transaction).
    if (db) db->Exec("DELETE FROM DailyLevelDayLocalData");
    // Keyed by date, so a date given twice is inserted once, with the entry read last.
    std::map<std::string, DailyLevelDayLocalData> days;
    auto dates = record.find(DailySyncData::KEY_DATES);
    if (dates != record.end() && dates->is_object()) {
        for (const auto& [key, value] : dates->items()) {
            std::optional<DailyLevelDayLocalData> day =
                value.is_string() ? DailyLevelDayLocalData::Parse(value.get<std::string>()) : std::nullopt;
            if (!day || !IsShortDate(day->Date) || !CommonMethod::IsDailyLevel(day->LevelID)) {
                Log::Error("DailyManager.UseRemoteData: day " + key + " skipped, not a day text: " + value.dump());
                continue;
            }
            days[day->Date] = *day;
        }
    }
    if (db) {
        for (const auto& [date, day] : days) db->InsertT(day);
    }
    // Reads back what was just inserted and recounts the completed days; the milestones and themes
    // below are worked out from this map.
    LoadDays();
    // What the restored days reached counts as paid: the restored archive had its milestones.
    for (const engine::DateTime& month : GetMonthsDate()) {
        if (std::optional<DailyMonthRewards> plan = MonthRewards(month.Year(), month.Month())) {
            // Starts at 0 and not at the stored milestone: the local record is replaced and may go
            // down if the restored days reached less.
            int highest = 0;
            for (const UIDailyCalendarRewardData& reward : plan->rewards) {
                if (reward.claimed) highest = std::max(highest, reward.starCount);
            }
            if (DataManager* data = DataManager::CurrentInstance()) data->SetInt(kPaidMilestoneKey + MonthReplaceKey(month.Year(), month.Month()), highest);
        }
    }
    // Runs after the days are loaded, since completed months are found in them.
    CheckThemeUnlock(true);
    return true;
}

nlohmann::ordered_json DailyManager::StateJson() {
    nlohmann::ordered_json state;
    state["unlocked"] = Unlocked();
    state["unlockLevel"] = mUnlockLevelID;
    // Read from the field and not through UnlockDate, which could record a date; printing the
    // state leaves it unchanged.
    state["unlockDate"] = DailyLocalData.UnlockDate;
    state["today"] = TodayDateString();
    state["playDate"] = DailyLocalData.CurrentPlayDate;
    state["isBuy"] = DailyLocalData.CurrentLevelIsBuy;
    state["randomIndex"] = DailyLocalData.LevelRandomIndex;
    state["appeared"] = DailyLocalData.AppearedLevels;
    state["completed"] = completedCount_;
    state["playLevel"] = DataManager::Player ? DataManager::Player->PlayLevel : 0;
    nlohmann::ordered_json days = nlohmann::ordered_json::object();
    for (const auto& [date, day] : DaysLocalData) days[date] = DailySyncData::DayText(day);
    state["days"] = std::move(days);
    return state;
}

}  // namespace lexora
