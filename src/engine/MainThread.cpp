/*
 * Collects actions under one mutex and runs them in posting order when Drain is called. Drain
 * takes the whole queue away and runs it unlocked, while a counter under the same mutex tracks
 * results still to come.
 */
#include "engine/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/Debug.h"

namespace engine {

namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
size_t gExpected = 0;
}  // namespace

void MainThread::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(gMutex);
    gQueue.push_back(std::move(action));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(gMutex);
        // The swap leaves the queue empty, so an action posted by a running action waits for the
        // next Drain.
        batch.swap(gQueue);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (...) {
            Debug::LogException(std::current_exception(), "MainThread action");
        }
    }
}

size_t MainThread::Pending() {
    std::lock_guard lock(gMutex);
    return gQueue.size();
}

void MainThread::Expect() {
    std::lock_guard lock(gMutex);
    ++gExpected;
}

void MainThread::PostExpected(std::function<void()> action) {
    // Queued and counted off under one lock, so the work is never seen as neither expected nor queued.
    std::lock_guard lock(gMutex);
    // An empty action still counts off its expectation, though nothing is queued.
    if (gExpected > 0) --gExpected;
    if (action) gQueue.push_back(std::move(action));
}

size_t MainThread::Expected() {
    std::lock_guard lock(gMutex);
    return gExpected;
}

}  // namespace engine
