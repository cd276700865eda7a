/*
 * Tracks the player's progress towards each head frame and which one is worn. InitData builds one
 * task per configuration row, or merges the rows into the tasks cached in the preferences, and has
 * to run before the other methods find anything. Counters or collected chips move a task from not
 * unlocked to to-be-unlocked; wearing or acknowledging it moves it on to selected or unlocked.
 * Changes of state are saved as a full local text and a short cloud text, and a finished cloud
 * sync brings states back through the short one. The worn frame's id is also stored on its own.
 */
#include "meta/profile/HeadFrameManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/DateTimeFormat.h"
#include "engine/Debug.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/daily/DailyApi.h"
#include "meta/profile/ProfileAccount.h"

namespace lexora {

std::vector<SyncColumn> HeadFrameConfig::SyncColumns() {
    return {
        SyncColumn::Of(0, "Id", &HeadFrameConfig::Id),
        SyncColumn::Of(1, "FrameID", &HeadFrameConfig::FrameID),
        SyncColumn::Of(2, "ChipID", &HeadFrameConfig::ChipID),
        SyncColumn::Of(3, "ChipSynthetiseNum", &HeadFrameConfig::ChipSynthetiseNum),
        SyncColumn::Of(4, "LevelNum", &HeadFrameConfig::LevelNum),
        SyncColumn::Of(5, "LoginDays", &HeadFrameConfig::LoginDays),
        SyncColumn::Of(6, "DailyCompleteDays", &HeadFrameConfig::DailyCompleteDays),
        SyncColumn::Of(7, "MedalNum", &HeadFrameConfig::MedalNum),
        SyncColumn::Of(8, "TrophyNum", &HeadFrameConfig::TrophyNum),
        SyncColumn::Of(9, "TourScore", &HeadFrameConfig::TourScore),
        SyncColumn::Of(10, "isTile", &HeadFrameConfig::isTile),
        SyncColumn::Of(11, "isFestivalEvent", &HeadFrameConfig::isFestivalEvent),
        SyncColumn::Of(12, "UnlockDes", &HeadFrameConfig::UnlockDes),
        SyncColumn::Of(13, "StartTime", &HeadFrameConfig::StartTime),
    };
}

namespace {

int64_t ServerSeconds() { return GameManager::ServerSeconds(); }

// The keys must stay the same as those ReadTasks looks up: a renamed key would read as absent and
// lose the stored progress. Enums are written as their numbers.
nlohmann::ordered_json TaskJson(const TaskInfoCell& t) {
    return {{"taskFrameId", t.taskFrameId},
            {"taskChipId", t.taskChipId},
            {"taskType", static_cast<int>(t.taskType)},
            {"taskState", static_cast<int>(t.taskState)},
            {"taskChipNum", t.taskChipNum},
            {"completeXnum", t.completeXnum},
            {"targetChipSynthetiseNum", t.targetChipSynthetiseNum},
            {"targetLevelNum", t.targetLevelNum},
            {"targetLoginDays", t.targetLoginDays},
            {"targetDailyCompleteDays", t.targetDailyCompleteDays},
            {"targetMedalNum", t.targetMedalNum},
            {"targetTrophyNum", t.targetTrophyNum},
            {"targetTourScore", t.targetTourScore},
            {"unlockDes", t.unlockDes},
            {"targetXNum", t.targetXNum},
            {"sortId", t.sortId},
            {"unlockTime", t.unlockTime}};
}

// Copies one member if it is present and of a fitting type; otherwise out keeps the value the
// caller gave it, so a damaged or older text falls back to defaults instead of throwing.
template <class T>
void Member(const nlohmann::json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    // An id stored as a number is accepted as text too: 1001 becomes "1001".
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->get<std::string>();
        else if (it->is_number_integer()) out = std::to_string(it->get<int64_t>());
    } else if constexpr (std::is_enum_v<T>) {
        if (it->is_number_integer()) out = static_cast<T>(it->get<int>());
    } else {
        if (it->is_number_integer()) out = it->get<T>();
    }
}

// Checked before a stored number is cast to HeadFrameTaskState.
bool ValidState(int v) { return v >= 0 && v <= 3; }

// The task list of a stored text: none when it is not an object with a list; entries that are not
// objects or carry no frame id are skipped.
std::optional<std::vector<TaskInfoCell>> ReadTasks(const std::string& text, const char* what, bool shortForm) {
    // Parsing without exceptions: bad text comes back as a discarded value, which is tested next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(std::string(what) + " is not a JSON object, read as empty: " + engine::Debug::Escape(text.substr(0, 200)));
        return std::nullopt;
    }
    auto list = j.find("taskList");
    // An object without a list counts as a readable but empty store, unlike the unreadable text
    // above, which gives nullopt.
    if (list == j.end() || !list->is_array()) return std::vector<TaskInfoCell>{};
    std::vector<TaskInfoCell> tasks;
    for (const nlohmann::json& e : *list) {
        if (!e.is_object()) continue;
        TaskInfoCell t;
        Member(e, "taskFrameId", t.taskFrameId);
        // Lookups compare ids as plain text, so a stored "001001" must become "1001" here to be
        // found.
        t.taskFrameId = HeadFrameManager::NormaliseId(t.taskFrameId);
        if (t.taskFrameId.empty()) continue;
        int state = 0;
        Member(e, "taskState", state);
        // The whole entry is dropped; InitData then creates a fresh task if the frame is still
        // configured.
        if (!ValidState(state)) continue;
        t.taskState = static_cast<HeadFrameTaskState>(state);
        Member(e, "unlockTime", t.unlockTime);
        // The short form holds only frame id, state and unlock time, so the other members keep
        // their defaults.
        if (!shortForm) {
            Member(e, "taskChipId", t.taskChipId);
            int type = 0;
            Member(e, "taskType", type);
            // Keeps the type within 0 to 6, the range CheckTask can index; a stored 9 is read as
            // 6.
            t.taskType = static_cast<HeadFrameTaskType>(std::clamp(type, 0, 6));
            Member(e, "taskChipNum", t.taskChipNum);
            Member(e, "completeXnum", t.completeXnum);
            Member(e, "targetChipSynthetiseNum", t.targetChipSynthetiseNum);
            Member(e, "targetLevelNum", t.targetLevelNum);
            Member(e, "targetLoginDays", t.targetLoginDays);
            Member(e, "targetDailyCompleteDays", t.targetDailyCompleteDays);
            Member(e, "targetMedalNum", t.targetMedalNum);
            Member(e, "targetTrophyNum", t.targetTrophyNum);
            Member(e, "targetTourScore", t.targetTourScore);
            Member(e, "unlockDes", t.unlockDes);
            Member(e, "targetXNum", t.targetXNum);
            Member(e, "sortId", t.sortId);
        }
        tasks.push_back(std::move(t));
    }
    return tasks;
}

}  // namespace

