// A queue of actions any thread may post to; the frame loop runs them on the main thread.
#pragma once

#include <functional>

namespace engine {

class MainThread {
public:
    // Thread-safe. The action runs at the start of a later frame (or the current one, if the queue has
    // not been drained yet). Actions run outside the lock, so an action may post again.
    static void Post(std::function<void()> action);
    // Runs the queued actions; an action that throws is logged and dropped, the rest still run.
    static void Drain();
    static size_t Pending();

    // Work handed to another thread that will post its result: Expect() when it is handed over, then
    // exactly one PostExpected with the result. Waits for quiet (the automation driver's settle) use
    // the count to know that more is coming.
    static void Expect();
    static void PostExpected(std::function<void()> action);
    // Results expected and not posted yet.
    static size_t Expected();
};

}  // namespace engine
