/*
 * Runs the festival's placements from opening to close, keeping for each slot a record that points
 * at one task in TaskManager. InitPlacementTask works out which table rows are on offer, and
 * RefreshTask then restores, keeps or replaces each slot's task from those lists, so the first has
 * to run before the second. Triggers update progress and the day's count, ClaimTask pays, and a
 * later refresh puts a new task in the slot. Slot i of taskPlacements_ and placementDic_ belongs
 * to placement i + 1, so placement ids must run from 1 without gaps. Saves go through
 * SaveActiveTasks, which writes the same text to the archive and to the sync module.
 */
#include "events/festival/FestivalTaskManager.h"

#include <algorithm>
#include <cstdio>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "data/records/ConfigRecords.h"
#include "engine/Debug.h"
#include "events/butterfly/ButterflyApi.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalGuidePages.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalSync.h"
#include "framework/tasks/TaskBase.h"
#include "framework/tasks/TaskManager.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/CompetitionApi.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// Holds the replacement set by SetActivityHours. Assigning nullptr empties the function, so the
// test in ActivityHoursLeft fails and the real activities are asked again.
FestivalTaskManager::ActivityHours& HoursOverride() {
    static FestivalTaskManager::ActivityHours hours;
    return hours;
}

// The hours the activity a mission id is bound to has left; none when it cannot take a task.
std::optional<double> ActivityHoursLeft(int missionType) {
    if (HoursOverride()) return HoursOverride()(missionType);
    // Both ids share one butterfly scene. It must be unlocked and active before its hours are
    // read; otherwise the row is withheld whatever its assignStopHour is.
    if (missionType == 113 || missionType == 121) {
        ButterflyApi& butterfly = ButterflyApi::Current();
        if (!butterfly.IsSystemAvailibleAndUnlock() || !butterfly.HasActiveScene()) return std::nullopt;
        return butterfly.ActiveSceneHoursLeft();
    }
    if (missionType == 114) return AchievementsApi::Current().MedalTaskHoursLeft();
    if (missionType == 115) {
        CompetitionApi& competition = CompetitionApi::Current();
        if (!competition.IsSystemOpened()) return std::nullopt;
        // The division turns seconds into hours: 5400 left gives 1.5.
        return static_cast<double>(competition.GetLeftTime2Ending()) / 3600.0;
    }
    // RowOnOffer answers unbound ids before it asks here. An id added to BoundToActivity but not
    // to the branches above would get 0 hours, and its rows would be offered only where they ask
    // for 0 hours or less.
    return 0.0;
}

// Must name the same ids as the branches of ActivityHoursLeft. Rows with other mission ids are on
// offer regardless of any activity.
bool BoundToActivity(int missionType) {
    return missionType == 113 || missionType == 114 || missionType == 115 || missionType == 121;
}

// Writes whole seconds without a zone. ParseIso reads the same layout back and marks the result as
// UTC.
std::string IsoText(const engine::DateTime& t) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                  t.Second());
    return buffer;
}

// Gives the zero date-time for text that does not read or names an impossible date. Three fields
// are enough, so a bare date reads as its midnight; anything after the seconds is ignored.
engine::DateTime ParseIso(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &s) < 3) return {};
    if (!engine::DateTime::IsValid(y, mo, d, h, mi, s)) return {};
    return engine::DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
}

// Drops the time of day by passing the date through its short text, so that two moments can be
// compared by calendar day.
engine::DateTime DateOf(const engine::DateTime& t) {
    return CommonMethod::TryParseShortDateTime(CommonMethod::DateTimeToShortString(t));
}

// Counts date changes, not spans of 24 hours: a finish at 23:50 looked at from 00:10 the next day
// gives 1, though only 20 minutes have passed.
int DaysBetween(const engine::DateTime& from, const engine::DateTime& to) { return (DateOf(to) - DateOf(from)).Days(); }

AnalyticsApi& Reports() { return AnalyticsApi::Current(); }

}  // namespace

// --- Saved form ----------------------------------------------------------------------------------

nlohmann::json PlacementsToJson(const std::vector<std::optional<TaskPlacementInfo>>& placements) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& p : placements) {
        // An empty slot is written as null rather than left out, because a record's position in
        // the array decides which placement it returns to.
        if (!p) {
            array.push_back(nullptr);
            continue;
        }
        nlohmann::ordered_json o;
        o["placementId"] = p->placementId;
        o["configTaskId"] = p->configTaskId;
        o["taskId"] = p->taskId;
        o["stage"] = p->stage;
        o["progress"] = p->progress;
        o["lastFinishTime"] = IsoText(p->lastFinishTime);
        o["claimed"] = p->claimed;
        o["dayCount"] = p->dayCount;
        array.push_back(nlohmann::json::parse(o.dump()));
    }
    return array;
}

