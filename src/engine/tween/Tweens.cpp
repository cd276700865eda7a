/*
 * Turns requests to move, fade, scale, rotate, punch or shake something into tween cores and hands
 * each one to the shared TweenManager, which drives it from then on. Most requests become a
 * getter, a setter and an end value for ValueTween; paths and punches or shakes have their own
 * cores here. A core reads its starting state and builds its tables in Startup, not when the tween
 * is requested, and Apply then maps eased progress to a value and writes it. The lambdas hold raw
 * pointers to the animated object, so the target recorded on the core is what stops a tween from
 * touching a destroyed one.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// Builds a getter/setter tween and registers it. With a null target the core keeps hasTarget
// false, so TargetAlive() stays true and the tween ends only by finishing or being killed;
// whatever get and set refer to must live that long.
template <class T>
Tween MakeValue(const Object* target, std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
    auto core = std::make_unique<detail::ValueTween<T>>(std::move(get), std::move(set), end);
    // A negative duration becomes 0, which completes on the first update.
    core->duration = std::max(0.0f, duration);
    if (target) {
        core->hasTarget = true;
        // Shares the object's state record, not the object: the alive flag stays readable after
        // the object is gone, while the tween does not keep the object itself alive.
        core->target = target->State();
    }
    return TweenManager::Get().Add(std::move(core));
}

// One axis of the object's world or local position.
Tween AxisMove(GameObject* go, bool local, float Vec3::*axis, float to, float duration) {
    auto get = [go, local] { return local ? go->LocalPosition() : go->Position(); };
    // Reads the whole position again on every step and changes one axis, so tweens of x and y can
    // run on the same object together and other movement on the remaining axes is kept.
    auto set = [go, local, get, axis](const float& v) {
        Vec3 p = get();
        p.*axis = v;
        if (local) {
            go->SetLocalPosition(p);
        } else {
            go->SetPosition(p);
        }
    };
    return MakeValue<float>(go, [get, axis] { return get().*axis; }, set, to, duration);
}

// Curve piece between p1 and p2, with p0 and p3 shaping the tangents. At t = 0 the sum is p1 * 2
// and at t = 1 it is p2 * 2, so after halving the curve passes exactly through both.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

// Moves along waypoints at constant speed over the path's length.
class PathTween final : public detail::TweenCore {
public:
    // At least one sample per segment, because resolution_ is a divisor in Startup and At.
    PathTween(GameObject* go, std::vector<Vec3> points, bool local, PathType type, int resolution)
        : go_(go), waypoints_(std::move(points)), local_(local), type_(type), resolution_(std::max(1, resolution)) {}

    // Rebuilds the point list and the distance table from where the object is now, so a path
    // requested early still starts from the position held when the tween begins. With no waypoints
    // the list holds just that position and the object stays there.
    bool Startup() override {
        Vec3 from = local_ ? go_->LocalPosition() : go_->Position();
        points_.clear();
        // Skipping an equal first waypoint avoids a leading segment of zero length.
        if (waypoints_.empty() || !(waypoints_.front() == from)) points_.push_back(from);
        points_.insert(points_.end(), waypoints_.begin(), waypoints_.end());
        // Samples of the whole path with their distances along it.
        samples_.clear();
        lengths_.clear();
        samples_.push_back(points_.front());
        lengths_.push_back(0);
        // Each segment adds resolution_ samples after the single first one: 3 points at resolution
        // 10 give 2 * 10 + 1 = 21 entries. At relies on this layout to get from a sample index
        // back to its segment.
        for (size_t s = 0; s + 1 < points_.size(); ++s) {
            for (int k = 1; k <= resolution_; ++k) {
                Vec3 p = Point(s, static_cast<float>(k) / static_cast<float>(resolution_));
                lengths_.push_back(lengths_.back() + (p - samples_.back()).Length());
                samples_.push_back(p);
            }
        }
        return true;
    }

    void Apply(float eased, int) override {
        Vec3 p = At(eased);
        if (local_) {
            go_->SetLocalPosition(p);
        } else {
            go_->SetPosition(p);
        }
    }

    // Progress 0 gives points_.front(), the position found by Startup, so Startup must have run
    // before this.
    void Rewind() override { Apply(0, 0); }

private:
    Vec3 Point(size_t segment, float t) const {
        const Vec3& p1 = points_[segment];
        const Vec3& p2 = points_[segment + 1];
        if (type_ == PathType::Linear) return Vec3::Lerp(p1, p2, t);
        // The first and last segments have no neighbour on one side, so their own end point stands
        // in for it.
        const Vec3& p0 = segment > 0 ? points_[segment - 1] : p1;
        const Vec3& p3 = segment + 2 < points_.size() ? points_[segment + 2] : p2;
        return CatmullRom(p0, p1, p2, p3, t);
    }
    // The point at a fraction of the path's length; exact at the waypoints' ends.
    Vec3 At(float f) const {
        if (samples_.size() < 2) return points_.empty() ? Vec3() : points_.back();
        // Progress outside 0..1, as an overshooting ease can give, stops at the ends of the path
        // instead of running past them.
        if (f >= 1) return points_.back();
        if (f <= 0) return points_.front();
        float total = lengths_.back();
        // All points coincide, so there is no distance to divide up.
        if (total <= 0) return points_.back();
        float d = f * total;
        // Finds the first sample farther along than d, so d lies between samples i - 1 and i. If
        // rounding puts d at the total, the search returns the end, and the clamp brings i back to
        // the last sample.
        size_t i = static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin());
        i = std::clamp<size_t>(i, 1, lengths_.size() - 1);
        float span = lengths_[i] - lengths_[i - 1];
        // The span can be 0 when the clamp lands on repeated points at the end of the path.
        float local = span > 0 ? (d - lengths_[i - 1]) / span : 0;
        // Refine on the curve itself rather than the chord.
        size_t segment = (i - 1) / static_cast<size_t>(resolution_);
        // Example with resolution 10 and i = 14: sample 13 is in segment 1 at t0 = 0.3, and
        // halfway to the next sample (local = 0.5) gives t = 0.35.
        float t0 = static_cast<float>((i - 1) % static_cast<size_t>(resolution_)) / static_cast<float>(resolution_);
        return Point(std::min(segment, points_.size() - 2), t0 + local / static_cast<float>(resolution_));
    }

    GameObject* go_;
    std::vector<Vec3> waypoints_;
    bool local_;
    PathType type_;
    int resolution_;
    std::vector<Vec3> points_;
    // samples_ and lengths_ run in parallel, and lengths_ never decreases, which the binary search
    // in At needs.
    std::vector<Vec3> samples_;
    std::vector<float> lengths_;
};

// Offsets around the start value, ending at zero (punches and shakes).
class OffsetTween final : public detail::TweenCore {
public:
    using Setter = std::function<void(Vec3)>;
    using Getter = std::function<Vec3()>;
    OffsetTween(Getter get, Setter set, std::function<std::vector<Vec3>()> keys)
        : get_(std::move(get)), set_(std::move(set)), makeKeys_(std::move(keys)) {}
    // Frames the generated keys with zero offsets, so the motion leaves from the start value and
    // comes back to it. Even an empty key list ends up with two entries, which the size() - 2 in
    // Apply depends on.
    bool Startup() override {
        start_ = get_();
        keys_ = makeKeys_();
        if (keys_.empty() || !(keys_.back() == Vec3())) keys_.push_back(Vec3());
        keys_.insert(keys_.begin(), Vec3());
        return true;
    }
    // Gives every pair of neighbouring keys an equal share of the progress. With 4 keys, progress
    // 0.5 gives f = 1.5, halfway between keys 1 and 2. At progress 1 the index is held at the last
    // pair, so the result is the final zero key and the value is exactly start_.
    void Apply(float eased, int) override {
        float f = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(keys_.size() - 1);
        size_t i = std::min(static_cast<size_t>(f), keys_.size() - 2);
        // Writes start_ plus the offset, not the current value plus the offset, so errors do not
        // build up, but anything else that changes the same property meanwhile is overwritten.
        set_(start_ + Vec3::Lerp(keys_[i], keys_[i + 1], f - static_cast<float>(i)));
    }
    void Rewind() override { set_(start_); }

private:
    Getter get_;
    Setter set_;
    // Called by Startup, so a shake draws its random numbers when it begins, not when it is
    // requested.
    std::function<std::vector<Vec3>()> makeKeys_;
    Vec3 start_;
    std::vector<Vec3> keys_;
};

std::vector<Vec3> PunchKeys(Vec3 punch, int vibrato, float elasticity) {
    int swings = std::max(1, vibrato);
    std::vector<Vec3> keys;
    for (int i = 0; i < swings; ++i) {
        float decay = 1 - static_cast<float>(i) / static_cast<float>(swings);
        float sign = i % 2 == 0 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
        keys.push_back(punch * (decay * sign));
    }
    return keys;
}

std::vector<Vec3> ShakeKeys(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    // The count includes the closing zero key that OffsetTween adds, so the loop makes one fewer.
    // The minimum of 2 keeps at least one shake for short durations and keeps count - 1 from being
    // a zero divisor below.
    int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    std::vector<Vec3> keys;
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    float angle = Random::Range(0.0f, 360.0f);
    float elevation = Random::Range(-90.0f, 90.0f);
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) {
            // Half a turn plus or minus the randomness sends each shake roughly opposite to the
            // last one; with randomness 0 the horizontal angle simply flips back and forth.
            angle += 180.0f + Random::Range(-randomness, randomness);
            elevation = std::clamp(elevation + Random::Range(-randomness, randomness), -90.0f, 90.0f);
        }
        // For 0.5 seconds at vibrato 10, count is 5 and the four shakes fade as 1, 0.75, 0.5 and
        // 0.25.
        float k = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count - 1) : 1;
        Vec3 dir{std::cos(angle * kDeg) * std::cos(elevation * kDeg), std::sin(angle * kDeg) * std::cos(elevation * kDeg),
                 std::sin(elevation * kDeg)};
        keys.push_back(dir.Scale(strength) * k);
    }
    return keys;
}

// Shared by punches and shakes, on local scale or local position. go must not be null, since its
// state is read here.
Tween Offsets(GameObject* go, bool scale, float duration, std::function<std::vector<Vec3>()> keys) {
    OffsetTween::Getter get = scale ? OffsetTween::Getter([go] { return go->LocalScale(); })
                                    : OffsetTween::Getter([go] { return go->LocalPosition(); });
    OffsetTween::Setter set = scale ? OffsetTween::Setter([go](Vec3 v) { go->SetLocalScale(v); })
                                    : OffsetTween::Setter([go](Vec3 v) { go->SetLocalPosition(v); });
    auto core = std::make_unique<OffsetTween>(std::move(get), std::move(set), std::move(keys));
    core->duration = std::max(0.0f, duration);
    // Set here rather than left Unset as the other tweens do: the keys already carry the fading,
    // and another ease would crowd the swings toward one end.
    core->ease = Ease::Linear;
    core->hasTarget = true;
    core->target = go->State();
    return TweenManager::Get().Add(std::move(core));
}

// go must not be null. The ease stays Unset, and any ease but a linear one still speeds up or
// slows down the travel, since the even speed is relative to eased progress.
Tween Path(GameObject* go, std::vector<Vec3> points, float duration, PathType type, int resolution, bool local) {
    auto core = std::make_unique<PathTween>(go, std::move(points), local, type, resolution);
    core->duration = std::max(0.0f, duration);
    core->hasTarget = true;
    core->target = go->State();
    return TweenManager::Get().Add(std::move(core));
}

}  // namespace

void Tweens::SetCapacity(int tweens, int sequences) { TweenManager::Get().SetCapacity(tweens, sequences); }
// Unset marks a tween with no ease of its own, so it cannot serve as the default and is replaced
// by OutQuad.
void Tweens::SetDefaultEase(Ease ease) { TweenManager::Get().defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }
Ease Tweens::DefaultEase() { return TweenManager::Get().defaultEase; }
void Tweens::SetInstant(bool instant) { TweenManager::Get().instant = instant; }
bool Tweens::Instant() { return TweenManager::Get().instant; }

// The To overloads have no target: the caller must kill the tween before anything used by get or
// set goes away, or bind an object with SetTarget.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return MakeValue<float>(nullptr, std::move(get), [set](const float& v) { set(v); }, end, duration);
}
Tween Tweens::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return MakeValue<Vec2>(nullptr, std::move(get), [set](const Vec2& v) { set(v); }, end, duration);
}
Tween Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return MakeValue<Vec3>(nullptr, std::move(get), [set](const Vec3& v) { set(v); }, end, duration);
}
// The type is written engine::Color because inside this class plain Color names the member
// function.
Tween Tweens::To(std::function<engine::Color()> get, std::function<void(engine::Color)> set, engine::Color end, float duration) {
    return MakeValue<engine::Color>(nullptr, std::move(get), [set](const engine::Color& v) { set(v); }, end, duration);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    auto value = std::make_shared<float>(from);
    return MakeValue<float>(
        nullptr, [value, from] { return from; },
        [value, onUpdate](const float& v) {
            *value = v;
            // An empty onUpdate is allowed; the tween then only passes time.
            if (onUpdate) onUpdate(v);
        },
        to, duration);
}

// A tween of no length with an empty setter: once the delay is over it completes at once, and
// completion calls fn. Killing it with complete set therefore still runs fn, while a plain kill
// drops the call.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool unscaledTime) {
    Tween t = MakeValue<float>(nullptr, [] { return 0.0f; }, [](const float&) {}, 1.0f, 0.0f);
    t.SetDelay(delay).SetUpdate(unscaledTime).OnComplete(std::move(fn));
    return t;
}

Sequence Tweens::NewSequence() { return TweenManager::Get().NewSequence(); }

Tween Tweens::Move(GameObject* go, Vec3 to, float d) {
    // Writes the world position on every step, so the destination stays fixed in the world even if
    // a parent moves; LocalMove travels along with the parent.
    return MakeValue<Vec3>(go, [go] { return go->Position(); }, [go](const Vec3& v) { go->SetPosition(v); }, to, d);
}
Tween Tweens::LocalMove(GameObject* go, Vec3 to, float d) {
    return MakeValue<Vec3>(go, [go] { return go->LocalPosition(); }, [go](const Vec3& v) { go->SetLocalPosition(v); }, to, d);
}
Tween Tweens::MoveX(GameObject* go, float to, float d) { return AxisMove(go, false, &Vec3::x, to, d); }
Tween Tweens::MoveY(GameObject* go, float to, float d) { return AxisMove(go, false, &Vec3::y, to, d); }
Tween Tweens::LocalMoveX(GameObject* go, float to, float d) { return AxisMove(go, true, &Vec3::x, to, d); }
Tween Tweens::LocalMoveY(GameObject* go, float to, float d) { return AxisMove(go, true, &Vec3::y, to, d); }
Tween Tweens::AnchorPos(RectTransform* rt, Vec2 to, float d) {
    return MakeValue<Vec2>(rt, [rt] { return rt->AnchoredPosition(); }, [rt](const Vec2& v) { rt->SetAnchoredPosition(v); }, to, d);
}
Tween Tweens::SizeDelta(RectTransform* rt, Vec2 to, float d) {
    return MakeValue<Vec2>(rt, [rt] { return rt->SizeDelta(); }, [rt](const Vec2& v) { rt->SetSizeDelta(v); }, to, d);
}
Tween Tweens::Scale(GameObject* go, Vec3 to, float d) {
    return MakeValue<Vec3>(go, [go] { return go->LocalScale(); }, [go](const Vec3& v) { go->SetLocalScale(v); }, to, d);
}
Tween Tweens::Scale(GameObject* go, float to, float d) { return Scale(go, Vec3(to, to, to), d); }
// Blends the three angles separately and does not look for the shortest turn: an angle that starts
// at 350 with a goal of 10 passes through 180, not 0. LocalRotate blends its angles the same way.
Tween Tweens::Rotate(GameObject* go, Vec3 euler, float d) {
    return MakeValue<Vec3>(go, [go] { return go->Rotation().EulerAngles(); },
                           [go](const Vec3& v) { go->SetRotation(Quat::Euler(v)); }, euler, d);
}
Tween Tweens::LocalRotate(GameObject* go, Vec3 euler, float d) {
    return MakeValue<Vec3>(go, [go] { return go->LocalEulerAngles(); }, [go](const Vec3& v) { go->SetLocalEulerAngles(v); },
                           euler, d);
}
Tween Tweens::Fade(Graphic* g, float alpha, float d) {
    return MakeValue<float>(g, [g] { return g->color().a; }, [g](const float& v) { g->SetAlpha(v); }, alpha, d);
}
Tween Tweens::Fade(CanvasGroup* group, float alpha, float d) {
    // CanvasGroup exposes alpha as a plain field, so it is read and written directly.
    return MakeValue<float>(group, [group] { return group->alpha; }, [group](const float& v) { group->alpha = v; }, alpha, d);
}
Tween Tweens::Color(Graphic* g, engine::Color to, float d) {
    return MakeValue<engine::Color>(g, [g] { return g->color(); }, [g](const engine::Color& v) { g->SetColor(v); }, to, d);
}
Tween Tweens::FillAmount(Image* image, float to, float d) {
    return MakeValue<float>(image, [image] { return image->fillAmount(); }, [image](const float& v) { image->SetFillAmount(v); },
                            to, d);
}
Tween Tweens::Value(Slider* slider, float to, float d) {
    return MakeValue<float>(slider, [slider] { return slider->value(); }, [slider](const float& v) { slider->SetValue(v); }, to, d);
}

Tween Tweens::Path(GameObject* go, std::vector<Vec3> waypoints, float duration, PathType type, PathMode, int resolution) {
    // The engine:: prefix is needed to reach the helper above; plain Path would find this class's
    // own member functions.
    return engine::Path(go, std::move(waypoints), duration, type, resolution, false);
}
Tween Tweens::LocalPath(GameObject* go, std::vector<Vec3> waypoints, float duration, PathType type, PathMode, int resolution) {
    return engine::Path(go, std::move(waypoints), duration, type, resolution, true);
}

Tween Tweens::PunchScale(GameObject* go, Vec3 punch, float duration, int vibrato, float elasticity) {
    // Captures by value because the keys are built when the tween starts, after this call has
    // returned.
    return Offsets(go, true, duration, [=] { return PunchKeys(punch, vibrato, elasticity); });
}
Tween Tweens::PunchPosition(GameObject* go, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Offsets(go, false, duration, [=] { return PunchKeys(punch, vibrato, elasticity); });
}
Tween Tweens::ShakeScale(GameObject* go, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    // The duration is used twice: as the length of the tween and, with vibrato, to set how many
    // shakes fit in it.
    return Offsets(go, true, duration, [=] { return ShakeKeys(duration, strength, vibrato, randomness, fadeOut); });
}
Tween Tweens::ShakePosition(GameObject* go, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Offsets(go, false, duration, [=] { return ShakeKeys(duration, strength, vibrato, randomness, fadeOut); });
}

// A null target matches nothing and gives 0, rather than reaching the manager's lookup by target.
int Tweens::Kill(const Object* target, bool complete) { return target ? TweenManager::Get().Kill(target, complete) : 0; }
int Tweens::Kill(const std::string& id, bool complete) { return TweenManager::Get().Kill(id, complete); }
int Tweens::KillAll(bool complete) { return TweenManager::Get().KillAll(complete); }
bool Tweens::IsTweening(const Object* target) { return target && TweenManager::Get().IsTweening(target); }
int Tweens::ActiveCount() { return TweenManager::Get().ActiveCount(); }

}  // namespace engine
