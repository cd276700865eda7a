/*
 * Turns saved progress and config rows into live achievement tasks, feeds them gameplay events and
 * pays out their rewards and medals. CheckInit rebuilds the whole state from the archive and
 * ShutDown drops the in-memory part, so a config reload, a cloud restore or a compensation runs as
 * ShutDown followed by CheckInit. Events arrive through dispatcher listeners, are turned into a
 * check argument, and reach tasks through pendingTask, which maps a condition kind to the ids
 * still counting it. Active tasks, progress history and owned medals are kept in memory beside
 * their archive rows, and grouped writes share one SQLite3Batch.
 */
#include "meta/achievements/AchivimentManager.h"

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsApi.h"
#include "online/AccountApi.h"
#include "word/WordGameApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/time/TimeUtils.h"
#include "app/time/TimerTrigger.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "meta/achievements/AchievementText.h"
#include "meta/achievements/AchivimentSyncHelper.h"
#include "meta/achievements/ui/UIMedal.h"
#include "app/resources/ResourcesManager.h"
#include "engine/GameObject.h"
#include "meta/achievements/ProgressEvent.h"

namespace lexora {

using Type = AchivimentConditionType;

namespace {

constexpr int kMaxPickTimes = 21;

// Time checks here run on server time, not on the device clock. The kind is set to Unspecified,
// the same kind OnFinishDailyLevel gives its date, so the two are alike when a condition compares
// dates.
engine::DateTime Now() { return TimeUtils::ServerTime().WithKind(engine::DateTimeKind::Unspecified); }

// The pointer is borrowed from DataManager and is null while no DataManager exists. Code that
// calls through it tests it first.
SQLite3Operate* ArchiveDb() {
    DataManager* data = DataManager::CurrentInstance();
    return data ? data->LocalSQLite3Operate.get() : nullptr;
}

// Keeps the newest 21 pick times of the text (newest first, empty pieces dropped).
MedalOwned MakeMedal(int id, int count, const std::string& time, std::string extral) {
    std::vector<std::string> picks = achievement::Split(time, '&');
    // Callers put the newest time in front, so cutting the tail drops the oldest: with 22 pieces
    // the last one goes and 21 stay.
    if (picks.size() > kMaxPickTimes) picks.resize(kMaxPickTimes);
    std::string joined;
    for (size_t i = 0; i < picks.size(); ++i) joined += (i ? "&" : "") + picks[i];
    return MedalOwned(id, count, joined, std::move(extral));
}

// State 2 is the one in which achievements count. Check ignores each kind but login days in other
// states, progress and completion notices are dropped, and Init moves a stored 1 up to 2 at the
// next start.
int GuideState() { return UPlayerPrefs::GetInt(AchivimentManager::kGuideKey, 0); }

std::string TitleText(const std::string& titleId) {
    return LocalLanguage::Instance()->Item(achievement::LenientInt(titleId));
}

}  // namespace

AchivimentManager::~AchivimentManager() { RemoveListeners(); }

void AchivimentManager::Dispose() {
    RemoveListeners();
    // This listener has its own flag because RemoveListeners, which ShutDown calls, must leave it
    // in place: OnConfigReload itself runs ShutDown, and the next reload still has to be heard.
    if (reloadListening) EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &AchivimentManager::OnConfigReload);
    reloadListening = false;
    Singleton<AchivimentManager>::Dispose();
}

// --- Lifecycle --------------------------------------------------------------------------------------------------

void AchivimentManager::Init() {
    LoadOwnMedals();
    // Promoted before CheckInit, because CheckInit may count a login day and the progress and
    // completion notices are discarded unless the state is 2.
    if (GuideState() == 1) UPlayerPrefs::SetInt(kGuideKey, 2);
    isGetServerTime = true;
    CheckInit();
    if (!reloadListening) {
        EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &AchivimentManager::OnConfigReload);
        reloadListening = true;
    }
}

void AchivimentManager::OnConfigReload() {
    // Init sets this flag, so a config table that arrives earlier does not start the tasks ahead
    // of Init.
    if (!isGetServerTime) return;
    ShutDown();
    CheckInit();
}

// The order matters. The pending lists must exist and Load must fill them before CountLoginDay
// runs, or today's login would find no task to count it. isSuccessStartUp is raised after that, so
// OnTimer and the page handlers stay idle until the tasks are complete.
void AchivimentManager::CheckInit() {
    pendingTask.clear();
    // Indexing creates an empty list for each kind from condition_loginDays (1) to
    // condition_masterTimes (17), so a kind without tasks is present but empty.
    for (int k = 1; k <= 17; ++k) pendingTask[k];
    Load();
    AddListeners();
    const std::string day = UPlayerPrefs::GetString(kDayKey, "");
    engine::DateTime stored;
    // An empty or unreadable day means no day was counted yet.
    hasLastLogin = achievement::ParseConfigTime(day, stored);
    // The 1970 date is a filler: IsNewDay looks at hasLastLogin first and answers true without
    // reading lastLogin.
    lastLogin = hasLastLogin ? stored : engine::DateTime(1970, 1, 1);
    if (IsNewDay(Now())) CountLoginDay();
    isSuccessStartUp = true;
    MarkChanged();
    EventDispatcher::TriggerEvent<EventKey::E_AchivimentSystemInitOk>();
    EventDispatcher::TriggerEvent<EventKey::E_ActivityTaskOpen>(static_cast<int32_t>(114));
}

// Clears memory and leaves the archive rows, the stored day and the guide state alone, which is
// what lets CheckInit rebuild the same tasks afterwards. Resetting medalsLoaded makes an AddMedal
// that arrives between the two read the stored medals again.
void AchivimentManager::ShutDown() {
    medalOwnedPoint = 0;
    haveNewCompleteTask.clear();
    newOpenedTaskList.clear();
    pendingTask.clear();
    curActiveTaskDic.Clear();
    listOwnMedal.clear();
    medalsLoaded = false;
    allHistoryTaskProgresses.Clear();
    isSuccessStartUp = false;
    RemoveListeners();
    MarkChanged();
    EventDispatcher::TriggerEvent<EventKey::E_AchivimentSystemShutDown>();
    EventDispatcher::TriggerEvent<EventKey::E_ActivityTaskClose>(static_cast<int32_t>(114));
}

// Runs in dependent steps: configs first, since each saved row looks up its config; then tasks
// from saved rows; then new tasks, which are the configs without a row. Medals come after the
// tasks because LoadOwnMedals checks one medal against its task's progress, and expired tasks are
// swept last.
void AchivimentManager::Load() {
    configs.clear();
    if (DataManager* data = DataManager::CurrentInstance()) {
        for (auto& row : data->SelectConfigArrayT<AchievementConfig>({"Id"}, {">"}, {Value(0)}, {})) {
            if (row) configs.push_back(row);
        }
    }
    allHistoryTaskProgresses.Clear();
    if (SQLite3Operate* db = ArchiveDb()) {
        if (auto rows = db->SelectDictT<PlayerAchivimentData>()) {
            for (auto& [id, row] : *rows) allHistoryTaskProgresses.TryAdd(id, row);
        }
    }
    // Snapshot: building a task may write its row.
    std::vector<std::shared_ptr<PlayerAchivimentData>> rows;
    for (auto& [id, row] : allHistoryTaskProgresses) rows.push_back(row);
    for (const auto& row : rows) {
        row->ParseData();
        row->CheckUpdate();
        // An outdated row gets no task but stays in allHistoryTaskProgresses. OpenNewTask skips
        // ids found there, so an expired achievement does not open a second time.
        if (row->IsOutDate == 1) continue;
        if (auto config = GetAchivimentConfig(row->AchivimentId)) {
            CreateTask(config, row);
        } else {
            // The row keeps its place in the archive, so if a later config reload brings the id
            // back, Load builds the task from the progress already made.
            Log::Error("AchivimentManager Load old Task: Can not Find task Config, id = " + std::to_string(row->AchivimentId));
        }
    }
    OpenNewTask();
    LoadOwnMedals();
    CheckOutDateAndRemove();
}