std::optional<std::vector<std::optional<TaskPlacementInfo>>> PlacementsFromJson(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // Parsing runs with exceptions off. Broken text gives a discarded value, which is not an array
    // and so takes the error path below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) {
        Log::Error("Festival task placements do not read: " + text.substr(0, 80));
        return std::nullopt;
    }
    std::vector<std::optional<TaskPlacementInfo>> out;
    for (const nlohmann::json& e : j) {
        // Keeps the position of an unreadable entry, so the records behind it stay with their own
        // placements.
        if (!e.is_object()) {
            out.emplace_back();
            continue;
        }
        // A missing or non-integer field reads as 0. For configTaskId that marks the slot as
        // empty, and RefreshTask gives it a new task.
        auto integer = [&](const char* key) {
            auto it = e.find(key);
            return it != e.end() && it->is_number_integer() ? it->get<int>() : 0;
        };
        TaskPlacementInfo p;
        p.placementId = integer("placementId");
        p.configTaskId = integer("configTaskId");
        p.taskId = integer("taskId");
        // Counters never come in below zero, since a negative stage or dayCount would allow more
        // tasks than the limits do.
        p.stage = std::max(0, integer("stage"));
        p.progress = std::max(0, integer("progress"));
        p.dayCount = std::max(0, integer("dayCount"));
        auto claimed = e.find("claimed");
        p.claimed = claimed != e.end() && claimed->is_boolean() && claimed->get<bool>();
        auto time = e.find("lastFinishTime");
        if (time != e.end() && time->is_string()) p.lastFinishTime = ParseIso(time->get<std::string>());
        out.emplace_back(p);
    }
    return out;
}

// --- Life cycle ----------------------------------------------------------------------------------

void FestivalTaskManager::SetActivityHours(ActivityHours hours) { HoursOverride() = std::move(hours); }

// Uses the server's date, so changing the device clock does not by itself start a new day.
engine::DateTime FestivalTaskManager::Today() { return DateOf(TimeUtils::ServerTime()); }

// The tables are read again on each call, but the open and close listeners are added once, guarded
// by initialised_. Tables passed to SetTables therefore have to be set after this call, or they
// are replaced here.
void FestivalTaskManager::Init() {
    placementConfigs_ = BingoConfigManager::Instance()->GetFestivalTaskPlacementConfig();
    taskConfigs_ = BingoConfigManager::Instance()->GetFestivalTaskConfig();
    if (!initialised_) {
        EventDispatcher::AddEventListener(EventKey::E_FestivalActivityOpen, this, &FestivalTaskManager::OnFestivalOpen);
        EventDispatcher::AddEventListener(EventKey::E_FestivalActivityClose, this, &FestivalTaskManager::OnFestivalClose);
        initialised_ = true;
    }
}

// Both groups of listeners hold this object's pointer, so they are removed before the base class
// disposes of the singleton.
void FestivalTaskManager::Dispose() {
    Listen(false);
    if (initialised_) {
        EventDispatcher::RemoveEventListener(EventKey::E_FestivalActivityOpen, this, &FestivalTaskManager::OnFestivalOpen);
        EventDispatcher::RemoveEventListener(EventKey::E_FestivalActivityClose, this, &FestivalTaskManager::OnFestivalClose);
        initialised_ = false;
    }
    Singleton<FestivalTaskManager>::Dispose();
}

// Adds or removes the listeners needed while the festival runs. The early return makes repeated
// calls harmless: a second opening does not register a handler twice.
void FestivalTaskManager::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        EventDispatcher::AddEventListener(EventKey::E_RecieveServerTime, this, &FestivalTaskManager::OnGetServerTime);
        EventDispatcher::AddEventListener(EventKey::E_AfterTaskTrigger, this, &FestivalTaskManager::AfterTaskTrigger);
        EventDispatcher::AddEventListener(EventKey::E_ActivityTaskOpen, this, &FestivalTaskManager::OnActivityOpen);
        EventDispatcher::AddEventListener(EventKey::E_ActivityTaskClose, this, &FestivalTaskManager::OnActivityClose);
    } else {
        EventDispatcher::RemoveEventListener(EventKey::E_RecieveServerTime, this, &FestivalTaskManager::OnGetServerTime);
        EventDispatcher::RemoveEventListener(EventKey::E_AfterTaskTrigger, this, &FestivalTaskManager::AfterTaskTrigger);
        EventDispatcher::RemoveEventListener(EventKey::E_ActivityTaskOpen, this, &FestivalTaskManager::OnActivityOpen);
        EventDispatcher::RemoveEventListener(EventKey::E_ActivityTaskClose, this, &FestivalTaskManager::OnActivityClose);
    }
}

