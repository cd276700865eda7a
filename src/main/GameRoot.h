// The composition root: wires the subsystems into the engine and names the start scene.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace lexora {

// Registers the game's scenes and services on the engine. Returns the name of the start scene.
std::string ComposeGame(engine::Engine& engine);
// Whether the game's start-up stopped with a loading failure in this process.
bool StartupFailed();

}  // namespace lexora