HeadFrameManager::~HeadFrameManager() { Dispose(); }

// The flag covers all three listeners together, so the destructor's call after an explicit one
// removes nothing twice.
void HeadFrameManager::Dispose() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &HeadFrameManager::InitData);
        EventDispatcher::RemoveEventListener(EventKey::E_HeadFrameCheckTask, this, &HeadFrameManager::CheckTask);
        EventDispatcher::RemoveEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &HeadFrameManager::OnFirebaseSyncSuccess);
        listening_ = false;
    }
    Singleton<HeadFrameManager>::Dispose();
}

// The listeners are added once, while the data is loaded on every call.
void HeadFrameManager::Init() {
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &HeadFrameManager::InitData);
        EventDispatcher::AddEventListener(EventKey::E_HeadFrameCheckTask, this, &HeadFrameManager::CheckTask);
        EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &HeadFrameManager::OnFirebaseSyncSuccess);
        listening_ = true;
    }
    InitData();
}

// Puts the given rows in place of the configuration; the flag makes later InitData calls keep them
// instead of querying the database.
void HeadFrameManager::SetConfigRowsForTest(std::vector<HeadFrameConfig> rows) {
    configs_ = std::move(rows);
    for (HeadFrameConfig& row : configs_) row.FrameID = NormaliseId(row.FrameID);
    testRows_ = true;
}

