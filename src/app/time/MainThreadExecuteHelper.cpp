/*
 * Queues actions under a mutex and runs each batch on Update, with an atomic count beside the
 * list.
 */
#include "app/time/MainThreadExecuteHelper.h"

#include "app/core/Log.h"

namespace lexora {

void MainThreadExecuteHelper::RunningOnMainThread(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    actions.push_back(std::move(action));
    count_.store(actions.size());
}

void MainThreadExecuteHelper::Update() {
    // Spares an idle frame the lock; an action posted just after this read waits for the next
    // Update.
    if (count_.load() == 0) return;
    std::vector<std::function<void()>> run;
    {
        std::lock_guard lock(mutex_);
        run.swap(actions);
        count_.store(0);
    }
    for (auto& action : run) {
        try {
            action();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

}  // namespace lexora
