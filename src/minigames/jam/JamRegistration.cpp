#include "minigames/jam/JamRegistration.h"

#include "analytics/AnalyticsApi.h"
#include "app/core/Log.h"
#include "app/core/Registrations.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "engine/assets/ComponentRegistry.h"
#include "framework/activities/ActivitySceneManager.h"
#include "minigames/jam/JamDriverCommands.h"
#include "minigames/jam/JamFieldView.h"
#include "minigames/jam/JamGameGuide.h"
#include "minigames/jam/JamItems.h"
#include "minigames/jam/JamManager.h"
#include "minigames/jam/JamScene.h"
#include "minigames/jam/UIJam3DGameLevel.h"
#include "tile/TileApi.h"
#include "tile/TileEnginesApi.h"
#include "ui/framework/pages/PageManager.h"
#include "app/core/ClassState.h"
#include "minigames/jam/TileItem.h"
#include "minigames/jam/JamKinds.h"

namespace lexora::jam {

namespace {

// The week's start page: the tile activity's shared one (a start page of the jam's own is not built).
constexpr const char* kStartPage = "UITileGameStart";
constexpr const char* kLevelPage = "UIJam3DGameLevel";

// The level being entered, for the way back to its start page when its data does not load.
int& PlayingLevel() {
    static int level = 0;
    return level;
}

// A map that cannot be loaded ends the level before anything is spent: the scene goes and the level's
// start page opens again.
void BackToStartPage(const std::string&) {
    if (JamManager* manager = JamManager::Existing(); manager && manager->TriggerEvents() && manager->TriggerEvents()->JamUnloadScene) {
        manager->UnloadScene();
    } else {
        ActivitySceneManager::Instance()->UnloadSceneAsync(ActivitySceneName::Jam3d, {});
    }
    PageManager::Instance()->OpenUI(kStartPage, TileGameStartParams(OpenReason::Normal, PlayingLevel(), 0));
}

// The tile activity's play mode 5: the scene "Jam" loads, the steps exchange counts the play, the
// chain starts and the play page opens.
class JamEngine : public TileEngine {
public:
    std::string StartPage() const override { return kStartPage; }
    std::string LevelTableSuffix() const override { return "_Jam3d"; }
    int JourneyFinishedText() const override { return 95121; }
    void StartLevel(const TileLevelStart& start) const override {
        PlayingLevel() = start.levelIndex;
        // The scene joins the running engine on first use (the features are registered before any
        // engine runs, and a restarted engine starts without it).
        if (!engine::SceneManager::HasScene(ActivitySceneName::Jam3d)) {
            engine::SceneManager::RegisterScene(ActivitySceneName::Jam3d, [](engine::Scene&) { BuildJamScene(); });
        }
        ActivitySceneManager::Instance()->LoadSceneAsync(
            ActivitySceneName::Jam3d,
            [start](engine::Scene*) {
                JamManager* manager = JamManager::GetSingleton();
                manager->UpdateStepsExchangeIndex(start.levelIndex, start.threshold);
                if (!manager->StartGame(start.boards)) return;
                PageManager::Instance()->OpenUI(kLevelPage, start.param);
            },
            false);
    }
    void RegisterJam(std::shared_ptr<JamTriggerEvents> events) const override {
        JamManager::GetSingleton()->RegisterJamTriggerEvents(std::move(events));
    }
    int ChainPosition() const override {
        JamManager* manager = JamManager::Existing();
        return manager ? manager->LevelIndex() : 0;
    }
    // The failure pop-up's continue: figures from the end of the tray move into the holding row.
    bool CanContinue() const override {
        JamManager* manager = JamManager::Existing();
        return manager && manager->CanReplace();
    }
    void Continue(bool withProp) const override {
        JamManager* manager = JamManager::Existing();
        if (!manager || !manager->ContinueGame()) {
            Log::Error("Jam3DFailedPopup: the map cannot go on; nothing is spent");
            return;
        }
        if (!withProp) return;
        if (TileApi::Current().UseProp(UIJam3DGameLevel::kReplace, 1)) AnalyticsApi::Current().PutTileHintConsume(UIJam3DGameLevel::kReplace);
        if (UIJam3DGameLevel* page = UIJam3DGameLevel::Current()) page->RefreshProps();
    }
};

}  // namespace

void UnregisterJam() {
    PlayingLevel() = 0;
    VirusItem::ResetIntroductions();
    JamKinds::Clear();
}

void RegisterJam() {
    WatchState("jam PlayingLevel", PlayingLevel(), 0);
    WatchState("VirusItem::globalIntroduction_", VirusItem::Introductions(), 0);
    // The package's driver is a process-wide singleton: a reset of the game's registrations starts it anew.
    static const bool listed = (Registrations::AddPlayReset([] { JamManager::Release(); }), true);
    (void)listed;
    engine::ComponentRegistry::Instance().Register<JamMap>("JamMap");
    engine::ComponentRegistry::Instance().Register<GameStarter>("GameStarter");
    engine::ComponentRegistry::Instance()
        .Register<UIJam3DGameLevel>("UIJam3DGameLevel")
        .Base<PageBase>();
    engine::ComponentRegistry::Instance().Register<LevelNodeControl>("LevelNodeControl");
    engine::ComponentRegistry::Instance()
        .Register<JamFieldView>("JamFieldView");
    engine::ComponentRegistry::Instance()
        .Register<JamGameGuide>("JamGameGuide");
    AddJamDriverCommands();
    RegisterJamKinds();
    JamManager::GetSingleton()->SetLoadFailedHandler(BackToStartPage);
    TileEngines::Register(TilePlayMode::Jam, std::make_unique<JamEngine>());
}

}  // namespace lexora::jam
