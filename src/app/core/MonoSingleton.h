// Base of scene-bound managers: MonoSingleton<T>::Instance() finds the manager in the loaded scenes or
// creates it on a new scene object named after the class.
//
// The first instance wins: a second component logs "The class {0} already has an instance. " in its
// creation hook ("The class already has an instance. " in its enable hook) and removes itself at once
// (its scene object stays). The disable hook forgets the instance, but only when it is this component:
// a duplicate that is disabled or destroyed never clears the real instance.
//
// The one reset (Registrations::ResetAll) forgets the instance and its flag; the object itself dies with
// its scene.
#pragma once

#include <string>

#include "app/core/Registrations.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace lexora {

namespace detail {
// "lexora::GameManager" for a type.
std::string FullTypeName(const std::type_info& type);
// "GameManager".
std::string SimpleTypeName(const std::type_info& type);
}  // namespace detail

template <class T>
class MonoSingleton : public engine::Component {
public:
    // The current instance, found or created on first use. Never null.
    static T* Instance() {
        if (T* t = instance_.Get()) return t;
        if (T* found = engine::FindObjectOfType<T>()) {
            JoinReset();
            instance_ = found;
            return found;
        }
        engine::GameObject* go = engine::GameObject::Create(detail::SimpleTypeName(typeid(T)));
        go->SetLocalPosition(engine::Vec3());
        go->SetLocalRotation(engine::Quat());
        go->SetLocalScale(engine::Vec3::One());
        T* created = go->AddComponent<T>();
        instance_ = created;
        return created;
    }

    static bool IsInstanceUseful() { return useful_; }
    static void SetIsInstanceUseful(bool useful) { useful_ = useful; }
    // The registered instance without finding or creating one; null when there is none.
    static T* CurrentInstance() { return instance_.Get(); }
    // Forgets the instance (the one reset's part).
    static void Forget() {
        instance_.Reset();
        useful_ = false;
    }
    // Whether an instance is remembered, alive or not.
    static bool Remembers() { return instance_.Raw() != nullptr || useful_; }

    void Awake() override { Register("The class " + detail::FullTypeName(typeid(*this)) + " already has an instance. "); }
    void OnEnable() override { Register("The class already has an instance. "); }
    void OnDisable() override {
        if (instance_.Raw() == static_cast<T*>(this)) {
            useful_ = false;
            instance_.Reset();
        }
    }

private:
    void Register(const std::string& duplicateMessage) {
        T* self = static_cast<T*>(this);
        if (!instance_) {
            JoinReset();
            instance_ = self;
            useful_ = true;
        } else if (instance_.Get() != self) {
            engine::Debug::LogError(duplicateMessage);
            engine::DestroyImmediate(this);
        }
    }

    static void JoinReset() {
        static const bool listed = (Registrations::AddPlayReset(&MonoSingleton::Forget), true);
        (void)listed;
    }

    static inline engine::Handle<T> instance_;
    static inline bool useful_ = false;
};

}  // namespace lexora
