/*
 * Turns the stage text into a list of score bounds and answers which stage a score stands in and
 * where a stage begins and ends. ParseStages runs once in the constructor and leaves at least one
 * bound, which the lookups rely on. A positive mEndlessStep marks a list that continues past its
 * last bound, whose further bounds are computed on demand.
 */
#include "framework/tasks/TaskParams.h"

#include <algorithm>
#include <limits>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "engine/Split.h"

namespace lexora {

namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// Takes 64 bits so that sums and products of stage numbers are formed without overflow and then
// limited to the 32-bit range.
int32_t Clamp(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), kIntMax)); }

}  // namespace

TaskParams::TaskParams(std::shared_ptr<const EventParams> params, std::string stages)
    : eventParams(std::move(params)), taskStagesString(std::move(stages)) {
    ParseStages();
}

void TaskParams::ParseStages() {
    if (taskStagesString.empty()) {
        Log::Error("TaskStagesString is null!");
        mTaskStages = {kIntMax};
        return;
    }
    for (std::string_view element : engine::Split(taskStagesString, STATES_SEPARATOR)) {
        if (element.find(STAGES_FOR_LOOPS_SEPARATOR) == std::string_view::npos) {
            mTaskStages.push_back(CommonMethod::TryParseInt(element));
            continue;
        }
        const std::vector<std::string_view> parts = engine::Split(element, STAGES_FOR_LOOPS_SEPARATOR);
        if (parts.size() != 3) {
            Log::Error("GetForLoopStages format invalid!");
            continue;
        }
        const int32_t from = CommonMethod::TryParseInt(parts[0]);
        const int32_t step = CommonMethod::TryParseInt(parts[2]);
        // An empty middle part marks endless stages: "3,10;;5" stores the bounds 3 and 10 and the
        // step 5. A step below 1 leaves the list finite, as StagesCount tests for it.
        if (parts[1].empty()) {
            mTaskStages.push_back(from);
            mEndlessStep = step;
            continue;
        }
        // A step below 1 would never reach the end of the run.
        if (step < 1) {
            Log::Error("GetForLoopStages format invalid!");
            continue;
        }
        const int64_t to = CommonMethod::TryParseInt(parts[1]);
        // "5;20;5" gives 5, 10, 15 and 20. The 64-bit counter lets the loop pass an end near the
        // 32-bit limit without wrapping round.
        for (int64_t bound = from; bound <= to; bound += step) mTaskStages.push_back(static_cast<int32_t>(bound));
    }
    std::erase(mTaskStages, 0);
    if (mTaskStages.empty()) {
        Log::Error("TaskStagesString is invalid!");
        mTaskStages = {kIntMax};
    }
}

int32_t TaskParams::StagesCount() const { return mEndlessStep < 1 ? static_cast<int32_t>(mTaskStages.size()) : kIntMax; }

int32_t TaskParams::GetStageMax(int32_t stage) const {
    // GetStageMin(0) asks for stage -1 and so gets 0 as the start of the first stage.
    if (stage < 0) return 0;
    if (stage >= StagesCount()) return kIntMax;
    const auto size = static_cast<int32_t>(mTaskStages.size());
    if (stage < size) return mTaskStages[static_cast<size_t>(stage)];
    // With bounds 3 and 10 and step 5, stage 2 gives 10 + 5 * (2 - 2 + 1) = 15 and stage 3 gives
    // 20.
    return Clamp(int64_t(mTaskStages.back()) + int64_t(mEndlessStep) * (int64_t(stage) - size + 1));
}

int32_t TaskParams::GetStage(int32_t score) const {
    if (score < 0) {
        Log::Error("GetStage: score < 0 ? —— " + std::to_string(score));
        return 0;
    }
    if (mTaskStages.empty()) {
        if (mEndlessStep > 0) return score / mEndlessStep;
        Log::Error("GetStage: invalid task stages");
        return 0;
    }
    for (size_t i = 0; i < mTaskStages.size(); ++i) {
        // A score equal to a bound has finished that stage: with bounds 5 and 10, a score of 5
        // stands in stage 1.
        if (mTaskStages[i] > score) return static_cast<int32_t>(i);
    }
    const auto last = static_cast<int32_t>(mTaskStages.size()) - 1;
    // A finite list stays at its last index however high the score is; IsTaskCompleted tells
    // completion by comparing the score with that stage's bound.
    if (mEndlessStep < 1) return last;
    return Clamp(int64_t(last) + (int64_t(score) - mTaskStages.back()) / mEndlessStep);
}

}  // namespace lexora
