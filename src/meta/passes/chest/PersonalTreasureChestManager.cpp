/*
 * Runs the weekly chest: server time and player level decide whether it is open, a changed chest
 * id starts a new counting task, and won levels are turned into stage rewards. Init has to run
 * before RefreshState, which does nothing until then, and OnLevelSuccess works on the state and
 * stage list that RefreshState left. The chest id, the stage number and the amount inside that
 * stage live in the preferences. A won level also writes them to the archive in the same
 * transaction as the rewards, which lets Init repair preferences that fell behind.
 */
#include "meta/passes/chest/PersonalTreasureChestManager.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FeatureGates.h"
#include "app/core/FinishLevelParam.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemGrantException.h"
#include "app/items/ItemGrantTable.h"
#include "app/items/ItemType.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/DateTimeFormat.h"
#include "engine/Debug.h"
#include "framework/tasks/TaskManager.h"

namespace lexora {

namespace {

// Without a loaded player the level is 0, which keeps a chest with a positive unlock level closed.
int CurrentLevel() { return DataManager::Player ? DataManager::Player->CurrentLevel : 0; }

engine::DateTime ServerTime() { return GameManager::ServerTime(); }

// The base date of constant 29: "yyyy/M/d", optionally with " H:mm:ss", or "yyyy-MM-dd" (with
// " HH:mm:ss").
std::optional<engine::DateTime> ReadBaseDate(const std::string& text) {
    // The formats are tried in turn and the first that fits gives the date. A text that fits none
    // yields no date, and Parse then refuses the whole constant.
    for (const char* format : {"yyyy/M/d", "yyyy/M/d H:mm:ss", "yyyy-M-d", "yyyy-M-d H:mm:ss"}) {
        engine::DateTime date;
        if (engine::DateTimeFormat::TryParseExact(text, format, date)) return date;
    }
    return std::nullopt;
}

// "d&h[&...]": the day and the hour; none unless both are whole numbers in range.
std::optional<std::pair<int, int>> ReadDayHour(const std::string& text) {
    const std::vector<std::string> parts = CommonMethod::TryParseListString(text, '&');
    if (parts.size() < 2) return std::nullopt;
    auto whole = [](const std::string& s, int low, int high) -> std::optional<int> {
        // The digit test refuses signs and spaces, and the limit of three characters keeps
        // std::stoi from overflowing. Leading zeros pass, so "07" reads as 7.
        if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }) || s.size() > 3) return std::nullopt;
        const int v = std::stoi(s);
        if (v < low || v > high) return std::nullopt;
        return v;
    };
    const std::optional<int> day = whole(parts[0], 0, 6);
    const std::optional<int> hour = whole(parts[1], 0, 23);
    if (!day || !hour) return std::nullopt;
    return std::make_pair(*day, *hour);
}

int DayOfWeekFromMonday(const engine::DateTime& date) { return static_cast<int>(CommonMethod::GetStartOfWeekMonday(date)); }

AnalyticsApi& Reports() { return AnalyticsApi::Current(); }

}  // namespace

// --- Weekly window ---------------------------------------------------------------------------------------

