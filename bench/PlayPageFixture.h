// A benchmark's game on the packaged assets, with a data folder on the disk: the new player's entry has
// opened the play page on the first level. Frames are stepped at 60 per second without drawing.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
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
        options.dataDir = (std::filesystem::temp_directory_path() / ("lexora-bench-" + name)).string();
        options.assetsDir = LEXORA_BUILD_ASSETS;
        std::filesystem::remove_all(options.dataDir);
        engine_ = std::make_unique<engine::Engine>(options);
        SingletonPool::Clear();
        EventDispatcher::Cleanup();
        DataManager::Instance()->Init();
        ResourcesManager::Instance()->Init(10);
        AudioManager::Instance()->Init();
        ComposeGame(*engine_);
        GameManager::Instance()->StartGame();
        for (int i = 0; i < startFrames; ++i) Step();
        page_ = GameSceneController::Instance()->GamePage();
    }
    ~PlayPageFixture() {
        engine_.reset();
        SingletonPool::Clear();
        EventDispatcher::Cleanup();
    }
    PlayPageFixture(const PlayPageFixture&) = delete;
    PlayPageFixture& operator=(const PlayPageFixture&) = delete;

    void Step() { engine_->Step(1.0f / 60.0f); }
    UiGameMenu* Page() const { return page_; }

private:
    std::unique_ptr<engine::Engine> engine_;
    UiGameMenu* page_ = nullptr;
};

}  // namespace lexora::bench
