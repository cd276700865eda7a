// Hands actions from any thread to the main thread, which runs them in its next frame, in posting
// order. The list is swapped out under the lock and run outside it, so an action that posts again
// cannot deadlock (its action runs in the next frame); an action that throws is logged and dropped
// and the others still run. No action runs twice.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "app/core/MonoSingleton.h"

namespace lexora {

class MainThreadExecuteHelper : public MonoSingleton<MainThreadExecuteHelper> {
public:
    // Nothing besides creating the singleton.
    void Init() {}
    // Any thread.
    void RunningOnMainThread(std::function<void()> action);
    void Update() override;
    size_t Pending() const { return count_.load(); }

private:
    std::vector<std::function<void()>> actions;
    std::mutex mutex_;
    std::atomic<size_t> count_{0};
};

}  // namespace lexora