void FestivalTaskManager::OnFestivalOpen() {
    if (!initialised_) Init();
    festivalTaskIsOpen = true;
    // Set only when empty, so a stored older date survives and OnGetServerTime can still notice
    // that the day has changed.
    if (UPlayerPrefs::GetString(kAssignDateKey).empty()) {
        UPlayerPrefs::SetString(kAssignDateKey, CommonMethod::DateTimeToShortString(TimeUtils::ServerTime()));
    }
    placementNumber_ = static_cast<int>(placementConfigs_.size());
    const int festivalId = FestivalGameManager::Instance()->FestivalId();
    std::optional<std::vector<std::optional<TaskPlacementInfo>>> loaded;
    if (CheckIsNewFestival()) {
        // A new festival starts every placement afresh; the old festival's tasks leave the registry.
        if (auto old = LoadActiveTasks()) {
            for (const auto& p : *old) {
                if (p && p->taskId > 0 && TaskManager::Instance()->GetTask(p->taskId)) TaskManager::Instance()->RemoveTask(p->taskId);
            }
        }
        // Clearing the saved text drops the old festival's stages and day counts along with its
        // tasks; loaded stays empty and all slots start from nothing.
        DataManager::Instance()->SetString(kCurrentActiveKey, "");
        DataManager::Instance()->SetInt(kRecordIdKey, festivalId);
    } else {
        loaded = LoadActiveTasks();
    }
    // Also covers the first run, where CheckIsNewFestival says no because nothing was recorded.
    // Without an id stored here the next festival could not be told from this one.
    DataManager::Instance()->SetInt(kRecordIdKey, festivalId);
    // The table decides the number of slots. A shorter saved array leaves the remaining slots
    // empty for RefreshTask to fill.
    taskPlacements_.assign(placementNumber_, std::nullopt);
    if (loaded) {
        // Records past the table have no placement: they are dropped.
        for (size_t i = 0; i < loaded->size() && i < taskPlacements_.size(); ++i) taskPlacements_[i] = (*loaded)[i];
    }
    hasPlacements_ = true;
    // The offered lists must exist before RefreshTask, which looks up saved rows in them and takes
    // new tasks from them.
    InitPlacementTask(true);
    RefreshTask();
    SaveActiveTasks();
    EventDispatcher::TriggerEvent<EventKey::E_AfterBingoTaskItemClaimed>();
    // Comes last, so triggers and activity events reach this object only once the placements are
    // filled and saved.
    Listen(true);
}

// Pauses the running tasks but keeps their records, so claims can still find them. Tasks of the
// FinishWatchVideo type are left running. The open and close listeners stay, so the next opening
// is heard.
void FestivalTaskManager::OnFestivalClose() {
    festivalTaskIsOpen = false;
    if (hasPlacements_) {
        for (const auto& p : taskPlacements_) {
            if (!p) continue;
            TaskBase* task = TaskManager::Instance()->GetTask(p->taskId);
            if (task && task->EventType() != EventType::FinishWatchVideo) task->PauseTask();
        }
    }
    Listen(false);
}

// Periodic pass that replaces claimed tasks once the limits allow it, and tasks whose rows are no
// longer on offer.
void FestivalTaskManager::OnTimer() {
    if (!festivalTaskIsOpen) return;
    bool withStopTime = true;
    if (TaskBase* t4 = GetTaskByPlacementId(4)) {
        const EventType kind = t4->EventType();
        if (kind == EventType::HatchButterfly || kind == EventType::GetCocoon || kind == EventType::GetChampionShipStar ||
            kind == EventType::GetAchievementMedal) {
            // assignStopHour limits when such a task may be handed out, not how long it may run.
            // With a row asking for 24 hours and 10 left, a strict list would drop the row, and
            // RefreshTask would remove the unfinished task. Without the stop time the row stays on
            // offer while its activity reports 0 hours or more.
            withStopTime = false;
        }
    }
    InitPlacementTask(withStopTime);
    RefreshTask();
}

// --- Offered rows and assignment -----------------------------------------------------------------

bool FestivalTaskManager::RowOnOffer(const FestivalTaskConfig& row, double hours) const {
    if (!BoundToActivity(row.missionType)) return true;
    const std::optional<double> left = ActivityHoursLeft(row.missionType);
    return left && *left >= hours;
}

