/*
 * Keeps named groups of reusable prefab instances, each group backed by a pool of its own. Init
 * builds the groups from a table; after that callers obtain and release objects by group name. An
 * obtain first asks the pool for an instance of the wanted path and instantiates a new one only
 * when there is none.
 */
#include "app/resources/ObjectGroupManager.h"

#include "app/resources/ResourcesManager.h"

namespace lexora {

// The default expire time is passed twice on purpose of position: once as the auto-release
// interval and once as the expire time.
ObjectGroup::ObjectGroup(const std::string& name, const std::string& assetPath)
    : ObjectGroup(name, assetPath, ObjectPoolManager::DefaultCapacity, ObjectPoolManager::DefaultExpireTime,
                  ObjectPoolManager::DefaultExpireTime) {}

ObjectGroup::ObjectGroup(const std::string& name, const std::string& assetPath, int capacity, float autoReleaseInterval)
    : ObjectGroup(name, assetPath, capacity, autoReleaseInterval, ObjectPoolManager::DefaultExpireTime) {}

// The other constructors delegate here, so this is the one place where a group's pool is created.
// The pool takes the group's name.
ObjectGroup::ObjectGroup(const std::string& name, const std::string& assetPath, int capacity, float autoReleaseInterval,
                         float expireTime)
    : m_defaultAssetPath(assetPath),
      m_prefabPool(ObjectPoolManager::Instance()->CreateSingleSpawnObjectPool<PrefabInstanceObject>(name, capacity,
                                                                                                     autoReleaseInterval, expireTime)) {}

// An empty assetPath falls back to the group's default. needCache matters only when a new instance
// has to be made.
engine::GameObject* ObjectGroup::ObtainPrefabInstance(const std::string& assetPath, bool needCache) {
    const std::string path = assetPath.empty() ? m_defaultAssetPath : assetPath;
    if (auto idle = m_prefabPool->Spawn(path)) return idle->Target();
    engine::GameObject* instance = ResourcesManager::Instance()->Instantiate(path, nullptr, needCache);
    // Registered under the same path that Spawn looks up, so one group can hold instances of
    // several prefabs without mixing them.
    m_prefabPool->Register(std::make_shared<PrefabInstanceObject>(path, instance, true), true);
    return instance;
}

// The pool finds its entry by the object's pointer, so the caller must hand back the very object
// it obtained.
void ObjectGroup::ReleasePrefabInstance(engine::GameObject* go) {
    if (!go) return;
    m_prefabPool->Unspawn(go);
}

void ObjectGroupManager::Init() {
    struct Row {
        const char* name;
        const char* path;
        int capacity;
        float interval;
        float expire;
    };
    constexpr int C = ObjectPoolManager::DefaultCapacity;
    constexpr float E = ObjectPoolManager::DefaultExpireTime;
    // Columns are name, default path, capacity, release interval and expire time. AnswerItem, for
    // instance, has capacity 20 and interval 60 but keeps the default expire time.
    const Row rows[] = {
        {"AnswersLineGroup", "UI/UIAnswer/AnswersLineGroup", C, E, E},
        {"AnswerItem", "UI/Game/AnswerItem", 20, 60, E},
        {"UiPage", "", 10, 300, 600},
        {"FlyCell", "UI/Game/FlyCell", C, E, E},
        {"Chapters", "UI/Map/Chapters", C, E, E},
        {"Levels", "UI/Map/Levels", C, E, E},
        {"Hint3Particle", "Effect/effect_heidian_xishou_hint3", C, E, E},
        {"Hint3TrailParticle", "Effect/PromptTrail_hint3", C, E, E},
        {"CollectItem", "UI/Game/CollectItem", C, E, E},
        {"PortraitItem", "UI/Portraits/PortraitItem", C, E, E},
        {"MiningCell", "UI/MiningGame/MiningCell", C, E, E},
        {"MiningCellBroken", "UI/MiningGame/Effect_SugarLollipop_Broken", C, E, E},
        {"Lollipop", "UI/MiningGame/SugarLollipop_Rap", C, E, E},
    };
    for (const Row& r : rows) {
        // Assigning to an existing name destroys the group held there, so pointers earlier
        // returned by Group would dangle after a second Init.
        m_mapPrefabGroup[r.name] = std::make_unique<ObjectGroup>(r.name, r.path, r.capacity, r.interval, r.expire);
    }
}

// The map keeps ownership; the returned pointer is borrowed, and null for a name that is not in
// the map.
ObjectGroup* ObjectGroupManager::Group(const std::string& groupName) {
    auto it = m_mapPrefabGroup.find(groupName);
    return it == m_mapPrefabGroup.end() ? nullptr : it->second.get();
}

engine::GameObject* ObjectGroupManager::ObtainGameObject(const std::string& groupName, const std::string& assetPath,
                                                         bool needCache) {
    ObjectGroup* group = Group(groupName);
    return group ? group->ObtainPrefabInstance(assetPath, needCache) : nullptr;
}

// The name must be that of the group the object came from, since each group has a separate pool.
// An unknown name leaves the object untouched.
void ObjectGroupManager::ReleaseGameObject(const std::string& groupName, engine::GameObject* go) {
    if (ObjectGroup* group = Group(groupName)) group->ReleasePrefabInstance(go);
}

}  // namespace lexora
