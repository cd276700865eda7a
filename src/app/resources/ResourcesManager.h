// The one place through which the game loads assets and makes instances of templates, over the engine's
// asset store. Paths are relative to the bundle root without extension; "Assets/Bundles/" is put in
// front of every request and release.
//
// Every owned load names an owner (AssetOwner: a scene object, a component, any other object, or a text);
// an owner holds at most one reference per path, and everything it holds is released together by
// ReleaseAssets. Loads without an owner are held by the text "Common", which nothing releases. A scene
// object (or the scene object of a component) used as an owner gets an AutoReleaseAssetsOnDestroy, so
// its assets are released no later than its destruction.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "app/core/Log.h"
#include "app/core/Singleton.h"
#include "app/resources/ObjectPoolManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"

namespace lexora {

class AssetManageLabel {
public:
    static constexpr const char* Common = "Common";
};

// An owner of loaded assets, compared by identity (engine objects by their instance id, other objects by
// address) or, for texts, by value.
class AssetOwner {
public:
    AssetOwner() : key_(std::string(AssetManageLabel::Common)) {}
    AssetOwner(const char* text) : key_(std::string(text ? text : AssetManageLabel::Common)) {}
    AssetOwner(std::string text) : key_(std::move(text)) {}
    AssetOwner(engine::GameObject* go);
    AssetOwner(engine::Component* component);
    template <class T, std::enable_if_t<!std::is_base_of_v<engine::Object, T>, int> = 0>
    AssetOwner(const T* object) : key_(static_cast<const void*>(object)) {}

    bool IsCommon() const;
    // The scene object whose destruction releases this owner (itself, or a component's object).
    engine::GameObject* SceneObject() const { return sceneObject_.Get(); }
    bool operator<(const AssetOwner& o) const { return key_ < o.key_; }
    bool operator==(const AssetOwner& o) const { return key_ == o.key_; }

private:
    std::variant<std::string, int64_t, const void*> key_;
    engine::Handle<engine::GameObject> sceneObject_;
};

// Widgets that load their own pictures take the owner their creator gives them.
class IAssetManageLabel {
public:
    virtual ~IAssetManageLabel() = default;
    virtual AssetOwner ManageLabel() const = 0;
    virtual void SetManageLabel(AssetOwner owner) = 0;
};

// Releases, when its scene object is destroyed, the assets held by each of its components and by the
// scene object itself.
class AutoReleaseAssetsOnDestroy final : public engine::Component {
public:
    void OnDestroy() override;
    // Records a component of this scene object that holds assets as an owner.
    void AddOwner(const AssetOwner& owner);

private:
    std::vector<AssetOwner> owners_;
};

class ResourcesManager : public Singleton<ResourcesManager> {
public:
    ResourcesManager() = default;
    void Dispose() override;

    // Subscribes to the engine's atlas requests, initialises the asset store (its exception leaves Init),
    // creates the cell pool and the template caches. (The scripted games' loaders are installed by their
    // features' registrations.)
    void Init(int InSpritePoolsCapacity);

    template <class T>
    std::shared_ptr<T> Load(const std::string& pPath, const AssetOwner& manageLabel = AssetOwner());
    // Asynchronous load without an owner (the reference is kept for the run).
    template <class T>
    void LoadAsync(const std::string& pPath, std::function<void(std::shared_ptr<T>)> loadComplete);
    // An instance of the template under the parent (a root when absent). With InStoreToPool the template
    // is kept (also when missing, so a missing one is asked for once); without, each instance holds its
    // own reference until it is destroyed.
    engine::GameObject* Instantiate(const std::string& InPrefabPath, engine::GameObject* InParent = nullptr,
                                    bool InStoreToPool = false);
    // Loads on later frames; the callback gets the instance, or nothing when the template is missing or
    // the parent was destroyed meanwhile (then the reference is released).
    void InstantiateAsync(const std::string& pPath, engine::GameObject* pParent,
                          std::function<void(engine::GameObject*)> pCallback);
    // Drops one reference of the path at the store, without bookkeeping.
    void ReleaseAsset(const std::string& pAssetPath);
    // Owner releases; the owner "Common" (and an absent owner) releases nothing.
    void ReleaseAsset(const std::string& pPath, const AssetOwner& manageLabel);
    void ReleaseAssets(const AssetOwner& manageLabel);
    engine::GameObject* LoadCellPrefab(const std::string& path);
    void UnloadCellPrefab(engine::GameObject* obj);
    bool ResouceInitOk() const;
    void OnAtlasRequested(const std::string& tag, const std::function<void(std::shared_ptr<engine::SpriteAtlas>)>& action);

    // Inspection: the paths an owner holds (empty when it has no entry).
    std::vector<std::string> HeldPaths(const AssetOwner& manageLabel) const;
    bool HasOwnerEntry(const AssetOwner& manageLabel) const { return assetPools.count(manageLabel) != 0; }

    static constexpr const char* BundlePrefix = "Assets/Bundles/";

private:
    struct Held {
        std::shared_ptr<engine::Asset> asset;
        engine::AssetHandle handle;
    };
    std::shared_ptr<engine::Asset> LoadOwned(const std::string& pPath, const AssetOwner& owner, engine::AssetType type,
                                             const std::function<bool(const std::shared_ptr<engine::Asset>&)>& isType);

    std::unordered_map<std::string, std::shared_ptr<engine::Template>> prefabPool;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> spritePool;
    std::map<AssetOwner, std::map<std::string, Held>> assetPools;
    std::shared_ptr<ObjectPool<PrefabInstanceObject>> cellPrefabPool;
    int atlasToken_ = 0;
    bool initialised_ = false;
};

template <class T>
std::shared_ptr<T> ResourcesManager::Load(const std::string& pPath, const AssetOwner& manageLabel) {
    return std::dynamic_pointer_cast<T>(LoadOwned(pPath, manageLabel, engine::AssetTypeOf<T>::value,
                                                  [](const std::shared_ptr<engine::Asset>& a) {
                                                      return std::dynamic_pointer_cast<T>(a) != nullptr;
                                                  }));
}

template <class T>
void ResourcesManager::LoadAsync(const std::string& pPath, std::function<void(std::shared_ptr<T>)> loadComplete) {
    engine::AssetStore::Get().LoadAsync(BundlePrefix + pPath, engine::AssetTypeOf<T>::value,
                                        [loadComplete](const engine::AssetHandle& handle) {
                                            if (loadComplete) loadComplete(handle->template As<T>());
                                        });
}

}  // namespace lexora
