// The log entries written while the game starts, before its log file opens. The engine keeps them from
// its creation to its first frame (what the opening of the preferences said among them), and the log
// file's writer takes them when it opens, so the file holds what the start said from its beginning.
#pragma once

#include <string>
#include <vector>

#include "engine/Debug.h"

namespace engine::StartupLog {

struct Entry {
    std::string condition;
    std::string stackTrace;
    LogType type = LogType::Log;
};

// Starts keeping the main thread's entries (at most a thousand); what was kept before is dropped.
void Begin();
// Stops keeping; what was kept stays until taken.
void End();
// What was kept, in order; keeping stops.
std::vector<Entry> Take();

}  // namespace engine::StartupLog
