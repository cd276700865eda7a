#include "tile/modes/pebblix/PebblixRegistration.h"

#include "app/core/Log.h"
#include "engine/Scene.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/activities/ActivitySceneManager.h"
#include "framework/script/LuaBindings.h"
#include "framework/script/XLuaManager.h"
#include "tile/TileApi.h"
#include "tile/TileEnginesApi.h"
#include "tile/modes/pebblix/PebblixBoard.h"
#include "tile/modes/pebblix/PebblixDriverCommands.h"
#include "tile/modes/pebblix/PebblixToast.h"
#include "tile/modes/pebblix/UIPebblixLevel.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::pebblix {

namespace {

constexpr float kBeginWait = 0.3f;

XLuaManager* Host() { return XLuaManager::CurrentInstance(); }

// The level entry: input locked while the game lays its board, then the game's camera and the page.
engine::Routine BeginLevel(std::string levelPath) {
    PebblixBoard* board = PebblixBoard::Current();
    if (board) {
        board->levelPath = levelPath;
        board->levelNumber = TileApi::Current().PlayingLevelIndex();
        board->title.clear();
    }
    {
        // Held by the routine: given back even when the scene goes before the wait is over.
        InputLockGuard lock;
        if (XLuaManager* host = Host()) host->GameBegin();
        co_await engine::WaitSeconds(kBeginWait);
    }
    if (XLuaManager* host = Host()) host->SetCamState(true);
    PageManager::Instance()->OpenUI(UIPebblixLevel::kPageName);
}

void EnsureScene() {
    if (!engine::SceneManager::HasScene(ActivitySceneName::Pebblix)) {
        engine::SceneManager::RegisterScene(ActivitySceneName::Pebblix, [](engine::Scene&) { BuildPebblixScene(); });
    }
}

class PebblixEngine : public TileEngine {
public:
    std::string LevelTableSuffix() const override { return "_Pebblix"; }
    // Once a run: the scene with its host; the game's camera off until a level starts.
    void RegisterPebblix(std::shared_ptr<PebblixTriggerEvents> events) const override {
        EnsureScene();
        engine::SceneManager::LoadSceneAdditiveAsync(ActivitySceneName::Pebblix, [events](engine::Scene*) {
            XLuaManager* host = Host();
            if (!host) {
                Log::Error("Pebblix: the scene has no script host");
                return;
            }
            host->SetCamState(false);
            host->RegisterTriggerEvents(events);
        });
    }
    void StartLevel(const TileLevelStart& start) const override {
        PebblixBoard* board = PebblixBoard::Current();
        if (!board || !Host()) {
            Log::Error("Pebblix: level " + std::to_string(start.levelIndex) + " cannot start: the Pebblix scene is not loaded");
            return;
        }
        board->StartRoutine(BeginLevel(start.pebblixLevel));
    }
    // The failure pop-up's continue: the game goes on and takes back a tile; paid with coins, that
    // withdraw spends no prop.
    bool CanContinue() const override { return true; }
    void Continue(bool withProp) const override {
        if (UIPebblixLevel* page = UIPebblixLevel::Current(); page && !withProp) page->isFreeWithDraw = true;
        if (XLuaManager* host = Host()) {
            host->DoContinueGame();
            host->DoGameProp(1);
        }
    }
    void LeaveLevel() const override {
        if (XLuaManager* host = Host()) {
            host->SetCamState(false);
            host->CloseGameWindow();
        }
    }
};

}  // namespace

void UnregisterPebblix() {
    UIPebblixLevel::Heard() = {};
}

void RegisterPebblix() {
    engine::ComponentRegistry::Instance()
        .Register<PebblixPictures>("PebblixPictures");
    engine::ComponentRegistry::Instance()
        .Register<UIPebblixLevel>(UIPebblixLevel::kPageName)
        .Base<PageBase>();
    LuaBindings::Add(&PebblixBoard::InstallBinding);
    LuaBindings::Add(&Toast::InstallBinding);
    AddPebblixDriverCommands();
    TileEngines::Register(TilePlayMode::Pebblix, std::make_unique<PebblixEngine>());
}

}  // namespace lexora::pebblix