std::optional<PersonalChestWindow> PersonalChestWindow::Parse(const std::string& text) {
    // "2024/1/1;100;0&10,6&20" gives the base date, base id 100, a start on day 0 at 10 and an end
    // on day 6 at 20. An empty text gives a window without a base date and no log entry, a
    // malformed one gives nullopt and an error. Callers have to check both the optional and
    // baseDate.
    PersonalChestWindow window;
    if (text.empty()) return window;
    const std::vector<std::string> parts = CommonMethod::TryParseListString(text, ';');
    // A wrong number of parts leaves the later values empty instead of indexing past the end, so
    // the single check below covers all the ways the text can fail.
    const std::vector<std::string> times = parts.size() == 3 ? CommonMethod::TryParseListString(parts[2], ',') : std::vector<std::string>();
    const std::optional<engine::DateTime> base = parts.size() == 3 ? ReadBaseDate(parts[0]) : std::nullopt;
    const std::optional<std::pair<int, int>> start = times.size() == 2 ? ReadDayHour(times[0]) : std::nullopt;
    const std::optional<std::pair<int, int>> end = times.size() == 2 ? ReadDayHour(times[1]) : std::nullopt;
    const bool idReads = parts.size() == 3 && !parts[1].empty() &&
                         std::all_of(parts[1].begin(), parts[1].end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    if (!base || !start || !end || !idReads) {
        Log::Error("PersonalTreasureChestManager: the weekly constant \"" + text +
                   "\" is not \"baseDate;baseId;startDay&startHour,endDay&endHour\"; the chest stays closed");
        return std::nullopt;
    }
    window.baseDate = base;
    window.baseId = CommonMethod::TryParseInt(parts[1]);
    window.startDay = start->first;
    window.startHour = start->second;
    window.endDay = end->first;
    window.endHour = end->second;
    return window;
}

// The start hour belongs to the window and the end hour does not: with 0&10 to 6&20, day 0 at
// 10:00 is open and day 6 at 20:00 is closed. In a window from day 4 to day 1, day 5 is open
// through the first test and day 0 through the second, while day 2 fails both.
bool PersonalChestWindow::IsOpen(const engine::DateTime& now) const {
    const int day = DayOfWeekFromMonday(now);
    const int hour = now.Hour();
    const bool afterStart = day > startDay || (day == startDay && hour >= startHour);
    const bool beforeEnd = day < endDay || (day == endDay && hour < endHour);
    // A window that runs past Sunday night is open after its start or before its end.
    return endDay < startDay ? (afterStart || beforeEnd) : (afterStart && beforeEnd);
}

// Moves midnight of the current date by the difference in days and then adds the start hour. On
// day 3 with a start on day 1 that is two days back.
engine::DateTime PersonalChestWindow::StartAround(const engine::DateTime& now) const {
    const int day = DayOfWeekFromMonday(now);
    return now.Date().AddDays(startDay - day).AddHours(startHour);
}

engine::DateTime PersonalChestWindow::EndAround(const engine::DateTime& now) const {
    const int day = DayOfWeekFromMonday(now);
    int days = endDay - day;
    // In a window that wraps, the end lies in the next week while the current day is still on the
    // start side. For start day 4 and end day 1, day 5 gives 1 - 5 + 7 = 3 days ahead, and day 0
    // gives 1 day without the correction.
    if (endDay < startDay && day >= startDay) days += 7;
    return now.Date().AddDays(days).AddHours(endHour);
}

// With base id 100, a moment 20 days after the base date gives 100 + 20 / 7 = 102. Weeks are
// counted from the base date itself, so its weekday and time of day decide when the id changes.
// Without a base date the id is 0.
int PersonalChestWindow::ChestId(const engine::DateTime& now) const {
    if (!baseDate) return 0;
    // Whole days, cut toward zero, then whole weeks, cut toward zero.
    const int64_t days = (now.Ticks() - baseDate->Ticks()) / engine::TimeSpan::TicksPerDay;
    return baseId + static_cast<int>(days / 7);
}

// --- Life cycle ------------------------------------------------------------------------------------------

void PersonalTreasureChestManager::Init() {
    // The rows are loaded first because the finish report, the list of unlock levels and the
    // restore all read them.
    mInited = true;
    ReloadConfigs();
    HandleChestFinishBQ();
    // A player who never had a chest task has no stored id (and no task to remove).
    taskId = UPlayerPrefs::HasKey(CHEST_CURRENT_TASK_ID) ? UPlayerPrefs::GetInt(CHEST_CURRENT_TASK_ID, -1) : -1;
    // Cleared so that a repeated Init does not list the same levels twice.
    OpenLevelIdsByLevel.clear();
    for (const auto& row : tConfigs) {
        if (row && row->startTime == CHEST_BY_LEVEL) OpenLevelIdsByLevel.push_back(row->level);
    }
    // Listening resumes here when the task manager still knows the stored task. Otherwise it
    // begins when RefreshState or a restore starts a task.
    if (taskId >= 0 && TaskManager::Instance()->GetTask(taskId)) ListenToLevels();
    RestoreFromArchive();
    // The flag keeps a repeated Init from registering the handler a second time.
    if (!mListeningToConfig) {
        EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &PersonalTreasureChestManager::OnLoadedOnlineDb);
        mListeningToConfig = true;
    }
    EventDispatcher::TriggerEvent<EventKey::E_PersonalTreasureChestInitFinish>();
}

// Both registrations name this object as the receiver, so they are taken back before the singleton
// is disposed of.
void PersonalTreasureChestManager::Dispose() {
    StopListeningToLevels();
    if (mListeningToConfig) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &PersonalTreasureChestManager::OnLoadedOnlineDb);
        mListeningToConfig = false;
    }
    Singleton<PersonalTreasureChestManager>::Dispose();
}

