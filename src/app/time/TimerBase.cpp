/*
 * Holds the state and shared operations of the timers, which count either in the Int or in the
 * Float fields. The constructor chosen by the argument types fills one set and leaves the other at
 * 0. Run hands the timer to the TimerManager, whose steps call the subclass's Update. Changes made
 * from outside adjust the fields in use and end in UpdateTime, so the subclass can react at once.
 */
#include "app/time/TimerBase.h"

#include <algorithm>

#include "app/core/Log.h"
#include "app/time/Countdown.h"
#include "app/time/TimerManager.h"
#include "app/time/TimerTrigger.h"

namespace lexora {

// DurationInt stays 0 here, so IsWholeSeconds() is false and later changes go to the float fields.
// HasMonoOwner remembers that an owner was given, which lets OwnerDestroyed() tell a destroyed
// owner from none.
TimerBase::TimerBase(float duration, float interval, Action completed, engine::Component* owner)
    : DurationFloat(duration),
      RemainingTimeFloat(duration),
      HasMonoOwner(owner != nullptr),
      MonoOwner(owner),
      OnCompletedAction(std::move(completed)),
      IntervalsTimeFloat(interval) {}

TimerBase::TimerBase(int duration, int interval, Action completed, engine::Component* owner)
    : DurationInt(duration),
      RemainingTimeInt(duration),
      HasMonoOwner(owner != nullptr),
      MonoOwner(owner),
      OnCompletedAction(std::move(completed)),
      IntervalsTimeInt(interval) {}

// The timer must already be held by a shared_ptr, as the Register functions return it; otherwise
// shared_from_this throws std::bad_weak_ptr. The manager's list then shares ownership, so the
// caller may let go of its own pointer.
void TimerBase::Run() { TimerManager::Instance()->AddTimer(shared_from_this()); }

void TimerBase::AddTime(int amount) {
    if (IsDone()) return;
    if (IsWholeSeconds()) {
        // Both fields move together, which keeps the elapsed part: 60 with 20 remaining becomes 70
        // with 30 after adding 10, and 40 have elapsed either way.
        DurationInt += amount;
        RemainingTimeInt += amount;
    } else {
        DurationFloat += static_cast<float>(amount);
        RemainingTimeFloat += static_cast<float>(amount);
    }
    UpdateTime();
}

void TimerBase::AddTime(float amount) {
    if (IsDone()) return;
    if (IsWholeSeconds()) {
        // The cast drops the fraction: 2.9 adds 2, and 0.9 adds nothing.
        DurationInt += static_cast<int>(amount);
        RemainingTimeInt += static_cast<int>(amount);
    } else {
        DurationFloat += amount;
        RemainingTimeFloat += amount;
    }
    UpdateTime();
}

void TimerBase::SubTimer(int amount) {
    if (IsDone()) return;
    if (IsWholeSeconds()) {
        // Each field stops at 0 on its own: taking 30 from a duration of 60 with 20 remaining
        // leaves 30 and 0.
        RemainingTimeInt = std::max(RemainingTimeInt - amount, 0);
        DurationInt = std::max(DurationInt - amount, 0);
    } else {
        RemainingTimeFloat = std::max(RemainingTimeFloat - static_cast<float>(amount), 0.0f);
        DurationFloat = std::max(DurationFloat - static_cast<float>(amount), 0.0f);
    }
    UpdateTime();
}

void TimerBase::SubTimer(float amount) {
    if (IsDone()) return;
    if (IsWholeSeconds()) {
        RemainingTimeInt = std::max(RemainingTimeInt - static_cast<int>(amount), 0);
        DurationInt = std::max(DurationInt - static_cast<int>(amount), 0);
    } else {
        RemainingTimeFloat = std::max(RemainingTimeFloat - amount, 0.0f);
        DurationFloat = std::max(DurationFloat - amount, 0.0f);
    }
    UpdateTime();
}

void TimerBase::Complete() {
    // With the flag set first, an AddTime or SubTimer call made from inside the action returns
    // without effect.
    IsCompleted = true;
    if (OnCompletedAction) Guard(OnCompletedAction);
}

void TimerBase::Guard(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

std::shared_ptr<TimerTrigger> TimerBase::RegisterTimerTrigger(float duration, Action completed, float,
                                                              engine::Component* owner) {
    return std::make_shared<TimerTrigger>(duration, std::move(completed), owner);
}

std::shared_ptr<Countdown> TimerBase::RegisterCountdown(int seconds, TimeType type, TimerLabel label,
                                                        Action completed, int interval, engine::Component* owner) {
    return std::make_shared<Countdown>(seconds, type, std::move(label), std::move(completed), interval, owner);
}

std::shared_ptr<Countdown> TimerBase::RegisterCountdown(int seconds, TimeType type,
                                                        std::function<void(int, const std::string&)> onUpdate,
                                                        Action completed, int interval, engine::Component* owner) {
    return std::make_shared<Countdown>(seconds, type, std::move(onUpdate), std::move(completed), interval, owner);
}

}  // namespace lexora
