#include "support/FuzzEngine.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/core/EventDispatcher.h"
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
    // In memory where the machine has a memory file system: the targets write files for every input.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                                                                                          : std::filesystem::temp_directory_path();
    // A run that ended on a finding could not remove its folder: the folders of ended runs go now.
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("lexora-fuzz-", 0) != 0) continue;
        const long pid = std::strtol(name.c_str() + 12, nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
    }
    Folder() = (base / ("lexora-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(Folder());
    // The event bus is made before the engine and its exit handler, so it outlives the engine's teardown
    // at exit (statics and exit handlers end in the reverse order of their making): the managers the
    // teardown destroys leave the bus as they go.
    (void)EventDispatcher::ContainsEvent(EventKey::E_LOADED_ONLINE_DB);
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
