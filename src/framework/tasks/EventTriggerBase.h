// The base of the trigger kinds: one shared trigger per condition turns its kind of game event into a
// signal for every listener (the staged tasks, the championship) carrying how many times the condition
// fired: an event that fires it many times (a coin grant) calls each listener once. A trigger is
// subscribed to its bus event only while it has listeners.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "app/core/ListenerLifetime.h"
#include "framework/tasks/EventParams.h"

namespace lexora {

// Work that listeners defer to the end of the event being handled: a trigger opens a batch around its
// firings, so a listener that writes state on every firing (a task's record) writes it once per event.
// Batches nest; the deferred work runs, in the order asked, when the outermost one ends.
class TriggerBatch {
public:
    TriggerBatch() { ++depth_; }
    ~TriggerBatch();
    TriggerBatch(const TriggerBatch&) = delete;
    TriggerBatch& operator=(const TriggerBatch&) = delete;

    static bool Open() { return depth_ > 0; }
    static bool HasDeferred() { return !deferred_.empty(); }
    // Runs the work at the end of the outermost batch (at once when none is open).
    static void Defer(std::function<void()> work);

private:
    static inline int depth_ = 0;
    static inline std::vector<std::function<void()>> deferred_;
};

class EventTriggerBase : public ListenerLifetime {
public:
    // Called with the number of firings (at least 1).
    using Listener = Callback<int32_t>;

    explicit EventTriggerBase(std::shared_ptr<const EventParams> params);
    ~EventTriggerBase() override = default;
    EventTriggerBase(const EventTriggerBase&) = delete;
    EventTriggerBase& operator=(const EventTriggerBase&) = delete;

    // The display text of the specific parameters: the items joined with the description joining rule.
    virtual std::string GetSpecificParamsDescription();
    // Subscribe to and unsubscribe from the kind's bus event.
    virtual void OnStart() {}
    virtual void OnStop() {}

    // Adds a listener (duplicates kept) and starts the trigger if it was not; an empty one is ignored.
    void AddListener(const Listener& callback);
    // Removes the last registration equal to the listener; stops the trigger when none remains.
    void RemoveListener(const Listener& callback);
    void Start();
    // Unsubscribes and drops every listener.
    void Stop();
    // Calls every listener in order, over the list as it stood when the call began, with the number of
    // firings (nothing for a count below 1).
    void Trigger(int32_t times = 1);
    // Raises E_AfterTaskTrigger with the kind's condition config id.
    void Announce() const;

    // The condition's level modes include the mode of the level being played.
    bool IsLevelModeValid() const;
    bool IsWordTypeValid(int32_t wordType) const;

    const EventParams& Params() const { return *mParams; }
    size_t ListenerCount() const { return mOnEventTriggered ? mOnEventTriggered->size() : 0; }
    bool Started() const { return mStarted; }

    std::string specificParamsDescription;
    // The condition config id announced after firing (0: the kind announces nothing).
    int32_t missionType = 0;

protected:
    std::shared_ptr<const EventParams> mParams;

private:
    // Replaced, never changed in place, so a firing walks the list it began with.
    std::shared_ptr<const std::vector<Listener>> mOnEventTriggered;
    bool mStarted = false;
};

}  // namespace lexora