// Rebuilds the offered lists from the whole table, keeping table order, which AssignTask relies
// on. With withStopTime false an activity needs only to be available with 0 hours or more left.
// Running tasks are not touched here; RefreshTask acts on the new lists.
void FestivalTaskManager::InitPlacementTask(bool withStopTime) {
    placementDic_.assign(placementConfigs_.size(), {});
    bool positiveStop = false;
    for (const auto& row : taskConfigs_) {
        const double h = withStopTime ? row->assignStopHour : 0;
        if (!RowOnOffer(*row, h)) continue;
        // Rows for a placement outside the table are skipped, as they would index past the lists.
        if (row->placeId < 1 || row->placeId > static_cast<int>(placementDic_.size())) continue;
        placementDic_[row->placeId - 1].push_back(row);
        // Reached only by rows that passed the checks above, in whichever placement they belong
        // to.
        if (row->assignStopHour > 0) positiveStop = true;
    }
    // Index 3 is placement 4. Its fallback rows, marked -1, stay only while no row with a positive
    // stop hour is on offer. Say row 41 asks for 24 hours and row 42 is the fallback: with 30
    // hours left 42 is erased; with 10 left 41 fails, and 42 remains if no other positive row
    // passed.
    if (positiveStop && placementDic_.size() >= 4) {
        auto& list = placementDic_[3];
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return r->assignStopHour == -1; }), list.end());
    }
}

// Returns a reference into placementDic_, which the next InitPlacementTask rebuilds, so it must
// not be kept across that call. An unknown placement gives a shared empty list.
const std::vector<std::shared_ptr<FestivalTaskConfig>>& FestivalTaskManager::Offered(int placementId) const {
    static const std::vector<std::shared_ptr<FestivalTaskConfig>> none;
    if (placementId < 1 || placementId > static_cast<int>(placementDic_.size())) return none;
    return placementDic_[placementId - 1];
}

// With rows 11, 12 and 13 on offer, 12 leads to 13, while 13 leads back to 11. An id not in the
// list, such as the -1 the callers here pass, gives the front row, 11.
int FestivalTaskManager::AssignTask(int placementId, int oldTaskConfigId) const {
    const auto& list = Offered(placementId);
    if (list.empty()) return 0;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i]->taskId == oldTaskConfigId) return list[i + 1]->taskId;
    }
    return list.front()->taskId;
}

// Returns the framework's id for the started task, which the caller must store in the slot: later
// lookups, pauses and removals go through it. Saved progress passed in lets a restored task
// continue from its old score.
int FestivalTaskManager::StartTaskFrom(const FestivalTaskConfig& row, int progress) {
    return TaskManager::Instance()->StartTask(row.missionType, row.missionPara, std::to_string(row.Target()), progress, progress);
}

// Overwrites the slot with a fresh, unclaimed record and starts its task. It does not remove the
// task that was there, so a caller with one still registered calls RemoveTask first; after this
// the old id is gone.
void FestivalTaskManager::StartNewTask(int placementId, int oldTaskConfigId) {
    if (placementId < 1 || placementId > static_cast<int>(taskPlacements_.size())) return;
    std::optional<TaskPlacementInfo>& slot = taskPlacements_[placementId - 1];
    TaskPlacementInfo next;
    next.placementId = placementId;
    next.configTaskId = AssignTask(placementId, oldTaskConfigId);
    if (slot) {
        // Stage counts the placement's claims for maxTimes and dayCount the day's finishes for
        // dailyMax. Both belong to the placement rather than the task, so they carry over.
        next.stage = slot->stage;
        next.dayCount = slot->dayCount;
        // The previous finish stays, so the day's count holds until the next server day.
        next.lastFinishTime = slot->lastFinishTime;
    }
    // Stored before the lookup below, which reads configTaskId from the slot.
    slot = next;
    std::shared_ptr<FestivalTaskConfig> row = GetTaskConfigByPlacementId(placementId);
    // With nothing on offer the slot keeps configTaskId 0, which RefreshTask treats as empty, so
    // each later pass tries again.
    if (!row) {
        Log::Error("Festival task placement " + std::to_string(placementId) + " has no task on offer");
        SaveActiveTasks();
        return;
    }
    slot->taskId = StartTaskFrom(*row, 0);
    SaveActiveTasks();
    // The first argument tells the stages of a task apart in the calls here: 0 when started, 1 on
    // progress, 2 when claimed, 3 when withdrawn.
    Reports().PutFestivalTask(0, placementId, row->taskId, 0, row->actCount, 0);
}

