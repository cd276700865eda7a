// The goal cards' entry on a fresh level: every card's content starts stacked on the first card and
// slides home, the last card first, one card a tenth of a second after the other, each in 0.1 s with
// the tween library's default ease. Card g of n starts after (n - g) x 0.1 s; the row is at rest after
// (n + 1) x 0.1 s; then the cards turn face up in order, a tenth of a second apart. Pure functions of
// the seconds since the entry began.
#pragma once

#include <algorithm>

#include "engine/tween/Ease.h"

namespace lexora::tile3d {

struct GoalCardEntry {
    static constexpr float kStep = 0.1f;
    static constexpr float kSlideSeconds = 0.1f;

    static float StartDelay(int g, int n) { return static_cast<float>(n - g) * kStep; }
    static float Seconds(int n) { return static_cast<float>(n) * kStep + kSlideSeconds; }
    // When card g of n turns face up ("FlipCard"), after the row has come to rest, one card after the other.
    static float FlipAt(int g, int n) { return Seconds(n) + static_cast<float>(g) * kStep; }
    // The local x of card g's content t seconds in, from startX (over the first card) to 0.
    static float LocalXAt(float t, int g, int n, float startX) {
        const float p = std::clamp((t - StartDelay(g, n)) / kSlideSeconds, 0.0f, 1.0f);
        return startX * (1 - engine::EaseValue(engine::Ease::OutQuad, p));
    }
};

}  // namespace lexora::tile3d
