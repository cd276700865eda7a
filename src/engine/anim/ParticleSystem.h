// Particle systems: real timing and a simple simulation drawn by the UI renderer. A system plays for
// its duration (or loops), counts as alive until the last particle's lifetime is over, and then does
// its stop action (nothing, hide the object, destroy it, or raise onStopped). Play starts it (at start
// when playOnAwake, and again when a finished system is enabled again), Stop(false) stops emitting and
// lets the particles live out their lifetime, Stop(true) clears them.
//
// Emission: burstCount particles when a play starts (after startDelay), then rateOverTime a second
// while emitting. A system that emits nothing (both 0) only keeps the time. Each particle starts on a
// circle of shapeRadius around the node, flies at startSpeed (give or take speedSpread, a share) in a
// direction within spreadAngle degrees of directionAngle (0 is right, 90 up), falls with gravity
// (pixels a second squared), turns at spin degrees a second, and goes from startSize and startColor to
// endSize and endColor over its life. Particles live in the node's local space (pixels) and are drawn
// as quads of the sprite (bundle path, default a sparkle) by a ParticleQuads graphic on a child node
// "Particles" made on first emission, above the node's own graphic.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"
#include "engine/assets/BoundFields.h"

namespace engine {

class Sprite;
class ParticleQuads;

enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float rotation = 0;
    float sizeScale = 1;
};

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

    // Emission and look (see above).
    int burstCount = 0;
    float rateOverTime = 0;
    int maxParticles = 200;
    float startSpeed = 200;
    float speedSpread = 0.5f;
    float directionAngle = 90;
    float spreadAngle = 360;
    float shapeRadius = 0;
    float gravity = 0;
    float spin = 0;
    float startSize = 24;
    float endSize = 6;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    std::string sprite = "Art/Effects/Sparkle";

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
    // The live particles (local pixels).
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // The particles' colour and size at a share (0..1) of their life.
    Color ColorAt(float life) const;
    float SizeAt(float life) const;

    void Start() override;
    void OnEnable() override;
    void AnimationTick(float scaledDt, float unscaledDt) override;

private:
    template <class F>
    void ForSystems(bool withChildren, F&& f);
    void Finish();
    void Simulate(float dt);
    void Emit(int count);
    ParticleQuads* Quads();
    bool played_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool finished_ = false;
    bool burstDone_ = false;
    float time_ = 0;
    float stoppedAt_ = -1;  // when emission ended
    float emitCarry_ = 0;
    std::vector<Particle> particles_;
    std::minstd_rand random_{12345};
    Handle<ParticleQuads> quads_;

    LEXORA_FIELDS(ParticleSystem, duration, loop, startDelay, startLifetime, simulationSpeed, useUnscaledTime,
                  playOnAwake, stopAction, shapeMeshRenderer, burstCount, rateOverTime, maxParticles, startSpeed,
                  speedSpread, directionAngle, spreadAngle, shapeRadius, gravity, spin, startSize, endSize, startColor,
                  endColor, sprite);
};

// Draws the particles of the system on the parent node as textured quads.
class ParticleQuads : public Graphic {
public:
    Handle<ParticleSystem> system;
    std::shared_ptr<Texture2D> MainTexture() const override;
    void SetSprite(std::shared_ptr<Sprite> s);
    std::string TypeName() const override { return "ParticleQuads"; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