// Rebuilds the list and the point total from zero, so it can run repeatedly. Init calls it before
// any task exists, where the master-level correction is skipped, and Load calls it again once the
// tasks are there.
void AchivimentManager::LoadOwnMedals() {
    medalOwnedPoint = 0;
    listOwnMedal.clear();
    SQLite3Operate* db = ArchiveDb();
    if (!db) return;
    // Set before the query, so an archive without medal rows counts as loaded. Without a database
    // the flag keeps its value and a later AddMedal can try again.
    medalsLoaded = true;
    auto rows = db->SelectArrayT<MedalOwned>();
    if (!rows) return;
    for (auto& row : *rows) {
        if (!row) continue;
        if (row->Id < 1) {
            db->DeleteT(row.get());
            continue;
        }
        if (row->Id == kMasterLevelMedalId) {
            auto* task = dynamic_cast<AchivimentEndlessTask*>(GetAchivimentTask(kMasterLevelTaskId));
            if (task && task->GetType() == TaskType::Task_MasterLevel) {
                // For endless tasks LoginDays is the general progress counter, not just a number
                // of days. The number of reward positions it reaches is the upper limit for this
                // medal: a stored count of 5 with 3 positions reached is lowered to 3 and written
                // back, while a lower count is left as it is.
                const int reached = static_cast<int>(task->GetAllRawardPos(task->Progress->LoginDays).size());
                if (row->Count > reached) {
                    row->Count = reached;
                    db->UpdateOrInsert(*row);
                }
            }
        }
        listOwnMedal.push_back(MakeMedal(row->Id, row->Count, row->PickTime, row->Extral));
        // Points weigh the medal's value by how often it is owned: a 10-point medal owned 3 times
        // adds 30.
        medalOwnedPoint += MedalPoint(row->Id) * row->Count;
    }
}

void AchivimentManager::OnTimer(int interval) {
    if (!isSuccessStartUp) return;
    // Tested on each tick, so a date change while the game is running counts as a login day
    // without a restart.
    if (IsNewDay(Now())) CountLoginDay();
    check2 += interval;
    // Intervals add up until they exceed 60, then the sum restarts at zero. With an interval of 1
    // the sweep runs on the 61st tick.
    if (check2 > 60) {
        check2 = 0;
        CheckOutDateAndRemove();
    }
}

bool AchivimentManager::IsNewDay(const engine::DateTime& now) const {
    // The whole calendar date: a start on the same day and month of another year is a new day.
    if (!hasLastLogin) return true;
    return now.Year() != lastLogin.Year() || now.Month() != lastLogin.Month() || now.Day() != lastLogin.Day();
}

void AchivimentManager::CountLoginDay() {
    const engine::DateTime now = Now();
    // The day is remembered in memory and in the preferences before the check runs, so a second
    // call on the same date finds IsNewDay false and the day is counted once.
    lastLogin = now;
    hasLastLogin = true;
    UPlayerPrefs::SetString(kDayKey, achievement::FormatDay(now));
    Check(Type::condition_loginDays, {});
}

void AchivimentManager::CheckOpenNewTaskOnUIAchiviment() {
    if (isSuccessStartUp) OpenNewTask();
}

// Replaces the local achievements with the synced ones. The live tasks are shut down before the
// tables are emptied, and the batch closes at the end of its block, so CheckInit then reads the
// finished new rows.
void AchivimentManager::LoadAchivimentSyncData(const AchivimentSyncData& data) {
    ShutDown();
    if (SQLite3Operate* db = ArchiveDb()) {
        SQLite3Batch batch(db);
        // Plain deletes: the batch's transaction allows no vacuum.
        db->Exec("DELETE FROM PlayerAchivimentData");
        db->Exec("DELETE FROM MedalOwned");
        for (const MedalOwned& medal : data.medals) db->UpdateOrInsert(MakeMedal(medal.Id, medal.Count, medal.PickTime, medal.Extral));
        for (const AchivimentSyncData::Progress& p : data.progresses) {
            PlayerAchivimentData row(p.MissionId, p.FinishedFlag, p.CompleteTime, p.LoginDays, p.Stage, p.CompleteNum, p.RewardedNum);
            row.SetConditionString(achievement::Split(p.ConditionStr, '&'));
            row.CreateTick = p.CreateTick;
            // Reduces the flag to 0 or 1: a value other than 1 is stored as 0, and Load will build
            // a task for that row.
            row.IsOutDate = p.IsOutDate == 1 ? 1 : 0;
            db->UpdateOrInsert(row);
        }
    }
    // Without progress rows the login task starts afresh, and a remembered day equal to today
    // would keep today from counting. Clearing it makes CheckInit count the current day.
    if (data.progresses.empty()) UPlayerPrefs::SetString(kDayKey, "");
    // A player who already owns medals is treated as past the guide, otherwise Check would ignore
    // all kinds but login days.
    if (!data.medals.empty()) UPlayerPrefs::SetInt(kGuideKey, 2);
    CheckInit();
}

// --- Tasks ------------------------------------------------------------------------------------------------------

std::shared_ptr<PlayerAchivimentData> AchivimentManager::InsertNewTaskToDB(int id) {
    // A known id returns its existing record, so progress already saved is not overwritten by an
    // empty row. The record is shared: the history and the task hold the same object.
    if (auto* row = allHistoryTaskProgresses.Find(id)) return *row;
    auto row = std::make_shared<PlayerAchivimentData>(id);
    row->Save();
    allHistoryTaskProgresses.TryAdd(id, row);
    return row;
}

