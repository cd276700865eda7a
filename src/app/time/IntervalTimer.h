// A duration with a callback every interval; completion is noticed on an interval boundary only.
#pragma once

#include "app/time/TimerBase.h"

namespace lexora {

class IntervalTimer : public TimerBase {
public:
    IntervalTimer(float duration, Action completed, std::function<void(float)> intervalAction, float interval,
                  engine::Component* owner = nullptr);

    std::function<void(float)> intervalAction;
    float passedTime = 0;

    void Update() override;
    void UpdateTime() override {}
};

}  // namespace lexora
