// The activity scenes' roots and their controllers. An activity scene (the 3D tile pile, the jam and
// screw puzzles, the Pebblix game) carries one ActivityScene component whose concrete kind names its
// game; the scene manager binds it, after every load, to the controller singleton that serves that
// kind, and tells the controller when the scene is gone.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "app/core/Singleton.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace lexora {

// The root of an activity scene; its concrete kind identifies the game.
class ActivityScene : public engine::Component {};

class IActivityGameController {
public:
    virtual ~IActivityGameController() = default;
    // The scene's root has been found after loading: the controller keeps it.
    virtual void OnGameLoaded(ActivityScene* game) = 0;
    // The scene has been unloaded: the controller drops the root and its scene-bound state.
    virtual void OnGameUnload() = 0;
};

// The base of the controllers: a plain singleton C serving the roots of kind T. A subclass that
// overrides the two operations calls these.
template <class C, class T>
class ActivityGameController : public Singleton<C>, public IActivityGameController {
public:
    using Root = T;
    void OnGameLoaded(ActivityScene* loaded) override { game = dynamic_cast<T*>(loaded); }
    void OnGameUnload() override { game = nullptr; }

    engine::Handle<T> game;
};

// The controller of a root kind that has none of its own: it only keeps the root.
class DefaultActivityGameController : public IActivityGameController {
public:
    void OnGameLoaded(ActivityScene* loaded) override { game = loaded; }
    void OnGameUnload() override { game = nullptr; }

    engine::Handle<ActivityScene> game;
};

// Which controller serves which root kind: a feature registers its controller from its Register
// function (ActivityGameControllers::Register<Tile3dController>()). A root kind nobody registered
// gets a DefaultActivityGameController of its own, made on first need and kept.
class ActivityGameControllers {
public:
    template <class C>
    static void Register() {
        Entries()[std::type_index(typeid(typename C::Root))] = [] { return static_cast<IActivityGameController*>(C::Instance()); };
    }
    // The controller of a root kind.
    static IActivityGameController* For(std::type_index rootKind);
    static void Clear();

private:
    static std::map<std::type_index, std::function<IActivityGameController*()>>& Entries();
};

}  // namespace lexora