// Gives an id the one spelling used for comparisons: spaces, tabs and leading zeros go. " 001001"
// becomes "1001", "000" becomes "0" so that it does not turn empty, and an empty id stays empty.
std::string HeadFrameManager::NormaliseId(const std::string& id) {
    std::string digits;
    for (char c : id) {
        if (c == ' ' || c == '\t') continue;
        digits += c;
    }
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return digits.empty() ? digits : "0";
    return digits.substr(first);
}

// Builds a task from its row alone, with no progress copied from anywhere.
TaskInfoCell HeadFrameManager::NewTask(const HeadFrameConfig& row) {
    TaskInfoCell t;
    t.taskFrameId = NormaliseId(row.FrameID);
    t.taskChipId = row.ChipID;
    t.targetChipSynthetiseNum = row.ChipSynthetiseNum;
    t.targetLevelNum = row.LevelNum;
    t.targetLoginDays = row.LoginDays;
    t.targetDailyCompleteDays = row.DailyCompleteDays;
    t.targetMedalNum = row.MedalNum;
    t.targetTrophyNum = row.TrophyNum;
    t.targetTourScore = row.TourScore;
    t.unlockDes = row.UnlockDes;
    t.sortId = row.Id;
    t.taskType = HeadFrameTaskType::E_CHIP;
    t.targetXNum = 0;
    if (row.ChipID != "-1") t.targetXNum = row.ChipSynthetiseNum;
    // Every target other than -1 overrides the one before, so the last one decides the type and
    // the number shown. With LevelNum 50 and LoginDays 7 the task becomes a login task with target
    // 7, yet CheckTask still requires the 50 levels as well. If all are -1 it stays a chip task.
    const std::pair<HeadFrameTaskType, int> targets[] = {
        {HeadFrameTaskType::E_LEVELNUM, row.LevelNum},       {HeadFrameTaskType::E_LOGINDAYS, row.LoginDays},
        {HeadFrameTaskType::E_DAILYCOMPLETEDAYS, row.DailyCompleteDays}, {HeadFrameTaskType::E_MEDALNUM, row.MedalNum},
        {HeadFrameTaskType::E_TROPHYNUM, row.TrophyNum},     {HeadFrameTaskType::E_TOURSCORE, row.TourScore},
    };
    for (const auto& [type, target] : targets) {
        if (target == -1) continue;
        t.taskType = type;
        t.targetXNum = target;
    }
    return t;
}

// The tasks are cleared first, so a false result always leaves the list empty for InitData to fill
// from the rows.
bool HeadFrameManager::LoadCache() {
    tasks_.clear();
    if (!UPlayerPrefs::HasKey(kCacheKey)) return false;
    std::optional<std::vector<TaskInfoCell>> stored = ReadTasks(UPlayerPrefs::GetString(kCacheKey, ""), kCacheKey, false);
    if (!stored) return false;
    tasks_ = std::move(*stored);
    return true;
}

