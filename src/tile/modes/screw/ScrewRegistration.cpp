/*
 * Connects the screw package to the host application. RegisterScrew installs the resource loader,
 * the components, the driver command and a ScrewEngine, through which the tile activity then
 * starts levels and continues failed ones. A start loads the scene, then starts the model, and
 * opens the play page only when the model accepted the layout; otherwise BackToStartPage undoes
 * the load. ScrewEngine holds no state of its own: the running level is found through GameModel,
 * EventManager and the current page.
 */
#include "tile/modes/screw/ScrewRegistration.h"

#include "app/core/Log.h"
#include "app/resources/ResourcesManager.h"
#include "engine/Scene.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/assets/Asset.h"
#include "framework/activities/ActivitySceneManager.h"
#include "tile/TileEnginesApi.h"
#include "tile/TileLevelParams.h"
#include "tile/modes/screw/EventManager.h"
#include "tile/modes/screw/GameModel.h"
#include "tile/modes/screw/GameView.h"
#include "tile/modes/screw/ScrewDriverCommands.h"
#include "tile/modes/screw/UIScrewGameLevel.h"
#include "ui/framework/pages/PageManager.h"
#include "app/core/ClassState.h"

namespace lexora::screw {

namespace {

constexpr const char* kStartPage = "UITileGameStart";

// The host's side of the package's asset access: the game's resource manager (the bundle root, the
// shared cache; a missing asset is logged there).
class ScrewResourceLoader final : public IResourceLoader {
public:
    // On failure the caller's text is left untouched, so only the return value tells whether it
    // was filled.
    bool LoadText(const std::string& path, std::string& text) override {
        auto asset = lexora::ResourcesManager::Instance()->Load<engine::TextAsset>(path);
        if (!asset) return false;
        text = asset->Text();
        return true;
    }
    engine::GameObject* Instantiate(const std::string& path, engine::GameObject* parent) override {
        return lexora::ResourcesManager::Instance()->Instantiate(path, parent);
    }
};

// A level whose data does not load ends before anything is spent: the scene goes and the level's start
// page opens again.
void BackToStartPage(int levelIndex, const std::string& why) {
    // The level index, not the layout, goes to the start page, so the player returns to the level
    // that was chosen.
    Log::Error("Screw: level " + std::to_string(levelIndex) + " cannot be played: " + why);
    ActivitySceneManager::Instance()->UnloadSceneAsync(ActivitySceneName::Screw, {});
    PageManager::Instance()->OpenUI(kStartPage, TileGameStartParams(OpenReason::Normal, levelIndex, 0));
}

class ScrewEngine : public TileEngine {
public:
    std::string StartPage() const override { return kStartPage; }
    std::string LevelTableSuffix() const override { return "_Screw"; }
    int JourneyFinishedText() const override { return 95171; }
    void StartLevel(const TileLevelStart& start) const override {
        // The scene is registered on the first start only; later starts find it and go straight to
        // loading.
        if (!engine::SceneManager::HasScene(ActivitySceneName::Screw)) {
            engine::SceneManager::RegisterScene(ActivitySceneName::Screw, [](engine::Scene&) { BuildScrewScene(); });
        }
        const int levelIndex = start.levelIndex;
        // The layout names the level data to play and is separate from the level's index: the
        // first board entry is taken, or 0 when the list is empty. Level 12 with boards {7, 9}
        // plays layout 7.
        const int layout = start.boards.empty() ? 0 : start.boards.front();
        // Copied, like the two numbers, because the load is asynchronous: its callback may run
        // after this method has returned, when the start reference can no longer be relied on.
        UiTileGameParam param = start.param;
        ActivitySceneManager::Instance()->LoadSceneAsync(
            ActivitySceneName::Screw,
            [levelIndex, layout, param](engine::Scene*) {
                GameModel* model = GameModel::Existing();
                // Preset for the case without a model, where StartLevel is skipped and could not
                // give a reason.
                std::string why = "the scene has no model";
                if (!model || !model->StartLevel(layout, why)) return BackToStartPage(levelIndex, "layout " + std::to_string(layout) + ": " + why);
                PageManager::Instance()->OpenUI(UIScrewGameLevel::kPageName, param);
            },
            false);
    }
    void RegisterScrew(std::shared_ptr<ScrewTriggerEvents> events) const override { EventManager::Instance()->RegisterTriggerEvents(std::move(events)); }
    // The failure pop-up's continue: one more hole slot opens (the prop is spent when the model reports
    // the slot open; a coin continue opens it free) and the model plays on.
    bool CanContinue() const override { return EventManager::Instance()->CheckCanExtraSlotUse(); }
    void Continue(bool withProp) const override {
        // The page may already be closed; then no slot is opened, but the replay trigger below
        // still goes out.
        if (UIScrewGameLevel* page = UIScrewGameLevel::Current()) {
            if (withProp) {
                page->OnUseExtraSlot();
            } else {
                page->OnUseExtraSlotNoCheck();
            }
        }
        // Sent after the slot request, so that play resumes once the additional slot has been
        // asked for.
        EventManager::Instance()->OnTriggerReplay();
    }
};

}  // namespace

void UnregisterScrew() {
    // Assigning an empty record brings back the state that the check in RegisterScrew expects.
    UIScrewGameLevel::Heard() = {};
}

void RegisterScrew() {
    // The check compares every field that the driver reports from this record with its fresh
    // value; a field added to the record needs a term here too, or a leftover value would go
    // unnoticed.
    WatchStateBy("UIScrewGameLevel::Heard", [] { const auto& r = UIScrewGameLevel::Heard(); return r.readyToSuccess == 0 && r.success == 0 && r.failed == 0 && r.lastPage.empty() && r.lastParam.empty(); });
    ResourcesManager::SetResourceLoader(std::make_shared<ScrewResourceLoader>());
    engine::ComponentRegistry::Instance()
        .Register<ScrewPictures>("ScrewPictures");
    engine::ComponentRegistry::Instance()
        .Register<UIScrewGameLevel>("UIScrewGameLevel")
        .Base<PageBase>();
    AddScrewDriverCommands();
    // The table takes ownership of the engine and finds it by play mode.
    TileEngines::Register(TilePlayMode::Screw, std::make_unique<ScrewEngine>());
}

}  // namespace lexora::screw