// A null progress means the achievement opens now and needs a fresh record; a given one resumes a
// saved task. Failures are logged and not returned, so a caller learns the outcome by looking for
// the id in curActiveTaskDic, as OpenNewTask does.
void AchivimentManager::CreateTask(const std::shared_ptr<const AchievementConfig>& config, std::shared_ptr<PlayerAchivimentData> progress) {
    MarkChanged();
    if (!config) {
        Log::Error("AchivimentManager CreateTask: config should not be null!");
        return;
    }
    // Noted before progress is filled in below, because afterwards a new task could not be told
    // from a resumed one and its opening would go unreported.
    const bool opensNow = progress == nullptr;
    const TaskType type = AchivimentTaskBase::GetTaskType(*config);
    if (type == TaskType::Task_Unknow) {
        Log::Error("AchivimentManager CreateTask failed: type can not exist!");
        return;
    }
    // A column that does not parse throws while the task is built. Catching it here costs that one
    // task, and the loops in Load and OpenNewTask go on with the next.
    try {
        if (!progress) progress = InsertNewTaskToDB(config->Id);
        std::shared_ptr<AchivimentTaskBase> task;
        if (type == TaskType::Task_LimitTime) {
            task = std::make_shared<AchivimentLimitTimeTask>(progress, config, this);
        } else {
            task = std::make_shared<AchivimentEndlessTask>(progress, config, this, type);
        }
        if (type == TaskType::Task_LimitTime) {
            const double seconds = task->GetCountDown(false).TotalSeconds();
            if (seconds > 0) {
                // Sweeps the expired tasks at the moment the deadline passes, without waiting for
                // the periodic sweep. The callback looks the manager up again and holds no pointer
                // to it, since the manager may be gone or shut down by then. A timer left from
                // before a restart merely causes one more sweep.
                std::make_shared<TimerTrigger>(static_cast<float>(seconds), [] {
                    if (AchivimentManager* m = AchivimentManager::CurrentInstance(); m && m->isSuccessStartUp) m->CheckOutDateAndRemove();
                })->Run();
            }
        }
        task->OnCreateSuccess();
        // If the id is already active, the existing task stays and the one just built is dropped.
        // Registering it again would list the id twice under a kind, and one event would be
        // counted twice.
        if (!curActiveTaskDic.Contains(task->Id())) {
            for (Type kind : task->ConditionTypes()) pendingTask[static_cast<int>(kind)].push_back(task->Id());
            curActiveTaskDic.TryAdd(task->Id(), task);
        }
        if (opensNow) {
            AnalyticsApi::Current().PutBadgeProcessInGame(task->Id(), TitleText(config->missionTitle), 0, task->GetTaskConditionStr(),
                                                          task->CurStage(), task->TotalStage(), 0);
        }
    } catch (const std::exception& e) {
        Log::Error("AchivimentManager CreateTask failed: config is wrong, Task id = " + std::to_string(config->Id) +
                   " Exception: " + e.what() + " Config: " + config->ToString());
    }
}

void AchivimentManager::OpenNewTask() {
    const engine::DateTime now = Now();
    for (const auto& config : configs) {
        const int id = config->Id;
        // A history entry of whatever state blocks opening, whether the task is running, finished
        // or expired. This makes it harmless to call this method from many events.
        if (allHistoryTaskProgresses.Contains(id)) continue;
        // Below the unlock level the login achievement still opens, so login days are counted from
        // the start.
        if (!IsOpenModule() && id != kLoginTaskId) continue;
        // A start of "-1" means the achievement has no time window and opens as soon as it is
        // allowed.
        if (config->startTime != "-1") {
            engine::DateTime start, end;
            if (!achievement::ParseConfigTime(config->startTime, start) || !achievement::ParseConfigTime(config->endTime, end)) {
                Log::Error("AchivimentManager OpenNewTask failed ! startTime or endTime is wrong, config id = " + std::to_string(id));
                continue;
            }
            if (config->duration != "-1") {
                const std::vector<std::string> pieces = achievement::Split(config->duration, ';');
                engine::TimeSpan total(0);
                bool ok = !pieces.empty();
                for (const std::string& piece : pieces) {
                    engine::TimeSpan span(0);
                    if (!achievement::ParseTimeSpan(piece, span)) {
                        ok = false;
                        break;
                    }
                    total.ticks += span.ticks;
                }
                if (!ok) {
                    Log::Error("AchivimentManager OpenNewTask failed ! duration is wrong, config id = " + std::to_string(id));
                    continue;
                }
                // Opening stops early enough to leave the full duration before the end. If the
                // window ends on the 31st and the pieces of the duration add up to 3 days, the
                // last opening moment lies just before the same time on the 28th.
                end = end.AddClamped(engine::TimeSpan(-total.ticks));
            }
            // The start moment belongs to the window, the shortened end does not.
            if (!(now >= start && now < end)) continue;
        }
        CreateTask(config, nullptr);
        // CreateTask may have failed, so the opening is announced when the task is really active.
        // A task hidden by its visibility rule still starts and fires the event, but is not put on
        // the list of new ones.
        if (curActiveTaskDic.Contains(id)) {
            if (IsTaskVisiable(id)) newOpenedTaskList.push_back(id);
            MarkChanged();
            EventDispatcher::TriggerEvent<EventKey::E_AchivimentStartUp>(static_cast<int32_t>(id));
            NewTaskPromptFlag = true;
        }
    }
}

// Takes the id out of the list of each kind. The task stays active: it stops receiving events but
// can still be shown and claimed.
void AchivimentManager::RemoveFromPending(int id) {
    for (auto& [kind, ids] : pendingTask) std::erase(ids, id);
}

void AchivimentManager::RemoveActive(int id) {
    RemoveFromPending(id);
    curActiveTaskDic.Remove(id);
    MarkChanged();
}

// Ids are collected first and removed in a second loop, since erasing from the dictionary while
// walking it would disturb the iteration. A task whose date check throws counts as not expired and
// stays.
void AchivimentManager::CheckOutDateAndRemove() {
    std::vector<int> expired;
    for (auto& [id, task] : curActiveTaskDic) {
        bool out = false;
        try {
            out = task->CheckOutDate();
        } catch (const std::exception& e) {
            Log::Error("AchivimentManager CheckOutDate failed, Task id = " + std::to_string(id) + " Exception: " + e.what());
        }
        // A limited-time task that is finished and fully claimed goes at once, before its
        // deadline. With a reward still open it stays until its own date check says it is out.
        if (out || (task->GetType() == TaskType::Task_LimitTime && task->IsFinished() && !task->IsHaveUnclaimReward())) {
            expired.push_back(id);
        }
    }
    for (int id : expired) {
        RemoveFromPending(id);
        MarkChanged();
        // Fired between the two removals on purpose: the task no longer receives events, but
        // listeners can still look it up by id. Removing it from the dictionary first would leave
        // them with a null task.
        EventDispatcher::TriggerEvent<EventKey::E_AchivimentOutDateRemove>(static_cast<int32_t>(id));
        curActiveTaskDic.Remove(id);
    }
}

// --- Routing ----------------------------------------------------------------------------------------------------

void AchivimentManager::AddListeners() {
    // The flag keeps registration to one round. A second round would deliver each word or level
    // twice and double the counts.
    if (listening) return;
    listening = true;
    EventDispatcher::AddEventListener(EventKey::FindWord, this, &AchivimentManager::OnFindWord);
    EventDispatcher::AddEventListener(EventKey::FinishLevel, this, &AchivimentManager::OnFinishLevel);
    EventDispatcher::AddEventListener(EventKey::E_UseProp, this, &AchivimentManager::OnUseProp);
    EventDispatcher::AddEventListener(EventKey::E_FinishDailyLevel, this, &AchivimentManager::OnFinishDailyLevel);
    EventDispatcher::AddEventListener(EventKey::E_LevelStartAnimFinish, this, &AchivimentManager::OnLevelStartAnimFinish);
    EventDispatcher::AddEventListener(EventKey::E_TourFinish, this, &AchivimentManager::OnTourFinish);
    EventDispatcher::AddEventListener(EventKey::E_TourGetSore, this, &AchivimentManager::OnTourGetScore);
    EventDispatcher::AddEventListener(EventKey::E_AchivimentFirstDoing, this, &AchivimentManager::OnFirstDoing);
    EventDispatcher::AddEventListener(EventKey::E_PageBeginOpen, this, &AchivimentManager::OnPageBeginOpen);
    EventDispatcher::AddEventListener(EventKey::E_PageOpened, this, &AchivimentManager::OnPageOpened);
}

