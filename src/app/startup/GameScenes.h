// The builders of the scenes "Game" (the application object with the launch screen from its template,
// holding the notice box, tracking panel and retry page) and "Empty" (the component that loads "Game").
#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace lexora {

void BuildGameScene(engine::Scene& scene);
void BuildEmptyScene(engine::Scene& scene);
// Registers the launch screen's components for templates (again is harmless).
void RegisterLaunchScreenComponents();
// Registers both scenes on the engine, and the launch screen's components.
void RegisterGameScenes(engine::Engine& engine);

}  // namespace lexora
