// Loads and unloads the additive activity scenes by name, binds each loaded scene's root to its
// controller and tells the game through E_EnterActivityScene / E_LeaveActivityScene. While an activity
// scene is loaded the word board takes no touches; a scene loaded with the background hidden turns the
// main camera off, and every unload turns it back on. When the home page begins to open, a leftover
// activity scene is unloaded, unless the tile activity plays the Pebblix game (mode 6), whose scene
// stays under the home page. The board and the tile activity are asked through ActivitySceneHost.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeindex>

#include "app/core/MonoSingleton.h"
#include "framework/activities/ActivityScene.h"

namespace engine {
class Scene;
}

namespace lexora {

class PageBase;

// The activity scenes' names.
struct ActivitySceneName {
    static constexpr const char* Butterfly = "Butterfly";
    static constexpr const char* Tile3d = "Tile";
    static constexpr const char* Jam3d = "Jam";
    static constexpr const char* Pebblix = "Pebblix";
    static constexpr const char* Screw = "Screw";
};

class ActivitySceneManager : public MonoSingleton<ActivitySceneManager> {
public:
    void Awake() override;
    void OnDestroy() override;

    // Loads the scene next to the game's; complete (may be empty) gets the loaded scene.
    void LoadSceneAsync(const std::string& name, std::function<void(engine::Scene*)> complete, bool hideBg);
    // Unloads the scene if it is loaded (otherwise nothing happens and complete is not called).
    void UnloadSceneAsync(const std::string& name, std::function<void()> complete);

    // The activity scene loaded last ("" when none).
    const std::string& CurrentScene() const { return curScene; }

private:
    void OnSceneLoadComplete(const std::string& name, engine::Scene* scene);
    void OnPageBeginOpen(const std::string& pageName, PageBase* page);

    // The root kind bound to each scene name; its controller is looked up when needed.
    std::map<std::string, std::type_index> sceneCtls;
    std::string curScene;
};

}  // namespace lexora
