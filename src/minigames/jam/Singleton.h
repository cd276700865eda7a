// The jam package's own lazily created singletons, apart from the application's: the instance is made
// on first use by the factory through the type's non-public parameterless constructor (the type
// befriends SingletonFactory) and initialised once, under a lock. The first instance of a type puts its
// Release among the resets of Registrations: the one reset drops it.
#pragma once

#include <memory>
#include <mutex>

#include "app/core/Registrations.h"

namespace lexora::jam {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnInit() = 0;
};

class SingletonFactory {
public:
    template <class M>
    static std::unique_ptr<M> CreateSingleton() {
        return std::unique_ptr<M>(new M());
    }
};

template <class T>
class Singleton : public ISingleton {
public:
    static T* GetSingleton() {
        std::lock_guard<std::mutex> lock(Locker());
        std::unique_ptr<T>& instance = Instance();
        if (!instance) {
            static const bool listed = (Registrations::AddPlayReset(&Singleton::Release), true);
            (void)listed;
            instance = SingletonFactory::CreateSingleton<T>();
            instance->OnInit();
        }
        return instance.get();
    }
    // The instance when one exists; nullptr otherwise (never creates).
    static T* Existing() {
        std::lock_guard<std::mutex> lock(Locker());
        return Instance().get();
    }
    // Drops the instance (tests and the composition root's reset start from a fresh package).
    static void Release() {
        std::lock_guard<std::mutex> lock(Locker());
        Instance().reset();
    }

protected:
    Singleton() = default;

private:
    static std::mutex& Locker() {
        static std::mutex locker;
        return locker;
    }
    static std::unique_ptr<T>& Instance() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

}  // namespace lexora::jam
