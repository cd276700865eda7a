#include "app/helpers/PathUtils.h"

#include <algorithm>
#include <filesystem>

#include "engine/Application.h"

namespace lexora {

namespace fs = std::filesystem;

std::string PathUtils::GetSpecialPath(const std::string& assetPath, SpecialPathType type) {
    switch (type) {
        case SpecialPathType::Resources: return engine::Application::AssetsPath() + "/Resources/" + assetPath;
        case SpecialPathType::Persistent: return engine::Application::PersistentDataPath() + "/" + assetPath;
        case SpecialPathType::StreamingAssets: return engine::Application::AssetsPath() + "/" + assetPath;
    }
    return assetPath;
}

namespace {

void Collect(const fs::path& folder, const std::vector<std::string>& endsWith, bool children, std::vector<std::string>& out) {
    std::error_code ec;
    std::vector<fs::path> files, folders;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_directory(ec)) {
            folders.push_back(entry.path());
        } else if (entry.is_regular_file(ec)) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    if (children) {
        for (const fs::path& sub : folders) Collect(sub, endsWith, true, out);
    }
    for (const fs::path& file : files) {
        if (!endsWith.empty() && std::find(endsWith.begin(), endsWith.end(), file.extension().string()) == endsWith.end()) {
            continue;
        }
        std::string text = file.string();
        std::replace(text.begin(), text.end(), '\\', '/');
        out.push_back(text);
    }
}

}  // namespace

std::vector<std::string> PathUtils::GetDirectoryFilePath(const std::string& path, const std::vector<std::string>& endsWith,
                                                         bool isIncludeChildFolder) {
    std::vector<std::string> out;
    Collect(fs::path(path), endsWith, isIncludeChildFolder, out);
    return out;
}

}  // namespace lexora
