// Tweens: values animated over time (a tween), and timelines of tweens, intervals and callbacks (a
// sequence), updated by the frame loop after the Update hooks (PostUpdate phase).
//
// Timing: a new tween starts on the next tween update: it first waits out its delay, then takes its start
// value (so the value at that moment is where it starts), then moves on each frame's game time (scaled;
// SetUpdate(true) for unscaled time). Eased progress = ease(elapsed / duration); the end value is set
// exactly on completion. A tween of duration 0 completes on its first update. Loops repeat the tween
// (restart: from the start again; yoyo: back and forth; incremental: each loop continues from where the
// last ended); -1 loops forever.
//
// Callbacks, in order: OnStart (after the delay), OnUpdate (every step), OnStepComplete (every loop),
// OnComplete (once at the end), OnKill (when removed, also after completion). Kill(false) stops at once
// without OnComplete; Kill(true) and Complete() jump to the end value and call OnComplete. A tween whose
// target is destroyed stops quietly: no further value is written and no callback runs. Exceptions from
// callbacks and setters are logged and do not stop other tweens.
//
// Handles (Tween, Sequence) are small values; a handle to a finished or killed tween reads as inactive
// and every operation on it does nothing. Tweens placed in a sequence are driven by it: controlling them
// directly does nothing.
//
// Sequences: Append places after everything so far, Join at the start of the previous element, Insert at
// an absolute time, Prepend before everything. Each step updates the elements in order of their start
// time (equal starts in the order added); a callback fires when the sequence's time reaches its place
// (going forward).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

namespace detail {
class TweenCore;
}

class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    Tween& SetEase(Ease ease, float amplitude, float period);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: unscaled time (runs while the game's time scale is 0).
    Tween& SetUpdate(bool unscaledTime);
    // False: the tween stays (paused at its end) after completing, until killed.
    Tween& SetAutoKill(bool autoKill);
    // The end value counts from the start value (end = start + given end).
    Tween& SetRelative(bool relative = true);
    // The tween stops quietly once this object is destroyed (shortcuts set their target already).
    Tween& SetTarget(const Object* target);
    Tween& SetId(std::string id);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    // Back to the start (values included) and playing.
    void Restart();
    // Jumps to a time after the delay (loops included).
    void Goto(float seconds, bool andPlay = false);

    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    const std::string& Id() const;

protected:
    friend class TweenManager;
    friend class Sequence;
    detail::TweenCore* Core() const;
    template <class F>
    Tween& Configure(F&& f);
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence& Append(const Tween& t);
    Sequence& Prepend(const Tween& t);
    Sequence& Join(const Tween& t);
    Sequence& Insert(float atPosition, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& PrependCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atPosition, std::function<void()> fn);
    Sequence& JoinCallback(std::function<void()> fn);

private:
    friend class TweenManager;
};

namespace detail {

class SequenceCore;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Configuration.
    float delay = 0;
    float duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    float easeParam1 = std::numeric_limits<float>::quiet_NaN();
    float easeParam2 = std::numeric_limits<float>::quiet_NaN();
    std::optional<AnimationCurve> easeCurve;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    bool hasTarget = false;
    std::shared_ptr<ObjectState> target;
    std::string id;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool killed = false;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool delayDone = false;
    float delayElapsed = 0;
    float elapsed = 0;  // after the delay, over all loops
    int completedLoops = 0;
    SequenceCore* parent = nullptr;
    bool isSequence = false;
    uint64_t serial = 0;  // order of creation, for the manager

    bool TargetAlive() const { return !hasTarget || (target && target->alive); }
    float FullDuration() const;
    // One frame of top-level time.
    void Advance(float dt);
    // Moves to this time after the delay, applying the value and running callbacks.
    void GotoElapsed(float e);
    // A sequence drives a child with its local time, delay included.
    void GotoLocal(float local);
    // Captures start values; false when the target is gone.
    bool Begin();
    void Reset();
    float Eased(float t) const;

    // The tween's own work.
    virtual bool Startup() { return true; }
    virtual void Apply(float eased, int loop) = 0;
    virtual void Rewind() {}
};

