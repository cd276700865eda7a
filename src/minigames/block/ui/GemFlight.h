// The gems an erase (or the bomb) collected fly from their cells to the level's target in the top bar:
// grouped by gem kind in the order the kinds first appear, the copies of one kind 0.1 s apart, each a
// 1.2 s sequence (it grows to 1.5 times in 0.2 s, flies from 0.6 s for 0.6 s, shrinks back to the
// target's size from 0.8 s in 0.4 s); only the last copy of a kind plays the arrival. The path is one
// of four kinds for the whole batch: a straight move that backs away first, a sideways wobble, a loop
// or a single bulge; its offset is 0 at both ends, so a gem always lands on the target.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace lexora::block {

struct GemFlight {
    static constexpr float kCopyStepSeconds = 0.1f;
    static constexpr float kSeconds = 1.2f;
    static constexpr float kFlyStart = 0.6f;
    static constexpr float kFlySeconds = 0.6f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kShrinkStart = 0.8f;
    static constexpr float kShrinkSeconds = 0.4f;
    static constexpr float kGrownScale = 1.5f;
    static constexpr int kPathTypes = 4;

    struct Copy {
        int cell = 0;       // x + 8 y
        int gem = 0;        // 1 to 6
        float delay = 0;    // seconds before its sequence starts
        bool last = false;  // the last copy of its kind: its arrival sparkles and sounds
    };

    // The flights of a batch of (cell index, gem id) pairs.
    static std::vector<Copy> Plan(const std::vector<std::pair<int, int>>& collected) {
        std::vector<int> kinds;
        for (const auto& [cell, gem] : collected) {
            if (std::find(kinds.begin(), kinds.end(), gem) == kinds.end()) kinds.push_back(gem);
        }
        std::vector<Copy> copies;
        for (int gem : kinds) {
            int j = 0;
            for (const auto& [cell, g] : collected) {
                if (g == gem) copies.push_back({cell, gem, static_cast<float>(j++) * kCopyStepSeconds, false});
            }
            copies.back().last = true;
        }
        return copies;
    }

    // The scale, relative to the copy's own, t seconds into its sequence (the target's scale relative to
    // the copy's at the end).
    static float ScaleAt(float t, float targetScale) {
        if (t < kShrinkStart) return 1 + (kGrownScale - 1) * engine::EaseValue(engine::Ease::OutSine, t / kGrowSeconds);
        const float p = std::clamp((t - kShrinkStart) / kShrinkSeconds, 0.0f, 1.0f);
        return kGrownScale + (targetScale - kGrownScale) * p;
    }

    // Where the copy is t seconds into its sequence, flying from start to end along path `type` with
    // radius r (1 to 2).
    static engine::Vec2 PositionAt(float t, engine::Vec2 start, engine::Vec2 end, int type, float r) {
        if (t <= kFlyStart) return start;
        return PathAt(std::clamp((t - kFlyStart) / kFlySeconds, 0.0f, 1.0f), start, end, type, r);
    }

    // The path at progress u (0 to 1 over its time).
    static engine::Vec2 PathAt(float u, engine::Vec2 start, engine::Vec2 end, int type, float r) {
        if (type == 0) return Lerp(start, end, engine::EaseValue(engine::Ease::InBack, u));
        const float s = engine::EaseValue(engine::Ease::InQuad, u);
        const float t = std::clamp(s, 0.0f, 1.0f);
        const engine::Vec2 p = Lerp(start, end, t);
        const float d = std::min(Distance(p, start), Distance(p, end));
        constexpr float kTau = 2 * std::numbers::pi_v<float>;
        engine::Vec2 o;
        if (type == 2) {
            o = {std::cos(kTau * s), std::sin(kTau * s)};
        } else if (type == 1) {
            o = {end.x - start.x > 0 ? std::sin(kTau * s) : std::cos(kTau * s), 0};
        } else {
            o = {std::cos(std::numbers::pi_v<float> * s / 2), 0};
        }
        const float k = d * (1 - s) * r;
        return {p.x + o.x * k, p.y + o.y * k};
    }

private:
    static engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

// The shine on a flight's target once its copy is gone: the target image's "_Persent" runs from 0 to 2
// in 0.8 s (out-quad, the tween library's default ease). A light over the target shows it: it grows to
// full at 1 and fades out again by 2.
struct TargetShine {
    static constexpr const char* kParameter = "_Persent";
    static constexpr float kSeconds = 0.8f;
    static constexpr float kTo = 2;

    static float PersentAt(float t) { return kTo * engine::EaseValue(engine::Ease::OutQuad, std::clamp(t / kSeconds, 0.0f, 1.0f)); }
    static float LightAlpha(float persent) { return std::clamp(1 - std::fabs(persent - 1), 0.0f, 1.0f); }
};

}  // namespace lexora::block
