// Calls registered objects at their own interval of game time: at most one call per object per
// frame, surplus time carried over. Main thread only.
#pragma once

#include <vector>

#include "app/core/ListenerLifetime.h"
#include "app/core/MonoSingleton.h"

namespace lexora {

// An object called by the scheduler. Its lifetime flag keeps the scheduler from calling it once gone.
class IScheduler : public ListenerLifetime {
public:
    virtual void OnTimer(float time) = 0;
};

class Scheduler {
public:
    IScheduler* scheduler = nullptr;
    float delta = 0;
    float elapsed = 0;
    std::shared_ptr<engine::detail::ObjectState> life;
};

class SchedulerManager : public MonoSingleton<SchedulerManager> {
public:
    // A second registration logs "SchedulerManager RegisterScheduler: The scheduler is Exist!!!" and
    // keeps the first interval.
    void RigisterScheduler(IScheduler* scheduler, float delta);
    void UnRigisterScheduler(IScheduler* scheduler);
    void Update() override;
    // One frame of the scheduler with the given delta.
    void Tick(float deltaTime);
    size_t Count() const;

private:
    std::vector<Scheduler> schedulerCells;  // insertion order; removed entries are compacted after a walk
    int walking = 0;
};

}  // namespace lexora
