#include "support/FuzzEngine.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "main/FeatureRegistration.h"

namespace lexora::fuzz {

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

std::unique_ptr<engine::Engine>& Slot() {
    static std::unique_ptr<engine::Engine> engine;
    return engine;
}

void RemoveFolder() {
    Slot().reset();
    std::error_code ec;
    if (!Folder().empty()) std::filesystem::remove_all(Folder(), ec);
}

}  // namespace

engine::Engine& StartEngine() {
    if (Slot()) return *Slot();
    engine::Debug::SetConsoleEnabled(false);
    Folder() = (std::filesystem::temp_directory_path() / ("lexora-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(Folder());
    engine::EngineOptions options;
    options.dataDir = Folder() + "/data";
    options.assetsDir = LEXORA_BUILD_ASSETS;
    Slot() = std::make_unique<engine::Engine>(options);
    RegisterFeatures();
    std::atexit(RemoveFolder);
    return *Slot();
}

const std::string& DataDir() {
    static const std::string dir = Folder() + "/data";
    return dir;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

}  // namespace lexora::fuzz
