/*
 * Turns the arguments of the executable into a CommandLine, decides whether the terminal is
 * verbose, and holds the usage text. Nothing is printed and the run is not ended here: a bad
 * argument is reported through the error field, which the caller has to look at before using the
 * rest.
 */
#include "main/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace lexora {

// Reads from left to right and stops at the first error, so the fields hold what came before it.
// An option given twice keeps its last value.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    // Moves i onto the value, so the loop's own step then passes it. The next argument is taken as
    // it stands, even one that starts with a dash, which lets "--script -" mean standard input.
    auto value = [&](size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            cl.error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--frames") {
            if (auto v = value(i, a)) {
                long n = 0;
                auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
                // from_chars alone is not enough: it stops at the first other character, so "12x"
                // would give 12, and it accepts "-5".
                const bool digits = !v->empty() && std::all_of(v->begin(), v->end(), [](char c) { return c >= '0' && c <= '9'; });
                if (!digits) {
                    // Two ways to be too large: 2147483648 fits a 64-bit long and is caught by the
                    // comparison, while a number too long for any long sets ec and leaves n at 0.
                    cl.error = "--frames needs a non-negative whole number, not '" + *v + "'";
                } else if (ec != std::errc() || n > INT_MAX) {
                    // The frame counter is a 32-bit int: a larger count would wrap.
                    cl.error = "--frames needs at most " + std::to_string(INT_MAX) + " frames, not '" + *v + "'";
                } else {
                    cl.frames = n;
                }
            }
        } else if (a == "--script") {
            if (auto v = value(i, a)) cl.script = *v;
        } else if (a == "--data-dir") {
            if (auto v = value(i, a)) {
                // An empty dataDir stands for the default folder, so an empty value would quietly
                // use that one.
                if (v->empty()) cl.error = "--data-dir needs a folder, not an empty text";
                cl.dataDir = *v;
            }
        } else if (a == "--assets-dir") {
            if (auto v = value(i, a)) cl.assetsDir = *v;
        } else if (a == "--open-url") {
            if (auto v = value(i, a)) cl.openUrl = *v;
        } else if (a == "--scene") {
            if (auto v = value(i, a)) cl.scene = *v;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else {
            cl.error = "unknown option '" + a + "'";
        }
    }
    return cl;
}

// The null test comes first because a string cannot be built from a null pointer. Just "1" turns
// the setting on; "true" or "01" does not.
bool VerboseTerminal(const CommandLine& cl, const char* setting) {
    return cl.verbose || (setting && std::string(setting) == "1");
}

// Written by hand, apart from the parser: a new option has to be added in both places.
std::string UsageText() {
    return "usage: lexora [--headless] [--frames N] [--script FILE] [--data-dir DIR] [--assets-dir DIR]\n"
           "              [--open-url URL] [--scene NAME] [--verbose]\n"
           "  Opens a window when a display is available, else runs headless. --headless with --frames N\n"
           "  or --script FILE (- for standard input) runs on virtual time; --frames N also ends a windowed\n"
           "  run after N frames. --scene NAME starts in that scene instead of the game's (a scene the game\n"
           "  does not register is built from the template Scenes/NAME).\n"
           "  The terminal shows where the data and the log files are, and errors; --verbose (or\n"
           "  LEXORA_VERBOSE=1) shows every log entry at its level (debug, info, warning, error).\n"
           "  Exit status: 0 done; 1 a script command failed; 2 bad options or an unreadable script;\n"
           "  3 a headless run whose start-up failed.\n";
}

}  // namespace lexora
