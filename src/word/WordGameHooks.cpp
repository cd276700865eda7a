/*
 * Keeps the one set of feature hooks that the word game shares and settles which calendar day the
 * daily level belongs to.
 */
#include "word/WordGameHooks.h"

#include "app/startup/GameManager.h"

namespace lexora {

WordGameHooks& WordGameHooks::Current() {
    static WordGameHooks hooks;
    return hooks;
}

// Both sources pass through Date(), so the time of day is dropped whether the day comes from the
// slot or from the server clock.
engine::DateTime WordGameHooks::DailyPlayDate() {
    const auto& slot = Current().dailyPlayDate;
    return (slot ? slot() : GameManager::ServerTime()).Date();
}

}  // namespace lexora
