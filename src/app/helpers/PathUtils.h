// The app's special folders and folder listings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexora {

enum class SpecialPathType : int32_t { Resources = 0, Persistent = 1, StreamingAssets = 2 };

class PathUtils {
public:
    // Resources: assets folder + "/Resources/" + path; Persistent: data folder + "/" + path;
    // StreamingAssets: assets folder + "/" + path; any other type: the path unchanged.
    static std::string GetSpecialPath(const std::string& assetPath, SpecialPathType type);
    // The folder's files (with isIncludeChildFolder, first those of every subfolder, recursively, in
    // name order), backslashes turned into slashes. A non-empty endsWith keeps only files whose
    // extension (with its dot, case included) is one of its entries.
    static std::vector<std::string> GetDirectoryFilePath(const std::string& path, const std::vector<std::string>& endsWith,
                                                         bool isIncludeChildFolder);
};

}  // namespace lexora
