/*
 * Holds delayed calls in an unsorted list and searches it again for the earliest due one after
 * each call it runs.
 */
#include "minigames/jam/JamClock.h"

#include <algorithm>

namespace lexora::jam {

JamClock::Token JamClock::After(double seconds, std::function<void()> fn) {
    // Tokens start at 1, so a caller can keep 0 for no call.
    const Token token = ++next_;
    calls_.push_back({now_ + std::max(0.0, seconds), token, std::move(fn)});
    return token;
}

void JamClock::Cancel(Token token) {
    std::erase_if(calls_, [token](const Call& c) { return c.token == token; });
}

void JamClock::Advance(double seconds) {
    now_ += std::max(0.0, seconds);
    for (;;) {
        auto due = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (it->due <= now_ + 1e-9 && (due == calls_.end() || it->due < due->due ||
                                           (it->due == due->due && it->token < due->token))) {
                due = it;
            }
        }
        if (due == calls_.end()) return;
        // Moved out and erased before it runs, because the call may itself add or cancel calls and
        // so invalidate the iterator.
        std::function<void()> fn = std::move(due->fn);
        calls_.erase(due);
        fn();
    }
}

}  // namespace lexora::jam