// Runs at start, after a downloaded configuration and after a cloud sync. It starts again from the
// stored text, so progress not yet saved is dropped; CheckTask recomputes the counter-based part.
void HeadFrameManager::InitData() {
    const bool cached = LoadCache();
    if (!testRows_) {
        configs_.clear();
        for (const auto& row : DataManager::Instance()->SelectConfigArrayT<HeadFrameConfig>({"Id"}, {">="}, {Value(0)}, {})) {
            HeadFrameConfig copy = *row;
            copy.FrameID = NormaliseId(copy.FrameID);
            configs_.push_back(std::move(copy));
        }
    }
    // Nothing usable was stored, so every row starts as a new task and no merge is needed.
    if (!cached) {
        for (const HeadFrameConfig& row : configs_) tasks_.push_back(NewTask(row));
        return;
    }
    // Merges the configuration into the cached tasks: targets, description and order follow the
    // row, while state and progress stay the player's. Rows without a cached task are added, and
    // cached tasks without a row remain.
    for (const HeadFrameConfig& row : configs_) {
        TaskInfoCell* t = Find(row.FrameID);
        if (!t) {
            tasks_.push_back(NewTask(row));
            continue;
        }
        t->targetChipSynthetiseNum = row.ChipSynthetiseNum;
        t->targetLevelNum = row.LevelNum;
        t->targetLoginDays = row.LoginDays;
        t->targetDailyCompleteDays = row.DailyCompleteDays;
        t->targetMedalNum = row.MedalNum;
        t->targetTrophyNum = row.TrophyNum;
        t->targetTourScore = row.TourScore;
        t->unlockDes = row.UnlockDes;
        t->sortId = row.Id;
        // The chip target follows the configuration: a frame cached with target 20 takes 30 if the
        // row now says so, and the chips already collected are kept.
        if (row.ChipSynthetiseNum != -1) {
            t->taskType = HeadFrameTaskType::E_CHIP;
            t->targetXNum = row.ChipSynthetiseNum;
        }
        // This placeholder chip id is replaced by one derived from the frame: "1001" gets
        // "100101".
        if (t->taskChipId == "000000") t->taskChipId = t->taskFrameId + "01";
        // An owned frame stored without an unlock time is stamped with the current server time.
        if ((t->taskState == HeadFrameTaskState::E_Unlocked || t->taskState == HeadFrameTaskState::E_Selected) && t->unlockTime == 0) {
            t->unlockTime = ServerSeconds();
        }
    }
}

// Gathers the six figures the milestone targets are measured against; counters set for tests
// replace them all.
HeadFrameCounters HeadFrameManager::ReadCounters() const {
    if (testCounters_) return *testCounters_;
    HeadFrameCounters c;
    // The latest level itself is not counted: level 51 gives 50.
    c.levels = CommonMethod::GetLatestLevelNumber() - 1;
    c.loginDays = AchievementsApi::Current().MissionLoginDays();
    c.dailyDays = DailyApi::Current().CompletedLevelCount();
    c.medals = AchievementsApi::Current().MedalOwnedPoint();
    c.trophies = UPlayerPrefs::GetInt("TotalCrownCount", 0);
    c.tourScore = UPlayerPrefs::GetInt("TournamentHighestScore", 0);
    return c;
}

// Compares every milestone task with the current counters and marks those newly earned. Chip tasks
// advance in ChipTask instead.
void HeadFrameManager::CheckTask() {
    const HeadFrameCounters c = ReadCounters();
    // Indexed by the number of the task type, so the order must match HeadFrameTaskType. Slot 0 is
    // a filler that the range test below never reads.
    const int byKind[7] = {0, c.levels, c.loginDays, c.dailyDays, c.medals, c.trophies, c.tourScore};
    bool changed = false;
    for (TaskInfoCell& t : tasks_) {
        const int kind = static_cast<int>(t.taskType);
        // Refreshed for frames already earned too, but a change here alone does not cause a save.
        if (kind >= 1 && kind <= 6) t.completeXnum = byKind[kind];
        if (t.taskState != HeadFrameTaskState::E_NotUnlocked || t.taskType == HeadFrameTaskType::E_CHIP) continue;
        // All six targets must be met together. A target of -1 is no condition, since a counter of
        // 0 already passes it. With targets of 50 levels and 7 login days, 60 levels and 5 days
        // are not enough.
        if (c.levels >= t.targetLevelNum && c.loginDays >= t.targetLoginDays && c.dailyDays >= t.targetDailyCompleteDays &&
            c.medals >= t.targetMedalNum && c.trophies >= t.targetTrophyNum && c.tourScore >= t.targetTourScore) {
            t.taskState = HeadFrameTaskState::E_ToBeUnlocked;
            t.unlockTime = ServerSeconds();
            changed = true;
        }
    }
    // Saving also uploads, so it happens only when a state has changed.
    if (changed) SaveHeadFrameArchiveCacheData();
}

