// Timers stepped every 0.1 s of game time by the TimerManager. A timer is created by its feature,
// started with Run() and dropped by the clock once it is completed, cancelled or its owner component
// is gone. All arithmetic is 32-bit float in the order the steps below state.
//
// Completion is marked before the completed action runs, and every callback is guarded: an exception
// from one is logged as an exception entry and the other timers still step. A timer whose owner has
// been destroyed kills itself and calls nothing further.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace lexora {

class TimerTrigger;
class Countdown;

enum class TimeType { hhmmss = 0, mmss = 1, ss = 2 };

// A countdown label: shows the formatted remaining time.
using TimerLabel = std::function<void(const std::string&)>;

class TimerBase : public std::enable_shared_from_this<TimerBase> {
public:
    using Action = std::function<void()>;

    TimerBase(float duration, float interval, Action completed, engine::Component* owner);
    TimerBase(int duration, int interval, Action completed, engine::Component* owner);
    virtual ~TimerBase() = default;

    float DurationFloat = 0;
    float RemainingTimeFloat = 0;
    int DurationInt = 0;
    int RemainingTimeInt = 0;
    bool HasMonoOwner = false;
    engine::Handle<engine::Component> MonoOwner;
    Action OnCompletedAction;
    bool IsPaused = false;
    bool IsCompleted = false;
    bool IsCancelled = false;
    bool IsAutoKilled = false;
    float IntervalsTimeFloat = 0;
    int IntervalsTimeInt = 0;

    bool IsDone() const { return IsCompleted || IsCancelled || IsAutoKilled; }
    // A whole-second timer exactly when DurationInt is not 0.
    bool IsWholeSeconds() const { return DurationInt != 0; }

    // One 0.1 s step.
    virtual void Update() = 0;
    // Refresh after the remaining time was changed from outside.
    virtual void UpdateTime() = 0;

    // Starts the timer on the TimerManager.
    void Run();
    void Pause() { IsPaused = true; }
    void Resume() { IsPaused = false; }
    // The clock drops the timer at its next step without calling the completed action.
    void Cancel() { IsCancelled = true; }
    void AddTime(int amount);
    void AddTime(float amount);
    void SubTimer(int amount);
    void SubTimer(float amount);

    // A new, not started TimerTrigger; the interval is ignored (the step stays 0.1 s).
    static std::shared_ptr<TimerTrigger> RegisterTimerTrigger(float duration, Action completed, float interval,
                                                              engine::Component* owner);
    // A new, not started Countdown showing its text on the label.
    static std::shared_ptr<Countdown> RegisterCountdown(int seconds, TimeType type, TimerLabel label,
                                                        Action completed, int interval, engine::Component* owner);
    // A new, not started Countdown calling onUpdate(remaining, text) at each interval.
    static std::shared_ptr<Countdown> RegisterCountdown(int seconds, TimeType type,
                                                        std::function<void(int, const std::string&)> onUpdate,
                                                        Action completed, int interval, engine::Component* owner);

protected:
    bool OwnerDestroyed() const { return HasMonoOwner && !MonoOwner; }
    // Sets IsCompleted, then calls the completed action.
    void Complete();
    // Runs a callback; an exception is logged and swallowed.
    static void Guard(const std::function<void()>& call);
};

}  // namespace lexora