void PersonalTreasureChestManager::ReloadConfigs() {
    // Takes the rows with an ID above 0. The first of them serves as the template of the weekly
    // chest, so the order of the rows matters.
    tConfigs = DataManager::Instance()->SelectConfigArrayT<PersonalTreasureChestConfig>({"ID"}, {">"}, {Value(0)}, {});
    // New rows: the next refresh builds the stages again.
    mStagesChestId = 0;
}

void PersonalTreasureChestManager::OnLoadedOnlineDb() { ReloadConfigs(); }

// Removing an earlier registration first makes repeated calls harmless: however often a task is
// started, one won level is counted by one handler call.
void PersonalTreasureChestManager::ListenToLevels() {
    StopListeningToLevels();
    EventDispatcher::AddEventListener(EventKey::FinishLevel, this, &PersonalTreasureChestManager::OnLevelSuccess);
    mListeningToLevels = true;
}

void PersonalTreasureChestManager::StopListeningToLevels() {
    if (!mListeningToLevels) return;
    EventDispatcher::RemoveEventListener(EventKey::FinishLevel, this, &PersonalTreasureChestManager::OnLevelSuccess);
    mListeningToLevels = false;
}

// Builds the running chest from a copy of the template row, which receives this week's start, end
// and id, so the loaded row keeps its own values. The state is set to Close up front, and the
// early returns rely on that to leave the chest closed.
std::optional<PersonalTreasureChestConfig> PersonalTreasureChestManager::GetCurrentConfig() {
    mCurrentChestState = PersonalTreasureChestState::Close;
    if (tConfigs.empty() || !tConfigs.front()) return std::nullopt;
    const std::optional<PersonalChestWindow> window =
        PersonalChestWindow::Parse(ConstantData::Instance()->GetConstantData(ConstantID::E_PersonalTreasureCfg));
    if (!window || !window->baseDate) return std::nullopt;
    const engine::DateTime now = ServerTime();
    // The unlock level is inclusive: a player exactly at the row's level already gets the chest.
    if (!window->IsOpen(now) || CurrentLevel() < tConfigs.front()->level) return std::nullopt;
    const std::string start = CommonMethod::DateTimeToString(window->StartAround(now), "yyyy/MM/dd HH:mm:ss");
    // FinishTime parses this end text again, so the format written here and TIME_FORMAT have to
    // agree.
    const std::string end = CommonMethod::DateTimeToString(window->EndAround(now), "yyyy/MM/dd HH:mm:ss");
    engine::Debug::Log("OpenTime: " + start + ", EndTime: " + end);
    PersonalTreasureChestConfig row = *tConfigs.front();
    row.startTime = start;
    row.endTime = end;
    row.ID = window->ChestId(now);
    mCurrentChestState = PersonalTreasureChestState::Open;
    mCurrentOpenType = PersonalTreasureChestOpenType::TimeAndLevel;
    return row;
}

// Returns true when a new chest has just begun. A manager before Init, a closed chest and a chest
// that is already known all give false, so false does not mean closed; the state is in
// mCurrentChestState.
bool PersonalTreasureChestManager::RefreshState() {
    if (!mInited) return false;
    mCurrentConfig = GetCurrentConfig();
    if (!mCurrentConfig) return false;
    const int id = mCurrentConfig->ID;
    // The same chest keeps its stage objects and the gain ids its paid stages took.
    if (mStagesChestId != id || progressToMissionData.empty()) {
        progressToMissionData = ParsePropReward(&*mCurrentConfig);
        mStagesChestId = id;
    }
    // The stored id marks the chest as begun, so a restart within the same week stops here and
    // keeps its progress and task. The stages are built before this return because they are not
    // stored and a restart needs them too.
    if (UPlayerPrefs::HasKey(CHEST_CURRENT_ID) && UPlayerPrefs::GetInt(CHEST_CURRENT_ID, 0) == id) return false;

    UPlayerPrefs::SetInt(CHEST_CURRENT_ID, id);
    // Stage numbers start at 1, so a fresh chest stands at stage 1 with nothing collected.
    RefreshProgressData(1, 0);
    isNeedWindow = mCurrentConfig->window == 1;
    TaskManager& tasks = *TaskManager::Instance();
    // The old task has to go before taskId is overwritten, because afterwards nothing here would
    // still name it.
    if (taskId >= 0) tasks.RemoveTask(taskId);
    // CHEST_BY_LEVEL also stands for an absent mission parameter, and the task receives an empty
    // text in its place.
    const std::string params = mCurrentConfig->missionPara == CHEST_BY_LEVEL ? "" : mCurrentConfig->missionPara;
    taskId = tasks.StartTask(mCurrentConfig->missionType, params, GetTaskStagesString(), 0, 0);
    UPlayerPrefs::SetInt(CHEST_CURRENT_TASK_ID, taskId);
    // Clears the reported mark of the previous chest, so that HandleChestFinishBQ can report this
    // one after its window ends.
    UPlayerPrefs::SetBool(CHEST_FINISH_BQ, false);
    ListenToLevels();
    return true;
}

