/*
 * Forwards each call to the engine that Engine::Current() returns at that moment, and keeps no
 * time of its own.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {

float Time::DeltaTime() { return Engine::Current().TimeData().deltaTime; }
float Time::UnscaledDeltaTime() { return Engine::Current().TimeData().unscaledDeltaTime; }
double Time::GameTime() { return Engine::Current().TimeData().time; }
double Time::UnscaledTime() { return Engine::Current().TimeData().unscaledTime; }
int64_t Time::FrameCount() { return Engine::Current().TimeData().frameCount; }
float Time::TimeScale() { return Engine::Current().TimeData().timeScale; }
// A negative scale is stored as zero: -0.5 becomes 0, while 2 stays 2.
void Time::SetTimeScale(float scale) { Engine::Current().TimeData().timeScale = scale < 0 ? 0 : scale; }
float Time::MaximumDeltaTime() { return Engine::Current().TimeData().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { Engine::Current().TimeData().maximumDeltaTime = seconds; }
// Read from the engine's clock, not from the TimeData the other accessors use.
double Time::RealtimeSinceStartup() { return Engine::Current().Clock().RealtimeSinceStartup(); }

}  // namespace engine
