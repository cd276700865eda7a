// The registry of the staged tasks: loads the stored tasks at start-up ("AllTasksID" lists their ids,
// "1&2&5&"), starts new ones for their owners (the festival's task board, the bingo task list, the
// treasure chest) and removes them. Ids are never reused: after a restart they continue from the
// largest stored id. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/core/Singleton.h"
#include "data/records/OrderedMap.h"
#include "framework/tasks/TaskBase.h"

namespace lexora {

class TaskManager : public Singleton<TaskManager> {
public:
    static constexpr const char* kAllTasksKey = "AllTasksID";

    // Start-up: loads every stored task.
    void Init();
    // A new task of the condition (config id, specific parameters) and stage text, from the owner's
    // score and last shown score; returns its id.
    int32_t StartTask(int32_t configId, const std::string& specificParams, const std::string& stages, int32_t score = 0,
                      int32_t lastShownScore = 0);
    // -1 (logged) without params.
    int32_t StartTask(std::shared_ptr<const TaskParams> params, int32_t score = 0, int32_t lastShownScore = 0);
    // The task; nullptr (logged "GetTask: not contains id: <id>") for an unknown id.
    TaskBase* GetTask(int32_t id);
    // Stops the task and forgets it: its id leaves "AllTasksID" and its record is deleted, so it does
    // not come back at the next start.
    void RemoveTask(int32_t id);

    size_t TaskCount() const { return mTasks.size(); }

private:
    void LoadTasks();
    int32_t GenerateTaskID();
    void SaveTasksIDs();

    OrderedMap<int32_t, std::shared_ptr<TaskBase>> mTasks;
    int32_t mMaxID = -1;
};

}  // namespace lexora
