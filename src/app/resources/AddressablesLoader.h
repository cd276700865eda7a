// The loading bridge of the scripted tile-tap game: its scripts call these through the script binding.
// Path rewriting is kept exactly as the scripts expect it: LoadAsset strips "Assets/Art/" while
// LoadAssetT strips "Assets/Art" (keeping the leading "/").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"

namespace lexora {

class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;
    // The asset of that type, or nullptr.
    virtual std::shared_ptr<engine::Asset> Load(const std::string& path, engine::AssetType type) = 0;
};

class IResourceLoaderExtra {
public:
    virtual ~IResourceLoaderExtra() = default;
    virtual std::shared_ptr<engine::Asset> Load(const std::string& path, const std::string& extraName) = 0;
};

class AddressablesLoader {
public:
    using Callback = std::function<void(std::shared_ptr<engine::Asset>)>;

    static void SetResourceLoader(std::shared_ptr<IResourceLoader> resourceLoader) { _resourceLoader = std::move(resourceLoader); }
    static void SetResourceLoaderExtra(std::shared_ptr<IResourceLoaderExtra> resourceLoader) {
        _resourceLoaderExtra = std::move(resourceLoader);
    }
    // Any asset: "Assets/Art/" removed, "//" made "/", cut at the first dot; the extra loader (when set)
    // also gets the text between the first and the second dot of the unchanged path.
    static bool LoadAsset(const std::string& path, const Callback& callback, engine::AssetType type = engine::AssetType::Template);
    // An asset of one type: "Assets/Art" removed, "//" made "/", the extension kept.
    static bool LoadAssetT(const std::string& path, engine::AssetType type, const std::string& typeName, const Callback& callback);
    // The sprite picName of the atlas "Pebblix/Atlas/" + dirName; a missing atlas logs and skips the callback.
    static bool LoadAssetSprite(const std::string& path, const std::function<void(std::shared_ptr<engine::Sprite>)>& callback);
    static void GetSpritePath(const std::string& path, std::string& dirName, std::string& picName);
    static void ClearRunningTimeAssets(const std::string& path);
    static void ClearAsset() {}

    static inline std::map<std::string, std::shared_ptr<engine::Asset>> pathToAsset;
    static inline std::vector<std::shared_ptr<engine::Asset>> assetList;
    // The loaders set, for the list of states.
    static const std::shared_ptr<IResourceLoader>& ResourceLoader() { return _resourceLoader; }
    static const std::shared_ptr<IResourceLoaderExtra>& ResourceLoaderExtra() { return _resourceLoaderExtra; }

private:
    static inline std::shared_ptr<IResourceLoader> _resourceLoader;
    static inline std::shared_ptr<IResourceLoaderExtra> _resourceLoaderExtra;
};

}  // namespace lexora
