// Options of the lexora executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lexora {

struct CommandLine {
    bool headless = false;
    long frames = -1;        // headless: frames to run (-1: until the game quits)
    std::string script;      // headless: automation script ("-" for standard input)
    std::string dataDir;     // empty: the default data folder
    std::string assetsDir;   // empty: the packaged assets beside the executable
    std::string openUrl;
    std::string scene;       // start in this scene (a registered one, or the template "Scenes/<name>")
    bool verbose = false;    // the terminal shows every log entry, not only errors
    bool help = false;
    std::string error;       // set when the arguments cannot be used
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
// --verbose, or the setting LEXORA_VERBOSE (an environment variable, "1" to turn it on).
bool VerboseTerminal(const CommandLine& cl, const char* setting);
std::string UsageText();

}  // namespace lexora