// Brings each slot in line with the current lists and limits. Call InitPlacementTask first,
// because both the restore and the validity check read Offered.
void FestivalTaskManager::RefreshTask() {
    const engine::DateTime today = Today();
    for (int p = 1; p <= static_cast<int>(taskPlacements_.size()); ++p) {
        std::optional<TaskPlacementInfo>& r = taskPlacements_[p - 1];
        if (!r || r->configTaskId == 0) {
            engine::Debug::Log("id:" + std::to_string(p - 1) + " task placement is empty");
            StartNewTask(p, -1);
            continue;
        }
        // lastFinishTime is left as it is, so later passes reset again. That changes nothing, as a
        // new finish sets the time to now in the same step that raises the count.
        if (DaysBetween(r->lastFinishTime, today) > 0) r->dayCount = 0;
        TaskBase* t = TaskManager::Instance()->GetTask(r->taskId);
        // The framework does not know the saved id. If the row is still on offer, it is started
        // again from the saved progress under a new id; the record's stage, day count and claimed
        // mark stay.
        if (!t) {
            const auto& list = Offered(p);
            auto row = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c->taskId == r->configTaskId; });
            if (row != list.end()) {
                engine::Debug::Log("task placement progress carried over, score:" + std::to_string(r->progress));
                r->taskId = StartTaskFrom(**row, r->progress);
            } else {
                engine::Debug::Log("taskConfigId:" + std::to_string(r->configTaskId) + " is not on offer, a new task starts");
                StartNewTask(p, -1);
            }
            continue;
        }
        const bool done = t->IsTaskCompleted();
        // A finished but unclaimed task is left alone even when its row is off the list, so its
        // reward can still be collected. A claimed one waits for the limits: with dailyMax 2 and
        // two finishes today it stays in place, and after the date changes the count is 0 and a
        // new task starts.
        if ((done && r->claimed && CheckCanStartTask(p)) || (!done && CheckInvalid(p))) {
            TaskManager::Instance()->RemoveTask(r->taskId);
            StartNewTask(p, -1);
        }
    }
}

void FestivalTaskManager::AfterTaskTrigger(int missionType) {
    for (int p = 1; p <= static_cast<int>(taskPlacements_.size()); ++p) {
        std::optional<TaskPlacementInfo>& r = taskPlacements_[p - 1];
        if (!r) continue;
        std::shared_ptr<FestivalTaskConfig> row = GetTaskConfigByPlacementId(p);
        if (!row || row->missionType != missionType) continue;
        TaskBase* task = TaskManager::Instance()->GetTask(r->taskId);
        // The loop ends at the first placement whose row has this mission id, so a trigger updates
        // at most one slot.
        if (!task) break;
        const TaskData data = task->GetTaskData(false);
        // Must be taken before progress is overwritten, as the old score is what shows whether
        // this finish was already counted. With a target of 3, going from 2 to 3 adds one to the
        // day; a further trigger finds 3 already stored and adds nothing.
        const bool wasFinished = r->progress >= row->Target();
        r->progress = data.score;
        if (task->IsTaskCompleted() && !wasFinished) {
            r->lastFinishTime = TimeUtils::ServerTime();
            r->dayCount += 1;
        }
        Reports().PutFestivalTask(1, p, r->configTaskId, data.score, data.currentStageMax, 0);
        break;
    }
    SaveActiveTasks();
}

void FestivalTaskManager::OnGetServerTime(int64_t) {
    engine::Debug::Log("FestivalTaskManager OnGetServerTime");
    const std::string today = CommonMethod::DateTimeToShortString(TimeUtils::ServerTime());
    // The date is kept in the preferences, so the refresh below runs once per server day even if
    // the game restarts in between.
    if (today == UPlayerPrefs::GetString(kAssignDateKey)) return;
    UPlayerPrefs::SetString(kAssignDateKey, today);
    RefreshTaskPlacementInfo();
}

// On a new day, replaces tasks that are both finished and claimed while stage is below maxTimes:
// with maxTimes 5, a stage of 4 gets another task and 5 does not. Slots passed over here are still
// looked at by RefreshTask, which goes by CheckCanStartTask.
void FestivalTaskManager::RefreshTaskPlacementInfo() {
    for (int p = 1; p <= static_cast<int>(taskPlacements_.size()); ++p) {
        std::optional<TaskPlacementInfo>& r = taskPlacements_[p - 1];
        auto config = GetTaskPlacementConfigByPlacementId(p);
        if (!r || !config || !r->claimed || !IsFinished(p) || r->stage >= config->maxTimes) continue;
        TaskManager::Instance()->RemoveTask(r->taskId);
        StartNewTask(p, -1);
    }
}

