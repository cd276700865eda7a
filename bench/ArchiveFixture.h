// A benchmark's engine over a fresh temporary data folder with the data manager set up (the working
// copies of the packaged databases and the archive made as on a first run); all removed at the end.
//
// With Wiring::Features the game's features are registered first, as start-up and the tests' EngineTest
// register them: the registration begins with the one reset (Registrations::ResetAll), which drops the
// loaded player and every manager, so it must come before the data manager loads the player. The fixture
// then ends with that reset too.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/core/SingletonPool.h"
#include "data/archive/DataManager.h"
#include "engine/Engine.h"
#include "main/FeatureRegistration.h"

namespace lexora::bench {

enum class Wiring { None, Features };

struct ArchiveFixture {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    Wiring wiring;
    explicit ArchiveFixture(const std::string& name, Wiring wiring = Wiring::None) : wiring(wiring) {
        dir = std::filesystem::temp_directory_path() / ("lexora-bench-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::EngineOptions o;
        o.dataDir = (dir / "data").string();
        o.assetsDir = LEXORA_BUILD_ASSETS;
        engine = std::make_unique<engine::Engine>(o);
        if (wiring == Wiring::Features) RegisterFeatures();
        DataManager::Instance()->Init();
    }
    ~ArchiveFixture() {
        DataManager::Instance()->CloseDb();
        SingletonPool::Clear();
        EventDispatcher::Cleanup();
        engine.reset();
        if (wiring == Wiring::Features) Registrations::ResetAll();
        std::filesystem::remove_all(dir);
    }
    ArchiveFixture(const ArchiveFixture&) = delete;
    ArchiveFixture& operator=(const ArchiveFixture&) = delete;
};

}  // namespace lexora::bench
