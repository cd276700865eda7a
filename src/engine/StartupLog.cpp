/*
 * Collects log entries from a Debug subscription, which Begin opens and End or Take closes, in one
 * static state that all three share.
 */
#include "engine/StartupLog.h"

#include <utility>

namespace engine::StartupLog {

namespace {

constexpr size_t kMaxEntries = 1000;

struct Kept {
    int token = 0;
    std::vector<Entry> entries;
};

Kept& State() {
    static Kept kept;
    return kept;
}

}  // namespace

void Begin() {
    End();
    State().entries.clear();
    State().token = Debug::Subscribe([](const std::string& condition, const std::string& trace, LogType type) {
        if (State().entries.size() < kMaxEntries) State().entries.push_back({condition, trace, type});
    });
}

void End() {
    Kept& s = State();
    // Token 0 stands for no subscription, so End may run twice or before Begin.
    if (s.token) Debug::Unsubscribe(s.token);
    s.token = 0;
}

std::vector<Entry> Take() {
    End();
    return std::exchange(State().entries, {});
}

}  // namespace engine::StartupLog