// Only the lists change. A slot takes one of the newly offered rows when it next needs a task.
void FestivalTaskManager::OnActivityOpen(int) { InitPlacementTask(true); }

void FestivalTaskManager::OnActivityClose(int missionType) {
    // The event carries a mission id while a running task exposes its event type, so the
    // configuration row is needed to match them.
    std::shared_ptr<EventConfig> event = DataManager::Instance()->SelectConfigById<EventConfig>(missionType);
    if (!event) {
        Log::Error("EventConfig not contains ID " + std::to_string(missionType));
        return;
    }
    std::vector<int> withdrawn;
    for (int p = 1; p <= static_cast<int>(taskPlacements_.size()); ++p) {
        std::optional<TaskPlacementInfo>& r = taskPlacements_[p - 1];
        if (!r) continue;
        TaskBase* task = TaskManager::Instance()->GetTask(r->taskId);
        if (!task || static_cast<int>(task->EventType()) != event->eventType) continue;
        if (task->IsTaskCompleted() && !r->claimed) continue;  // still to be claimed
        // The score is read before the removal, as the task pointer must not be used afterwards.
        const TaskData data = task->GetTaskData(false);
        TaskManager::Instance()->RemoveTask(r->taskId);
        Reports().PutFestivalTask(3, p, r->configTaskId, data.score, data.currentStageMax, 0);
        withdrawn.push_back(p);
    }
    // Tasks are withdrawn first, then the lists rebuilt, then the slots refilled. Starting new
    // tasks before the rebuild could pick a row of the activity that has just closed.
    InitPlacementTask(true);
    for (int p : withdrawn) StartNewTask(p, -1);
}

// --- Saving --------------------------------------------------------------------------------------

bool FestivalTaskManager::CheckIsNewFestival() const {
    // -1 means no festival was recorded. That does not count as new, so placements already saved
    // are still loaded.
    const int recorded = DataManager::Instance()->GetIntOrPrefs(kRecordIdKey, -1);
    return recorded != -1 && recorded != FestivalGameManager::Instance()->FestivalId();
}

std::optional<std::vector<std::optional<TaskPlacementInfo>>> FestivalTaskManager::LoadActiveTasks() const {
    return PlacementsFromJson(DataManager::Instance()->GetStringOrPrefs(kCurrentActiveKey, ""));
}

void FestivalTaskManager::SaveActiveTasks() {
    const std::string text = PlacementsToJson(taskPlacements_).dump();
    DataManager::Instance()->SetString(kCurrentActiveKey, text);
    FestivalTaskSync::UpdateBingoTaskSyncData(text);
}

bool FestivalTaskManager::LoadSyncData(const std::string& festivalTaskDatas) {
    // Parsed before anything is changed: unreadable text returns false and leaves the running
    // tasks as they were.
    auto received = PlacementsFromJson(festivalTaskDatas);
    if (!received) return false;
    engine::Debug::Log("Clear registed old task");
    // The old tasks must go while their ids are still at hand, since the records holding them are
    // replaced below.
    for (const auto& p : taskPlacements_) {
        if (p && p->taskId > 0 && TaskManager::Instance()->GetTask(p->taskId)) TaskManager::Instance()->RemoveTask(p->taskId);
    }
    DataManager::Instance()->SetString(kCurrentActiveKey, festivalTaskDatas);
    taskPlacements_ = std::move(*received);
    // placementNumber_ is 0 until the first opening, and all received records are kept then;
    // OnFestivalOpen trims them to the table when it loads them.
    if (placementNumber_ > 0 && static_cast<int>(taskPlacements_.size()) > placementNumber_) taskPlacements_.resize(placementNumber_);
    InitPlacementTask(true);
    for (int p = 1; p <= static_cast<int>(taskPlacements_.size()); ++p) {
        std::optional<TaskPlacementInfo>& r = taskPlacements_[p - 1];
        if (!r) continue;
        std::shared_ptr<FestivalTaskConfig> row = GetTaskConfigByPlacementId(p);
        // The ids in the received text are not used; each row is started here from its saved
        // progress, and its new id stored. A record whose row is no longer in the table gets 0,
        // meaning no task.
        r->taskId = row ? StartTaskFrom(*row, r->progress) : 0;
    }
    hasPlacements_ = true;
    if (FestivalGameManager::Instance()->IsOpen()) RefreshTask();
    SaveActiveTasks();
    return true;
}

// --- Claiming ------------------------------------------------------------------------------------

