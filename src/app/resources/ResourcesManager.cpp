/*
 * Loads assets through the engine's store and records which owner holds which reference, so an
 * owner's assets can be dropped in one call. Load goes through LoadOwned, which answers from the
 * owner's table or asks the store, and attaches an AutoReleaseAssetsOnDestroy to the owner's scene
 * object; when that object is destroyed, the component calls back into ReleaseAssets. Instantiate
 * either caches the template or ties one reference to the new instance. Cell instances are pooled
 * on top of the cached variant, and Init must have created their pool first.
 */
#include "app/resources/ResourcesManager.h"

namespace lexora {

namespace {

std::string Full(const std::string& path) { return ResourcesManager::BundlePrefix + path; }

}  // namespace

// A null object becomes the owner "Common" instead of id 0, so what is loaded for it stays for the
// run.
AssetOwner::AssetOwner(engine::GameObject* go) : key_(go ? go->GetInstanceID() : int64_t(0)), sceneObject_(go) {
    if (!go) key_ = std::string(AssetManageLabel::Common);
}

// The key is the component's own id while the scene object is the one it sits on: two components
// of one object hold separate entries, and both are released by that object's destruction.
AssetOwner::AssetOwner(engine::Component* component)
    : key_(component ? component->GetInstanceID() : int64_t(0)), sceneObject_(component ? component->gameObject() : nullptr) {
    if (!component) key_ = std::string(AssetManageLabel::Common);
}

bool AssetOwner::IsCommon() const {
    const std::string* text = std::get_if<std::string>(&key_);
    return text && *text == AssetManageLabel::Common;
}

// A component that loads several paths arrives here once per new path, and the search keeps it
// recorded once.
void AutoReleaseAssetsOnDestroy::AddOwner(const AssetOwner& owner) {
    for (const AssetOwner& o : owners_) {
        if (o == owner) return;
    }
    owners_.push_back(owner);
}

void AutoReleaseAssetsOnDestroy::OnDestroy() {
    ResourcesManager* manager = ResourcesManager::CurrentInstance();
    if (!manager || !gameObject()) return;
    // The components first (each as an owner), then the scene object itself.
    for (const AssetOwner& owner : owners_) manager->ReleaseAssets(owner);
    manager->ReleaseAssets(AssetOwner(gameObject()));
}

void ResourcesManager::Init(int InSpritePoolsCapacity) {
    engine::AssetStore& store = engine::AssetStore::Get();
    // Token 0 means not subscribed: a second Init does not subscribe twice, and Init after Dispose
    // subscribes again.
    if (atlasToken_ == 0) {
        atlasToken_ = store.SubscribeAtlasRequested(
            [](const std::string& tag, const std::function<void(std::shared_ptr<engine::SpriteAtlas>)>& deliver) {
                // The manager is looked up when the request arrives; a captured this could point
                // to one that is gone by then.
                if (ResourcesManager* manager = ResourcesManager::CurrentInstance()) manager->OnAtlasRequested(tag, deliver);
            });
    }
    store.Initialize();
    // CreateSingleSpawnObjectPool throws for a name already in use, so without the null check a
    // second Init on this manager would fail.
    if (!cellPrefabPool) cellPrefabPool = ObjectPoolManager::Instance()->CreateSingleSpawnObjectPool<PrefabInstanceObject>("Cell Prefab Pool");
    // A negative count would turn into a huge size_t, so it becomes 0.
    prefabPool.reserve(static_cast<size_t>(InSpritePoolsCapacity > 0 ? InSpritePoolsCapacity : 0));
    spritePool.reserve(static_cast<size_t>(InSpritePoolsCapacity > 0 ? InSpritePoolsCapacity : 0));
    initialised_ = true;
}

void ResourcesManager::Dispose() {
    Singleton::Dispose();
    if (atlasToken_ != 0) {
        if (engine::AssetStore* store = engine::AssetStore::Find()) store->UnsubscribeAtlasRequested(atlasToken_);
        atlasToken_ = 0;
    }
}

std::shared_ptr<engine::Asset> ResourcesManager::LoadOwned(const std::string& pPath, const AssetOwner& owner,
                                                           engine::AssetType type,
                                                           const std::function<bool(const std::shared_ptr<engine::Asset>&)>& isType) {
    auto& held = assetPools[owner];
    auto found = held.find(pPath);
    // A path already held is answered without the store, which keeps the owner at one reference
    // however often it loads. The same path asked for as another asset type gives nullptr.
    if (found != held.end()) return isType(found->second.asset) ? found->second.asset : nullptr;
    engine::AssetHandle handle = engine::AssetStore::Get().Load(Full(pPath), type, false);
    if (!handle || !handle->Succeeded() || !isType(handle->Result())) {
        Log::Error("Load: pPath = " + pPath + " Not Found!");
        return nullptr;
    }
    held[pPath] = Held{handle->Result(), handle};
    if (engine::GameObject* go = owner.SceneObject()) {
        auto* release = go->GetComponent<AutoReleaseAssetsOnDestroy>();
        if (!release) release = go->AddComponent<AutoReleaseAssetsOnDestroy>();
        // The scene object itself is not recorded, because OnDestroy releases it in any case after
        // the recorded components.
        if (!(owner == AssetOwner(go))) release->AddOwner(owner);
    }
    return handle->Result();
}

engine::GameObject* ResourcesManager::Instantiate(const std::string& InPrefabPath, engine::GameObject* InParent,
                                                  bool InStoreToPool) {
    if (InStoreToPool) {
        auto it = prefabPool.find(InPrefabPath);
        // Loaded without an owner, so the cached template is held by "Common" for the run and
        // instances need no reference of their own.
        if (it == prefabPool.end()) it = prefabPool.emplace(InPrefabPath, Load<engine::Template>(InPrefabPath)).first;
        return it->second ? it->second->Instantiate(InParent) : nullptr;
    }
    engine::AssetStore& store = engine::AssetStore::Get();
    engine::AssetHandle handle = store.Load(Full(InPrefabPath), engine::AssetType::Template);
    auto prefab = handle ? handle->As<engine::Template>() : nullptr;
    if (!prefab) return nullptr;
    engine::GameObject* instance = prefab->Instantiate(InParent);
    store.ReleaseOnDestroy(instance, handle);
    return instance;
}

void ResourcesManager::InstantiateAsync(const std::string& pPath, engine::GameObject* pParent,
                                        std::function<void(engine::GameObject*)> pCallback) {
    // A parent that is already missing or dead is answered at once, so the callback can run before
    // InstantiateAsync returns.
    if (!pParent || !pParent->IsAlive()) {
        if (pCallback) pCallback(nullptr);
        return;
    }
    // The handle reads as empty once the parent is destroyed; a raw pointer would dangle by the
    // time the load finishes.
    engine::Handle<engine::GameObject> parent(pParent);
    engine::AssetStore::Get().LoadAsync(
        Full(pPath), engine::AssetType::Template, [parent, pCallback](const engine::AssetHandle& handle) {
            engine::AssetStore& store = engine::AssetStore::Get();
            if (!parent) {
                store.Release(handle);
                if (pCallback) pCallback(nullptr);
                return;
            }
            auto prefab = handle->As<engine::Template>();
            if (!prefab) {
                if (pCallback) pCallback(nullptr);
                return;
            }
            engine::GameObject* instance = prefab->Instantiate(parent.Get());
            store.ReleaseOnDestroy(instance, handle);
            if (pCallback) pCallback(instance);
        });
}

void ResourcesManager::ReleaseAsset(const std::string& pAssetPath) { engine::AssetStore::Get().Release(Full(pAssetPath)); }

void ResourcesManager::ReleaseAsset(const std::string& pPath, const AssetOwner& manageLabel) {
    if (manageLabel.IsCommon()) return;  // what is held without an owner stays for the run
    auto owner = assetPools.find(manageLabel);
    if (owner == assetPools.end()) return;
    auto path = owner->second.find(pPath);
    if (path == owner->second.end()) return;
    engine::AssetStore::Get().Release(path->second.handle);
    owner->second.erase(path);
    // The last path takes the owner's entry with it, so HasOwnerEntry turns false.
    if (owner->second.empty()) assetPools.erase(owner);
}

void ResourcesManager::ReleaseAssets(const AssetOwner& manageLabel) {
    if (manageLabel.IsCommon()) return;  // what is held without an owner stays for the run
    auto owner = assetPools.find(manageLabel);
    if (owner == assetPools.end()) return;
    // The entry leaves the table before the first release, so a call back into this manager
    // meanwhile finds the owner holding nothing and cannot disturb the loop.
    std::map<std::string, Held> held = std::move(owner->second);
    assetPools.erase(owner);
    engine::AssetStore* store = engine::AssetStore::Find();
    if (!store) return;
    for (auto& [path, h] : held) store->Release(h.handle);
}

std::vector<std::string> ResourcesManager::HeldPaths(const AssetOwner& manageLabel) const {
    std::vector<std::string> out;
    auto owner = assetPools.find(manageLabel);
    if (owner == assetPools.end()) return out;
    for (const auto& [path, h] : owner->second) out.push_back(path);
    return out;
}

engine::GameObject* ResourcesManager::LoadCellPrefab(const std::string& path) {
    if (!cellPrefabPool) {
        Log::Error("ResourcesManager.LoadCellPrefab before Init: " + path);
        return nullptr;
    }
    if (auto idle = cellPrefabPool->Spawn(path)) return idle->Target();
    engine::GameObject* instance = Instantiate(path, nullptr, true);
    // Registered as already handed out (spawn count 1) and with canRelease false, so trimming
    // passes over it while its scene object lives. If the template is missing, instance is null
    // and the PrefabInstanceObject constructor throws ObjectPoolException, so the caller gets an
    // exception here, not a null.
    cellPrefabPool->Register(std::make_shared<PrefabInstanceObject>(path, instance, false), true);
    return instance;
}

// The pool throws for null, for an object it does not know and for a cell handed back twice.
void ResourcesManager::UnloadCellPrefab(engine::GameObject* obj) {
    if (cellPrefabPool) cellPrefabPool->Unspawn(obj);
}

bool ResourcesManager::ResouceInitOk() const {
    engine::AssetStore* store = engine::AssetStore::Find();
    return store && store->AllSpriteAtlasesLoaded();
}

void ResourcesManager::OnAtlasRequested(const std::string& tag,
                                        const std::function<void(std::shared_ptr<engine::SpriteAtlas>)>& action) {
    // A tag "Icons" loads "Assets/Bundles/Atlas/Icons" for the owner "Common". The engine is
    // answered with nullptr when the atlas is not found.
    if (action) action(Load<engine::SpriteAtlas>("Atlas/" + tag));
}

}  // namespace lexora
