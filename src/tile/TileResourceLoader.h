// The loader through which the scripted tile game (Pebblix) loads its assets: the scripts' loading
// facade (AddressablesLoader) hands it the paths they ask for, and it loads them with the resource
// manager, held for the run under "Common".
//
// A script's path is outside input, so it is checked before it names a file: it must be a plain
// relative path under "Assets/Bundles/" (collapsed "//"; one leading "/", which the facade leaves
// when it cuts "Assets/Art", reads as that root). A path holding NUL, a backslash, a drive or scheme
// colon, or a "." or ".." segment loads nothing (logged).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/resources/AddressablesLoader.h"

namespace lexora {

class TileResourceLoader final : public IResourceLoader {
public:
    std::shared_ptr<engine::Asset> Load(const std::string& path, engine::AssetType type) override;
    // The path relative to "Assets/Bundles/", or none when it must be refused.
    static std::optional<std::string> BundleRelativePath(const std::string& path);
};

}  // namespace lexora
