// Named pools of reusable scene objects. A pool hands out registered objects by name, takes them back,
// and after each registration or hand-back destroys idle objects, oldest first, while it holds more
// entries than its capacity (objects in use are never destroyed). Nothing steps the pools per frame,
// so the auto-release interval and the expire time are kept but have no effect.
//
// Misuse is reported by ObjectPoolException with the messages "Already exist object pool '{0}'.",
// "Object is invalid.", "Target is invalid.", "Can not find target in object pool '{0}'.",
// "Spawn count is less than 0.", "Target '{0}' is invalid.", "Capacity is invalid.", "ExpireTime is invalid.".
// Handing back an object that is not out is refused without touching its entry.
#pragma once

#include <cfloat>
#include <climits>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/core/MonoSingleton.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/StringFormat.h"

namespace lexora {

class ObjectPoolException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The payload of a pool entry: a named scene object.
class ObjectBase {
public:
    virtual ~ObjectBase() = default;
    const std::string& Name() const { return m_Name; }
    engine::GameObject* Target() const { return m_Target.Get(); }
    bool TargetAlive() const { return static_cast<bool>(m_Target); }
    engine::DateTime LastUseTime() const { return m_LastUseTime; }
    void SetLastUseTime(engine::DateTime t) { m_LastUseTime = t; }

    virtual bool CustomCanReleaseFlag() const { return true; }
    virtual void OnSpawn() {}
    virtual void OnUnspawn() {}
    virtual void Release(bool isShutdown) = 0;

protected:
    ObjectBase(std::string name, engine::GameObject* target)
        : m_Name(std::move(name)), m_Target(target), m_LastUseTime(engine::Clock::LocalNow()) {}

private:
    std::string m_Name;
    engine::Handle<engine::GameObject> m_Target;
    engine::DateTime m_LastUseTime;
};

// An instance of a template: shown when handed out, hidden and parked under the pool manager when taken
// back, destroyed when released. Its name is the template's path.
class PrefabInstanceObject final : public ObjectBase {
public:
    PrefabInstanceObject(std::string name, engine::GameObject* prefab, bool canRelease = true);
    bool CustomCanReleaseFlag() const override { return canRealeaseFlag; }
    void OnSpawn() override;
    void OnUnspawn() override;
    void Release(bool isShutdown) override;

private:
    bool canRealeaseFlag;
};

class ObjectPoolBase {
public:
    explicit ObjectPoolBase(std::string name) : m_Name(std::move(name)) {}
    virtual ~ObjectPoolBase() = default;
    const std::string& Name() const { return m_Name; }

private:
    std::string m_Name;
};

template <class T>
class ObjectPool final : public ObjectPoolBase {
public:
    struct Entry {
        std::shared_ptr<T> object;
        int spawnCount = 0;
        bool IsInUse() const { return spawnCount > 0; }
    };

    ObjectPool(std::string name, bool allowMultiSpawn, float autoReleaseInterval, int capacity, float expireTime)
        : ObjectPoolBase(std::move(name)), m_AllowMultiSpawn(allowMultiSpawn), m_AutoReleaseInterval(autoReleaseInterval) {
        SetCapacity(capacity);
        SetExpireTime(expireTime);
    }

    int Count() const { return static_cast<int>(m_Objects.size()); }
    int Capacity() const { return m_Capacity; }
    float ExpireTime() const { return m_ExpireTime; }
    float AutoReleaseInterval() const { return m_AutoReleaseInterval; }
    bool AllowMultiSpawn() const { return m_AllowMultiSpawn; }
    const std::list<Entry>& Entries() const { return m_Objects; }

    void SetCapacity(int capacity) {
        if (capacity < 0) throw ObjectPoolException("Capacity is invalid.");
        if (capacity == m_Capacity) return;
        m_Capacity = capacity;
        Release();
    }
    void SetExpireTime(float expireTime) {
        if (expireTime < 0) throw ObjectPoolException("ExpireTime is invalid.");
        if (expireTime == m_ExpireTime) return;
        m_ExpireTime = expireTime;
        Release();
    }
    void SetAutoReleaseInterval(float interval) { m_AutoReleaseInterval = interval; }

