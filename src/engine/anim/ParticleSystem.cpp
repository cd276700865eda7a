#include "engine/anim/ParticleSystem.h"

#include "engine/GameObject.h"

namespace engine {

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) {
        f(this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(p);
}

bool ParticleSystem::isEmitting() const {
    if (!playing_ || paused_ || time_ < startDelay) return false;
    return loop || time_ < startDelay + duration;
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem* p) {
        p->played_ = true;
        if (p->paused_) {
            p->paused_ = false;
            return;
        }
        if (p->playing_) return;
        p->playing_ = true;
        p->finished_ = false;
        p->time_ = 0;
        p->stoppedAt_ = -1;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSystems(withChildren, [clear](ParticleSystem* p) {
        if (!p->playing_ && p->stoppedAt_ < 0) return;
        if (p->playing_) p->stoppedAt_ = p->time_;
        p->playing_ = false;
        p->paused_ = false;
        if (clear) p->stoppedAt_ = p->time_ - p->startLifetime;
        if (!p->IsAlive()) p->Finish();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem* p) {
        if (p->playing_) p->paused_ = true;
    });
}

void ParticleSystem::Start() {
    if (playOnAwake && !played_) Play(false);
}

void ParticleSystem::Finish() {
    if (finished_) return;
    finished_ = true;
    switch (stopAction) {
        case ParticleSystemStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Destroy(gameObject());
            break;
        case ParticleSystemStopAction::Callback:
            onStopped.Invoke();
            break;
        case ParticleSystemStopAction::None:
            break;
    }
}

void ParticleSystem::AnimationTick(float scaledDt, float unscaledDt) {
    if (paused_ || (!playing_ && stoppedAt_ < 0) || finished_) return;
    time_ += (useUnscaledTime ? unscaledDt : scaledDt) * simulationSpeed;
    if (playing_ && !loop && time_ >= startDelay + duration) {
        playing_ = false;
        stoppedAt_ = startDelay + duration;
    }
    if (!playing_ && !IsAlive()) Finish();
}

}  // namespace engine
