// A benchmark's engine over a fresh temporary data folder with the data manager set up (the working
// copies of the packaged databases and the archive made as on a first run); all removed at the end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "data/archive/DataManager.h"
#include "engine/Engine.h"

namespace lexora::bench {

struct ArchiveFixture {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    explicit ArchiveFixture(const std::string& name) {
        dir = std::filesystem::temp_directory_path() / ("lexora-bench-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::EngineOptions o;
        o.dataDir = (dir / "data").string();
        o.assetsDir = LEXORA_BUILD_ASSETS;
        engine = std::make_unique<engine::Engine>(o);
        DataManager::Instance()->Init();
    }
    ~ArchiveFixture() {
        DataManager::Instance()->CloseDb();
        SingletonPool::Clear();
        EventDispatcher::Cleanup();
        engine.reset();
        std::filesystem::remove_all(dir);
    }
};

}  // namespace lexora::bench
