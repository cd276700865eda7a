// A count-down in whole seconds, formatted as "hh:mm:ss", "mm:ss" or "ss" for a label or a callback.
#pragma once

#include <string>

#include "app/time/TimerBase.h"

namespace lexora {

class Countdown : public TimerBase {
public:
    Countdown(int seconds, TimeType type, TimerLabel label, Action completed, int interval,
              engine::Component* owner = nullptr);
    Countdown(int seconds, TimeType type, std::function<void(int, const std::string&)> onUpdate, Action completed,
              int interval, engine::Component* owner = nullptr);

    TimerLabel timeText;
    TimeType timeType;
    std::function<void(int, const std::string&)> onUpdate;
    float passedTime = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::string timeStr;

    void Update() override;
    void UpdateTime() override;

    // The text for a remaining time; a negative remaining time shows as 0.
    static std::string Format(int remaining, TimeType type);

private:
    void Show();
};

}  // namespace lexora
