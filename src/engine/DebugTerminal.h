// Entries of the log stream the terminal shows at any console level.
#pragma once

#include <string_view>

namespace engine {

// An Error entry of the log stream (Debug) that the console also prints when its level would not: a
// failure the player or operator must see without asking for every entry, such as a damaged file the
// game restored or set aside, or a settings file it could not read.
void LogErrorOnTerminal(std::string_view message);

}  // namespace engine