// --- Level progress --------------------------------------------------------------------------------------

int PersonalTreasureChestManager::GetCurrentLevelAddAmount() {
    if (taskId < 0) return 0;
    TaskBase* task = TaskManager::Instance()->GetTask(taskId);
    if (!task) return 0;
    return task->GetTaskData(true).increasedSocre();
}

std::vector<PropLocalData> PersonalTreasureChestManager::RewardsToGrant(const MissionAmountToRewardsData& stage) {
    // While the card event collects, a single reward that holds card packs gives only its packs.
    const auto isPack = [](int id) { return CommonMethod::GetItemType(id) == ItemType::CollectionEvent_CardPack; };
    // A stage with the icon "-1" that holds an item and a pack pays just the pack while the gate
    // is on, and both when it is off. The any_of test keeps a stage without packs from ending up
    // with an empty list. Stages with another icon are paid in full.
    const bool packsOnly = stage.chestIcon == "-1" && FeatureGates::Ask(FeatureGate::CardEventCollecting) &&
                           std::any_of(stage.rewardIdToCounts.begin(), stage.rewardIdToCounts.end(), [&](const auto& r) { return isPack(r.first); });
    std::vector<PropLocalData> list;
    for (const auto& [id, count] : stage.rewardIdToCounts) {
        if (!packsOnly || isPack(id)) list.emplace_back(id, count);
    }
    return list;
}

void PersonalTreasureChestManager::OnLevelSuccess(const FinishLevelParam&) {
    // The slider fields are a snapshot of the progress before this win. The amount and the state
    // are set ahead of the first return, so a closed chest does not keep the previous win's
    // increase.
    sliderAmount = 0;
    sliderState = mCurrentChestState;
    if (mCurrentChestState != PersonalTreasureChestState::Open) return;
    // The task's read, the filled stages' grants and the record of the progress they reach are one
    // archive transaction; the preferences follow it, and a start that finds them behind the record
    // restores them from it (RestoreFromArchive). A game ended before the commit counts the level again.
    std::optional<SQLite3Batch> batch;
    // The batch sits in an optional so that it can be ended by hand below, before the preferences
    // are written.
    batch.emplace(DataManager::Instance()->LocalSQLite3Operate.get());
    int add = GetCurrentLevelAddAmount();
    // The chest counts a win at once, the level's own save commits later: a game ended in between
    // left the win unsaved and counted, and the same level won again after the restart is that win.
    DataManager* data = DataManager::Instance();
    const int savedWins = data->GetInt(PlayerData::kLevelWinsSavedKey, 0);
    // The key holds the number of the last win counted here. With 7 saved wins this is win 8;
    // finding 8 already stored means the level's own save was lost after the chest had counted it,
    // and the win then adds 0.
    if (data->GetInt(kCountedWinKey, 0) == savedWins + 1) {
        Log::Error("PersonalTreasureChestManager: the win counted before the game ended is not counted again");
        add = 0;
    }
    data->SetInt(kCountedWinKey, savedWins + 1);
    int progress = CurrentProgress();
    const int length = CurrentProgressLength();
    sliderAmount = add;
    sliderProgress = progress;
    sliderProgressLength = length;
    sliderRemainProgressLength = length + add;
    Log::Debug("<color=yellow>addAmount  </color>" + std::to_string(add));
    const int stages = static_cast<int>(progressToMissionData.size());
    // A number above the stage count means that the stages are all paid, so there is nothing left
    // to fill.
    if (progress > stages) return;
    if (add > 0 && IsFirstProgressAndFirstProgressLength()) PutFirstProgressBQ();

    // Summed in 64 bits so that adding the increase cannot overflow.
    int64_t total = static_cast<int64_t>(length) + add;
    const int chestId = CurrentId();
    std::vector<int> paid;
    // A missing preference reads as 0 and is treated as stage 1, which keeps the index below from
    // going negative.
    int number = std::max(progress, 1);
    for (; number <= stages; ++number) {
        MissionAmountToRewardsData& stage = progressToMissionData[static_cast<size_t>(number - 1)];
        // One win can fill several stages. With amounts 5, 10 and 20, a stored length of 3 and an
        // increase of 14, the total of 17 pays stage 1 and leaves 12, pays stage 2 and leaves 2,
        // and stops at stage 3.
        if (total < stage.missionAmount) break;
        const int gainId = ItemGrantTable::NewGainId(false);
        try {
            CommonMethod::AddItems(RewardsToGrant(stage), PropFrom::SoloReward, true, false, false,
                                   "SoloReward_" + std::to_string(chestId) + "_" + std::to_string(number), "", true, gainId, false);
        } catch (const std::exception& e) {
            // The stage stays filled and unpaid: the next won level pays it.
            Log::Error(std::string("PersonalTreasureChestManager: stage ") + std::to_string(number) + " was refused: " + e.what());
            // The number and the total still describe this stage, so the record below keeps its
            // full amount. Later stages wait behind it, even if the total would cover them.
            break;
        }
        // Kept after the grant went through, so a refused stage does not hold the id of a grant
        // that failed.
        stage.gainId = gainId;
        total -= stage.missionAmount;
        paid.push_back(number);
    }
    // When the last stage has been paid, the number is one above the stage count, which
    // HasCompleted reads as done, and the total keeps the surplus.
    const PersonalTreasureChestSyncData reached{chestId, number, static_cast<int>(total)};
    StoreSyncRecord(reached);
    batch.reset();
    RefreshProgressData(reached.CurrentProgress, reached.CurrentProgressLength);
    // Reported after the progress is stored, once for each stage paid: a win that fills two stages
    // sends two reports.
    for (int stage : paid) PutStageCompletedBQ(stage);
}