int FestivalTaskManager::ClaimTask(int placementId) {
    TaskPlacementInfo* r = GetTaskPlacementInfoByPlacementId(placementId);
    std::shared_ptr<FestivalTaskConfig> row = GetTaskConfigByPlacementId(placementId);
    // The claimed mark refuses a second call, and IsFinished asks the framework itself rather than
    // trusting the saved progress.
    if (!r || !row || r->claimed || !IsFinished(placementId)) return 0;
    FestivalGameManager* game = FestivalGameManager::Instance();
    const int tokenId = game->EventTokenId();
    const std::string scene = BingoGameDataManager::SceneName(game->FestivalId());
    {
        // The claim's mark and its grant are one archive transaction: a kill keeps both or neither.
        SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
        // Marked and saved inside the batch, ahead of the grant. The finished task stays in the
        // slot, and RefreshTask brings the next one.
        r->claimed = true;
        r->stage += 1;
        SaveActiveTasks();
        // The grant routes the token to the bingo record and writes the "getreward_new" row.
        CommonMethod::AddItem({.id = tokenId, .count = row->rewardCount, .from = PropFrom::BingoTask,
                               .refreshGoldCount = false, .refreshPropCount = false,
                               .customFrom = "Festival-Task-" + std::to_string(row->taskId), .scene = scene,
                               .playSound = false});
    }
    // Reports go out after the batch's scope has ended, so they are not part of the transaction.
    Reports().PutBingoGetReward("Task-" + std::to_string(row->taskId), tokenId, row->rewardCount, nullptr, nullptr, 0);
    if (TaskBase* task = GetTaskByPlacementId(placementId)) {
        const TaskData data = task->GetTaskData(false);
        Reports().PutFestivalTask(2, placementId, row->taskId, data.score, data.currentStageMax, row->rewardCount);
    }
    return row->rewardCount;
}

// --- Queries -------------------------------------------------------------------------------------

TaskPlacementInfo* FestivalTaskManager::GetTaskPlacementInfoByPlacementId(int placementId) {
    // The pointer leads into taskPlacements_. It must not be kept across an opening or
    // LoadSyncData, which replace the vector, and StartNewTask rewrites the record it points to.
    if (placementId < 1 || placementId > static_cast<int>(taskPlacements_.size())) return nullptr;
    auto& slot = taskPlacements_[placementId - 1];
    return slot ? &*slot : nullptr;
}

TaskBase* FestivalTaskManager::GetTaskByPlacementId(int placementId) {
    TaskPlacementInfo* r = GetTaskPlacementInfoByPlacementId(placementId);
    return r && r->taskId > 0 ? TaskManager::Instance()->GetTask(r->taskId) : nullptr;
}

std::shared_ptr<FestivalTaskConfig> FestivalTaskManager::GetTaskConfigByPlacementId(int placementId) {
    TaskPlacementInfo* r = GetTaskPlacementInfoByPlacementId(placementId);
    if (!r) {
        engine::Debug::Log("placementId:" + std::to_string(placementId) + " is empty");
        return nullptr;
    }
    // Searches the whole table rather than the offered list, so a task whose row has gone off
    // offer can still count progress and be claimed.
    for (const auto& row : taskConfigs_) {
        if (row->taskId == r->configTaskId) return row;
    }
    return nullptr;
}

std::shared_ptr<FestivalTaskPlacementConfig> FestivalTaskManager::GetTaskPlacementConfigByPlacementId(int placementId) const {
    for (const auto& row : placementConfigs_) {
        if (row->placementId == placementId) return row;
    }
    return nullptr;
}

// Applies one limit only: dailyMax against the day's finishes, or, when that is -1, maxTimes
// against all claims. With dailyMax 3 and two finishes today the answer is yes whatever the stage.
// After the festival's end it is no.
bool FestivalTaskManager::CheckCanStartTask(int placementId) {
    if ((FestivalOpenManager::Instance()->EndTime() - TimeUtils::ServerTime()).TotalSeconds() <= 0) return false;
    TaskPlacementInfo* r = GetTaskPlacementInfoByPlacementId(placementId);
    auto config = GetTaskPlacementConfigByPlacementId(placementId);
    if (!r || !config) return false;
    return config->dailyMax != -1 ? r->dayCount < config->dailyMax : r->stage < config->maxTimes;
}

// The answer depends on how InitPlacementTask was last called: with the stop time applied, a
// running task's row may be missing from the list.
bool FestivalTaskManager::CheckInvalid(int placementId) {
    TaskPlacementInfo* r = GetTaskPlacementInfoByPlacementId(placementId);
    if (!r) return true;
    const auto& list = Offered(placementId);
    return std::none_of(list.begin(), list.end(), [&](const auto& c) { return c->taskId == r->configTaskId; });
}