    void Register(std::shared_ptr<T> obj, bool spawned) {
        if (!obj) throw ObjectPoolException("Object is invalid.");
        m_Objects.push_back(Entry{obj, spawned ? 1 : 0});
        if (spawned) obj->OnSpawn();
        Release();
    }

    // An idle object registered under the name (any one when multi-spawn is allowed); nullptr when none.
    std::shared_ptr<T> Spawn(const std::string& name) {
        for (Entry& e : m_Objects) {
            if (e.object->Name() != name || !e.object->TargetAlive()) continue;
            if (!m_AllowMultiSpawn && e.IsInUse()) continue;
            ++e.spawnCount;
            e.object->SetLastUseTime(engine::Clock::LocalNow());
            e.object->OnSpawn();
            return e.object;
        }
        return nullptr;
    }

    void Unspawn(engine::GameObject* target) {
        if (!target) throw ObjectPoolException("Target is invalid.");
        for (Entry& e : m_Objects) {
            if (e.object->Target() == target) return TakeBack(e);
        }
        throw ObjectPoolException(engine::StringFormat::Format("Can not find target in object pool '{0}'.", Name()));
    }
    void Unspawn(const T* obj) {
        if (!obj) throw ObjectPoolException("Object is invalid.");
        for (Entry& e : m_Objects) {
            if (e.object.get() == obj) return TakeBack(e);
        }
        throw ObjectPoolException(engine::StringFormat::Format("Can not find target in object pool '{0}'.", Name()));
    }

    // Trims to the capacity: destroyed entries, then idle releasable ones, oldest first.
    void Release() {
        int toRelease = Count() - m_Capacity;
        if (toRelease < 1) return;
        for (auto it = m_Objects.begin(); it != m_Objects.end() && toRelease > 0;) {
            const bool dead = !it->object->TargetAlive();
            if (dead || (!it->IsInUse() && it->object->CustomCanReleaseFlag())) {
                std::shared_ptr<T> object = it->object;
                it = m_Objects.erase(it);
                object->Release(false);
                --toRelease;
            } else {
                ++it;
            }
        }
    }

private:
    void TakeBack(Entry& e) {
        // Checked before anything changes: a second hand-back leaves the entry as it was.
        if (e.spawnCount <= 0) throw ObjectPoolException("Spawn count is less than 0.");
        e.object->OnUnspawn();
        e.object->SetLastUseTime(engine::Clock::LocalNow());
        --e.spawnCount;
        Release();
    }

    std::list<Entry> m_Objects;
    bool m_AllowMultiSpawn = false;
    float m_AutoReleaseInterval = FLT_MAX;
    int m_Capacity = INT_MAX;
    float m_ExpireTime = FLT_MAX;
};

class ObjectPoolManager : public MonoSingleton<ObjectPoolManager> {
public:
    static constexpr int DefaultCapacity = INT_MAX;
    static constexpr float DefaultExpireTime = FLT_MAX;

    template <class T>
    std::shared_ptr<ObjectPool<T>> CreateSingleSpawnObjectPool(const std::string& name, int capacity = DefaultCapacity,
                                                               float autoReleaseInterval = DefaultExpireTime,
                                                               float expireTime = DefaultExpireTime) {
        if (m_ObjectPools.count(name)) {
            throw ObjectPoolException(engine::StringFormat::Format("Already exist object pool '{0}'.", name));
        }
        auto pool = std::make_shared<ObjectPool<T>>(name, false, autoReleaseInterval, capacity, expireTime);
        m_ObjectPools[name] = pool;
        return pool;
    }
    bool HasObjectPool(const std::string& name) const { return m_ObjectPools.count(name) != 0; }

private:
    std::map<std::string, std::shared_ptr<ObjectPoolBase>> m_ObjectPools;
};

}  // namespace lexora