// "102&3&2" is chest 102 at stage 3 with 2 collected toward it. StoredSyncRecord reads the parts
// in this order, so the two have to change together.
void PersonalTreasureChestManager::StoreSyncRecord(const PersonalTreasureChestSyncData& data) {
    DataManager::Instance()->SetString(kSyncRecordKey, std::to_string(data.CurrentId) + "&" + std::to_string(data.CurrentProgress) + "&" +
                                                           std::to_string(data.CurrentProgressLength));
}

std::optional<PersonalTreasureChestSyncData> PersonalTreasureChestManager::StoredSyncRecord() {
    const std::string text = DataManager::Instance()->GetString(kSyncRecordKey, "");
    const std::vector<std::string> parts = CommonMethod::TryParseListString(text, '&');
    // A missing record is an empty text and ends here without a log entry, which is the normal
    // case before the first counted win.
    if (parts.size() != 3) return std::nullopt;
    PersonalTreasureChestSyncData data{CommonMethod::TryParseInt(parts[0]), CommonMethod::TryParseInt(parts[1]),
                                       CommonMethod::TryParseInt(parts[2])};
    // Checks the ranges the rest of the code counts on: an id above 0, stage numbers from 1 and no
    // negative amount. Three parts that break them are logged and ignored.
    if (data.CurrentId <= 0 || data.CurrentProgress < 1 || data.CurrentProgressLength < 0) {
        Log::Error("PersonalTreasureChestManager: the stored progress record is unreadable: " + text);
        return std::nullopt;
    }
    return data;
}

void PersonalTreasureChestManager::RestoreFromArchive() {
    const std::optional<PersonalTreasureChestSyncData> stored = StoredSyncRecord();
    // A new chest writes no record until its first counted win, so the archive may still hold last
    // week's. Comparing the ids keeps that old progress from being laid over the new chest.
    if (!stored || !UPlayerPrefs::HasKey(CHEST_CURRENT_ID) || stored->CurrentId != CurrentId()) return;
    if (stored->CurrentProgress == CurrentProgress() && stored->CurrentProgressLength == CurrentProgressLength()) return;
    Log::Error("PersonalTreasureChestManager: the progress of chest " + std::to_string(stored->CurrentId) +
               " was not saved with its stages; restored from the archive");
    // Loading also replaces the counting task, so the task's score matches the restored progress
    // and not just the preferences.
    LoadChestSyncData(*stored);
}

