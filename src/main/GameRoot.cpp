#include "main/GameRoot.h"

#include "app/startup/GameScenes.h"
#include "engine/Engine.h"

namespace lexora {

std::string ComposeGame(engine::Engine& engine) {
    RegisterGameScenes(engine);
    return "Game";
}

}  // namespace lexora
