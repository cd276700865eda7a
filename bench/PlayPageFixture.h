// A benchmark's game on the packaged assets, with a data folder on the disk: the new player's entry has
// opened the play page on the first level. Frames are stepped at 60 per second without drawing. The
// folder and the game's state go with the fixture.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/audio/AudioManager.h"
#include "app/core/Registrations.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "main/GameRoot.h"
#include "word/GameSceneController.h"

namespace lexora {
class UiGameMenu;
}  // namespace lexora

namespace lexora::bench {

class PlayPageFixture {
public:
    explicit PlayPageFixture(const std::string& name, int startFrames = 120) {
        engine::Debug::SetConsoleEnabled(false);
        engine::EngineOptions options;
        dataDir_ = std::filesystem::temp_directory_path() / ("lexora-bench-" + name + "-" + std::to_string(::getpid()));
        options.dataDir = dataDir_.string();
        options.assetsDir = LEXORA_BUILD_ASSETS;
        std::filesystem::remove_all(dataDir_);
        engine_ = std::make_unique<engine::Engine>(options);
        // The game composed first, as start-up composes it: the features' registration begins with the
        // one reset, which drops the managers and the loaded player of an earlier start.
        ComposeGame(*engine_);
        DataManager::Instance()->Init();
        ResourcesManager::Instance()->Init(10);
        AudioManager::Instance()->Init();
        GameManager::Instance()->StartGame();
        for (int i = 0; i < startFrames; ++i) Step();
        page_ = GameSceneController::Instance()->GamePage();
    }
    ~PlayPageFixture() {
        engine_.reset();
        Registrations::ResetAll();
        std::filesystem::remove_all(dataDir_);
    }
    PlayPageFixture(const PlayPageFixture&) = delete;
    PlayPageFixture& operator=(const PlayPageFixture&) = delete;

    void Step() { engine_->Step(1.0f / 60.0f); }
    UiGameMenu* Page() const { return page_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    UiGameMenu* page_ = nullptr;
};

}  // namespace lexora::bench
