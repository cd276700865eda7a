/*
 * Keeps a list of objects with their intervals and gathered time, and calls OnTimer on those that
 * are due. OnTimer may register or unregister objects, so during a walk entries are only appended
 * or set to null, and Tick compacts the list afterwards.
 */
#include "app/time/SchedulerManager.h"

#include <algorithm>

#include "app/core/Log.h"
#include "engine/Time.h"

namespace lexora {

void SchedulerManager::RigisterScheduler(IScheduler* scheduler, float delta) {
    if (!scheduler) return;
    for (const Scheduler& s : schedulerCells) {
        // The life test matters because a new object can have the address of a destroyed one whose
        // entry is still listed.
        if (s.scheduler == scheduler && s.life->alive) {
            Log::Error("SchedulerManager RegisterScheduler: The scheduler is Exist!!!");
            return;
        }
    }
    schedulerCells.push_back({scheduler, delta, 0, scheduler->LifetimeState()});
}

void SchedulerManager::UnRigisterScheduler(IScheduler* scheduler) {
    for (Scheduler& s : schedulerCells) {
        // Set to null first, since erasing during a walk would shift the entries under Tick's
        // index and skip one.
        if (s.scheduler == scheduler) s.scheduler = nullptr;
    }
    if (!walking) {
        schedulerCells.erase(std::remove_if(schedulerCells.begin(), schedulerCells.end(),
                                            [](const Scheduler& s) { return !s.scheduler; }),
                             schedulerCells.end());
    }
}

void SchedulerManager::Update() { Tick(engine::Time::DeltaTime()); }

void SchedulerManager::Tick(float deltaTime) {
    ++walking;
    size_t count = schedulerCells.size();  // objects registered during the walk start next frame
    for (size_t i = 0; i < count; ++i) {
        // Indexed access, not iterators, because a registration inside OnTimer can reallocate the
        // vector.
        Scheduler& s = schedulerCells[i];
        if (!s.scheduler || !s.life->alive) continue;
        s.elapsed += deltaTime;
        if (s.delta <= s.elapsed) {
            // Subtracting keeps the surplus: with an interval of 0.5 and a frame of 1.2, 0.7
            // remains and the next frame calls again.
            s.elapsed -= s.delta;
            float delta = s.delta;
            IScheduler* target = s.scheduler;  // s may move if OnTimer registers another object
            target->OnTimer(delta);
        }
    }
    --walking;
    schedulerCells.erase(std::remove_if(schedulerCells.begin(), schedulerCells.end(),
                                        [](const Scheduler& s) { return !s.scheduler || !s.life->alive; }),
                         schedulerCells.end());
}

size_t SchedulerManager::Count() const {
    return std::count_if(schedulerCells.begin(), schedulerCells.end(),
                         [](const Scheduler& s) { return s.scheduler && s.life->alive; });
}

}  // namespace lexora
