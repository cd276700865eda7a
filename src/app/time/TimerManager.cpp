/*
 * Drives the timers from the frame loop. Tick calls the per-frame callbacks, then gathers frame
 * time until a step is due. Timers found done after their step are collected in removeTimers and
 * erased once the loop has ended, so no index shifts while timers are stepping.
 */
#include "app/time/TimerManager.h"

#include <algorithm>

#include "app/core/Log.h"
#include "app/time/TimerConfig.h"
#include "engine/Time.h"

namespace lexora {

void TimerManager::Awake() {
    MonoSingleton::Awake();
    if (!IsAlive()) return;
    timers.reserve(5);
    removeTimers.reserve(1);
}

void TimerManager::Update() { Tick(engine::Time::DeltaTime()); }

void TimerManager::Tick(float deltaTime) {
    if (!frameTimer.empty()) {
        // A copy: callbacks may register or unregister others.
        std::vector<Callback<float>> callbacks = frameTimer;
        for (const auto& cb : callbacks) {
            try {
                cb(deltaTime);
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
        // Works on the live list, not the copy, so callbacks registered during the calls above are
        // kept.
        frameTimer.erase(std::remove_if(frameTimer.begin(), frameTimer.end(),
                                        [](const Callback<float>& cb) { return !cb.IsAlive(); }),
                         frameTimer.end());
    }
    if (timers.empty()) return;
    time += deltaTime;
    if (time < TimerConfig::DELTA_TIME) return;
    // Subtracting one step rather than resetting keeps the rest: a frame of 0.25 gives one step
    // and leaves 0.15, enough for another step in the next frame.
    time -= TimerConfig::DELTA_TIME;
    // An Update may lead to AddTimer, which can reallocate the vector. An index and a fresh size()
    // survive that, where iterators would not, and a timer added this way gets its first step in
    // the same pass.
    for (size_t i = 0; i < timers.size(); ++i) {
        std::shared_ptr<TimerBase> timer = timers[i];
        if (!timer) continue;
        timer->Update();
        if (timer->IsDone()) removeTimers.push_back(timer);
    }
    for (auto& done : removeTimers) {
        auto it = std::find(timers.begin(), timers.end(), done);
        if (it != timers.end()) timers.erase(it);
    }
    removeTimers.clear();
}

void TimerManager::AddTimer(std::shared_ptr<TimerBase> timer) { timers.push_back(std::move(timer)); }

void TimerManager::RegisterFrameTimer(const Callback<float>& callback) {
    if (std::find(frameTimer.begin(), frameTimer.end(), callback) == frameTimer.end()) frameTimer.push_back(callback);
}

void TimerManager::UnRegisterFrameTimer(const Callback<float>& callback) {
    auto it = std::find(frameTimer.begin(), frameTimer.end(), callback);
    if (it != frameTimer.end()) frameTimer.erase(it);
}

std::shared_ptr<IntervalTimer> TimerManager::RunIntervalTimer(float duration, TimerBase::Action complete,
                                                              std::function<void(float)> intervalAction,
                                                              float interval, engine::Component* owner) {
    auto timer = std::make_shared<IntervalTimer>(duration, std::move(complete), std::move(intervalAction), interval, owner);
    timer->Run();
    return timer;
}

}  // namespace lexora