// Mirrors AddListeners entry by entry. A listener added there needs its line here, or it would
// survive ShutDown and be registered again by the next CheckInit.
void AchivimentManager::RemoveListeners() {
    if (!listening) return;
    listening = false;
    EventDispatcher::RemoveEventListener(EventKey::FindWord, this, &AchivimentManager::OnFindWord);
    EventDispatcher::RemoveEventListener(EventKey::FinishLevel, this, &AchivimentManager::OnFinishLevel);
    EventDispatcher::RemoveEventListener(EventKey::E_UseProp, this, &AchivimentManager::OnUseProp);
    EventDispatcher::RemoveEventListener(EventKey::E_FinishDailyLevel, this, &AchivimentManager::OnFinishDailyLevel);
    EventDispatcher::RemoveEventListener(EventKey::E_LevelStartAnimFinish, this, &AchivimentManager::OnLevelStartAnimFinish);
    EventDispatcher::RemoveEventListener(EventKey::E_TourFinish, this, &AchivimentManager::OnTourFinish);
    EventDispatcher::RemoveEventListener(EventKey::E_TourGetSore, this, &AchivimentManager::OnTourGetScore);
    EventDispatcher::RemoveEventListener(EventKey::E_AchivimentFirstDoing, this, &AchivimentManager::OnFirstDoing);
    EventDispatcher::RemoveEventListener(EventKey::E_PageBeginOpen, this, &AchivimentManager::OnPageBeginOpen);
    EventDispatcher::RemoveEventListener(EventKey::E_PageOpened, this, &AchivimentManager::OnPageOpened);
}

// The single gate between events and tasks. Login days pass in each guide state; the other kinds
// are ignored until the guide state is 2.
void AchivimentManager::Check(Type type, const AchivimentCheckArgument& argument) {
    if (type != Type::condition_loginDays && GuideState() != 2) return;
    auto it = pendingTask.find(static_cast<int>(type));
    // After ShutDown the map is empty, so an event that still arrives ends here.
    if (it == pendingTask.end()) return;
    // Snapshot of ids: a check may restart nothing, but completion notices run listeners.
    const std::vector<int> ids = it->second;
    std::vector<int> finished;
    for (int id : ids) {
        auto* slot = curActiveTaskDic.Find(id);
        if (!slot) continue;
        // The copied pointer keeps the task alive through the check, even if a listener removes it
        // from the active dictionary meanwhile.
        std::shared_ptr<AchivimentTaskBase> task = *slot;
        task->CheckCondition(type, argument);
        if (task->IsFinished()) finished.push_back(id);
    }
    // Finished tasks leave the lists of all their kinds, not just the one checked, so later events
    // no longer reach them.
    for (int id : finished) RemoveFromPending(id);
}

void AchivimentManager::CheckWord(const std::string& word, bool bonus, bool horizontal, bool reverse) {
    AchivimentCheckArgument arg;
    arg.Word = word;
    arg.IsBouns = bonus;
    arg.IsHorizontal = horizontal;
    arg.IsReverse = reverse;
    // One archive commit for the word, whatever number of counters it raises.
    SQLite3Batch batch(ArchiveDb());
    // One word may serve several kinds. A horizontal bonus word that is not reversed runs six
    // checks: horizontal, bonus, valid, length, initial letter and included letter.
    if (horizontal) Check(Type::condition_horizonWord, arg);
    if (reverse) Check(Type::condition_reverseWord, arg);
    if (bonus) Check(Type::condition_bonusWord, arg);
    Check(Type::condition_valideWord, arg);
    Check(Type::condition_lenthWord, arg);
    Check(Type::condition_initialLetter, arg);
    Check(Type::condition_includeLetter, arg);
}

void AchivimentManager::OnFindWord(const FindWordParam& param) {
    const bool newest = CommonMethod::IsPlayNewMainLevelOrMasterLevel();
    // Words from older levels played again count for nothing; the level must be the newest main or
    // master level, or a daily one. The filter for words already found applies to the newest level
    // and not to daily levels.
    if (!newest && !CommonMethod::IsPlayDailyLevel()) return;
    // A word found before in the newest main level (played again after going back) counts once.
    if (newest && WordGameApi::Current().IsAlreadyFoundWordInMaxNormalLevel(param.word)) return;
    CheckWord(param.word, param.wordType == WordType::Bonus, param.isHorizontal, param.isReverse);
}

void AchivimentManager::OnFinishLevel(const FinishLevelParam& param) {
    // Opening comes before the checks, so a task that opens now already counts the level just
    // finished. It also runs for replayed levels, which the next test turns away.
    if (GuideState() > 1 && isSuccessStartUp) OpenNewTask();
    const bool newest = CommonMethod::IsPlayNewMainLevelOrMasterLevel();
    if (!newest && !CommonMethod::IsPlayDailyLevel()) return;
    AchivimentCheckArgument arg;
    arg.CompleteLevelType = newest ? AchivimentLevelType::MainLevel : AchivimentLevelType::DailyLevel;
    arg.BounsCountOnFinishLevel = param.findBounsCount;
    SQLite3Batch batch(ArchiveDb());
    if (param.swipWrongTimes < 1) Check(Type::condition_zeroFault, arg);
    // Daily levels take part in this check too; CompleteLevelType in the argument lets the
    // condition tell them from main levels.
    Check(Type::condition_newLevel, arg);
    Check(Type::condition_bonusLevel, arg);
    if (CommonMethod::IsPlayEndlessLevel()) Check(Type::condition_masterLevel, arg);
}

void AchivimentManager::OnUseProp(int32_t, int32_t) { Check(Type::condition_usedHint, {}); }

void AchivimentManager::OnFinishDailyLevel(const std::string& date) {
    if (!CommonMethod::IsPlayDailyLevel()) return;
    AchivimentCheckArgument arg;
    arg.CompleteDaily = CommonMethod::TryParseShortDateTime(date).WithKind(engine::DateTimeKind::Unspecified);
    Check(Type::condition_specificDaily, arg);
}

void AchivimentManager::OnLevelStartAnimFinish() {
    if (!CommonMethod::IsPlayEndlessLevel() || !DataManager::Player) return;
    const int best = DataManager::Player->GetMaxFinishedMainLevel();
    // An entry into the endless level counts if the main level has advanced since the last counted
    // entry. With 100 stored, entering again at 100 does nothing, while entering at 105 stores 105
    // and counts once.
    if (best <= UPlayerPrefs::GetInt(kEndlessKey, 0)) return;
    UPlayerPrefs::SetInt(kEndlessKey, best);
    AccountApi::Current().UploadUserBase("MainLevelOnLastTrigerEndless", std::to_string(best));
    Check(Type::condition_masterTimes, {});
}

