// The builders of the scenes "Game" (the application object with its launch screen, notice box,
// tracking panel and retry page) and "Empty" (the component that loads "Game").
#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace lexora {

void BuildGameScene(engine::Scene& scene);
void BuildEmptyScene(engine::Scene& scene);
// Registers both scenes on the engine.
void RegisterGameScenes(engine::Engine& engine);

}  // namespace lexora
