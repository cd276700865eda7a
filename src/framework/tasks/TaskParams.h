// The definition of a staged task: its condition and its stage targets.
//
// Stage text: elements separated by ','; an element is a bound n, a run from;to;step (the bounds from,
// from + step, ... up to to), or from;;step (the bound from, and beyond the last bound of the list the
// stages go on for ever, step by step). Bounds equal to 0 are dropped; the order is kept, unsorted.
// No bound left gives the single bound 2147483647 (a task that practically never completes).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/tasks/EventParams.h"

namespace lexora {

class TaskParams {
public:
    static constexpr char STATES_SEPARATOR = ',';
    static constexpr char STAGES_FOR_LOOPS_SEPARATOR = ';';

    TaskParams(std::shared_ptr<const EventParams> eventParams, std::string taskStagesString);

    // The number of stages: the bounds, or 2147483647 for endless stages.
    int32_t StagesCount() const;
    // The score that completes the stage: 0 before stage 0, 2147483647 from StagesCount on.
    int32_t GetStageMax(int32_t stage) const;
    int32_t GetStageMin(int32_t stage) const { return GetStageMax(stage - 1); }
    // The stage a score stands in: the first bound above it, or past the last bound.
    int32_t GetStage(int32_t score) const;

    std::shared_ptr<const EventParams> eventParams;
    std::string taskStagesString;
    std::vector<int32_t> mTaskStages;
    int32_t mEndlessStep = 0;

private:
    void ParseStages();
};

}  // namespace lexora