void AchivimentManager::OnTourFinish(int32_t score, int32_t rank) {
    // A rank of zero or less is no placing and is not passed on.
    if (rank <= 0) return;
    AchivimentCheckArgument arg;
    arg.TournamentRank = rank;
    arg.TournamentScore = score;
    Check(Type::condition_tournamentRank, arg);
}

void AchivimentManager::OnTourGetScore() { Check(Type::condition_tournamentScore, {}); }

void AchivimentManager::OnFirstDoing(int32_t taskId, const std::string& titleId, float) {
    AchivimentTaskBase* task = GetAchivimentTask(taskId);
    if (!task) return;
    // Reports the progress of the task's first condition, or 0 if it has none, whereas the report
    // sent by CreateTask at opening carries a fixed 0.
    const std::vector<AchivimentProgress> p = task->GetProgress();
    AnalyticsApi::Current().PutBadgeProcessInGame(taskId, TitleText(titleId), 1, task->GetTaskConditionStr(), task->CurStage(),
                                                  task->TotalStage(), p.empty() ? 0 : p.front().Cur);
}

void AchivimentManager::OnPageBeginOpen(const std::string& name, PageBase*) {
    if (name == "UIHomePage" && GuideState() > 1 && isSuccessStartUp) OpenNewTask();
}

void AchivimentManager::OnPageOpened(const std::string& name, PageBase*) {
    // Unlike the home page, the guide page opens tasks whatever the guide state is, so there are
    // achievements to show while the guide is still under way.
    if (name == "UIGuideAchievement" && isSuccessStartUp) OpenNewTask();
}

void AchivimentManager::OnAchivimentTaskProgress(int taskId, const std::string& titleId, float curProgress, bool isToastProgress,
                                                 const std::string& word) {
    if (GuideState() != 2) return;
    AchivimentTaskBase* task = GetAchivimentTask(taskId);
    // A prompt effect is chosen for limited-time tasks; others send None with the same event.
    const EffectType effect = task && task->IsTimeLimit() ? GetAchivimentTaskProgressPromptEffect(taskId) : EffectType::None;
    MarkChanged();
    EventDispatcher::TriggerEvent<EventKey::E_AchivimentProgress>(ProgressEvent(taskId, titleId, curProgress, isToastProgress, word, effect));
}

void AchivimentManager::OnAchivimentTaskComplete(int taskId, const std::string& titleId) {
    if (GuideState() != 2) return;
    // The id is listed once even if several stages complete before the list is cleared, while the
    // event below still fires for each completion.
    if (std::find(haveNewCompleteTask.begin(), haveNewCompleteTask.end(), taskId) == haveNewCompleteTask.end()) {
        haveNewCompleteTask.push_back(taskId);
    }
    MarkChanged();
    EventDispatcher::TriggerEvent<EventKey::E_AchivimentComplete>(static_cast<int32_t>(taskId), titleId);
}

void AchivimentManager::UploadProgress(int taskId, const PlayerAchivimentData& progress) {
    AchivimentSyncHelper::UpdateAchivimentProgressData(taskId, progress);
}

// Uploads what the in-memory list holds, so the list must be updated first. For a medal that is
// not owned nothing is sent.
void AchivimentManager::UploadMedal(int id) const {
    if (std::optional<MedalOwned> medal = GetMedalOwned(id)) AchivimentSyncHelper::UpdateMedalOwnedData(*medal);
}

void AchivimentManager::StoreMedal(const MedalOwned& medal) {
    if (SQLite3Operate* db = ArchiveDb()) db->UpdateOrInsert(medal);
    UpdateMedalOwned(medal);
    UploadMedal(medal.Id);
}

EffectType AchivimentManager::GetAchivimentTaskProgressPromptEffect(int taskId) const {
    AchivimentTaskBase* task = GetAchivimentTask(taskId);
    if (!task) return EffectType::None;
    // Word kinds are tested first and win: a task with both a word-length and a used-hint
    // condition gets FlyStar, not ShakeMedal.
    for (Type t : {Type::condition_initialLetter, Type::condition_includeLetter, Type::condition_lenthWord, Type::condition_reverseWord,
                   Type::condition_horizonWord, Type::condition_bonusWord, Type::condition_valideWord}) {
        if (task->HaveCondition(t)) return EffectType::FlyStar;
    }
    for (Type t : {Type::condition_zeroFault, Type::condition_specificDaily, Type::condition_usedHint, Type::condition_newLevel}) {
        if (task->HaveCondition(t)) return EffectType::ShakeMedal;
    }
    return EffectType::None;
}

// --- Medals and rewards -----------------------------------------------------------------------------------------

int AchivimentManager::MedalPoint(int medalId) {
    // An unknown medal or a missing DataManager gives 0 points, so such a medal can be owned
    // without changing the total.
    DataManager* data = DataManager::CurrentInstance();
    auto item = data ? data->GetItemConfigById(medalId) : nullptr;
    return item ? achievement::LenientInt(item->Param1) : 0;
}

std::optional<MedalOwned> AchivimentManager::GetMedalOwned(int id) const {
    for (const MedalOwned& m : listOwnMedal) {
        // Returned by value, so a caller's result stays valid after UpdateMedalOwned erases the
        // entry. The compensation code relies on this when it reads the old count and then stores
        // the new one.
        if (m.Id == id) return MedalOwned(m.Id, m.Count, m.PickTime, m.Extral);
    }
    return std::nullopt;
}

int AchivimentManager::GetMedalCount(int id) const {
    std::optional<MedalOwned> m = GetMedalOwned(id);
    return m ? m->Count : 0;
}

// Takes the new total count, not an increment. The point total moves by the difference: a 5-point
// medal going from 2 to 3 adds 5, and one not owned before counts from 0. The entry moves to the
// end of the list.
void AchivimentManager::UpdateMedalOwned(const MedalOwned& data) {
    int oldCount = 0;
    for (auto it = listOwnMedal.begin(); it != listOwnMedal.end(); ++it) {
        if (it->Id == data.Id) {
            oldCount = it->Count;
            listOwnMedal.erase(it);
            break;
        }
    }
    listOwnMedal.emplace_back(data.Id, data.Count, data.PickTime, data.Extral);
    medalOwnedPoint += MedalPoint(data.Id) * (data.Count - oldCount);
}

void AchivimentManager::AddMedal(int id, int count, const std::string& from, bool isRewaredFromAchiviment, bool isNeedBQLog) {
    if (count < 1) return;
    // A grant before the manager has read the owned medals adds to the stored count, not to an empty list.
    if (!medalsLoaded) LoadOwnMedals();
    const std::string time = achievement::FormatRecordTime(Now());
    int total = count;
    std::string picks = time;
    if (std::optional<MedalOwned> owned = GetMedalOwned(id)) {
        total += owned->Count;
        // The new time goes in front to keep the newest first. If no earlier time was kept, this
        // leaves a trailing separator, which MakeMedal drops as an empty piece.
        picks += "&" + owned->PickTime;
    }
    // The granted medal reaches the cloud module at once, as a claimed one does.
    StoreMedal(MakeMedal(id, total, picks, "-1"));
    if (!isRewaredFromAchiviment && isNeedBQLog) {
        AnalyticsApi::Current().PutBadgeRewardClaim(-1, "", "", MedalPoint(id), "", -1, -1, id, count, -1, from);
    }
}

