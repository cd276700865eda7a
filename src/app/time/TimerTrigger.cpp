/*
 * Counts a float delay down by one DELTA_TIME per step. A step checks the owner, subtracts,
 * reports the remaining time and only then tests for the end, so onUpdate gets the last value
 * before the completed action runs.
 */
#include "app/time/TimerTrigger.h"

#include "app/time/TimerConfig.h"

namespace lexora {

TimerTrigger::TimerTrigger(float duration, Action completed, engine::Component* owner)
    : TimerBase(duration, TimerConfig::DELTA_TIME, std::move(completed), owner) {}

TimerTrigger::TimerTrigger(float duration, Action completed, std::function<void(float)> onUpdate_,
                           engine::Component* owner)
    : TimerBase(duration, TimerConfig::DELTA_TIME, std::move(completed), owner), onUpdate(std::move(onUpdate_)) {}

void TimerTrigger::Update() {
    if (OwnerDestroyed()) IsAutoKilled = true;
    if (IsDone() || IsPaused) return;
    RemainingTimeFloat -= TimerConfig::DELTA_TIME;
    if (onUpdate) {
        float remaining = RemainingTimeFloat;
        Guard([&] { onUpdate(remaining); });
        // The callback itself may have destroyed the owner; without this second check the
        // completed action could still run.
        if (OwnerDestroyed()) {
            IsAutoKilled = true;
            return;
        }
    }
    // Float steps rarely land on 0: 0.3 less three steps leaves about 0.000000015, which would
    // cost a fourth step without the tolerance.
    if (RemainingTimeFloat <= 0.00001f) Complete();
}

void TimerTrigger::UpdateTime() {
    if (onUpdate) {
        float remaining = RemainingTimeFloat;
        Guard([&] { onUpdate(remaining); });
    }
    if (RemainingTimeFloat <= 0.0f) IsCompleted = true;
}

}  // namespace lexora
