/*
 * Fills a request's identity and time when it is made, and rounds clock readings to seconds.
 */
#include "framework/net/ServerMessages.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "platform/NativeBridge.h"

namespace lexora {

CSRequestBase::CSRequestBase()
    : uuid(platform::NativeBridge::GetUserId()),
      version(engine::Application::Version()),
      clientTime(RoundSeconds(engine::Clock::UtcNow().ToUnixMilliseconds())) {}

int64_t CSRequestBase::RoundSeconds(int64_t milliseconds) {
    int64_t seconds = milliseconds / 1000;
    int64_t rest = milliseconds % 1000;
    // Division truncates toward zero, so -1 gives 0 and rest -1; this makes it -1 and rest 999,
    // which rounds up to 0.
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    // 2500 gives 2 and 3500 gives 4.
    if (rest > 500 || (rest == 500 && seconds % 2 != 0)) ++seconds;
    return seconds;
}

}  // namespace lexora
