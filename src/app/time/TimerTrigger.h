// A delay with an optional per-step callback receiving the remaining time.
#pragma once

#include "app/time/TimerBase.h"

namespace lexora {

class TimerTrigger : public TimerBase {
public:
    TimerTrigger(float duration, Action completed, engine::Component* owner = nullptr);
    TimerTrigger(float duration, Action completed, std::function<void(float)> onUpdate,
                 engine::Component* owner = nullptr);

    std::function<void(float)> onUpdate;

    // Remaining -= 0.1, onUpdate(remaining); at remaining <= 0.00001 the timer completes.
    void Update() override;
    void UpdateTime() override;
    float getRemainingTimeFloat() const { return RemainingTimeFloat; }
};

}  // namespace lexora
