/*
 * Rewrites asset paths into the form the installed loaders expect, fetches the asset and hands it
 * to a callback before returning. The loaders are static and shared by all calls, so one must be
 * set before a load can yield anything. The load methods return true even when nothing was found;
 * the callback's argument, or its absence for sprites, is what tells. A reset hook empties the
 * static state.
 */
#include "app/resources/AddressablesLoader.h"

#include "app/helpers/CommonMethod.h"
#include "engine/Debug.h"
#include "app/core/ClassState.h"

namespace lexora {

// An installed extra loader takes precedence and is not told the type; the plain loader is used
// only without it. With neither, the callback receives null.
bool AddressablesLoader::LoadAsset(const std::string& path, const Callback& callback, engine::AssetType type) {
    engine::Debug::Log("=== path:" + path);
    std::string cut = CommonMethod::ReplaceAll(CommonMethod::ReplaceAll(path, "Assets/Art/", ""), "//", "/");
    // With no dot, find gives npos and substr keeps the whole text.
    // "Assets/Art/UI//Icon.prefab.bytes" ends up as "UI/Icon".
    cut = cut.substr(0, cut.find('.'));
    std::shared_ptr<engine::Asset> asset;
    if (_resourceLoaderExtra) {
        std::string extension;
        // Read from the original path because cut has already lost its dots: the example above
        // gives "prefab". Without a dot the extension stays empty.
        size_t first = path.find('.');
        if (first != std::string::npos) {
            size_t second = path.find('.', first + 1);
            extension = path.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        }
        asset = _resourceLoaderExtra->Load(cut, extension);
    } else if (_resourceLoader) {
        asset = _resourceLoader->Load(cut, type);
    }
    if (callback) callback(asset);
    return true;
}

// Goes to the plain loader even when an extra one is set. typeName serves the log line only; type
// selects the asset.
bool AddressablesLoader::LoadAssetT(const std::string& path, engine::AssetType type, const std::string& typeName,
                                    const Callback& callback) {
    engine::Debug::Log("=== type:" + typeName + ",\tpath:" + path);
    std::string cut = CommonMethod::ReplaceAll(CommonMethod::ReplaceAll(path, "Assets/Art", ""), "//", "/");
    std::shared_ptr<engine::Asset> asset = _resourceLoader ? _resourceLoader->Load(cut, type) : nullptr;
    if (callback) callback(asset);
    return true;
}

// Splits a path into its last folder and the file name without ".png": "/ui/Common/ok.png" gives
// "Common" and "ok". A path with no slash gives an empty folder name.
void AddressablesLoader::GetSpritePath(const std::string& path, std::string& dirName, std::string& picName) {
    size_t i = path.rfind('/');
    if (i == std::string::npos) {
        dirName.clear();
        picName = CommonMethod::ReplaceAll(path, ".png", "");
        return;
    }
    // Starts at index 1 to step over a leading slash; the length i - 1 stops just before the last
    // one.
    std::string folder = i > 1 ? path.substr(1, i - 1) : std::string();
    size_t last = folder.rfind('/');
    dirName = last == std::string::npos ? folder : folder.substr(last + 1);
    picName = CommonMethod::ReplaceAll(path.substr(i + 1), ".png", "");
}

bool AddressablesLoader::LoadAssetSprite(const std::string& path,
                                         const std::function<void(std::shared_ptr<engine::Sprite>)>& callback) {
    std::string dirName, picName;
    GetSpritePath(path, dirName, picName);
    // The cast gives null for a missing asset and for one that is not an atlas, so both end in the
    // error branch below.
    auto atlas = _resourceLoader ? std::dynamic_pointer_cast<engine::SpriteAtlas>(
                                       _resourceLoader->Load("Pebblix/Atlas/" + dirName, engine::AssetType::SpriteAtlas))
                                 : nullptr;
    if (!atlas) {
        engine::Debug::LogError("=== path:" + path + ",\tdirName:" + dirName + ",\tpicName:" + picName);
        return true;
    }
    if (callback) callback(atlas->GetSprite(picName));
    return true;
}

// Drops only the map's own reference; the asset lives on while another shared pointer holds it. An
// unknown path does nothing.
void AddressablesLoader::ClearRunningTimeAssets(const std::string& path) {
    auto it = pathToAsset.find(path);
    if (it == pathToAsset.end()) return;
    if (it->second) engine::Debug::Log("RunningTime AddressablesLoader.Release()");
    pathToAsset.erase(it);
}

namespace {
// The loaded assets and the installed loaders go with the one reset.
void ResetLoaderState() {
    AddressablesLoader::pathToAsset.clear();
    AddressablesLoader::assetList.clear();
    AddressablesLoader::SetResourceLoader(nullptr);
    AddressablesLoader::SetResourceLoaderExtra(nullptr);
}
// Initialising this constant is what runs the registrations, chained by comma operators whose last
// operand supplies the value. Its own value carries no information.
const bool kLoaderListed = (Registrations::AddReset(&ResetLoaderState), WatchState("AddressablesLoader::pathToAsset", AddressablesLoader::pathToAsset),
                            WatchState("AddressablesLoader::assetList", AddressablesLoader::assetList),
                            WatchState("AddressablesLoader::_resourceLoader", AddressablesLoader::ResourceLoader()),
                            WatchState("AddressablesLoader::_resourceLoaderExtra", AddressablesLoader::ResourceLoaderExtra()), true);
}  // namespace

}  // namespace lexora
