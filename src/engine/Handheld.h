// Device feedback. There is no vibration motor here: a vibration is counted (and shows in tests).
#pragma once

namespace engine {

class Handheld {
public:
    static void Vibrate() { ++count_; }
    static int VibrationCount() { return count_; }

private:
    static inline int count_ = 0;
};

}  // namespace engine