// Pays the open reward and returns its stage, or -1 if the task is not active or has nothing to
// pay. Archive writes come first, inside the batch; uploads and events follow once it has closed,
// so listeners react to a claim that is already recorded.
int AchivimentManager::DoReward(int taskId, int multiple) {
    auto* slot = curActiveTaskDic.Find(taskId);
    if (!slot) return -1;
    // Holds the task until the end of the method, since RemoveActive below may drop the
    // dictionary's own reference while the task is still in use.
    std::shared_ptr<AchivimentTaskBase> task = *slot;
    AchivimentStageReward reward;
    {
        // The claim, its medal and its props reach the archive together: a claim is never saved without
        // what it paid, nor paid twice.
        SQLite3Batch batch(ArchiveDb());
        reward = task->TakeReward(multiple);
        if (reward.stage < 0) return -1;
        if (reward.medal) {
            const MedalOwned medal = MakeMedal(reward.medal->Id, reward.medal->Count, reward.medal->PickTime, reward.medal->Extral);
            // Does the first two steps of StoreMedal but leaves out its upload, which waits until
            // the batch is closed.
            if (SQLite3Operate* db = ArchiveDb()) db->UpdateOrInsert(medal);
            UpdateMedalOwned(medal);
        }
        task->Progress->Save();
        if (!reward.props.empty()) {
            CommonMethod::AddItems(reward.props, reward.from, true, false, true, reward.customFrom, "", true, task->GetGainId(), false);
        }
    }
    UploadProgress(taskId, *task->Progress);
    if (task->GetMedalCountInStage(reward.stage) > 0) {
        UploadMedal(task->GetMedalRewardId());
        EventDispatcher::TriggerEvent<EventKey::E_RankListUploadData>();
        EventDispatcher::TriggerEvent<EventKey::E_HeadFrameCheckTask>();
        if (!task->HaveCondition(Type::condition_loginDays)) EventDispatcher::TriggerEvent<EventKey::E_AchievementGetMedal>();
    }
    const TaskType type = task->GetType();
    // Finished and fully claimed tasks leave the active list here, with two exceptions: the login
    // task stays, and a limited-time task is left to CheckOutDateAndRemove, which also fires its
    // removal event.
    if (type != TaskType::Task_Login && type != TaskType::Task_LimitTime && task->IsFinished() && !task->IsHaveUnclaimReward()) {
        RemoveActive(taskId);
    }
    MarkChanged();
    EventDispatcher::TriggerEvent<EventKey::E_AchivimentRewarded>(static_cast<int32_t>(taskId));
    return reward.stage;
}

const BadgeLevelConfig* AchivimentManager::GetMedalLevelConfig(int count) {
    // An empty table is asked again at the next lookup.
    if (BadgelevelConfs.empty()) BadgelevelConfs = badge::ReadLevelRows();
    return badge::LevelFor(BadgelevelConfs, count);
}

namespace {

// Accepts 1 up to kMaxCompensatedCount. Zero is refused without a log entry, as nothing to grant;
// negative or larger counts are refused and logged.
bool CompensatedCountOk(int count) {
    if (count >= 1 && count <= AchivimentManager::kMaxCompensatedCount) return true;
    if (count != 0) Log::Error("AchivimentManager compensation: a medal count out of range is refused: " + std::to_string(count));
    return false;
}

// The newest pick time in front of the kept ones.
std::string WithPick(const std::string& time, const std::optional<MedalOwned>& owned) {
    return owned && !owned->PickTime.empty() ? time + "&" + owned->PickTime : time;
}

}  // namespace

// Grants medals in three groups: the login medal by days, medals of endless tasks together with
// their progress, and the rest by plain count. Each group writes through StoreMedal inside one
// batch, after which the manager restarts from the archive.
void AchivimentManager::CompensateMedal(const std::vector<MedalOwned>& list) {
    if (list.empty() || !isSuccessStartUp) return;
    const std::string time = achievement::FormatRecordTime(Now());
    std::vector<MedalOwned> rest;
    int loginDays = 0;
    bool hasLogin = false;
    for (const MedalOwned& entry : list) {
        if (entry.Id == kLoginMedalId) {
            hasLogin = true;
            // A login entry carries its days in Extral, and its Count is not used. Several entries
            // do not add up; the highest number of days wins.
            loginDays = std::max(loginDays, achievement::LenientInt(entry.Extral));
        } else if (entry.Id > 0 && CompensatedCountOk(entry.Count)) {
            rest.emplace_back(entry.Id, entry.Count, entry.PickTime, entry.Extral);
        }
    }
    // Held in an optional so it can be closed by hand further down, before the restart reads the
    // archive.
    std::optional<SQLite3Batch> batch;
    batch.emplace(ArchiveDb());
    // The login step only for login entries, and only upwards.
    AchivimentEndlessTask* login = GetAchivimentLoginTask();
    if (hasLogin && login && CompensatedCountOk(std::max(loginDays, 1))) {
        PlayerAchivimentData& p = *login->Progress;
        // Days never go below what the player has, and at least one day is granted: an entry of 10
        // against a stored 7 gives 10, an entry of 5 leaves 7.
        const int days = std::max({loginDays, 1, p.LoginDays});
        const std::vector<int> positions = login->GetAllRawardPos(days);
        const int k = static_cast<int>(positions.size());
        if (k > 0 && (days > p.LoginDays || k > p.CompleteNum)) {
            // Completed and rewarded stages rise together, so stages paid by this grant cannot be
            // claimed again. If GetAllRawardPos returns 1, 3 and 7, k is 3: both counters become
            // at least 3 and the medal stores 7 as its last position.
            p.UpdateValue(std::max(k, p.CompleteNum), std::max(k, p.RewardedNum), time, days);
            UploadProgress(login->Id(), p);
            const std::optional<MedalOwned> owned = GetMedalOwned(kLoginMedalId);
            const int count = std::max(k, owned ? owned->Count : 0);
            StoreMedal(MakeMedal(kLoginMedalId, count, WithPick(time, owned), std::to_string(positions.back())));
        }
    }
    // The medals of endless tasks: all entries of the task's medal add up.
    std::vector<std::shared_ptr<AchivimentTaskBase>> endless;
    // The tasks are gathered into a list first, so the writes and uploads that follow do not run
    // while the dictionary is being walked. The login task is left out because it was handled
    // above.
    for (const auto& [id, task] : curActiveTaskDic) {
        if (task.get() != login && dynamic_cast<AchivimentEndlessTask*>(task.get())) endless.push_back(task);
    }
    for (const auto& task : endless) {
        auto* e = static_cast<AchivimentEndlessTask*>(task.get());
        const int m = e->GetMedalRewardId();
        if (m <= 0) continue;
        // Summed in 64 bits because many entries, each within the limit, could exceed an int. The
        // sum is cut to kMaxCompensatedCount before it is narrowed.
        int64_t added = 0;
        for (auto it = rest.begin(); it != rest.end();) {
            if (it->Id == m) {
                added += it->Count;
                // Entries used here leave the rest list, otherwise the last group would grant the
                // same medals again.
                it = rest.erase(it);
            } else {
                ++it;
            }
        }
        if (added == 0) continue;
        const std::optional<MedalOwned> owned = GetMedalOwned(m);
        const int c = static_cast<int>(std::min<int64_t>(added + (owned ? owned->Count : 0), kMaxCompensatedCount));
        // Reward indexes start at 0, so the last of c medals has index c - 1: with 1 owned and 2
        // added, c is 3 and the progress is taken for index 2.
        const int d = e->CalcRealProgressByRewardIndex(c - 1);
        PlayerAchivimentData& p = *e->Progress;
        p.UpdateValue(std::max(c, p.CompleteNum), std::max(c, p.RewardedNum), time, std::max(d, p.LoginDays));
        UploadProgress(e->Id(), p);
        StoreMedal(MakeMedal(m, c, WithPick(time, owned), std::to_string(d)));
    }
    // The other medals: entries of one id add up, in the order of their first entry.
    std::vector<std::pair<int, int64_t>> sums;
    for (const MedalOwned& entry : rest) {
        auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == entry.Id; });
        if (it == sums.end()) {
            sums.emplace_back(entry.Id, entry.Count);
        } else {
            it->second += entry.Count;
        }
    }
    for (const auto& [id, added] : sums) {
        const std::optional<MedalOwned> owned = GetMedalOwned(id);
        const int count = static_cast<int>(std::min<int64_t>(added + (owned ? owned->Count : 0), kMaxCompensatedCount));
        StoreMedal(MakeMedal(id, count, WithPick(time, owned), owned ? owned->Extral : "-1"));
    }
    // Closed before ShutDown and CheckInit, so the restart reads the tables with the grants
    // complete.
    batch.reset();
    UPlayerPrefs::SetInt(kGuideKey, 2);
    ShutDown();
    CheckInit();
}