// Unclamped interpolation and sums of the value types (easings may overshoot).
inline float TweenMix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 TweenMix(Vec2 a, Vec2 b, float t) { return {TweenMix(a.x, b.x, t), TweenMix(a.y, b.y, t)}; }
inline Vec3 TweenMix(Vec3 a, Vec3 b, float t) { return {TweenMix(a.x, b.x, t), TweenMix(a.y, b.y, t), TweenMix(a.z, b.z, t)}; }
inline Vec4 TweenMix(Vec4 a, Vec4 b, float t) {
    return {TweenMix(a.x, b.x, t), TweenMix(a.y, b.y, t), TweenMix(a.z, b.z, t), TweenMix(a.w, b.w, t)};
}
inline Color TweenMix(Color a, Color b, float t) {
    return {TweenMix(a.r, b.r, t), TweenMix(a.g, b.g, t), TweenMix(a.b, b.b, t), TweenMix(a.a, b.a, t)};
}
inline float TweenAdd(float a, float b) { return a + b; }
inline Vec2 TweenAdd(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 TweenAdd(Vec3 a, Vec3 b) { return a + b; }
inline Vec4 TweenAdd(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Color TweenAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// A tween of any value through a getter and a setter.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> get, std::function<void(const T&)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    bool Startup() override {
        start_ = get_();
        if (relative && !relativeApplied_) {
            end_ = TweenAdd(start_, end_);
            relativeApplied_ = true;
        }
        return true;
    }
    void Apply(float eased, int loop) override {
        float t = loopType == LoopType::Incremental ? eased + static_cast<float>(loop) : eased;
        set_(TweenMix(start_, end_, t));
    }
    void Rewind() override { set_(start_); }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T start_{};
    T end_;
    bool relativeApplied_ = false;
};

}  // namespace detail

// Owner of every tween of an engine.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    static TweenManager& Get();

    // Reserves room for this many tweens and sequences; more are still made when needed.
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return tweenCapacity_; }
    int SequenceCapacity() const { return sequenceCapacity_; }
    Ease defaultEase = Ease::OutQuad;
    // Instant mode: every tween that ends (no endless loops) jumps past its delay to its end on its
    // first update, callbacks included; for tests and tools that need the end states, not the motion.
    bool instant = false;

    Tween Add(std::unique_ptr<detail::TweenCore> core);
    Sequence NewSequence();
    detail::TweenCore* Resolve(uint32_t index, uint32_t generation) const;
    // Runs one frame of every tween.
    void Update();
    int Kill(const Object* target, bool complete);
    int Kill(const std::string& id, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    // Tweens and sequences alive (nested ones included), and those at top level.
    int ActiveCount() const;
    int TopLevelCount() const { return static_cast<int>(active_.size()); }

    void KillCore(detail::TweenCore* core, bool quiet);
    // Gives the tween another target (the index by target follows).
    void Retarget(uint32_t index, uint32_t generation, std::shared_ptr<detail::ObjectState> target);

private:
    struct Slot {
        std::unique_ptr<detail::TweenCore> core;
        uint32_t generation = 1;
    };
    struct Entry {
        uint32_t index = 0;
        uint32_t generation = 0;
    };
    friend class Sequence;
    void Release(uint32_t index);
    int KillWhere(const std::function<bool(const detail::TweenCore&)>& match, bool complete);
    // Kills the listed tweens, in the order they were made, that are still alive at top level.
    int KillEntries(std::vector<Entry> entries, bool complete);
    // The live top-level tweens of a target, in the order they were made.
    std::vector<Entry> OfTarget(const detail::ObjectState* target) const;
    void Unindex(const detail::TweenCore* core, uint32_t index);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // top-level tweens in creation order
    // Tweens by target: Kill(target) and IsTweening look there instead of at every tween. An entry may
    // outlive its tween's place at top level (adopted by a sequence); lookups check it.
    std::unordered_map<const detail::ObjectState*, std::vector<Entry>> byTarget_;
    uint64_t nextSerial_ = 1;
    int tweenCapacity_ = 0, sequenceCapacity_ = 0;
    int systemId_ = 0;
    bool updating_ = false;
};

}  // namespace engine
