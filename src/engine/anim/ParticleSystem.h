// A particle system stand-in with real timing and no simulation: it plays for its duration (or loops),
// counts as alive until the last particle's lifetime is over, and then does its stop action (nothing,
// hide the object, destroy it, or raise onStopped). Play starts it (at start when playOnAwake),
// Stop(false) stops emitting and lets the particles live out their lifetime, Stop(true) clears them.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };

class ParticleSystem : public AnimatedComponent {
public:
    float duration = 5;
    bool loop = true;
    float startDelay = 0;
    float startLifetime = 5;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    // The mesh renderer of the emission shape, when it has one.
    Handle<MeshRenderer> shapeMeshRenderer;
    UIEvent<> onStopped;

    // Child systems too, unless withChildren is false.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    // Timed self-destruction: the object is destroyed once the system has stopped and its particles died.
    void SetAutoDestroy(bool on) { stopAction = on ? ParticleSystemStopAction::Destroy : ParticleSystemStopAction::None; }

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const;
    bool isPaused() const { return paused_; }
    // Whether particles may still be alive.
    bool IsAlive() const { return playing_ || (stoppedAt_ >= 0 && time_ < stoppedAt_ + startLifetime); }
    float time() const { return time_; }

    void Start() override;
    void AnimationTick(float scaledDt, float unscaledDt) override;

private:
    template <class F>
    void ForSystems(bool withChildren, F&& f);
    void Finish();
    bool played_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool finished_ = false;
    float time_ = 0;
    float stoppedAt_ = -1;  // when emission ended
};

}  // namespace engine
