#include "main/GameRoot.h"

#include "engine/Engine.h"

namespace lexora {

std::string ComposeGame(engine::Engine& engine) {
    // The game's scenes come with the application core; until then the start scene is empty.
    engine.RegisterScene("Game", [](engine::Scene&) {});
    return "Game";
}

}  // namespace lexora