// Adds chips to a frame that is still locked. With 18 of 20 collected, 5 more give 23 and the
// frame becomes to-be-unlocked; the surplus stays in completeXnum. Chips for a frame already
// earned, or not earned by chips, change nothing.
void HeadFrameManager::ChipTask(const std::string& frameId, int chipNum) {
    const std::string id = NormaliseId(frameId);
    bool matched = false;
    for (TaskInfoCell& t : tasks_) {
        if (t.taskFrameId != id || t.taskType != HeadFrameTaskType::E_CHIP || t.taskState != HeadFrameTaskState::E_NotUnlocked) continue;
        matched = true;
        t.completeXnum += chipNum;
        if (t.completeXnum >= t.targetXNum) {
            t.taskState = HeadFrameTaskState::E_ToBeUnlocked;
            t.unlockTime = ServerSeconds();
        }
    }
    // Saved even when the target is not reached, because the collected chips exist only in the
    // task.
    if (matched) SaveHeadFrameArchiveCacheData();
}

// Puts on a frame that has just been earned. A frame in another state is left alone, as is an
// unknown one; SelectFrame changes the worn frame without this test.
void HeadFrameManager::WearHeadFrame(const std::string& frameId) {
    const std::string id = NormaliseId(frameId);
    TaskInfoCell* first = Find(id);
    if (!first || first->taskState != HeadFrameTaskState::E_ToBeUnlocked) return;
    // The frame worn until now falls back to unlocked in the same pass, so only the given id ends
    // up selected.
    for (TaskInfoCell& t : tasks_) {
        if (t.taskState == HeadFrameTaskState::E_Selected) t.taskState = HeadFrameTaskState::E_Unlocked;
        if (t.taskFrameId == id) t.taskState = HeadFrameTaskState::E_Selected;
    }
    SaveHeadFrameArchiveCacheData();
    // Written after the tasks are saved and before the event, so listeners already find the new
    // id.
    DataManager::Instance()->SetString(kWornKey, id);
    EventDispatcher::TriggerEvent<EventKey::E_RefreshHeadFrameIcon>();
}

// Gives a frame outright, by whichever way its task is earned, and then puts it on.
void HeadFrameManager::GrantWholeFrame(const std::string& frameId) {
    const std::string id = NormaliseId(frameId);
    TaskInfoCell* t = Find(id);
    if (!t) {
        Log::Error("HeadFrameManager: a whole frame of no task: " + engine::Debug::Escape(frameId));
        return;
    }
    // Adds exactly the missing chips: with 18 of 20 the remaining 2 complete it. For a frame
    // already earned the remainder is 0 and ChipTask finds no locked task.
    if (t->taskType == HeadFrameTaskType::E_CHIP) {
        ChipTask(id, GetLeftNumByFrameID(id));
    } else if (t->taskState == HeadFrameTaskState::E_NotUnlocked) {
        // A reward naming a milestone frame earns it as well.
        t->taskState = HeadFrameTaskState::E_ToBeUnlocked;
        t->unlockTime = ServerSeconds();
        SaveHeadFrameArchiveCacheData();
    }
    // Takes effect only if the frame is now to-be-unlocked, so granting one the player already
    // unlocked does not change what is worn.
    WearHeadFrame(id);
}

// Does not look at the frame's state, so the caller must pass a frame the player owns.
void HeadFrameManager::SelectFrame(const std::string& frameId) {
    const std::string id = NormaliseId(frameId);
    for (TaskInfoCell& t : tasks_) {
        if (t.taskState == HeadFrameTaskState::E_Selected) t.taskState = HeadFrameTaskState::E_Unlocked;
        if (t.taskFrameId == id) t.taskState = HeadFrameTaskState::E_Selected;
    }
    SaveHeadFrameArchiveCacheData();
    DataManager::Instance()->SetString(kWornKey, id);
}

