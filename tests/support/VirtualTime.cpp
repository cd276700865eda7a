/*
 * Settle alternates draining the main thread's queue with one-millisecond sleeps until few enough
 * replies are owed. Advance and Until call it before each single frame and stop at once when it
 * fails.
 */
#include "support/VirtualTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "engine/MainThread.h"

namespace lexora::testing {

bool VirtualTime::Settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Runs once per call, ahead of the loop; the time it takes counts towards the 20 seconds.
    if (alsoWait_) alsoWait_();
    for (;;) {
        // What has arrived is handled now, as at the start of the next frame, so a reply's handling may
        // send the next request before time moves.
        if (engine::MainThread::Pending() > 0) {
            engine::MainThread::Drain();
            continue;
        }
        // Reached only with an empty queue. With one reply withheld and two expected, the loop
        // goes on until one arrives.
        if (engine::MainThread::Expected() <= withheld_) return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << engine::MainThread::Expected() << " replies still on their way after 20 s (" << withheld_
                          << " withheld)";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void VirtualTime::Advance(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        if (!Settle()) return;
        engine_.RunFrames(1, dt);
    }
}

bool VirtualTime::Until(const std::function<bool()>& done, float dt, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (!Settle()) return false;
        if (done()) return true;
        engine_.RunFrames(1, dt);
    }
    // The last frame's effect still counts, so the predicate may be asked maxFrames + 1 times.
    if (Settle() && done()) return true;
    ADD_FAILURE() << "not reached after " << maxFrames << " frames of " << dt << " s";
    return false;
}

}  // namespace lexora::testing
