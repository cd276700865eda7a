// The top bar's score count-up: the number shown runs linearly, rounded down, from what it showed to the
// score without the last placement's bonuses in 0.2 s; when a bonus was earned it pauses 0.8 s and runs
// on to the full score in 0.3 s. A plan is a pure function of the seconds since it began.
#pragma once

#include <cmath>

namespace lexora::block {

struct ScoreCountUp {
    static constexpr float kFirstSeconds = 0.2f;
    static constexpr float kPauseSeconds = 0.8f;
    static constexpr float kSecondSeconds = 0.3f;
    // The score mode's count runs once, in 0.2 s, to the score held at the target.
    static ScoreCountUp Single(int from, int to) { return {from, to, to}; }
    // The endless mode's: the first run stops short of the bonuses (the line and board-clear bonus).
    static ScoreCountUp WithBonus(int from, int current, int lineBonus, int clearBonus) {
        const int bonus = (lineBonus > 0 ? lineBonus : 0) + (clearBonus > 0 ? clearBonus : 0);
        return {from, current - bonus, current};
    }

    int from = 0;
    int withoutBonus = 0;
    int full = 0;

    bool HasSecondRun() const { return full != withoutBonus; }
    float Duration() const { return HasSecondRun() ? kFirstSeconds + kPauseSeconds + kSecondSeconds : kFirstSeconds; }
    int ValueAt(float seconds) const {
        if (seconds < kFirstSeconds) return Lerp(from, withoutBonus, seconds / kFirstSeconds);
        if (!HasSecondRun()) return withoutBonus;
        const float second = seconds - kFirstSeconds - kPauseSeconds;
        if (second <= 0) return withoutBonus;
        if (second >= kSecondSeconds) return full;
        return Lerp(withoutBonus, full, second / kSecondSeconds);
    }

private:
    static int Lerp(int a, int b, float t) {
        if (t <= 0) return a;
        if (t >= 1) return b;
        return static_cast<int>(std::floor(static_cast<float>(a) + static_cast<float>(b - a) * t));
    }
};

}  // namespace lexora::block