// True while more than 24 hours remain; exactly 24 gives false.
bool FestivalTaskManager::CheckEndTime() const {
    return (FestivalOpenManager::Instance()->EndTime() - TimeUtils::ServerTime()).TotalHours() > 24;
}

// Counts finishes, so the limit is reached as soon as the last task is done, even before it is
// claimed. This and CheckMaxTimesReached cannot both be true, as they ask for opposite values of
// dailyMax.
bool FestivalTaskManager::CheckDailyLimitReached(int placementId) {
    TaskPlacementInfo* r = GetTaskPlacementInfoByPlacementId(placementId);
    auto config = GetTaskPlacementConfigByPlacementId(placementId);
    return r && config && config->dailyMax != -1 && r->dayCount >= config->dailyMax;
}

bool FestivalTaskManager::CheckMaxTimesReached(int placementId) {
    TaskPlacementInfo* r = GetTaskPlacementInfoByPlacementId(placementId);
    auto config = GetTaskPlacementConfigByPlacementId(placementId);
    return r && config && config->dailyMax == -1 && r->stage >= config->maxTimes;
}

// Stays true after the claim, until the task is replaced.
bool FestivalTaskManager::IsFinished(int placementId) {
    TaskBase* task = GetTaskByPlacementId(placementId);
    return task && task->IsTaskCompleted();
}

bool FestivalTaskManager::IsFinishedUnclaimed(int placementId) {
    TaskPlacementInfo* r = GetTaskPlacementInfoByPlacementId(placementId);
    return r && !r->claimed && IsFinished(placementId);
}

// Counts rewards waiting to be collected, so the number falls with each claim.
int FestivalTaskManager::GetCompleteTaskCount() {
    int n = 0;
    for (int p = 1; p <= static_cast<int>(taskPlacements_.size()); ++p) n += IsFinishedUnclaimed(p) ? 1 : 0;
    return n;
}

// An empty or unclaimed slot gives false. With no placements at all the loop finds nothing against
// it and the result is true.
bool FestivalTaskManager::CheckAllTaskComplete() {
    for (int p = 1; p <= static_cast<int>(taskPlacements_.size()); ++p) {
        TaskPlacementInfo* r = GetTaskPlacementInfoByPlacementId(p);
        if (!r || !r->claimed || !IsFinished(p)) return false;
    }
    return true;
}

int FestivalTaskManager::FinishedNonAdvertCount() {
    int n = 0;
    for (int p = 1; p <= static_cast<int>(taskPlacements_.size()); ++p) {
        TaskBase* task = GetTaskByPlacementId(p);
        if (task && task->EventType() != EventType::FinishWatchVideo && IsFinishedUnclaimed(p)) ++n;
    }
    return n;
}

// --- Tutorial offers -----------------------------------------------------------------------------

bool FestivalTaskManager::TryGuideStepOne(engine::GameObject* festivalEntrance) {
    DataManager* data = DataManager::Instance();
    // The key reads true until the step has been offered. The player must also have finished the
    // bingo guide and at least one level, and have a reward waiting from a task other than the
    // advert one.
    if (!festivalTaskIsOpen || !BingoGameDataManager::Instance()->IsGuideFinished() ||
        FestivalGameManager::Instance()->GetAccomplishLevel() <= 0 || !data->GetBool(kGuideStepOneKey, true) ||
        FinishedNonAdvertCount() <= 0) {
        return false;
    }
    PageManager::Instance()->AddOpenTask("UIFestivalTaskGuideFirst", FestivalGuideEntranceParams::For(festivalEntrance));
    // Cleared as soon as the page is queued, so the step is offered once; the same flag opens the
    // way for step two.
    data->SetBool(kGuideStepOneKey, false);
    FestivalTaskSync::UpdateBingoTaskGuideStep(1);
    return true;
}

bool FestivalTaskManager::TryGuideStepTwo(engine::GameObject* taskEntrance) {
    DataManager* data = DataManager::Instance();
    // Needs step one to have been offered already. The second key is only read here, so the offer
    // repeats while it stays true and a reward is waiting.
    if (!festivalTaskIsOpen || data->GetBool(kGuideStepOneKey, true) || !data->GetBool(kGuideStepTwoKey, true) ||
        FinishedNonAdvertCount() <= 0) {
        return false;
    }
    PageManager::Instance()->AddOpenTask("UIFestivalTaskGuideSecond", FestivalGuideEntranceParams::For(taskEntrance));
    return true;
}

}  // namespace lexora