// Turns a stage number and the amount inside it into a running total. With amounts 5, 10 and 20,
// stage 3 and a length of 2, the result is 5 + 10 + 2 = 17. The second loop bound covers a
// completed chest, whose number is one above the list, and the result is capped at INT32_MAX.
int PersonalTreasureChestManager::GetHasDoneTotalProgressLength(int id, int progress, int progressLength,
                                                                const std::vector<MissionAmountToRewardsData>& missionList) {
    (void)id;
    int64_t total = progressLength;
    for (int n = 1; n < progress && n <= static_cast<int>(missionList.size()); ++n) total += missionList[static_cast<size_t>(n - 1)].missionAmount;
    return static_cast<int>(std::min<int64_t>(total, INT32_MAX));
}

// Makes the given progress the current one and starts a task that already contains it. The
// preferences are written before the row is looked up, so the progress is kept even when no row
// can be found for the task.
void PersonalTreasureChestManager::LoadChestSyncData(const PersonalTreasureChestSyncData& data) {
    UPlayerPrefs::SetInt(CHEST_CURRENT_ID, data.CurrentId);
    RefreshProgressData(data.CurrentProgress, data.CurrentProgressLength);
    TaskManager& tasks = *TaskManager::Instance();
    // Read from the preferences again, so the removal below does not depend on what the member
    // held before the call.
    taskId = UPlayerPrefs::GetInt(CHEST_CURRENT_TASK_ID, -1);
    if (taskId >= 0) tasks.RemoveTask(taskId);
    // A weekly chest's id is not a row's: every weekly chest runs the first row, the template.
    std::shared_ptr<PersonalTreasureChestConfig> row;
    for (const auto& candidate : tConfigs) {
        if (candidate && candidate->ID == data.CurrentId) {
            row = candidate;
            break;
        }
    }
    if (!row && !tConfigs.empty()) row = tConfigs.front();
    if (!row) {
        Log::Error("PersonalTreasureChestManager: no row for chest " + std::to_string(data.CurrentId) + "; its task is not restored");
        return;
    }
    // Parsed into a local list: the member list and mStagesChestId stay as they are, and
    // RefreshState builds them for the running chest.
    const std::vector<MissionAmountToRewardsData> stages = ParsePropReward(row.get());
    const int score = GetHasDoneTotalProgressLength(data.CurrentId, data.CurrentProgress, data.CurrentProgressLength, stages);
    const std::string params = row->missionPara == CHEST_BY_LEVEL ? "" : row->missionPara;
    // The stage text holds running totals, so the score has to be a total as well. RefreshState
    // passes 0 in both places for a chest that starts empty.
    taskId = tasks.StartTask(row->missionType, params, TaskStagesString(stages), score, score);
    UPlayerPrefs::SetInt(CHEST_CURRENT_TASK_ID, taskId);
    ListenToLevels();
}

// --- Queries ---------------------------------------------------------------------------------------------

int PersonalTreasureChestManager::CurrentId() const { return UPlayerPrefs::GetInt(CHEST_CURRENT_ID, 0); }

int PersonalTreasureChestManager::CurrentProgress() const { return UPlayerPrefs::GetInt(CHEST_CURRENT_PROGRESS, 0); }

int PersonalTreasureChestManager::CurrentProgressLength() const { return UPlayerPrefs::GetInt(CHEST_CURRENT_PROGRESS_LENGTH, 0); }

// A closed chest gives MinValue, so a caller has to check for it before working out a remaining
// time.
engine::DateTime PersonalTreasureChestManager::FinishTime() const {
    if (mCurrentChestState != PersonalTreasureChestState::Open || !mCurrentConfig) return engine::DateTime::MinValue();
    return CommonMethod::TryParseDateTime(mCurrentConfig->endTime, TIME_FORMAT);
}

// With 5 stages, a stored number of 6 means done. An empty stage list makes number 1 look done as
// well, so the answer has meaning once the stages are built.
bool PersonalTreasureChestManager::HasCompleted() const { return CurrentProgress() > static_cast<int>(progressToMissionData.size()); }

// Looks at the snapshot OnLevelSuccess takes before paying, so right after the win that fills the
// last stage this is still false while HasCompleted is already true.
bool PersonalTreasureChestManager::SliderCompleted() const { return sliderProgress > static_cast<int>(progressToMissionData.size()); }

