#include "main/GameRoot.h"

#include "app/startup/GameScenes.h"
#include "engine/Engine.h"
#include "word/WordGameData.h"

namespace lexora {

std::string ComposeGame(engine::Engine& engine) {
    RegisterGameScenes(engine);
    WordGameData::Install();
    return "Game";
}

}  // namespace lexora
