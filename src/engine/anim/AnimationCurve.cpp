/*
 * Keeps keyframes sorted by time and interpolates between the two that surround a requested time.
 * The constructor, AddKey and FromJson all preserve that order, and Evaluate relies on it for its
 * binary search. Tangents are slopes in value per unit of time; an infinite one turns its segment
 * into a step.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The stable sort keeps keys with equal times in the order given, so such a pair forms a jump
    // from the first value to the last.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time would divide by zero, so they get a flat slope.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) { return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}}); }

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe k) {
    // The upper bound places the new key after existing ones with the same time, matching the
    // constructor's order.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), k.time, [](float t, const Keyframe& e) { return t < e.time; });
    keys_.insert(at, k);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The end tests above leave a time strictly inside the curve, so next has a key before it and
    // is itself a real key.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& e) { return v < e.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // stepped
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // The tangents are scaled by dt because s runs from 0 to 1 whatever the segment's length. From
    // (0, 0) to (1, 10) at t = 0.25, zero tangents give 1.5625, while tangents of 10 give 2.5, the
    // straight line.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

bool AnimationCurve::FromJson(const nlohmann::ordered_json& j, AnimationCurve* out, std::string* error) {
    if (!j.is_array()) {
        *error = "a curve is [[time, value], ...]";
        return false;
    }
    std::vector<Keyframe> keys;
    for (auto& k : j) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
            *error = "a curve key is [time, value] or [time, value, inTangent, outTangent]";
            return false;
        }
        for (auto& v : k) {
            if (!v.is_number()) {
                *error = "curve keys hold numbers";
                return false;
            }
        }
        Keyframe f{k[0].get<float>(), k[1].get<float>(), 0, 0};
        if (k.size() == 4) {
            f.inTangent = k[2].get<float>();
            f.outTangent = k[3].get<float>();
        } else {
            // NaN marks the key for the slope pass, which must wait until the keys are sorted and
            // their neighbours are known.
            f.inTangent = f.outTangent = NAN;  // filled in below
        }
        keys.push_back(f);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Keys given without tangents get the slopes of the straight lines to their neighbours.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!std::isnan(keys[i].inTangent)) continue;
        auto slope = [&](size_t a, size_t b) {
            float dt = keys[b].time - keys[a].time;
            return dt != 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
        };
        // For [0,0], [1,10], [2,10] the middle key gets 10 in and 0 out. An end key uses its one
        // neighbour for both sides, and a lone key gets 0.
        keys[i].inTangent = i > 0 ? slope(i - 1, i) : (keys.size() > 1 ? slope(0, 1) : 0);
        keys[i].outTangent = i + 1 < keys.size() ? slope(i, i + 1) : keys[i].inTangent;
    }
    *out = AnimationCurve(std::move(keys));
    return true;
}

nlohmann::ordered_json AnimationCurve::ToJson() const {
    auto a = nlohmann::ordered_json::array();
    // Tangents are written out even when they were derived, so reading the result back does not
    // derive them again.
    for (auto& k : keys_) a.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return a;
}

}  // namespace engine