// The frame goes back to unlocked, and the stored worn id becomes "0".
void HeadFrameManager::TakeOffFrame(const std::string& frameId) {
    const std::string id = NormaliseId(frameId);
    for (TaskInfoCell& t : tasks_) {
        if (t.taskFrameId == id) t.taskState = HeadFrameTaskState::E_Unlocked;
    }
    SaveHeadFrameArchiveCacheData();
    DataManager::Instance()->SetString(kWornKey, "0");
}

// Acknowledges all newly earned frames without wearing them, after which HasTobeUnlockFrame is
// false. The result tells whether there were any.
bool HeadFrameManager::MarkEarnedUnlocked() {
    bool changed = false;
    for (TaskInfoCell& t : tasks_) {
        if (t.taskState != HeadFrameTaskState::E_ToBeUnlocked) continue;
        t.taskState = HeadFrameTaskState::E_Unlocked;
        changed = true;
    }
    if (changed) SaveHeadFrameArchiveCacheData();
    return changed;
}

bool HeadFrameManager::HasTobeUnlockFrame() const {
    return std::any_of(tasks_.begin(), tasks_.end(), [](const TaskInfoCell& t) { return t.taskState == HeadFrameTaskState::E_ToBeUnlocked; });
}

// What is still missing while the frame is locked, such as 20 - 18 = 2; an earned or unknown frame
// gives 0.
int HeadFrameManager::GetLeftNumByFrameID(const std::string& frameId) const {
    const TaskInfoCell* t = FindTask(frameId);
    if (!t || t->taskState != HeadFrameTaskState::E_NotUnlocked) return 0;
    return t->targetXNum - t->completeXnum;
}

// An earned frame reports its full target, so a surplus does not show: 23 chips collected for 20
// read as 20.
int HeadFrameManager::GetCompleteNumByFrameID(const std::string& frameId) const {
    const TaskInfoCell* t = FindTask(frameId);
    if (!t) return 0;
    return t->taskState == HeadFrameTaskState::E_NotUnlocked ? t->completeXnum : t->targetXNum;
}

int HeadFrameManager::GetTargetNumByFrameID(const std::string& frameId) const {
    const TaskInfoCell* t = FindTask(frameId);
    return t ? t->targetXNum : 0;
}

// Tries the accepted spellings in order and returns the first exact match; nullopt means none
// fitted.
std::optional<engine::DateTime> HeadFrameManager::ParseStartTime(const std::string& text) {
    for (const char* format : {"yyyy/M/d H:mm:ss", "yyyy/M/dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy/M/d", "yyyy-MM-dd"}) {
        engine::DateTime parsed;
        if (engine::DateTimeFormat::TryParseExact(text, format, parsed)) return parsed;
    }
    return std::nullopt;
}

// Measured against server time, so the device clock does not decide. A StartTime of "-1" means no
// waiting, and a frame without a row is closed.
bool HeadFrameManager::IsHeadFrameOpen(const std::string& frameId) const {
    const std::string id = NormaliseId(frameId);
    auto row = std::find_if(configs_.begin(), configs_.end(), [&](const HeadFrameConfig& r) { return r.FrameID == id; });
    if (row == configs_.end()) return false;
    if (row->StartTime == "-1") return true;
    if (std::optional<engine::DateTime> start = ParseStartTime(row->StartTime)) return start->Ticks() < GameManager::ServerTime().Ticks();
    // An unreadable start time is logged and leaves the frame open instead of hiding it.
    Log::Error("The configured time is wrong, FrameID: " + id + "," + row->StartTime);
    return true;
}

