/*
 * Switches a component on and off, and starts and stops the routines it hosts. A switch reaches
 * the engine only while the component is alive and its owner is active in the hierarchy; the first
 * one awakens it, later ones deliver the enable or disable hook. Routines go through the current
 * engine's scheduler with this component as host.
 */
#include "engine/Component.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const {
    // The result is a reference, so the ownerless case needs a string that outlives the call.
    static const std::string empty;
    return owner_ ? owner_->Name() : empty;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so a switch on an inactive object is remembered without any
    // hook.
    if (!IsAlive() || !owner_ || !owner_->ActiveInHierarchy()) return;
    Engine& engine = Engine::Current();
    if (enabled) {
        if (!awoken_) {
            if (engine.batchDepth_ == 0) engine.Activate(this);
        } else {
            engine.DeliverEnable(this);
        }
    } else {
        engine.DeliverDisable(this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && enabled_ && owner_ && owner_->ActiveInHierarchy() && awoken_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!IsAlive() || !owner_ || !owner_->ActiveInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!");
        return {};
    }
    auto task = Engine::Current().Routines().Start(this, std::move(routine));
    return RoutineHandle(task);
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopAllRoutines() {
    // Walks a copy, so a change to routines_ during Stop cannot invalidate the loop.
    auto list = routines_;
    for (auto& weak : list) {
        if (auto t = weak.lock()) Engine::Current().Routines().Stop(t);
    }
    routines_.clear();
}

std::string Component::TypeName() const {
    std::string full = Demangle(typeid(*this).name());
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace engine
