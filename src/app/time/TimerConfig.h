// The fixed step of every timer.
#pragma once

namespace lexora {

struct TimerConfig {
    // Seconds of game time per timer step.
    static constexpr float DELTA_TIME = 0.1f;
};

}  // namespace lexora
