/*
 * Runs particle effects as a clock plus a flat list of particles, and turns that list into UI
 * quads. Each AnimationTick advances time_, lets Simulate move, expire and emit particles, then
 * checks whether the play has ended; Finish performs the stop action once per play. Play, Stop and
 * Pause only change the flags and times that the tick reads, though Stop may finish at once.
 * ParticleQuads keeps no particles of its own: it reads the system's list whenever its mesh is
 * rebuilt, so changes to the list must mark its vertices dirty.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) {
        f(this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(p);
}

// The window includes its start and excludes its end: with startDelay 1 and duration 5, a system
// that does not loop emits from 1 up to but not at 6.
bool ParticleSystem::isEmitting() const {
    if (!playing_ || paused_ || time_ < startDelay) return false;
    return loop || time_ < startDelay + duration;
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem* p) {
        p->played_ = true;
        // Resuming keeps the clock, the burst flag and the particles; only a system that is not
        // playing gets the reset below. Particles still dying from an earlier play are kept in
        // both cases.
        if (p->paused_) {
            p->paused_ = false;
            return;
        }
        if (p->playing_) return;
        p->playing_ = true;
        p->finished_ = false;
        p->burstDone_ = false;
        p->emitCarry_ = 0;
        p->time_ = 0;
        p->stoppedAt_ = -1;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSystems(withChildren, [clear](ParticleSystem* p) {
        // Nothing to stop if it never played. A system already stopped but still fading passes, so
        // a later Stop with clear can remove its particles.
        if (!p->playing_ && p->stoppedAt_ < 0) return;
        if (p->playing_) p->stoppedAt_ = p->time_;
        p->playing_ = false;
        p->paused_ = false;
        if (clear) {
            // Backdates the stop by a whole lifetime so that IsAlive is false at once and Finish
            // runs below. Stopped at 2 with startLifetime 5, stoppedAt_ becomes -3.
            p->stoppedAt_ = p->time_ - p->startLifetime;
            p->particles_.clear();
            if (ParticleQuads* q = p->quads_.Get()) q->SetVerticesDirty();
        }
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

void ParticleSystem::OnEnable() {
    AnimatedComponent::OnEnable();
    // An effect shown again (a page's burst that was hidden when it finished) plays again.
    if (playOnAwake && played_ && finished_) {
        particles_.clear();
        Play(false);
    }
}

// The flag is set before the stop action, so a nested call returns early. The action comes last
// because it can hide or destroy the object or run listeners, which may call Play again.
void ParticleSystem::Finish() {
    if (finished_) return;
    finished_ = true;
    particles_.clear();
    if (ParticleQuads* q = quads_.Get()) q->SetVerticesDirty();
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

Color ParticleSystem::ColorAt(float life) const { return Lerp(startColor, endColor, std::clamp(life, 0.0f, 1.0f)); }

float ParticleSystem::SizeAt(float life) const { return startSize + (endSize - startSize) * std::clamp(life, 0.0f, 1.0f); }

// Creates the drawing node on first need and reuses it afterwards. The sprite path is read only
// here, so changing it later does not alter an existing graphic. Returns nullptr without a game
// object.
ParticleQuads* ParticleSystem::Quads() {
    if (ParticleQuads* q = quads_.Get()) return q;
    if (!gameObject()) return nullptr;
    GameObject* node = CreateUINode("Particles", gameObject());
    node->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* q = node->AddComponent<ParticleQuads>();
    q->SetRaycastTarget(false);
    q->system = this;
    if (!sprite.empty()) q->SetSprite(AssetStore::Get().LoadDependency<Sprite>(AssetStore::BundlePath(sprite)));
    quads_ = q;
    return q;
}

void ParticleSystem::Emit(int count) {
    // Requests beyond maxParticles are dropped, not postponed: with 190 live and a limit of 200,
    // asking for 20 adds 10.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < count; ++i) {
        Particle p;
        float around = unit(random_) * 2 * std::numbers::pi_v<float>;
        // The square root spreads particles evenly over the disc's area; a plain random radius
        // would crowd them at the centre.
        float r = shapeRadius * std::sqrt(unit(random_));
        p.position = {std::cos(around) * r, std::sin(around) * r};
        float angle = (directionAngle + (unit(random_) - 0.5f) * spreadAngle) * kDegrees;
        // speedSpread only slows particles: startSpeed 200 with a spread of 0.5 gives 100 to 200.
        float speed = startSpeed * (1 - speedSpread * unit(random_));
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // Lifetimes are 70 to 100 percent of startLifetime, so 5 gives 3.5 to 5. Above the 0.05
        // floor none outlasts the startLifetime that IsAlive allows after the stop. The floor also
        // keeps the age / lifetime division valid.
        p.lifetime = std::max(0.05f, startLifetime * (0.7f + 0.3f * unit(random_)));
        p.rotation = unit(random_) * 360;
        p.sizeScale = 0.75f + 0.5f * unit(random_);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    bool emits = burstCount > 0 || rateOverTime > 0;
    if (!emits && particles_.empty()) return;
    // Existing particles move and expire before emission, so new ones are first drawn at age 0 and
    // expired ones free room under maxParticles.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        p.rotation += spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (isEmitting()) {
        if (!burstDone_) {
            burstDone_ = true;
            Emit(burstCount);
        }
        // Carries the fraction of a particle between ticks. At 10 a second and dt 0.016 each tick
        // adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += rateOverTime * dt;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    // An existing graphic is refreshed even with no particles left, or the last quads would stay
    // on screen. Without particles, no node is created.
    if (!particles_.empty() || quads_) {
        if (ParticleQuads* q = Quads()) q->SetVerticesDirty();
    }
}

void ParticleSystem::AnimationTick(float scaledDt, float unscaledDt) {
    if (paused_ || (!playing_ && stoppedAt_ < 0) || finished_) return;
    float dt = (useUnscaledTime ? unscaledDt : scaledDt) * simulationSpeed;
    time_ += dt;
    Simulate(dt);
    if (playing_ && !loop && time_ >= startDelay + duration) {
        playing_ = false;
        // Uses the planned end, not time_, so a long frame does not extend the effect. With
        // duration 5, no delay and startLifetime 5, it finishes once time_ reaches 10, even if
        // this tick landed on 5.02.
        stoppedAt_ = startDelay + duration;
    }
    if (!playing_ && !IsAlive()) Finish();
}

std::shared_ptr<Texture2D> ParticleQuads::MainTexture() const { return sprite_ && sprite_->HasPixels() ? sprite_->Texture() : nullptr; }

void ParticleQuads::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    SetVerticesDirty();
}

void ParticleQuads::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    ParticleSystem* ps = system.Get();
    if (!ps) return;
    // Without usable pixels the UVs span the full square, in step with MainTexture returning
    // nullptr.
    Vec4 uv = sprite_ && sprite_->HasPixels() ? sprite_->OuterUV() : Vec4{0, 0, 1, 1};
    Color tint = color();
    for (const Particle& p : ps->particles()) {
        float life = p.age / p.lifetime;
        float half = ps->SizeAt(life) * p.sizeScale / 2;
        if (half <= 0) continue;
        Color c = ps->ColorAt(life);
        Color32 c32 = Color32::From({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        float rad = p.rotation * std::numbers::pi_v<float> / 180.0f;
        // Sine and cosine are already scaled by half the size, so the corners need only sums.
        // Unrotated with half 12, they are (-12, 12), (12, 12), (12, -12) and (-12, -12).
        float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        // Corners turned by the particle's rotation: top-left, top-right, bottom-right, bottom-left.
        const Vec2 corners[4] = {{-cs - sn, -sn + cs}, {cs - sn, sn + cs}, {cs + sn, sn - cs}, {-cs + sn, -sn - cs}};
        const Vec2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
        int base = vh.currentVertCount();
        for (int k = 0; k < 4; ++k) {
            vh.AddVert({p.position.x + corners[k].x, p.position.y + corners[k].y, 0}, c32, uvs[k]);
        }
        vh.AddTriangle(base, base + 1, base + 2);
        vh.AddTriangle(base + 2, base + 3, base);
    }
}

}  // namespace engine
