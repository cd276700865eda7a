/*
 * Counts trigger firings into a score, moves the task through its stages and keeps the result in
 * the archive. The constructor derives both stages from the scores and subscribes to the
 * condition's trigger; OnEventTriggered then advances score and stage until the last bound is met
 * and StopTask unsubscribes. Changes end in SaveToDisc, which writes at once or, while a trigger
 * batch is open, queues the task on a shared list that WritePendingRecords empties when the batch
 * ends.
 */
#include "framework/tasks/TaskBase.h"

#include <algorithm>
#include <climits>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "engine/Split.h"
#include "framework/tasks/EventTriggerBase.h"
#include "framework/tasks/EventTriggerManager.h"
#include "framework/tasks/TaskDescriptionTool.h"

namespace lexora {

TaskBase::TaskBase(int32_t id, std::shared_ptr<const TaskParams> params, int32_t score, int32_t lastShownScore)
    : mTaskID(id), mTaskParams(std::move(params)), mScore(score), mLastShownScore(lastShownScore) {
    // The stages are worked out from the scores because the record stores just the scores. This
    // has to come before IsTaskCompleted, which reads mCurrentStage.
    mCurrentStage = mTaskParams->GetStage(mScore);
    mLastShownStage = mTaskParams->GetStage(mLastShownScore);
    if (!IsTaskCompleted()) {
        EventTriggerManager::Instance()->AddListener(mTaskParams->eventParams, EventTriggerBase::Listener(this, &TaskBase::OnEventTriggered));
        mRegisterEvent = true;
    }
}

std::shared_ptr<TaskBase> TaskBase::CreateTask(int32_t id, std::shared_ptr<const TaskParams> params, int32_t score,
                                               int32_t lastShownScore) {
    if (!params) {
        Log::Error("CreateTask: TaskParam is null");
        return nullptr;
    }
    auto task = std::make_shared<TaskBase>(id, std::move(params), score, lastShownScore);
    // Saved after make_shared and not in the constructor: weak_from_this is still empty during
    // construction, so a task made inside an event could not join the pending list.
    task->SaveToDisc();
    return task;
}

std::shared_ptr<TaskBase> TaskBase::LoadTask(int32_t id) {
    const std::string record = DataManager::Instance()->GetString(RecordKey(id), "");
    if (record.empty()) {
        Log::Error("LoadTask: saved task data IsNullOrEmpty -- ID -- " + std::to_string(id));
        return nullptr;
    }
    // The fields are views into record, which must outlive them. "2&0&37-a,e&5" splits into score
    // 2, last shown score 0, condition "37-a,e" and stages "5"; the stage text is copied below
    // because the params outlive this call.
    const std::vector<std::string_view> fields = engine::Split(record, '&');
    std::shared_ptr<EventParams> condition = fields.size() >= 4 ? EventParams::Deserialize(fields[2]) : nullptr;
    if (!condition) {
        Log::Error("LoadTask: saved task data invalid : " + record);
        return nullptr;
    }
    auto params = std::make_shared<const TaskParams>(std::move(condition), std::string(fields[3]));
    return std::make_shared<TaskBase>(id, std::move(params), CommonMethod::TryParseInt(fields[0]),
                                      CommonMethod::TryParseInt(fields[1]));
}

::lexora::EventType TaskBase::EventType() const {
    return mTaskParams->eventParams ? mTaskParams->eventParams->eventType : EventType::MasterTimes;
}

// Both tests are needed: with stages 5,10 a score of 5 meets the first bound but stands in stage 1
// of 0 and 1, so the task goes on until 10.
bool TaskBase::IsTaskCompleted() const { return mCurrentStage >= StagesCount() - 1 && mScore >= CurrentStageMax(); }

TaskData TaskBase::GetTaskData(bool forShow) {
    TaskData data;
    data.score = mScore;
    data.lastShownScore = mLastShownScore;
    data.currentStage = mCurrentStage;
    data.lastShownStage = mLastShownStage;
    data.currentStageMin = CurrentStageMin();
    data.currentStageMax = CurrentStageMax();
    data.lastShownStageMin = GetStageMin(mLastShownStage);
    data.lastShownStageMax = GetStageMax(mLastShownStage);
    // The snapshot is filled before the shown values move. With score 7 and last shown score 4
    // this call reports an increase of 3, and a second call without new firings reports 0.
    if (forShow) {
        mLastShownScore = mScore;
        mLastShownStage = mCurrentStage;
        SaveToDisc();
    }
    return data;
}

void TaskBase::StopTask() {
    // Makes a second stop harmless, as when a completed task is retired later.
    if (!mRegisterEvent) return;
    EventTriggerManager::Instance()->RemoveListener(mTaskParams->eventParams, EventTriggerBase::Listener(this, &TaskBase::OnEventTriggered));
    mRegisterEvent = false;
}

std::string TaskBase::GetDescription(int32_t target) const { return TaskDescriptionTool::GetDescription(mTaskParams.get(), target); }

void TaskBase::OnEventTriggered(int32_t times) {
    // Firings during a pause are dropped, not saved up for ContinueTask.
    if (mIsPause || times <= 0) return;
    // As many single firings, taken a stretch at a time: each firing adds one and, reaching the stage's
    // bound, passes one stage (or, in the last stage, completes the task, which then hears no more).
    int64_t left = times;
    while (left > 0 && mRegisterEvent) {
        const int64_t bound = CurrentStageMax();
        // With stages 5,10, score 3 and 4 firings: the first step is 2, reaching 5 and stage 1,
        // and the second is 2, ending at 7. The minimum of 1 matters when the score is already at
        // or past the bound, as unsorted stages allow; a step of 0 or less would keep the loop
        // from ending.
        const int64_t step = std::min(left, std::max<int64_t>(1, bound - mScore));
        mScore = static_cast<int32_t>(std::min<int64_t>(int64_t(mScore) + step, INT32_MAX));
        left -= step;
        if (mScore >= bound) {
            if (mCurrentStage < StagesCount() - 1) {
                ++mCurrentStage;
            } else {
                mScore = CurrentStageMax();
                // StopTask clears mRegisterEvent, which also ends the loop, so firings left over
                // after completion are discarded.
                StopTask();
            }
        }
    }
    SaveToDisc();
}

namespace {

// The tasks whose records wait for the end of the event being handled, in the order they changed.
std::vector<std::weak_ptr<TaskBase>>& PendingSaves() {
    static std::vector<std::weak_ptr<TaskBase>> pending;
    return pending;
}

}  // namespace

void TaskBase::SaveToDisc() {
    // RemoveTask deletes the record after Retire; a later save would bring it back.
    if (retired_) return;
    std::weak_ptr<TaskBase> self = weak_from_this();
    if (!TriggerBatch::Open() || self.expired()) {
        WriteRecord();
        return;
    }
    // One write at the end of the event, however often the trigger fired.
    if (savePending_) return;
    savePending_ = true;
    // The first task on the list schedules the flush for the whole list, so the test has to come
    // before push_back.
    if (PendingSaves().empty()) TriggerBatch::Defer(&TaskBase::WritePendingRecords);
    PendingSaves().push_back(std::move(self));
}

void TaskBase::WritePendingRecords() {
    // The list is emptied before anything is written, so a save made from here on starts a new
    // list with its own flush.
    std::vector<std::weak_ptr<TaskBase>> pending = std::move(PendingSaves());
    PendingSaves().clear();
    std::vector<std::shared_ptr<TaskBase>> tasks;
    for (const std::weak_ptr<TaskBase>& weak : pending) {
        std::shared_ptr<TaskBase> task = weak.lock();
        if (!task) continue;
        task->savePending_ = false;
        if (!task->retired_) tasks.push_back(std::move(task));
    }
    // Several records go in one transaction: one commit instead of one per record (inside a transaction
    // of the caller's, such as a purchase's grant, they commit with it).
    SQLite3Operate* archive = DataManager::Instance()->LocalSQLite3Operate.get();
    // SQLite refuses BEGIN inside an open transaction, hence the InTransaction test. If BEGIN
    // fails, the records are still written, one commit apiece.
    const bool transaction = tasks.size() > 1 && archive && !archive->InTransaction() && archive->Exec("BEGIN TRANSACTION;");
    try {
        for (const auto& task : tasks) task->WriteRecord();
    } catch (...) {
        if (transaction) archive->Exec("ROLLBACK TRANSACTION;");
        throw;
    }
    if (transaction && !archive->Exec("COMMIT TRANSACTION;")) {
        // Kept one by one rather than lost.
        archive->Exec("ROLLBACK TRANSACTION;");
        Log::Error("TaskBase: the task records could not be written together; writing them one by one");
        for (const auto& task : tasks) task->WriteRecord();
    }
}

void TaskBase::WriteRecord() {
    const std::string condition = mTaskParams->eventParams ? mTaskParams->eventParams->Serialize() : "";
    // The field order must match the indexes LoadTask reads.
    DataManager::Instance()->SetString(RecordKey(mTaskID), std::to_string(mScore) + "&" + std::to_string(mLastShownScore) + "&" +
                                                               condition + "&" + mTaskParams->taskStagesString);
}

void TaskBase::Retire() {
    StopTask();
    // Also holds back a save already queued, since WritePendingRecords checks the flag again.
    retired_ = true;
}

}  // namespace lexora
