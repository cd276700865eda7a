// The game's logging wrapper: game code writes its entries through here to the engine's log stream, at
// their level (callable from any thread; the engine's log accepts that). Error is for a failure: a fault
// in data or code, or work that could not be done; what the game expects to meet (no network, a setting
// left out) is a warning or less.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace lexora {

class Log {
public:
    // An error-level entry: something failed.
    static void Error(std::string_view message);
    // Something unusual the game copes with.
    static void Warning(std::string_view message);
    // What the game did, for whoever reads the log.
    static void Info(std::string_view message);
    // Detail for a developer, kept only when asked for.
    static void Debug(std::string_view message);
    // An exception entry ("Type: message"), which the application object reports as an exception row.
    static void Exception(const std::exception& exception);
    static void Exception(std::exception_ptr exception);
};

}  // namespace lexora
