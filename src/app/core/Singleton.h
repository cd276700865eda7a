// Base of plain managers: Singleton<T>::Instance() creates the manager on first use and registers it
// in SingletonPool, which owns it, updates it every frame and disposes it (newest first) in Clear().
//
// Dispose() forgets the static instance (the next Instance() creates a new object) and may be called
// more than once: the pool still disposes an object disposed on its own at Clear(), but each object is
// disposed once. A derived Dispose() calls the base version first.
#pragma once

#include "app/core/ListenerLifetime.h"

namespace lexora {

class IModule {
public:
    virtual ~IModule() = default;
    // Seconds since the previous frame.
    virtual void Update(float delta) = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// What the pool holds: a plain singleton of any type.
class PooledSingleton : public IDisposable, public IModule, public ListenerLifetime {
public:
    bool IsDisposed() const { return disposed_; }

protected:
    void MarkDisposed() { disposed_ = true; }

private:
    bool disposed_ = false;
};

class SingletonPool;

template <class T>
class Singleton : public PooledSingleton {
public:
    // The current instance, created and registered on first use. Never null.
    static T* Instance();
    // The current instance without creating one; null when there is none.
    static T* CurrentInstance() { return instance_; }

    void Dispose() override {
        MarkDisposed();
        if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
    }
    void Update(float delta) override {}

private:
    static inline T* instance_ = nullptr;
};

}  // namespace lexora

#include "app/core/SingletonPool.h"

namespace lexora {

template <class T>
T* Singleton<T>::Instance() {
    if (instance_) return instance_;
    T* created = new T();
    instance_ = created;
    SingletonPool::Add(std::unique_ptr<PooledSingleton>(created));
    return created;
}

}  // namespace lexora
