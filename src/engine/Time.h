// Frame time, read by game code through static accessors.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    int64_t frameCount = 0;
    float deltaTime = 0;          // scaled, clamped frame delta
    float unscaledDeltaTime = 0;  // clamped frame delta
    double time = 0;              // game time: sum of scaled deltas
    double unscaledTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // longest frame delta delivered after a hitch or a pause
    int targetFrameRate = 60;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double GameTime();
    static double UnscaledTime();
    static int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Seconds since start; keeps counting while the application is paused.
    static double RealtimeSinceStartup();
};

}  // namespace engine
