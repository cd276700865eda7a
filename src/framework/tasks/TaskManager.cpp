/*
 * Owns the running tasks by id and keeps the stored id list in step with them. Init rebuilds the
 * registry from that list, StartTask adds a task under a fresh id, and RemoveTask takes one out;
 * both changes rewrite the whole list from mTasks. Init has to run before the first StartTask,
 * because new ids are counted up from the loaded ones.
 */
#include "framework/tasks/TaskManager.h"

#include <algorithm>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "engine/Split.h"

namespace lexora {

void TaskManager::Init() { LoadTasks(); }

void TaskManager::LoadTasks() {
    const std::string ids = DataManager::Instance()->GetString(kAllTasksKey, "");
    engine::Debug::Log("LoadTasks: " + ids);
    if (ids.empty()) return;
    for (std::string_view part : engine::Split(ids, '&')) {
        // The stored list ends with a separator: "1&2&5&" splits into 1, 2, 5 and an empty part.
        if (part.empty()) continue;
        const int32_t id = CommonMethod::TryParseInt(part);
        // A repeated id is not loaded a second time (a second task would listen for nobody).
        if (mTasks.Contains(id)) {
            Log::Error("Already contains task with id " + std::to_string(id));
            continue;
        }
        std::shared_ptr<TaskBase> task = TaskBase::LoadTask(id);
        // An id whose record cannot be loaded is left out of mTasks, so it also drops out of the
        // stored list at the next SaveTasksIDs.
        if (!task) continue;
        mTasks.TryAdd(id, task);
        engine::Debug::Log("LoadTask: " + std::to_string(id) + " " + std::to_string(static_cast<int32_t>(task->EventType())) +
                           (task->IsTaskCompleted() ? " completed" : " running"));
    }
}

int32_t TaskManager::StartTask(int32_t configId, const std::string& specificParams, const std::string& stages, int32_t score,
                               int32_t lastShownScore) {
    auto condition = std::make_shared<const EventParams>(configId, specificParams);
    return StartTask(std::make_shared<const TaskParams>(std::move(condition), stages), score, lastShownScore);
}

int32_t TaskManager::StartTask(std::shared_ptr<const TaskParams> params, int32_t score, int32_t lastShownScore) {
    if (!params) {
        Log::Error("StartTask: TaskParams is null");
        return -1;
    }
    const int32_t id = GenerateTaskID();
    std::shared_ptr<TaskBase> task = TaskBase::CreateTask(id, std::move(params), score, lastShownScore);
    mTasks.TryAdd(id, std::move(task));
    SaveTasksIDs();
    return id;
}

TaskBase* TaskManager::GetTask(int32_t id) {
    if (std::shared_ptr<TaskBase>* task = mTasks.Find(id)) return task->get();
    // Callers also ask to learn whether a task is there: an unknown id is information, not a failure.
    Log::Info("GetTask: not contains id: " + std::to_string(id));
    return nullptr;
}

// Retire has to precede the deletion: it ends the listening and blocks a save still waiting for
// the end of an event, which would otherwise write the record again. The pointer found must not be
// used once the entry is removed.
void TaskManager::RemoveTask(int32_t id) {
    std::shared_ptr<TaskBase>* found = mTasks.Find(id);
    if (!found) {
        Log::Error("RemoveTask: not contains id: " + std::to_string(id));
        return;
    }
    (*found)->Retire();
    mTasks.Remove(id);
    SaveTasksIDs();
    DataManager& data = *DataManager::Instance();
    if (data.LocalSQLite3Operate) {
        const PlayerPrefsData record(TaskBase::RecordKey(id));
        data.LocalSQLite3Operate->DeleteT(&record);
    }
}

int32_t TaskManager::GenerateTaskID() {
    // -1 means not yet counted. With tasks 1, 2 and 5 loaded, the first call finds 5 and returns
    // 6; later calls just count on, so removing a task does not free its id during the run.
    if (mMaxID == -1) {
        mMaxID = 0;
        for (const auto& [id, task] : mTasks) mMaxID = std::max(mMaxID, id);
    }
    return ++mMaxID;
}

void TaskManager::SaveTasksIDs() {
    std::string ids;
    for (const auto& [id, task] : mTasks) ids += std::to_string(id) + "&";
    engine::Debug::Log("SaveTasksIDs:" + ids);
    DataManager::Instance()->SetString(kAllTasksKey, ids);
}

}  // namespace lexora
