// Running the engine for the executable: a window with the UI drawn and the mouse as pointer, or a
// headless script (see ScriptDriver.h).
#pragma once

#include <string>

namespace engine {

class Engine;

// Opens a window and runs until it closes, the application quits or maxFrames frames ran (0: no
// limit). Returns the exit status (1 when the window cannot open).
int RunWindow(Engine& engine, const std::string& title, int width, int height, long maxFrames);
// Runs the script file ("-": standard input) on virtual time. Returns the exit status: 0 when every
// command succeeded, 1 when one failed, 2 when the script cannot be read.
int RunScript(Engine& engine, const std::string& file);

}  // namespace engine
