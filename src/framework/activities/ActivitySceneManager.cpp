/*
 * Loads and unloads scenes asynchronously and does the surrounding work in the completion
 * callbacks. After a load, the concrete type of the scene's root selects the controller that
 * receives it; after an unload, the type remembered for the scene name finds that controller
 * again. The type-to-controller table and the default controllers are function-local statics,
 * emptied together by Clear.
 */
#include "framework/activities/ActivitySceneManager.h"

#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/helpers/CommonMethod.h"
#include "engine/Scene.h"
#include "framework/activities/ActivitySceneHost.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// Switches touch input on the word board, when the word game's scene is loaded.
void SetBoardClickEnable(bool enable) {
    ActivitySceneHost::Current().SetBoardInput(enable);
}

std::map<std::type_index, std::unique_ptr<DefaultActivityGameController>>& Defaults() {
    static std::map<std::type_index, std::unique_ptr<DefaultActivityGameController>> defaults;
    return defaults;
}

}  // namespace

std::map<std::type_index, std::function<IActivityGameController*()>>& ActivityGameControllers::Entries() {
    static std::map<std::type_index, std::function<IActivityGameController*()>> entries;
    // Runs once, on first use of the table, so Clear is listed as a reset before any entry exists.
    static const bool listed = (Registrations::AddReset(&ActivityGameControllers::Clear), true);
    (void)listed;
    return entries;
}

IActivityGameController* ActivityGameControllers::For(std::type_index kind) {
    auto it = Entries().find(kind);
    if (it == Entries().end()) {
        auto& made = Defaults()[kind];
        if (!made) made = std::make_unique<DefaultActivityGameController>();
        IActivityGameController* controller = made.get();
        // The entry holds a bare pointer into Defaults(), which owns the object, so the two maps
        // must be cleared together.
        it = Entries().emplace(kind, [controller] { return controller; }).first;
    }
    return it->second();
}

void ActivityGameControllers::Clear() {
    Entries().clear();
    Defaults().clear();
}

void ActivitySceneManager::Awake() {
    MonoSingleton<ActivitySceneManager>::Awake();
    if (!IsAlive()) return;
    PageManager::RegisterUiBeginOpeneEvent(PageManager::PageEventHandler(this, &ActivitySceneManager::OnPageBeginOpen));
}

void ActivitySceneManager::OnDestroy() {
    PageManager::UnRegisterUiBeginOpenEvent(PageManager::PageEventHandler(this, &ActivitySceneManager::OnPageBeginOpen));
}

void ActivitySceneManager::LoadSceneAsync(const std::string& name, std::function<void(engine::Scene*)> complete, bool hideBg) {
    // The handle lets the callback notice that the manager was destroyed during the load; binding
    // is then skipped, but complete, the event and the switches still run.
    engine::Handle<ActivitySceneManager> self(this);
    engine::SceneManager::LoadSceneAdditiveAsync(name, [self, name, complete = std::move(complete), hideBg](engine::Scene* scene) {
        if (ActivitySceneManager* manager = self.Get()) manager->OnSceneLoadComplete(name, scene);
        if (complete) complete(scene);
        EventDispatcher::TriggerEvent<EventKey::E_EnterActivityScene>(name);
        SetBoardClickEnable(false);
        if (hideBg) CommonMethod::SetMainCameraEnable(false);
    });
}

void ActivitySceneManager::OnSceneLoadComplete(const std::string& name, engine::Scene* scene) {
    if (ActivityScene* root = CommonMethod::GetComponentInScene<ActivityScene>(scene)) {
        // typeid gives the root's exact class, so a class derived from a registered kind does not
        // match that kind's entry.
        const std::type_index kind(typeid(*root));
        // emplace keeps an existing entry, and unloading does not erase it, so a scene name must
        // keep one root kind across reloads.
        sceneCtls.emplace(name, kind);
        ActivityGameControllers::For(kind)->OnGameLoaded(root);
    }
    curScene = name;
}

void ActivitySceneManager::UnloadSceneAsync(const std::string& name, std::function<void()> complete) {
    engine::Handle<ActivitySceneManager> self(this);
    // name is captured by value because OnPageBeginOpen passes curScene itself, which this
    // callback clears.
    engine::SceneManager::UnloadSceneAsync(name, [self, name, complete = std::move(complete)] {
        // complete runs before the controller drops its root and while curScene still has its old
        // value.
        if (complete) complete();
        ActivitySceneManager* manager = self.Get();
        if (manager) {
            if (auto it = manager->sceneCtls.find(name); it != manager->sceneCtls.end()) {
                ActivityGameControllers::For(it->second)->OnGameUnload();
            }
        }
        EventDispatcher::TriggerEvent<EventKey::E_LeaveActivityScene>(name);
        // Another scene may have become current during the unload; its name must stay.
        if (manager && manager->curScene == name) manager->curScene.clear();
        SetBoardClickEnable(true);
        CommonMethod::SetMainCameraEnable(true);
    });
}

void ActivitySceneManager::OnPageBeginOpen(const std::string& pageName, PageBase*) {
    if (pageName != "UIHomePage" || curScene.empty() || !engine::SceneManager::GetSceneByName(curScene)) return;
    if (ActivitySceneHost::Current().KeepsSceneUnderHome()) return;
    UnloadSceneAsync(curScene, nullptr);
}

}  // namespace lexora
