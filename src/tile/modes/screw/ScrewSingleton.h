// The screw package's own singletons, apart from the application's:
//  - MonoSingleton<T>: a scene component that is the one instance of its type while it is enabled. A
//    second one destroys itself. Asking for the instance while none is in a loaded scene is a fault of
//    the caller (the tile activity asks only once the scene "Screw" has loaded): it fails an assertion
//    and answers nullptr, instead of making an empty object that would play nothing.
//  - Singleton<T>: a plain object made on first use and listed in SingletonPool.
// Both join the one reset of Registrations when first used: it disposes the pool's objects (newest
// first), drops them and forgets the scene instances (their objects die with the scene).
#pragma once

#include <cassert>
#include <memory>
#include <vector>

#include "app/core/Registrations.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace lexora::screw {

class IModule {
public:
    virtual ~IModule() = default;
    virtual void Update(float delta) {}
    virtual void Dispose() {}
};

class SingletonPool {
public:
    static void Add(IModule* module) {
        static const bool listed = (Registrations::AddPlayReset(&SingletonPool::Clear), true);
        (void)listed;
        TempList().push_back(module);
    }
    static void Update(float delta) {
        for (IModule* m : TempList()) m->Update(delta);
    }
    // Disposes the entries from the last to the first.
    static void Clear() {
        auto& list = TempList();
        for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->Dispose();
        list.clear();
    }
    static std::vector<IModule*>& TempList() {
        static std::vector<IModule*> list;
        return list;
    }
};

template <class T>
class Singleton : public IModule {
public:
    static T* Instance() {
        auto& instance = Slot();
        if (!instance) {
            instance.reset(new T());
            SingletonPool::Add(instance.get());
            // After the pool's Clear (which Add listed first): disposed, then deleted.
            static const bool listed = (Registrations::AddPlayReset(&Singleton::Drop), true);
            (void)listed;
        }
        return instance.get();
    }
    static bool HasInstance() { return Slot() != nullptr; }
    // Deletes the instance (after the pool's Clear disposed it); the next Instance() makes a new one.
    static void Drop() { Slot().reset(); }
    void Dispose() override {}

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

template <class T>
class MonoSingleton : public engine::Component {
public:
    // The enabled instance in a loaded scene; asking before the scene is there is a caller's fault.
    static T* Instance() {
        assert(instance_ && "the screw scene is not loaded");
        return instance_;
    }
    // The instance, or nullptr without asserting (for the code that only looks).
    static T* Existing() { return instance_; }
    static bool IsInstanceUseful() { return useful_; }

    void Awake() override { Claim(); }
    void OnEnable() override { Claim(); }
    void OnDisable() override {
        if (instance_ == this) {
            instance_ = nullptr;
            useful_ = false;
        }
    }
    void OnDestroy() override { OnDisable(); }
    static void Forget() {
        instance_ = nullptr;
        useful_ = false;
    }

private:
    void Claim() {
        if (!instance_) {
            static const bool listed = (Registrations::AddPlayReset(&MonoSingleton::Forget), true);
            (void)listed;
            instance_ = static_cast<T*>(this);
            useful_ = true;
        } else if (instance_ != this) {
            engine::Destroy(this);
        }
    }
    static inline T* instance_ = nullptr;
    static inline bool useful_ = false;
};

}  // namespace lexora::screw