// Writes every task in two forms: the full one that LoadCache reads, and a short one with id,
// state and unlock time that is kept locally and uploaded as the same text.
void HeadFrameManager::SaveHeadFrameArchiveCacheData() {
    ++saves_;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    nlohmann::ordered_json cloud = nlohmann::ordered_json::array();
    for (const TaskInfoCell& t : tasks_) {
        list.push_back(TaskJson(t));
        cloud.push_back({{"taskFrameId", t.taskFrameId}, {"taskState", static_cast<int>(t.taskState)}, {"unlockTime", t.unlockTime}});
    }
    UPlayerPrefs::SetString(kCacheKey, nlohmann::ordered_json{{"taskList", list}}.dump());
    const std::string cloudText = nlohmann::ordered_json{{"taskList", cloud}}.dump();
    UPlayerPrefs::SetString(kCloudFormKey, cloudText);
    ProfileAccount::UploadUserField(kCloudField, cloudText);
}

// Takes over the states from the short form. Missing, unreadable or empty text ends it before the
// save, which would otherwise rewrite and upload the list for nothing. Frames without a local task
// are ignored.
void HeadFrameManager::FillFireBaseData() {
    if (!UPlayerPrefs::HasKey(kCloudFormKey)) return;
    std::optional<std::vector<TaskInfoCell>> cloud = ReadTasks(UPlayerPrefs::GetString(kCloudFormKey, ""), kCloudFormKey, true);
    if (!cloud || cloud->empty()) return;
    for (const TaskInfoCell& entry : *cloud) {
        if (TaskInfoCell* local = Find(entry.taskFrameId)) local->taskState = entry.taskState;
    }
    SaveHeadFrameArchiveCacheData();
}

// The order matters: InitData rebuilds the tasks first because FillFireBaseData only updates
// existing ones, then the worn id follows the selected task, and the events come last so listeners
// read the merged result. If no task is selected the stored worn id stays.
void HeadFrameManager::OnFirebaseSyncSuccess() {
    InitData();
    FillFireBaseData();
    auto selected = std::find_if(tasks_.begin(), tasks_.end(), [](const TaskInfoCell& t) { return t.taskState == HeadFrameTaskState::E_Selected; });
    if (selected != tasks_.end()) DataManager::Instance()->SetString(kWornKey, selected->taskFrameId);
    EventDispatcher::TriggerEvent<EventKey::E_RefreshHeadFrameIcon>();
    EventDispatcher::TriggerEvent<EventKey::E_RefreshHeadFrameFirebaseData>();
}

// Compares the id as given, so callers pass a normalised one; FindTask normalises it itself. The
// pointer goes into tasks_ and does not outlive an insertion there.
TaskInfoCell* HeadFrameManager::Find(const std::string& frameId) {
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const TaskInfoCell& t) { return t.taskFrameId == frameId; });
    return it == tasks_.end() ? nullptr : &*it;
}

const TaskInfoCell* HeadFrameManager::FindTask(const std::string& frameId) const {
    const std::string id = NormaliseId(frameId);
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const TaskInfoCell& t) { return t.taskFrameId == id; });
    return it == tasks_.end() ? nullptr : &*it;
}

// A number turned into text has no leading zeros, which matches the normalised FrameID of the
// rows.
bool HeadFrameManager::IsHeadFrame(int id) const {
    const std::string text = std::to_string(id);
    return std::any_of(configs_.begin(), configs_.end(), [&](const HeadFrameConfig& r) { return r.FrameID == text; });
}

// Unlike FrameID, ChipID is not normalised on loading and is compared as the row spells it.
bool HeadFrameManager::IsHeadFrameChip(int id) const {
    const std::string text = std::to_string(id);
    return std::any_of(configs_.begin(), configs_.end(), [&](const HeadFrameConfig& r) { return r.ChipID == text; });
}

// The first row with this chip wins; an unknown chip is logged and gives 0.
int HeadFrameManager::GetFrameIDByChipID(int chip) const {
    const std::string text = std::to_string(chip);
    for (const HeadFrameConfig& r : configs_) {
        if (r.ChipID == text) return CommonMethod::TryParseInt(r.FrameID);
    }
    Log::Error(text + " is not a headframe chip id");
    return 0;
}

}  // namespace lexora
