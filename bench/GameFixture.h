// The composed game on the packaged assets and virtual time, for benchmarks: engine options over a
// data folder, frames until a state is reached, a clean shut-down, and a data folder whose player is past
// the first level.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/startup/GApplication.h"
#include "app/startup/GameManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "home/UIHomePage.h"
#include "main/GameRoot.h"

namespace lexora::bench {

inline std::filesystem::path DataDir(const char* name) { return std::filesystem::temp_directory_path() / name; }

inline engine::EngineOptions Options(const std::filesystem::path& dataDir) {
    engine::EngineOptions options;
    options.dataDir = dataDir.string();
    options.assetsDir = LEXORA_BUILD_ASSETS;
    return options;
}

// Frames until the predicate holds (at most 2000); -1 when it never did.
inline int RunUntil(engine::Engine& eng, const std::function<bool()>& done) {
    for (int frames = 0; frames < 2000; ++frames) {
        if (done()) return frames;
        eng.Step(1.0f / 60.0f);
    }
    return -1;
}

inline bool HomeOpened() {
    lexora::UIHomePage* home = engine::FindObjectOfType<lexora::UIHomePage>();
    return home && home->isOpened;
}

inline bool GameEntered() {
    lexora::GApplication* app = lexora::GApplication::CurrentInstance();
    return app && app->Initialized() && lexora::GameManager::Instance()->IsAlreadyEnterGame;
}

inline void Shutdown(engine::Engine& eng) {
    eng.Shutdown();
    lexora::EventDispatcher::Cleanup();
    lexora::SingletonPool::Clear();
}

// The composed game started in a fresh data folder of that name and entered (ready false when it never
// was); shut down when it goes.
struct EnteredGame {
    std::unique_ptr<engine::Engine> eng;
    bool ready = false;
    explicit EnteredGame(const char* name) {
        const std::filesystem::path dir = DataDir(name);
        std::filesystem::remove_all(dir);
        eng = std::make_unique<engine::Engine>(Options(dir));
        eng->LoadSceneNow(lexora::ComposeGame(*eng));
        ready = RunUntil(*eng, GameEntered) >= 0;
    }
    ~EnteredGame() {
        if (eng) Shutdown(*eng);
    }
};

// A data folder whose player is past the first level: one start-up as a new player, then the record
// moved on.
inline bool PrepareReturningPlayer(const std::filesystem::path& dir, int currentLevel = 40005) {
    std::filesystem::remove_all(dir);
    {
        engine::Engine eng(Options(dir));
        eng.LoadSceneNow(lexora::ComposeGame(eng));
        const bool entered = RunUntil(eng, GameEntered) >= 0;
        Shutdown(eng);
        if (!entered) return false;
    }
    lexora::SQLite3Operate archive((dir / "Dynamic.db").string(), lexora::SQLite3OpenFlags::ReadWrite);
    return archive.IsOpen() && archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {lexora::Value(currentLevel)});
}

}  // namespace lexora::bench
