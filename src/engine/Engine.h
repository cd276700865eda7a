// The frame loop and the owner of scenes, components, routines, time and preferences.
//
// One frame (Step):
//   1. time advances (delta clamped to maximumDeltaTime, scaled by timeScale); virtual clocks move
//   2. the main-thread queue runs
//   3. EarlyUpdate systems (input)
//   4. Start hooks of components that have not started
//   5. Update hooks, then PostUpdate systems (tweens)
//   6. routines resume (frames, seconds, predicates, awaited routines)
//   7. LateUpdate hooks, then PostLateUpdate systems (layout)
//   8. Render systems
//   9. EndOfFrame routines
//  10. deferred destruction, then a requested scene load (which destroys everything not kept), then
//      the additive scene loads and unloads in the order asked
// Components are visited in creation order; teardown runs in reverse creation order.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

enum class FramePhase { EarlyUpdate, PostUpdate, PostLateUpdate, Render };

struct EngineOptions {
    std::string dataDir;    // writable data folder; empty: $XDG_DATA_HOME/lexora or ~/.local/share/lexora
    std::string assetsDir;  // packaged assets folder
    std::string openUrl;    // the address the application was opened with
    std::string version;    // empty: the build's version text
    std::string platform = "Linux";
    std::string productName = "Lexora";
    // Virtual time: the device clock and the real-time counter move only with frames and when told.
    bool virtualClock = true;
    DateTime virtualUtc = DateTime(2026, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    int screenWidth = 720;
    int screenHeight = 1280;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame whose real duration is realDeltaSeconds.
    void Step(float realDeltaSeconds);
    void RunFrames(int frames, float realDeltaSeconds = 1.0f / 60.0f);
    // Loads the scene at once (outside the frame loop), replacing the loaded scenes.
    void LoadSceneNow(const std::string& name);

    // Application state changes, delivered to every active and enabled component.
    // Going to the background: focus(false) then pause(true); coming back: pause(false) then focus(true).
    void EnterBackground();
    void ReturnToForeground();
    // Sends the quit hook, tears every scene down, saves the preferences and closes their file. Idempotent.
    void Shutdown();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    bool IsPaused() const { return paused_; }

    // Systems plugged into the frame loop (input, tweens, layout, drawing).
    int AddSystem(FramePhase phase, std::function<void()> system);
    void RemoveSystem(int id);
    // Called when the engine shuts down, before the scenes are torn down (newest first).
    void AddShutdownHook(std::function<void()> hook);

    TimeState& TimeData() { return time_; }
    IClock& Clock() { return *clock_; }
    // The virtual clock, or nullptr when the engine runs on the system clock.
    VirtualClock* Virtual() { return virtualClock_.get(); }
    RoutineScheduler& Routines() { return routines_; }
    PlayerPrefsStore& Prefs() { return *prefs_; }
    const EngineOptions& Options() const { return options_; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

    // Scene management (see SceneManager).
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
    void RequestSceneLoad(const std::string& name);
    Scene* ActiveScene() const { return activeScene_; }
    std::vector<Scene*> LoadedScenes() const;
    void RequestAdditiveLoad(const std::string& name, std::function<void(Scene*)> completed);
    bool RequestAdditiveUnload(const std::string& name, std::function<void()> completed);
    Scene* FindLoadedScene(const std::string& name) const;

    // Counters for tests and diagnostics.
    size_t LiveComponentCount() const;

    // Engine-wide services of the layers above the core (UI, assets, tweens): one instance of each type,
    // made on first use and destroyed after the scenes, newest first.
    template <class T>
    T& GetService() {
        if (T* found = FindService<T>()) return *found;
        auto made = std::make_shared<T>();
        T* raw = made.get();
        services_.push_back({std::type_index(typeid(T)), std::move(made)});
        return *raw;
    }
    template <class T>
    T* FindService() const {
        for (auto& s : services_) {
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.instance.get());
        }
        return nullptr;
    }

    // Construction batches: hooks of components attached inside a batch run when the outermost batch
    // ends, in creation order (used by scene builders and template instancing).
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(Object*);
    friend void DestroyImmediate(Object*);
    friend void DontDestroyOnLoad(GameObject*);
    void DestroyNow(Object* object);
    void KeepAcrossLoads(GameObject* object);

    void RegisterComponent(Component* c);
    void Activate(Component* c);
    void DeliverEnable(Component* c);
    void DeliverDisable(Component* c);
    void StopRoutinesOf(Component* c);
    void RunStartPhase();
    void RunSystems(FramePhase phase);
    void RequestDestroy(GameObject* go);
    void RequestDestroy(Component* c);
    void TearDownObjects(std::vector<GameObject*> roots);
    void TearDownComponents(std::vector<Component*> components);
    void Detach(GameObject* go);
    void DetachComponent(Component* c);
    void ProcessDestroys();
    void ApplySceneLoad(const std::string& name);
    void ApplySceneOps();
    void Compact();
    void DeliverToAll(const std::function<void(Component*)>& hook, const char* hookName);
    template <class F>
    void SafeHook(Component* c, const char* hookName, F&& f);

    EngineOptions options_;
    std::shared_ptr<IClock> clock_;
    std::shared_ptr<VirtualClock> virtualClock_;
    TimeState time_;
    RoutineScheduler routines_;
    std::unique_ptr<PlayerPrefsStore> prefs_;
    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded scenes; scenes_[0] is kept across loads
    Scene* activeScene_ = nullptr;
    Scene* keptScene_ = nullptr;
    std::vector<Component*> components_;  // creation order; slots of removed components are null
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Component>> batch_;
    int batchDepth_ = 0;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    std::string pendingScene_;
    // An additive load (unload false) or unload of a scene by name, with its completion.
    struct SceneOp {
        bool unload = false;
        std::string name;
        std::function<void(Scene*)> loaded;
        std::function<void()> unloaded;
    };
    std::vector<SceneOp> sceneOps_;
    struct System {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<System> systems_;
    std::vector<std::function<void()>> shutdownHooks_;
    struct ServiceEntry {
        std::type_index type;
        std::shared_ptr<void> instance;
    };
    std::vector<ServiceEntry> services_;
    int nextSystemId_ = 1;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool paused_ = false;
    int screenWidth_ = 720;
    int screenHeight_ = 1280;
    Engine* previous_ = nullptr;
};

}  // namespace engine
