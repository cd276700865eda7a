/*
 * Runs the game frame by frame: it owns the scenes and the preferences, lists the components, and
 * takes them through start, update, destruction and scene changes. Within a step, posted work and
 * start hooks come before Update, routines and LateUpdate, and structural changes wait for the
 * end. A destroy request marks its target dead at once, while the hooks run and the memory is
 * released later. Component hooks go through a wrapper that logs what they throw, so one failure
 * does not stop the frame. The free functions and the SceneManager calls act on the current
 * engine, which the constructor sets and the destructor puts back.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/MainThread.h"
#include "engine/StartupLog.h"

#ifndef LEXORA_VERSION_TEXT
#define LEXORA_VERSION_TEXT "0.0.0"
#endif

namespace engine {

namespace {
// Not owned. Engines nest: each one remembers its predecessor and restores it, so they must be
// destroyed in the reverse order of their creation.
Engine* gCurrent = nullptr;
constexpr const char* kKeptSceneName = "DontDestroyOnLoad";
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    previous_ = gCurrent;
    gCurrent = this;
    // The constructing thread becomes the main thread of the log, so build the engine on the
    // thread that will call Step.
    Debug::SetMainThread(std::this_thread::get_id());
    // What the start says before the game's log file opens reaches that file as well.
    StartupLog::Begin();
    if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
    if (options_.version.empty()) options_.version = LEXORA_VERSION_TEXT;
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    // A missing folder is only logged; construction goes on.
    if (ec) Debug::LogError("Engine: cannot create the data folder " + options_.dataDir + ": " + ec.message());
    // virtualClock_ stays null with the system clock, and Step uses that to tell whether it has to
    // advance the time itself.
    if (options_.virtualClock) {
        virtualClock_ = std::make_shared<VirtualClock>(options_.virtualUtc);
        clock_ = virtualClock_;
    } else {
        clock_ = std::make_shared<SystemClock>();
    }
    engine::Clock::Install(clock_);
    screenWidth_ = options_.screenWidth;
    screenHeight_ = options_.screenHeight;
    // Writes cut off by a crash leave their temporary files; nothing else removes them.
    AtomicFile::RemoveStaleTemps(options_.dataDir);
    const std::filesystem::path data(options_.dataDir);
    prefs_ = std::make_unique<PlayerPrefsStore>((data / kPrefsFileName).string(), (data / kLegacyPrefsFileName).string());
    auto kept = std::make_unique<Scene>(kKeptSceneName);
    // A plain pointer beside the owning list. It stays valid when scenes_ grows, since the
    // unique_ptr moves and the Scene does not.
    keptScene_ = kept.get();
    scenes_.push_back(std::move(kept));
    // Gives activeScene_ a target before the first load, so it is not null from here on.
    auto first = std::make_unique<Scene>("Untitled");
    activeScene_ = first.get();
    scenes_.push_back(std::move(first));
}

Engine::~Engine() {
    // Comes first because the quit, shutdown and destroy hooks may still use services, scenes and
    // routines, which are released only afterwards. The services then go from last to first.
    Shutdown();
    StartupLog::Take();
    routines_.StopAll();
    graveyardComponents_.clear();
    graveyardObjects_.clear();
    scenes_.clear();
    while (!services_.empty()) services_.pop_back();
    engine::Clock::Install(nullptr);
    // Last, so that Current() still finds this engine while the scenes and services above are
    // destroyed.
    gCurrent = previous_;
}

// Throws when no engine exists; ask HasCurrent first where that is possible.
Engine& Engine::Current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

void Engine::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

// --- Hooks -------------------------------------------------------------------------------------------

template <class F>
void Engine::SafeHook(Component* c, const char* hookName, F&& f) {
    try {
        f();
    } catch (...) {
        Debug::LogException(std::current_exception(), c->TypeName() + "." + hookName);
    }
}

void Engine::RegisterComponent(Component* c) {
    // The slot lets teardown clear the entry without a search. Compact rewrites it whenever
    // entries move.
    c->updateSlot_ = components_.size();
    components_.push_back(c);
}

// Awake runs once, on the first activation, even for a disabled component; OnEnable needs the
// component to be enabled as well.
void Engine::Activate(Component* c) {
    if (!c->IsAlive() || c->tornDown_) return;
    if (!c->awoken_) {
        // Set before the hook, so that an activation caused by Awake itself does not run it twice.
        c->awoken_ = true;
        SafeHook(c, "Awake", [&] { c->Awake(); });
        // Awake may have destroyed the component or deactivated its object, and then OnEnable must
        // not follow.
        if (!c->IsAlive() || c->tornDown_ || !c->owner_->ActiveInHierarchy()) return;
    }
    if (c->enabled_) DeliverEnable(c);
}

// enableDelivered_ pairs the two hooks: no second OnEnable without an OnDisable between, and no
// OnDisable without an earlier OnEnable.
void Engine::DeliverEnable(Component* c) {
    if (c->enableDelivered_ || !c->IsAlive()) return;
    c->enableDelivered_ = true;
    SafeHook(c, "OnEnable", [&] { c->OnEnable(); });
    // startQueued_ prevents a second entry when a component is disabled and enabled again before
    // its Start.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStart_.emplace_back(c);
    }
}

void Engine::DeliverDisable(Component* c) {
    if (!c->enableDelivered_) return;
    c->enableDelivered_ = false;
    SafeHook(c, "OnDisable", [&] { c->OnDisable(); });
}

void Engine::StopRoutinesOf(Component* c) {
    if (c->routines_.empty()) return;
    // Taken out first, so that anything Stop sets off can change the component's list without
    // disturbing this loop. Routines that are already gone no longer lock and are passed over.
    auto list = std::move(c->routines_);
    c->routines_.clear();
    for (auto& weak : list) {
        if (auto t = weak.lock()) routines_.Stop(t);
    }
}

void Engine::EndBatch() {
    // Batches nest, and only the outermost end activates anything. A call without a matching begin
    // does nothing.
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) return;
    auto batch = std::move(batch_);
    batch_.clear();
    // The entries are handles because the Awake of one component may destroy a later one in the
    // batch.
    for (auto& h : batch) {
        Component* c = h.Get();
        if (!c || !c->owner_ || !c->owner_->ActiveInHierarchy()) continue;
        Activate(c);
    }
}

// --- Frame loop --------------------------------------------------------------------------------------

void Engine::Step(float realDeltaSeconds) {
    if (shutDown_) return;
    if (time_.frameCount == 0) StartupLog::End();
    // A negative delta counts as zero, so game time does not run backwards.
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    // The virtual clock moves by the whole delta, while the frame times below are capped.
    if (virtualClock_) virtualClock_->Advance(realDeltaSeconds);
    TimeState& t = time_;
    ++t.frameCount;
    // The cap comes before the scale. With a maximum of 0.1 and a scale of 2, a delta of 0.5 gives
    // 0.1 unscaled and 0.2 scaled, so deltaTime can exceed the maximum.
    t.unscaledDeltaTime = std::min(realDeltaSeconds, t.maximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;

    // Posted work and the early systems come before the start phase, so a component they enable
    // gets its Start and its first Update in this same frame.
    MainThread::Drain();
    RunSystems(FramePhase::EarlyUpdate);
    RunStartPhase();

    // Update or LateUpdate of every started, enabled component of an active object; components added
    // during the pass get the hook from the next frame on.
    auto runHook = [this](const char* hookName, void (Component::*hook)()) {
        // The count is fixed before the pass and the loop uses an index, because a hook that adds
        // a component may make the vector reallocate. Torn-down components leave a null entry.
        size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (!c || !c->started_ || !c->enabled_ || !c->IsAlive() || !c->owner_->ActiveInHierarchy()) continue;
            SafeHook(c, hookName, [&] { (c->*hook)(); });
        }
    };
    runHook("Update", &Component::Update);
    RunSystems(FramePhase::PostUpdate);
    routines_.ResumeNormal();

    runHook("LateUpdate", &Component::LateUpdate);
    RunSystems(FramePhase::PostLateUpdate);
    RunSystems(FramePhase::Render);
    routines_.ResumeEndOfFrame();

    // Runs before a scene change, so objects destroyed during this frame get their hooks while the
    // old scene is still loaded.
    ProcessDestroys();
    if (!pendingScene_.empty()) {
        // Taken out and cleared before the load, so that a load requested by the new scene's hooks
        // is kept for the next frame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        ApplySceneLoad(name);
        ProcessDestroys();
    }
    // After the full load, so that an additive scene requested in the same frame is not swept away
    // by it.
    if (!sceneOps_.empty()) ApplySceneOps();
    // Shifts the slots, so it has to wait until the update passes of the frame are over.
    Compact();
    // The frame's preference writes commit together (no flush to disk: see WriteAheadLog).
    prefs_->Save();
}

void Engine::RunFrames(int frames, float realDeltaSeconds) {
    // The quit flag is tested before each step: a quit during a frame lets that frame finish, and
    // one already requested runs none.
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(realDeltaSeconds);
}

void Engine::RunStartPhase() {
    // A Start hook may enable further components. Repeating until the queue is empty starts those
    // in the same frame.
    while (!pendingStart_.empty()) {
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& h : list) {
            Component* c = h.Get();
            if (!c) continue;
            // Cleared before the tests below, so that a component skipped because it is disabled
            // can be queued again by its next OnEnable.
            c->startQueued_ = false;
            if (c->started_ || !c->enableDelivered_ || !c->owner_->ActiveInHierarchy()) continue;
            // Set before the hook: a Start that throws still counts as done, and the component
            // goes on to receive Update.
            c->started_ = true;
            SafeHook(c, "Start", [&] { c->Start(); });
        }
    }
}

void Engine::RunSystems(FramePhase phase) {
    // Copy: a system may add or remove systems.
    std::vector<std::function<void()>> run;
    // Systems run in the order they were added. One removed by an earlier system of the same phase
    // still runs this time, and one added waits for the next run of the phase.
    for (auto& s : systems_) {
        if (s.phase == phase) run.push_back(s.fn);
    }
    for (auto& fn : run) {
        try {
            fn();
        } catch (...) {
            Debug::LogException(std::current_exception(), "frame system");
        }
    }
}

int Engine::AddSystem(FramePhase phase, std::function<void()> system) {
    int id = nextSystemId_++;
    systems_.push_back({id, phase, std::move(system)});
    return id;
}

void Engine::RemoveSystem(int id) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](auto& s) { return s.id == id; }),
                   systems_.end());
}

void Engine::AddShutdownHook(std::function<void()> hook) { shutdownHooks_.push_back(std::move(hook)); }

size_t Engine::LiveComponentCount() const {
    size_t n = 0;
    for (Component* c : components_) n += (c && c->IsAlive()) ? 1 : 0;
    return n;
}

// --- Destruction -------------------------------------------------------------------------------------

void Engine::RequestDestroy(GameObject* go) {
    if (!go->IsAlive()) return;
    // Kills the whole subtree at once, so a later request for it or for anything below it returns
    // early and nothing is queued twice.
    go->MarkSubtreeDead();
    // Routines of a destroyed host end at once; the hooks run at the end of the frame.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) StopRoutinesOf(c.get());
        for (auto& k : o->children_) stack.push_back(k.get());
    }
    pendingDestroyObjects_.push_back(go);
}

void Engine::RequestDestroy(Component* c) {
    if (!c->IsAlive()) return;
    c->MarkDead();
    StopRoutinesOf(c);
    pendingDestroyComponents_.push_back(c);
}

void Engine::TearDownComponents(std::vector<Component*> comps) {
    // Reverse creation order: the oldest component is torn down last.
    std::sort(comps.begin(), comps.end(),
              [](Component* a, Component* b) { return a->GetInstanceID() > b->GetInstanceID(); });
    // Two passes: every component in the list is disabled before the first OnDestroy, so a destroy
    // hook does not meet neighbours that are still enabled.
    for (Component* c : comps) {
        if (c->tornDown_) continue;
        DeliverDisable(c);
        StopRoutinesOf(c);
    }
    for (Component* c : comps) {
        if (c->tornDown_) continue;
        // Set before the hook, so that a nested teardown of the same component does not run it
        // again.
        c->tornDown_ = true;
        // A component that never had Awake gets no OnDestroy either.
        if (c->awoken_) SafeHook(c, "OnDestroy", [&] { c->OnDestroy(); });
        StopRoutinesOf(c);  // routines started by the destroy hook itself
        // Set to null rather than erased, because an update pass may be walking this list by
        // index.
        if (c->updateSlot_ < components_.size() && components_[c->updateSlot_] == c) components_[c->updateSlot_] = nullptr;
    }
}

void Engine::TearDownObjects(std::vector<GameObject*> roots) {
    // All trees are gathered before any hook runs, so the newest-first order holds across all the
    // roots together and not tree by tree.
    std::vector<Component*> comps;
    std::vector<GameObject*> stack = roots;
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Keeps an object from being collected twice when both it and one of its ancestors are
        // among the roots.
        if (o->tornDown_) continue;
        o->tornDown_ = true;
        o->MarkDead();
        for (auto& c : o->components_) {
            c->MarkDead();
            comps.push_back(c.get());
        }
        for (auto& k : o->children_) stack.push_back(k.get());
    }
    TearDownComponents(std::move(comps));
}

void Engine::Detach(GameObject* go) {
    auto& list = go->parent_ ? go->parent_->children_ : go->GetScene()->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == go; });
    if (it == list.end()) return;
    // Ownership moves to the graveyard instead of ending here, since a hook of this very object
    // may still be on the call stack. ProcessDestroys releases it.
    graveyardObjects_.push_back(std::move(*it));
    list.erase(it);
}

void Engine::DetachComponent(Component* c) {
    GameObject* go = c->owner_;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    graveyardComponents_.push_back(std::move(*it));
    list.erase(it);
}

void Engine::ProcessDestroys() {
    // Hooks may request further destroys. Each round takes the lists out and the loop repeats
    // until both stay empty; only then is the graveyard freed.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (Component* c : comps) {
            if (c->tornDown_) continue;
            TearDownComponents({c});
            // When the owner is already torn down, the component stays in it and is freed along
            // with it.
            if (!c->owner_->tornDown_) DetachComponent(c);
        }
        auto objects = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (GameObject* go : objects) {
            if (go->tornDown_) continue;
            TearDownObjects({go});
            Detach(go);
        }
        // Objects torn down as part of a destroyed parent stay owned by it; detach only roots of
        // destruction (done above). Nothing else to do.
    }
    graveyardComponents_.clear();
    graveyardObjects_.clear();
}

void Destroy(Object* object) {
    // Null is accepted even when no engine is running, because the test comes before Current().
    if (!object) return;
    Engine& e = Engine::Current();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        e.RequestDestroy(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        e.RequestDestroy(c);
    }
}

void DestroyImmediate(Object* object) {
    if (object) Engine::Current().DestroyNow(object);
}

// Runs the hooks before it returns, though the memory lasts until the next ProcessDestroys. It
// tests tornDown_ and not IsAlive, so an object already waiting for the end of the frame can still
// be torn down now; its queued entry is then skipped.
void Engine::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->tornDown_) return;
        go->MarkSubtreeDead();
        TearDownObjects({go});
        Detach(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->tornDown_) return;
        c->MarkDead();
        TearDownComponents({c});
        DetachComponent(c);
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (object && object->IsAlive()) Engine::Current().KeepAcrossLoads(object);
}

void Engine::KeepAcrossLoads(GameObject* object) {
    // The whole tree moves, not just the given object: keeping a child keeps its root and all that
    // hangs below it.
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    Scene* scene = root->scene_;
    if (scene == keptScene_) return;
    auto it = std::find_if(scene->roots_.begin(), scene->roots_.end(), [&](auto& p) { return p.get() == root; });
    if (it == scene->roots_.end()) return;
    root->scene_ = keptScene_;
    keptScene_->roots_.push_back(std::move(*it));
    scene->roots_.erase(it);
}

void Engine::Compact() {
    // Closes the gaps in place and keeps the update order: [a, null, b] becomes [a, b], and the
    // slot of b goes from 2 to 1.
    size_t out = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c) continue;
        c->updateSlot_ = out;
        components_[out++] = c;
    }
    components_.resize(out);
}

// --- Scenes ------------------------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void Engine::RequestSceneLoad(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // One name is held, so the last request of a frame wins.
    pendingScene_ = name;
}

void Engine::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // Does not wait for the end of the frame. A name still pending from RequestSceneLoad stays
    // pending and will replace this scene later.
    ApplySceneLoad(name);
    ProcessDestroys();
    Compact();
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) {
        // The kept scene is left out here and added last, although it comes first in scenes_.
        if (s.get() != keptScene_) out.push_back(s.get());
    }
    out.push_back(keptScene_);
    return out;
}

void Engine::ApplySceneLoad(const std::string& name) {
    std::vector<std::unique_ptr<Scene>> old;
    for (auto& s : scenes_) {
        // Moving the pointers out leaves null entries in scenes_, which the next statement
        // removes.
        if (s.get() != keptScene_) old.push_back(std::move(s));
    }
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [](auto& s) { return !s; }), scenes_.end());
    // The new scene is active before the old ones are torn down, so that objects created by destroy
    // hooks land in it rather than in a scene about to be freed.
    auto scene = std::make_unique<Scene>(name);
    activeScene_ = scene.get();
    scenes_.push_back(std::move(scene));
    std::vector<GameObject*> roots;
    for (auto& s : old) {
        s->loaded_ = false;
        for (auto& r : s->roots_) roots.push_back(r.get());
    }
    TearDownObjects(roots);  // newest components first
    old.clear();             // frees the old scenes' objects (their hooks already ran)

    // Copied, so that a builder that registers its own name again does not replace the function
    // while it runs.
    auto builder = builders_[name];
    // Activation waits in the batch until the builder is done, so Awake hooks see the finished
    // scene.
    BeginBatch();
    try {
        builder(*activeScene_);
    } catch (...) {
        Debug::LogException(std::current_exception(), "building scene " + name);
    }
    // Reached after a failed build too: the batch has to be closed, and what was built before the
    // exception is activated.
    EndBatch();
}

void Engine::RequestAdditiveLoad(const std::string& name, std::function<void(Scene*)> completed) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    sceneOps_.push_back({false, name, std::move(completed), nullptr});
}

bool Engine::RequestAdditiveUnload(const std::string& name, std::function<void()> completed) {
    Scene* scene = FindLoadedScene(name);
    if (!scene || scene == activeScene_ || scene == keptScene_) return false;
    // True means only that the unload is queued. If a full load removes the scene first, completed
    // is not called.
    sceneOps_.push_back({true, name, nullptr, std::move(completed)});
    return true;
}

Scene* Engine::FindLoadedScene(const std::string& name) const {
    for (auto& s : scenes_) {
        if (s->name_ == name && s->loaded_) return s.get();
    }
    return nullptr;
}

void Engine::ApplySceneOps() {
    // Taken out first, so that loads and unloads requested by the callbacks below wait for the
    // next frame.
    std::vector<SceneOp> ops = std::move(sceneOps_);
    sceneOps_.clear();
    for (SceneOp& op : ops) {
        if (!op.unload) {
            auto owned = std::make_unique<Scene>(op.name);
            Scene* scene = owned.get();
            scenes_.push_back(std::move(owned));
            // Roots made by the builder go to the new scene; objects made by their creation hooks go
            // to the active scene, as anywhere else.
            Scene* active = activeScene_;
            BeginBatch();
            activeScene_ = scene;
            try {
                builders_[op.name](*scene);
            } catch (...) {
                Debug::LogException(std::current_exception(), "building scene " + op.name);
            }
            // Restored before EndBatch, because that is where the creation hooks run.
            activeScene_ = active;
            EndBatch();
            if (op.loaded) op.loaded(scene);
            continue;
        }
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) {
            return s->name_ == op.name && s->loaded_ && s.get() != activeScene_ && s.get() != keptScene_;
        });
        if (it == scenes_.end()) continue;  // gone with a full scene load, or unloaded twice
        std::unique_ptr<Scene> old = std::move(*it);
        // The scene leaves the list before its hooks run, so they cannot find it by name; the
        // local pointer keeps it alive until reset.
        scenes_.erase(it);
        old->loaded_ = false;
        std::vector<GameObject*> roots;
        for (auto& r : old->roots_) roots.push_back(r.get());
        TearDownObjects(roots);
        old.reset();
        // Finishes the destroys its hooks asked for, so that the callback runs after them.
        ProcessDestroys();
        if (op.unloaded) op.unloaded();
    }
}

// --- Application state -------------------------------------------------------------------------------

void Engine::DeliverToAll(const std::function<void(Component*)>& hook, const char* hookName) {
    // A snapshot of handles: a hook may add components, which are not called this time, or destroy
    // some, which are skipped.
    std::vector<Handle<Component>> all;
    for (Component* c : components_) {
        if (c && c->IsActiveAndEnabled()) all.emplace_back(c);
    }
    for (auto& h : all) {
        Component* c = h.Get();
        if (!c) continue;
        SafeHook(c, hookName, [&] { hook(c); });
    }
}

void Engine::EnterBackground() {
    // A repeated call does nothing, so the hooks run once for each move to the background. Focus
    // is lost before the pause, and ReturnToForeground undoes the two in reverse.
    if (paused_) return;
    paused_ = true;
    DeliverToAll([](Component* c) { c->OnApplicationFocus(false); }, "OnApplicationFocus");
    DeliverToAll([](Component* c) { c->OnApplicationPause(true); }, "OnApplicationPause");
    // A game in the background may lose its power: what it saved is flushed to disk.
    prefs_->SaveNow();
    prefs_->Checkpoint();
}

void Engine::ReturnToForeground() {
    if (!paused_) return;
    paused_ = false;
    DeliverToAll([](Component* c) { c->OnApplicationPause(false); }, "OnApplicationPause");
    DeliverToAll([](Component* c) { c->OnApplicationFocus(true); }, "OnApplicationFocus");
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set first, so that a nested call returns at once; the destructor's call after an explicit
    // one does nothing, and Step refuses to run from here on.
    shutDown_ = true;
    DeliverToAll([](Component* c) { c->OnApplicationQuit(); }, "OnApplicationQuit");
    // Newest first, so that a hook runs before those registered ahead of it, on which it may
    // depend.
    for (auto it = shutdownHooks_.rbegin(); it != shutdownHooks_.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            Debug::LogException(std::current_exception(), "shutdown hook");
        }
    }
    std::vector<GameObject*> roots;
    for (auto& s : scenes_) {
        for (auto& r : s->roots_) roots.push_back(r.get());
    }
    // The scenes keep these objects until the destructor clears them; only the hooks run here.
    TearDownObjects(roots);
    ProcessDestroys();
    routines_.StopAll();
    components_.clear();
    pendingStart_.clear();
    // Last, so that quit, shutdown and destroy hooks can still write preferences.
    prefs_->Close();
}

// --- Static facades ----------------------------------------------------------------------------------

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    Engine::Current().RegisterScene(name, std::move(builder));
}
bool SceneManager::HasScene(const std::string& name) { return Engine::Current().HasScene(name); }
// Takes effect at the end of the current step, so the caller goes on running in the old scene.
void SceneManager::LoadScene(const std::string& name) { Engine::Current().RequestSceneLoad(name); }
Scene* SceneManager::GetActiveScene() { return Engine::Current().ActiveScene(); }
std::vector<Scene*> SceneManager::LoadedScenes() { return Engine::Current().LoadedScenes(); }
// No other thread is involved: the scene is built at the end of a step, and completed is called
// there with the new scene.
void SceneManager::LoadSceneAdditiveAsync(const std::string& name, std::function<void(Scene*)> completed) {
    Engine::Current().RequestAdditiveLoad(name, std::move(completed));
}
// Returns false for a scene that is not loaded, for the active one and for the kept one.
bool SceneManager::UnloadSceneAsync(const std::string& name, std::function<void()> completed) {
    return Engine::Current().RequestAdditiveUnload(name, std::move(completed));
}
Scene* SceneManager::GetSceneByName(const std::string& name) { return Engine::Current().FindLoadedScene(name); }

}  // namespace engine
