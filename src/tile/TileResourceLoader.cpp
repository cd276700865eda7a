/*
 * Turns a script's path into a clean bundle-relative one and asks ResourcesManager for the asset
 * class that matches the requested type. Load goes no further when BundleRelativePath gives none,
 * so the manager sees only paths that passed the check.
 */
#include "tile/TileResourceLoader.h"

#include "app/core/Log.h"
#include "app/resources/ResourcesManager.h"
#include "engine/Debug.h"

namespace lexora {

std::optional<std::string> TileResourceLoader::BundleRelativePath(const std::string& path) {
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos) {
        return std::nullopt;
    }
    std::string rest = path;
    // Only one slash is removed: "/a" becomes "a", while "//a" is left as "/a" and is refused in
    // the loop.
    if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    std::string out;
    size_t start = 0;
    // The loop also runs when start equals the size, so a trailing slash yields an empty last
    // segment that adds nothing: "a//b/" becomes "a/b".
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        const std::string segment = rest.substr(start, end - start);
        if (!segment.empty()) {
            if (segment == "." || segment == "..") return std::nullopt;
            if (!out.empty()) out += '/';
            out += segment;
        } else if (end != rest.size() && start == 0) {
            return std::nullopt;  // still absolute after the root slash
        }
        start = end + 1;
    }
    // An empty text and "/" end here, as neither names an asset.
    if (out.empty()) return std::nullopt;
    return out;
}

std::shared_ptr<engine::Asset> TileResourceLoader::Load(const std::string& path, engine::AssetType type) {
    const std::optional<std::string> relative = BundleRelativePath(path);
    if (!relative) {
        Log::Error("A script asked for the asset path \"" + engine::Debug::Escape(path) + "\", which is refused");
        return nullptr;
    }
    ResourcesManager* manager = ResourcesManager::Instance();
    // A type without a case returns null and, unlike a refused path, logs nothing here.
    switch (type) {
        case engine::AssetType::Template: return manager->Load<engine::Template>(*relative);
        case engine::AssetType::Sprite: return manager->Load<engine::Sprite>(*relative);
        case engine::AssetType::SpriteAtlas: return manager->Load<engine::SpriteAtlas>(*relative);
        case engine::AssetType::Texture: return manager->Load<engine::Texture2D>(*relative);
        case engine::AssetType::Text: return manager->Load<engine::TextAsset>(*relative);
        case engine::AssetType::Data: return manager->Load<engine::DataAsset>(*relative);
        case engine::AssetType::AudioClip: return manager->Load<engine::AudioClip>(*relative);
        default: return nullptr;
    }
}

}  // namespace lexora
