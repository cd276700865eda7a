// The task sign's 2.5 s at the start of a game: it drops from 1500 units above its place with an
// overshoot (from 0.01 s, for 0.35 s), stands, fades out from 1.5 s over 1 s and is hidden at the end;
// the page holds the input lock for the whole time. Pure functions of the seconds since the start.
#pragma once

#include <algorithm>

#include "engine/tween/Ease.h"

namespace lexora::block {

struct TaskSignTimeline {
    static constexpr float kDropHeight = 1500;
    static constexpr float kDropStart = 0.01f;
    static constexpr float kDropSeconds = 0.35f;
    static constexpr float kFadeStart = 1.5f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kSeconds = 2.5f;

    // Units above the sign's place.
    static float HeightAt(float t) {
        if (t < kDropStart) return kDropHeight;
        const float p = std::clamp((t - kDropStart) / kDropSeconds, 0.0f, 1.0f);
        return kDropHeight * (1 - engine::EaseValue(engine::Ease::OutBack, p));
    }
    static float AlphaAt(float t) { return 1 - std::clamp((t - kFadeStart) / kFadeSeconds, 0.0f, 1.0f); }

    // As the sign fades its items fly into the top bar, each a copy of the item's picture: it waits
    // 0.5 s, flies for 0.5 s along the single-bulge path, takes the target's size from 0.7 s in 0.3 s,
    // arrives at 1.0 s and stays 1.2 s more; then the target shows again and the copy goes.
    static constexpr float kFlyWait = 0.5f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr int kFlyPath = 3;
    static constexpr float kResizeStart = 0.7f;
    static constexpr float kResizeSeconds = 0.3f;
    static constexpr float kArrive = 1.0f;
    static constexpr float kFlightSeconds = kArrive + 1.2f;
    // The copy's scale t seconds into its flight, going from 1 to the target's scale.
    static float FlightScaleAt(float t, float targetScale) {
        const float p = std::clamp((t - kResizeStart) / kResizeSeconds, 0.0f, 1.0f);
        return 1 + (targetScale - 1) * p;
    }
};

}  // namespace lexora::block
