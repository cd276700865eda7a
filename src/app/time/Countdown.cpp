/*
 * Counts whole seconds down in steps of the interval and hands the text to a label or a callback.
 * Update gathers frame time and takes a step when an interval is full, while UpdateTime shows the
 * current value without a step. Both end in Show, which also completes the timer at zero.
 */
#include "app/time/Countdown.h"

#include <algorithm>

#include "app/time/TimerConfig.h"

namespace lexora {

Countdown::Countdown(int seconds, TimeType type, TimerLabel label, Action completed, int interval,
                     engine::Component* owner)
    : TimerBase(seconds, interval, std::move(completed), owner), timeText(std::move(label)), timeType(type) {}

Countdown::Countdown(int seconds, TimeType type, std::function<void(int, const std::string&)> onUpdate_,
                     Action completed, int interval, engine::Component* owner)
    : TimerBase(seconds, interval, std::move(completed), owner), timeType(type), onUpdate(std::move(onUpdate_)) {}

std::string Countdown::Format(int remaining, TimeType type) {
    int r = std::max(remaining, 0);
    switch (type) {
        case TimeType::ss:
            return (r <= 9 ? "0" : "") + std::to_string(r);
        // Whole hours are dropped, not carried into the minutes: 3661 s leaves 61 and gives
        // "01:01".
        case TimeType::mmss: {
            int minutes = (r % 3600) / 60, seconds = r % 60;
            return std::string(r % 3600 < 600 ? "0" : "") + std::to_string(minutes) + (seconds > 9 ? ":" : ":0") +
                   std::to_string(seconds);
        }
        case TimeType::hhmmss: {
            int hours = r / 3600, minutes = (r % 3600) / 60, seconds = r % 60;
            return std::string(hours < 10 ? "0" : "") + std::to_string(hours) + (minutes <= 9 ? ":0" : ":") +
                   std::to_string(minutes) + (seconds <= 9 ? ":0" : ":") + std::to_string(seconds);
        }
    }
    return "";
}

void Countdown::Update() {
    if (IsDone() || IsPaused) return;
    passedTime += TimerConfig::DELTA_TIME;
    if (passedTime < static_cast<float>(IntervalsTimeInt)) return;
    // The surplus is kept and one call takes one step: with an interval of 1, a gathered 2.5 s
    // leaves 1.5, so the next call steps again.
    passedTime -= static_cast<float>(IntervalsTimeInt);
    RemainingTimeInt -= IntervalsTimeInt;
    // An owner gone: the timer ends with this step and calls nothing (the label is the owner's).
    if (OwnerDestroyed()) {
        IsAutoKilled = true;
        return;
    }
    Show();
}

void Countdown::UpdateTime() {
    if (OwnerDestroyed()) {
        IsAutoKilled = true;
        return;
    }
    Show();
}

void Countdown::Show() {
    // The raw value can fall below zero, as 5 s in steps of 2 runs 5, 3, 1, -1; the callback then
    // receives -1 while the text shows zero.
    int r = RemainingTimeInt;
    int shown = std::max(r, 0);
    hour = shown / 3600;
    minute = (shown % 3600) / 60;
    second = shown % 60;
    timeStr = Format(r, timeType);
    if (timeText) Guard([&] { timeText(timeStr); });
    if (onUpdate) Guard([&] { onUpdate(r, timeStr); });
    // Either callback may have destroyed the owner, in which case the completion must not run.
    if (OwnerDestroyed()) {
        IsAutoKilled = true;
        return;
    }
    // IsDone is asked here because a callback may have ended the timer, and UpdateTime arrives
    // without asking it.
    if (r <= 0 && !IsDone()) Complete();
}

}  // namespace lexora
