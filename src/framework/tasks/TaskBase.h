// One staged task: counts the firings of its condition's shared trigger against its stage targets and
// keeps its progress in the archive's key-value table as "TaskData<id>" = "score&lastShown&<condition>&
// <stages>" (2&0&37-a,e&5). It listens while it is not complete and not stopped; it advances at most
// one stage per firing and, in its last stage, completes when the score reaches the bound (the score is
// then held at the bound and it stops listening). Pausing is held in memory only. The owner keeps the id
// and reads the progress; the task does not know what it is for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/core/ListenerLifetime.h"
#include "framework/tasks/EventParams.h"
#include "framework/tasks/TaskParams.h"

namespace lexora {

// A snapshot for display.
struct TaskData {
    int32_t score = 0;
    int32_t lastShownScore = 0;
    int32_t currentStage = 0;
    int32_t lastShownStage = 0;
    int32_t currentStageMin = 0;
    int32_t currentStageMax = 0;
    int32_t lastShownStageMin = 0;
    int32_t lastShownStageMax = 0;
    int32_t increasedSocre() const { return score - lastShownScore; }
    int32_t increasedStage() const { return currentStage - lastShownStage; }
};

class TaskBase : public ListenerLifetime, public std::enable_shared_from_this<TaskBase> {
public:
    // Registers with its condition's trigger unless it is complete already.
    TaskBase(int32_t id, std::shared_ptr<const TaskParams> params, int32_t score, int32_t lastShownScore);

    // A new task, saved; none (logged "CreateTask: TaskParam is null") without params.
    static std::shared_ptr<TaskBase> CreateTask(int32_t id, std::shared_ptr<const TaskParams> params, int32_t score,
                                                int32_t lastShownScore);
    // The stored task; none (logged) when its record is missing or cannot be read. Writes nothing.
    static std::shared_ptr<TaskBase> LoadTask(int32_t id);
    static std::string RecordKey(int32_t id) { return "TaskData" + std::to_string(id); }

    int32_t TaskID() const { return mTaskID; }
    ::lexora::EventType EventType() const;
    bool IsTaskCompleted() const;
    bool IsPause() const { return mIsPause; }
    int32_t CurrentStageMin() const { return GetStageMin(mCurrentStage); }
    int32_t CurrentStageMax() const { return GetStageMax(mCurrentStage); }
    int32_t GetStageMin(int32_t stage) const { return mTaskParams->GetStageMin(stage); }
    int32_t GetStageMax(int32_t stage) const { return mTaskParams->GetStageMax(stage); }
    int32_t StagesCount() const { return mTaskParams->StagesCount(); }
    // With forShow, the shown score and stage become the current ones afterwards, and the task is saved.
    TaskData GetTaskData(bool forShow);
    const TaskParams& GetTaskParams() const { return *mTaskParams; }
    void PauseTask() { mIsPause = true; }
    void ContinueTask() { mIsPause = false; }
    // Stops listening.
    void StopTask();
    std::string GetDescription() const { return GetDescription(CurrentStageMax()); }
    std::string GetDescription(int32_t target) const;

    // The trigger's listener: the condition fired that many times (each firing as one, in one call).
    void OnEventTriggered(int32_t times);
    // Writes the record; while a trigger fires, once at the end of the event, with the other tasks'
    // records of that event in one archive transaction.
    void SaveToDisc();
    // The task left its owner: it stops and is never written again.
    void Retire();

private:
    void WriteRecord();
    static void WritePendingRecords();

    int32_t mTaskID = 0;
    std::shared_ptr<const TaskParams> mTaskParams;
    int32_t mScore = 0;
    int32_t mLastShownScore = 0;
    int32_t mCurrentStage = 0;
    int32_t mLastShownStage = 0;
    bool mRegisterEvent = false;
    bool mIsPause = false;
    bool savePending_ = false;
    bool retired_ = false;
};

}  // namespace lexora