// Here n is progress on the master-level task, not a number of medals; the medals follow from how
// many reward positions n reaches. If n reaches 4 positions and 2 stages are complete, the task
// moves to 4 stages, all marked as rewarded, and the medal count becomes at least 4.
void AchivimentManager::CompensateMasterMedal(int n) {
    if (n <= 0 || !isSuccessStartUp) return;
    AchivimentEndlessTask* task = GetAchivimentMasterLevelTask();
    if (!task || !CompensatedCountOk(n)) return;
    const std::vector<int> positions = task->GetAllRawardPos(n);
    const int k = static_cast<int>(positions.size());
    PlayerAchivimentData& p = *task->Progress;
    // A stale count from the server never lowers what the player has.
    if (k == 0 || k <= p.CompleteNum) return;
    const std::string time = achievement::FormatRecordTime(Now());
    {
        SQLite3Batch batch(ArchiveDb());
        p.UpdateValue(k, std::max(k, p.RewardedNum), time, std::max(n, p.LoginDays));
        UploadProgress(task->Id(), p);
        const std::optional<MedalOwned> owned = GetMedalOwned(kMasterLevelMedalId);
        StoreMedal(MakeMedal(kMasterLevelMedalId, std::max(k, owned ? owned->Count : 0), WithPick(time, owned),
                             std::to_string(positions.back())));
    }
    UPlayerPrefs::SetInt(kGuideKey, 2);
    ShutDown();
    CheckInit();
}

std::string AchivimentManager::GetAchivimentIcon(int achivimentId, int& chestOrMedal) const {
    // Starts as 1 for a medal and turns to 2 when the row has a key reward, which is looked at
    // before the badge. A missing config or item ends in the default icon at the bottom.
    chestOrMedal = 1;
    const auto config = GetAchivimentConfig(achivimentId);
    DataManager* data = DataManager::CurrentInstance();
    if (config && data) {
        if (config->keyReward > 0) {
            chestOrMedal = 2;
            if (auto chest = data->SelectConfigById<ChestConfig>(config->keyReward, true)) return chest->chestIcon;
        } else if (config->BadgeReward > 0) {
            if (auto item = data->GetItemConfigById(config->BadgeReward)) return item->Icon;
        }
    }
    return "HD_Badge_Explorer";
}

int AchivimentManager::GetAchivimentRewardDesc(int achivimentId) const {
    const auto config = GetAchivimentConfig(achivimentId);
    DataManager* data = DataManager::CurrentInstance();
    if (!config || !data) return 0;
    // Here the badge is looked at first, while GetAchivimentIcon starts with the key reward. The
    // result is a text id for the name, with 0 for no reward or an unknown item.
    if (config->BadgeReward > 0) {
        auto item = data->GetItemConfigById(config->BadgeReward);
        return item ? item->NameId : 0;
    }
    if (config->keyReward >= 1) {
        auto chest = data->SelectConfigById<ChestConfig>(config->keyReward, true);
        return chest ? chest->chestName : 0;
    }
    return 0;
}

engine::GameObject* AchivimentManager::AchivimentIconInstance(int id, engine::GameObject* parent, int stage) {
    const auto config = GetAchivimentConfig(id);
    if (!config) return nullptr;
    engine::GameObject* go = nullptr;
    if (config->BadgeReward < 1) {
        int chestOrMedal = 1;
        const std::string icon = GetAchivimentIcon(id, chestOrMedal);
        // The icon name becomes part of a resource path, so a name that is not plain creates
        // nothing.
        if (!UIMedal::IsPlainName(icon)) return nullptr;
        go = ResourcesManager::Instance()->Instantiate(UIMedal::MedalTemplateRootPath + icon, parent, true);
    } else {
        int count = stage;
        // With -1 the icon shows the count the player would have after the next payment: 4 owned
        // and 2 from the current stage show 6. Another value of stage is shown as the count
        // itself.
        if (stage == -1) {
            count = GetMedalCount(config->BadgeReward);
            if (AchivimentTaskBase* task = GetAchivimentTask(id)) {
                count += task->GetMedalCountInStage(task->CurStage());
            } else {
                // Without an active task the amounts of all stages are added: "1;2;3" adds 6 to
                // the owned count. Negative pieces count as 0.
                for (const std::string& piece : achievement::Split(config->BadgeAmount, ';')) count += std::max(0, achievement::LenientInt(piece));
            }
        }
        UIMedal* medal = UIMedal::CreateMedal(config->BadgeReward, count, parent);
        go = medal ? medal->gameObject() : nullptr;
    }
    if (go) {
        if (auto* login = go->GetComponent<UILoginMedal>()) login->SetText(std::to_string(GetNextRewardPosOfEndlessTask(id)));
    }
    return go;
}

// --- Queries ----------------------------------------------------------------------------------------------------

bool AchivimentManager::IsOpenModule() const {
    if (!DataManager::Player) return false;
    return DataManager::Player->CurrentLevel >= ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_MedalAchivement);
}

bool AchivimentManager::IsTaskVisiable(int id) const {
    AchivimentTaskBase* task = GetAchivimentTask(id);
    // A task that is not active counts as visible. One with rule 1 stays hidden until all common
    // levels are finished.
    return !(task && task->Config->VisiableRule == 1 && !CommonMethod::AllCommonLevelFinish());
}

std::shared_ptr<const AchievementConfig> AchivimentManager::GetAchivimentConfig(int id) const {
    for (const auto& c : configs) {
        if (c->Id == id) return c;
    }
    return nullptr;
}