// -1 asks for the current stage, other values are stage numbers from 1, and the result is a list
// index. With 5 stages, a completed chest at number 6 gives index 4, a request for 9 also gives 4,
// and 0 gives index 0. Without stages the result is -1.
int PersonalTreasureChestManager::StageIndex(int progressId) const {
    const int stages = static_cast<int>(progressToMissionData.size());
    if (stages == 0) return -1;
    int number = 0;
    if (progressId == -1) {
        number = std::max(CurrentProgress(), 1);
        if (HasCompleted()) number -= 1;
    } else {
        number = std::min(progressId, stages);
    }
    number = std::clamp(number, 1, stages);
    return number - 1;
}

// The pointer leads into progressToMissionData and is valid until that list is rebuilt, so it
// should not be kept across a RefreshState. It is null while there are no stages.
const MissionAmountToRewardsData* PersonalTreasureChestManager::GetCurrentMissionAmountAndPropRewards(int progressId) const {
    const int index = StageIndex(progressId);
    return index < 0 ? nullptr : &progressToMissionData[static_cast<size_t>(index)];
}

int PersonalTreasureChestManager::GetCurrentProgressTotalMissionAmount(int progressId) const {
    const MissionAmountToRewardsData* stage = GetCurrentMissionAmountAndPropRewards(progressId);
    return stage ? stage->missionAmount : 0;
}

std::vector<std::pair<int, int>> PersonalTreasureChestManager::GetCurrentProgressRewards(int progressId) const {
    const MissionAmountToRewardsData* stage = GetCurrentMissionAmountAndPropRewards(progressId);
    return stage ? stage->rewardIdToCounts : std::vector<std::pair<int, int>>();
}

std::string PersonalTreasureChestManager::GetCurrentChestBodyName(int progressId) const {
    const MissionAmountToRewardsData* stage = GetCurrentMissionAmountAndPropRewards(progressId);
    return stage ? stage->chestIcon : "";
}

std::string PersonalTreasureChestManager::GetCurrentChestDescription() const {
    if (!mCurrentConfig) return "";
    // Tested before the amount is looked up, because a completed chest would otherwise be
    // described with the last stage's amount.
    if (HasCompleted()) return LocalLanguage::Instance()->Item(COMPLETED_DESCRIPTION_ID);
    const int amount = GetCurrentProgressTotalMissionAmount(CurrentProgress());
    const std::string para = mCurrentConfig->missionPara == CHEST_BY_LEVEL ? "" : mCurrentConfig->missionPara;
    return CommonMethod::GetText(LocalLanguage::Instance()->Item(mCurrentConfig->description), amount, para);
}

// 0 stands for no event, both when no task was started and when the task manager does not know the
// stored id.
int PersonalTreasureChestManager::GetCurrentTaskEventType() const {
    if (taskId < 0) return 0;
    TaskBase* task = TaskManager::Instance()->GetTask(taskId);
    return task ? static_cast<int>(task->EventType()) : 0;
}

// Matches the exact level a level-opened row names; a player already past that level gets false.
bool PersonalTreasureChestManager::CurrentLevelIsOpenLevelId() const {
    return !OpenLevelIdsByLevel.empty() && std::find(OpenLevelIdsByLevel.begin(), OpenLevelIdsByLevel.end(), CurrentLevel()) != OpenLevelIdsByLevel.end();
}

// --- Changes ---------------------------------------------------------------------------------------------

void PersonalTreasureChestManager::RefreshProgressData(int progressId, int progressLength) {
    UPlayerPrefs::SetInt(CHEST_CURRENT_PROGRESS, progressId);
    UPlayerPrefs::SetInt(CHEST_CURRENT_PROGRESS_LENGTH, progressLength);
}

std::vector<MissionAmountToRewardsData> PersonalTreasureChestManager::ParsePropReward(const PersonalTreasureChestConfig* config) {
    std::vector<MissionAmountToRewardsData> stages;
    if (!config) return stages;
    // The triples are looked up by name, so a table with fewer stage columns reads as well.
    const SyncProperty& mapping = SyncFactory::GetSyncProperty<PersonalTreasureChestConfig>();
    // The bound lies well above the 30 stages of the row, and a number without its three columns
    // is skipped instead of ending the search.
    for (int n = 1; n < 200; ++n) {
        const std::string number = std::to_string(n);
        const auto amount = mapping.InfoDict.find("missionAmount" + number);
        const auto reward = mapping.InfoDict.find("propReward" + number);
        const auto icon = mapping.InfoDict.find("chestIcon" + number);
        if (amount == mapping.InfoDict.end() || reward == mapping.InfoDict.end() || icon == mapping.InfoDict.end()) continue;
        const int missionAmount = std::get<int32_t>(amount->second->Get(*config));
        // An amount of -1 marks an unused stage, and the stages after it move up. If columns 1, 2
        // and 4 are used, column 4 becomes stage 3, so a stage number is a place in this list and
        // not a column number.
        if (missionAmount == -1) continue;
        stages.emplace_back(missionAmount, std::get<std::string>(reward->second->Get(*config)), std::get<std::string>(icon->second->Get(*config)));
    }
    return stages;
}

