// The game's logging wrapper: every error and exception of game code goes through here to the
// engine's log stream (callable from any thread; the engine's log accepts that).
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace lexora {

class Log {
public:
    // An error-level entry.
    static void Error(std::string_view message);
    // An exception entry ("Type: message"), which the application object reports as an exception row.
    static void Exception(const std::exception& exception);
    static void Exception(std::exception_ptr exception);
};

}  // namespace lexora