// The pointer is borrowed and lasts as long as the task is active. Code that may trigger a
// removal, such as Check and DoReward, copies the shared pointer instead.
AchivimentTaskBase* AchivimentManager::GetAchivimentTask(int id) const {
    const auto* slot = curActiveTaskDic.Find(id);
    return slot ? slot->get() : nullptr;
}

std::vector<AchivimentTaskBase*> AchivimentManager::GetAchivimentTaskList2(TaskType taskType) const {
    // The sort keys are computed once per task, not in every comparison.
    struct Entry {
        AchivimentTaskBase* task;
        bool unclaimed, finished, isNew, timeLimit;
        int64_t countDown;
        float percent;
    };
    std::vector<Entry> entries;
    for (const auto& [id, task] : curActiveTaskDic) {
        if (taskType != TaskType::Task_Unknow && task->GetType() != taskType) continue;
        const bool finished = task->IsFinished();
        // A finished task stays listed past its deadline, so its rewards remain in view; an
        // unfinished one that has run out is skipped even before the sweep removes it.
        if (!finished && task->CheckOutDate()) continue;
        const std::vector<AchivimentProgress> p = task->GetProgress();
        entries.push_back({task.get(), task->IsHaveUnclaimReward(), finished,
                           std::find(newOpenedTaskList.begin(), newOpenedTaskList.end(), id) != newOpenedTaskList.end(), task->IsTimeLimit(),
                           task->GetCountDown(false).ticks, p.empty() ? 0.f : p.front().Percentage()});
    }
    // Each key decides when the earlier ones are equal: unclaimed rewards, finished, newly opened,
    // limited in time, less time left, higher progress. An old task with an open reward thus
    // stands before a new one without. Full ties keep the dictionary's order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.unclaimed != b.unclaimed) return a.unclaimed;
        if (a.finished != b.finished) return a.finished;
        if (a.isNew != b.isNew) return a.isNew;
        if (a.timeLimit != b.timeLimit) return a.timeLimit;
        if (a.countDown != b.countDown) return a.countDown < b.countDown;
        return a.percent > b.percent;
    });
    std::vector<AchivimentTaskBase*> list;
    list.reserve(entries.size());
    for (const Entry& e : entries) list.push_back(e.task);
    return list;
}

AchiveTaskState AchivimentManager::GetCurLimitTimeState() const {
    if (!isSuccessStartUp) return AchiveTaskState::NotInTime;
    const engine::DateTime now = Now();
    for (const auto& config : configs) {
        if (config->startTime == "-1") continue;
        engine::DateTime start, end;
        // A row whose dates do not read is no period.
        if (!achievement::ParseConfigTime(config->startTime, start) || !achievement::ParseConfigTime(config->endTime, end)) continue;
        // The first config row whose period contains the current time decides the answer; later
        // rows are not considered.
        if (!(now > start && now < end)) continue;
        if (AchivimentTaskBase* task = GetAchivimentTask(config->Id)) {
            bool out = false;
            try {
                out = task->CheckOutDate();
            } catch (const std::exception& e) {
                Log::Error(std::string("AchivimentManager GetCurLimitTimeState: ") + e.what());
                return AchiveTaskState::NotInTime;
            }
            if (out && !task->IsHaveUnclaimReward()) return AchiveTaskState::NotInTime;
            if (task->IsHaveUnclaimReward()) return AchiveTaskState::OnReward;
            if (task->IsFinished()) return AchiveTaskState::Complet;
            return AchiveTaskState::NotComplete;
        }
        // The task may be gone from the active list after its last claim, so the saved record
        // answers: 2 rewarded of 2 completed is Complet, 1 of 2 is OnReward.
        if (const auto* row = allHistoryTaskProgresses.Find(config->Id); row && (*row)->IsOutDate != 1) {
            return (*row)->RewardedNum >= (*row)->CompleteNum ? AchiveTaskState::Complet : AchiveTaskState::OnReward;
        }
        return AchiveTaskState::NotInTime;
    }
    return AchiveTaskState::NotInTime;
}

int AchivimentManager::GetNewestEntryAchivimentInfo(engine::TimeSpan& countDown) const {
    // The entry asks four times a second: the sorted answer is kept until the tasks change (a task opened,
    // progressed, completed, paid, expired, or a restart), or the kept task runs out.
    if (!newestDirty) {
        if (newestId == 0) {
            countDown = engine::TimeSpan(0);
            return 0;
        }
        // Same rule as the list: a finished task stays valid past its date. The countdown is read
        // afresh on each call, while the sorted choice of the task is reused.
        if (AchivimentTaskBase* task = GetAchivimentTask(newestId); task && (task->IsFinished() || !task->CheckOutDate())) {
            countDown = task->GetCountDown(false);
            return newestId;
        }
    }
    const std::vector<AchivimentTaskBase*> list = GetAchivimentTaskList2(TaskType::Task_LimitTime);
    newestDirty = false;
    // An id of 0 records that there is no limited-time task, so this empty answer is kept too and
    // the sort is not repeated.
    newestId = list.empty() ? 0 : list.front()->Id();
    countDown = list.empty() ? engine::TimeSpan(0) : list.front()->GetCountDown(false);
    return newestId;
}

engine::TimeSpan AchivimentManager::GetAchivimentTaskCountDown(int id) const {
    AchivimentTaskBase* task = GetAchivimentTask(id);
    // No active task means no deadline, expressed as the largest possible span; 0 would read as
    // already run out.
    return task ? task->GetCountDown(false) : engine::TimeSpan(INT64_MAX);
}

bool AchivimentManager::IsHaveUnclaimReward() const {
    for (const auto& [id, task] : curActiveTaskDic) {
        // Covers limited-time tasks; an open reward of an endless task does not make this true.
        if (dynamic_cast<AchivimentLimitTimeTask*>(task.get()) && task->IsHaveUnclaimReward()) return true;
    }
    return false;
}

// Returns the first active task of the type in dictionary order, or null if there is none, so
// callers must test the result.
AchivimentEndlessTask* AchivimentManager::FirstEndless(TaskType type) const {
    for (const auto& [id, task] : curActiveTaskDic) {
        if (task->GetType() == type) return dynamic_cast<AchivimentEndlessTask*>(task.get());
    }
    return nullptr;
}

int AchivimentManager::GetAchivimentLoginDays() const {
    for (const auto& [id, task] : curActiveTaskDic) {
        if (task->GetType() == TaskType::Task_Login) return task->Progress->LoginDays;
    }
    return 0;
}

int AchivimentManager::GetNextRewardPosOfEndlessTask(int id) const {
    auto* task = dynamic_cast<AchivimentEndlessTask*>(GetAchivimentTask(id));
    return task ? task->GetNextRewardPos() : 0;
}

// Returns a copy, so a caller can go through the ids while tasks are being opened or removed.
std::vector<int> AchivimentManager::ActiveTaskIds() const {
    std::vector<int> ids;
    for (const auto& [id, task] : curActiveTaskDic) ids.push_back(id);
    return ids;
}

std::vector<int> AchivimentManager::PendingTaskIds(Type type) const {
    auto it = pendingTask.find(static_cast<int>(type));
    // An unknown kind, or any kind after ShutDown, gives an empty list.
    return it == pendingTask.end() ? std::vector<int>{} : it->second;
}

}  // namespace lexora
