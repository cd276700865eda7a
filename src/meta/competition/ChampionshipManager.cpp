#include "meta/competition/ChampionshipManager.h"

#include "app/time/TimerTrigger.h"

namespace lexora {

namespace {
// 2^31 s: the timer never completes.
constexpr float kForever = 2147483648.0f;
}  // namespace

void ChampionshipManager::Init() {
    initialized = true;
    if (updateTimer_) return;
    std::weak_ptr<engine::detail::ObjectState> life = LifetimeState();
    updateTimer_ = std::make_shared<TimerTrigger>(kForever, nullptr, [this, life](float remaining) {
        auto state = life.lock();
        if (state && state->alive) TimerUpdate(remaining);
    });
    updateTimer_->Run();
}

void ChampionshipManager::TimerUpdate(float) {}

void ChampionshipManager::Dispose() {
    Singleton::Dispose();
    if (updateTimer_) updateTimer_->Cancel();
    updateTimer_.reset();
}

}  // namespace lexora
