// Base of every behaviour attached to a scene object.
//
// Hooks, in order: Awake (once, when attached to an active object or when the object first becomes
// active), OnEnable (every time the component becomes active and enabled), Start (once, before the first
// Update), Update and LateUpdate (every frame while active and enabled), OnDisable (every time it stops
// being active and enabled, and before destruction), OnDestroy (once, if Awake ran).
// Application hooks go to every active and enabled component.
// An exception escaping a hook is written to the log stream as an Exception entry; the frame goes on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Engine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    const std::string& name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Starts a routine hosted by this component; it runs at once up to its first wait.
    // Logs an error and returns an empty handle when the scene object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application hooks.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationQuit() {}
    // Transform hooks, called on every live component whether awake or not: the object was moved under
    // another parent, or a child was moved in or out of this object.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

    // Type name used in logs and by the template registry.
    virtual std::string TypeName() const;
    // Bits naming the engine classes this component is (see ui/UIBehaviour.h), for the UI layer's
    // per-frame walks, which cannot afford a dynamic_cast per component; 0 for other components.
    virtual uint32_t EngineTypeFlags() const { return 0; }

    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool tornDown_ = false;
    size_t updateSlot_ = static_cast<size_t>(-1);
    std::vector<std::weak_ptr<detail::RoutineTask>> routines_;
};

}  // namespace engine
