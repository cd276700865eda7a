// Curves of keyframes (time, value, tangents), evaluated with cubic Hermite segments; used by animation
// clips, tweens with a custom easing and widgets configured with a curve.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);
    // Smooth start and end (zero tangents).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // The value at time t; before the first or after the last key the curve holds its end value; an
    // empty curve is 0.
    float Evaluate(float t) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    void AddKey(Keyframe k);
    bool Empty() const { return keys_.empty(); }
    float Duration() const { return keys_.empty() ? 0 : keys_.back().time - keys_.front().time; }

    // Templates: [[t, v], [t, v, inTangent, outTangent], ...]; keys with two values get linear tangents.
    static bool FromJson(const nlohmann::ordered_json& j, AnimationCurve* out, std::string* error);
    nlohmann::ordered_json ToJson() const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
