/*
 * Runs a duration down by frame time and, once an interval has gathered, passes the time left to
 * the callback and then checks for completion.
 */
#include "app/time/IntervalTimer.h"

#include "app/time/TimerConfig.h"

namespace lexora {

IntervalTimer::IntervalTimer(float duration, Action completed, std::function<void(float)> intervalAction_,
                             float interval, engine::Component* owner)
    : TimerBase(duration, interval, std::move(completed), owner), intervalAction(std::move(intervalAction_)) {}

void IntervalTimer::Update() {
    if (OwnerDestroyed()) IsAutoKilled = true;
    if (IsDone() || IsPaused) return;
    passedTime += TimerConfig::DELTA_TIME;
    RemainingTimeFloat -= TimerConfig::DELTA_TIME;
    if (passedTime < IntervalsTimeFloat) return;
    passedTime -= IntervalsTimeFloat;
    if (intervalAction) {
        float remaining = RemainingTimeFloat;
        Guard([&] { intervalAction(remaining); });
        if (OwnerDestroyed()) {
            IsAutoKilled = true;
            return;
        }
    }
    // Reached on interval boundaries only, after the callback: 1 s with an interval of 0.4
    // completes at about 1.2 s, its last callback getting about -0.2.
    if (RemainingTimeFloat <= 0.0f) Complete();
}

}  // namespace lexora
