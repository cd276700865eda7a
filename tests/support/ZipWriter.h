// Writes zip archives for tests, entries stored as given (names are not checked here).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lexora::testing {

struct ZipItem {
    std::string name;
    std::string data;
    bool symlink = false;
};

void WriteZip(const std::filesystem::path& path, const std::vector<ZipItem>& items);

}  // namespace lexora::testing
