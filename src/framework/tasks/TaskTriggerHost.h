// What the trigger kinds ask of the game: the answers found on the board in play, in the order found, and
// whether the daily level in play is today's. The composition root answers from the features'
// interfaces; absent, no answers and not today's.
#pragma once

#include <string>
#include <vector>

#include "app/core/Port.h"

namespace lexora {

class TaskTriggerHost : public Port<TaskTriggerHost> {
public:
    virtual std::vector<std::string> FoundAnswers() = 0;
    virtual bool IsPlayTodayLevel() = 0;

    class Absent;
};

class TaskTriggerHost::Absent : public TaskTriggerHost {
public:
    std::vector<std::string> FoundAnswers() override { return {}; }
    bool IsPlayTodayLevel() override { return false; }
};

}  // namespace lexora