// The task expects thresholds on one growing score, while the rows hold the amount of each stage
// alone: 5, 10 and 20 become "5,15,35".
std::string PersonalTreasureChestManager::TaskStagesString(const std::vector<MissionAmountToRewardsData>& stages) {
    std::string text;
    int64_t total = 0;
    for (const MissionAmountToRewardsData& stage : stages) {
        total += stage.missionAmount;
        text += (text.empty() ? "" : ",") + std::to_string(total);
    }
    return text;
}

std::string PersonalTreasureChestManager::GetTaskStagesString() const { return TaskStagesString(progressToMissionData); }

// --- Reports ---------------------------------------------------------------------------------------------

void PersonalTreasureChestManager::HandleChestFinishBQ() {
    if (UPlayerPrefs::GetBool(CHEST_FINISH_BQ, false) || !UPlayerPrefs::HasKey(CHEST_CURRENT_ID)) return;
    if (tConfigs.empty() || !tConfigs.front()) return;
    // Every chest runs the first row under the id of its week, so the stored id is no row's id and the
    // row's own times are not the chest's: the chest's window tells when it ends.
    const std::optional<PersonalChestWindow> window =
        PersonalChestWindow::Parse(ConstantData::Instance()->GetConstantData(ConstantID::E_PersonalTreasureCfg));
    if (!window || !window->baseDate) return;
    const int id = CurrentId();
    const engine::DateTime now = ServerTime();
    // With stored chest 102, a running id of 103 leads to the report, 102 does so once the window
    // is closed, and 101 leads to nothing.
    const int runningId = window->ChestId(now);
    // The stored chest still runs while its week's window is open; a later week's id (or a closed
    // window) means its window has ended. A clock behind the stored week tells nothing.
    if (runningId < id || (runningId == id && window->IsOpen(now))) return;
    // The report takes its amounts from the member list, which Init has not filled at this point,
    // so the template's stages are put there.
    progressToMissionData = ParsePropReward(tConfigs.front().get());
    // Keeps RefreshState from taking this list for the running chest's own, so it parses the
    // stages again.
    mStagesChestId = 0;
    ReportChestFinished();
}

// The mark is set after sending, so a game ended between the two steps sends the report again on
// the next start instead of losing it.
void PersonalTreasureChestManager::ReportChestFinished() {
    PutFinishBQ();
    UPlayerPrefs::SetBool(CHEST_FINISH_BQ, true);
}

void PersonalTreasureChestManager::PutFirstProgressBQ() {
    const int full = progressToMissionData.empty() ? 0 : progressToMissionData.front().missionAmount;
    Reports().PutSoloReward(CurrentId(), 1, full, 1);
}

// The stage counts from 1, and a number outside the list reports an amount of 0 instead of reading
// past its end.
void PersonalTreasureChestManager::PutStageCompletedBQ(int stage) {
    const int full = stage >= 1 && stage <= static_cast<int>(progressToMissionData.size())
                         ? progressToMissionData[static_cast<size_t>(stage - 1)].missionAmount
                         : 0;
    Reports().PutSoloReward(CurrentId(), stage, full, full);
}

// A completed chest stands one past its last stage, so the number is taken back by one: with 5
// stages, number 6 reports stage 5 with its full amount. An unfinished chest at stage 3 with 4
// collected reports stage 3 and 4.
void PersonalTreasureChestManager::PutFinishBQ() {
    const bool done = HasCompleted();
    const int stage = CurrentProgress() - (done ? 1 : 0);
    const int full = stage >= 1 && stage <= static_cast<int>(progressToMissionData.size())
                         ? progressToMissionData[static_cast<size_t>(stage - 1)].missionAmount
                         : 0;
    Reports().PutSoloReward(CurrentId(), stage, full, done ? full : CurrentProgressLength());
}

}  // namespace lexora
