// The clock of the timers: per-frame callbacks, then at most one 0.1 s step of the running timers.
// Time is only accumulated while a timer runs; surplus time carries into the next frames.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/core/Callback.h"
#include "app/core/MonoSingleton.h"
#include "app/time/IntervalTimer.h"
#include "app/time/TimerBase.h"

namespace lexora {

class TimerManager : public MonoSingleton<TimerManager> {
public:
    void Awake() override;
    void Update() override;

    // One frame of the clock with the given game-time delta (the per-frame hook passes the frame's).
    void Tick(float deltaTime);

    void AddTimer(std::shared_ptr<TimerBase> timer);
    // Adds the callback unless it is already registered; a callback whose object is gone is dropped.
    void RegisterFrameTimer(const Callback<float>& callback);
    void UnRegisterFrameTimer(const Callback<float>& callback);
    std::shared_ptr<IntervalTimer> RunIntervalTimer(float duration, TimerBase::Action complete,
                                                    std::function<void(float)> intervalAction, float interval,
                                                    engine::Component* owner);

    const std::vector<std::shared_ptr<TimerBase>>& Timers() const { return timers; }
    float AccumulatedTime() const { return time; }

private:
    std::vector<std::shared_ptr<TimerBase>> timers;
    std::vector<std::shared_ptr<TimerBase>> removeTimers;
    float time = 0;
    std::vector<Callback<float>> frameTimer;
};

}  // namespace lexora
