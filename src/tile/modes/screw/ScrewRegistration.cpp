#include "tile/modes/screw/ScrewRegistration.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "engine/Scene.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/assets/Asset.h"
#include "engine/driver/ScriptDriver.h"
#include "framework/activities/ActivitySceneManager.h"
#include "tile/TileEnginesApi.h"
#include "tile/TileLevelParams.h"
#include "tile/modes/screw/EventManager.h"
#include "tile/modes/screw/GameModel.h"
#include "tile/modes/screw/GameView.h"
#include "tile/modes/screw/ScrewGuide.h"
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

GameView* View() {
    GameModel* model = GameModel::Existing();
    return model ? model->gameObject()->GetComponent<GameView>() : nullptr;
}

const char* StateName(GameView::BoardState s) {
    switch (s) {
        case GameView::BoardState::Fixed: return "fixed";
        case GameView::BoardState::Hanging: return "hanging";
        case GameView::BoardState::Falling: return "falling";
        case GameView::BoardState::Broken: return "broken";
        case GameView::BoardState::Gone: return "gone";
    }
    return "";
}

std::string StateLine() {
    GameModel* model = GameModel::Existing();
    GameView* view = View();
    nlohmann::ordered_json state;
    state["running"] = model && view;
    const UIScrewGameLevel::Record& heard = UIScrewGameLevel::Heard();
    state["page"] = {{"ready", heard.readyToSuccess}, {"success", heard.success}, {"failed", heard.failed}, {"opened", heard.lastPage},
                     {"param", heard.lastParam}};
    if (!model || !view) return state.dump();
    const GameRules& rules = model->Rules();
    state["curBox"] = rules.curBoxIndex;
    state["boxes"] = nlohmann::json::array();
    for (const BoxInfo& b : rules.boxInfos) state["boxes"].push_back({b.colorIndex, b.curNum, b.holeNum});
    state["slots"] = nlohmann::json::array();
    for (const HoleInfo& h : rules.holeSlotInfos) state["slots"].push_back(h.isEnabled ? h.colorIndex : -2);
    state["success"] = rules.isSuccess;
    state["failed"] = rules.isFailed;
    state["extraBox"] = rules.extraBoxEnabled;
    state["hammer"] = view->usingHammer;
    state["taps"] = view->enableRaycast;
    state["rulesRun"] = rules.updateEnable;
    state["boxAnimationDone"] = rules.boxAnimationDone;
    state["boxEntryDone"] = rules.boxEntryAnimationDone;
    // Where the current and the waiting box are drawn (world units; the screen spans -4.5 to 4.5).
    state["boxSpans"] = nlohmann::json::array();
    for (auto [left, right] : view->BoxSpans()) state["boxSpans"].push_back({std::round(left * 100) / 100, std::round(right * 100) / 100});
    nlohmann::ordered_json boards = nlohmann::json::array();
    for (int i = 0; i < view->BoardCount(); ++i) {
        const BodyPose pose = view->BoardPose(i);
        boards.push_back({{"state", StateName(view->StateOf(i))}, {"remain", rules.boardInfos[static_cast<size_t>(i)].remain},
                          {"y", std::round(pose.position.y * 100) / 100}, {"angle", std::round(pose.angleDegrees)}});
    }
    state["boards"] = boards;
    nlohmann::ordered_json screws = nlohmann::json::array();
    for (int i = 0; i < view->ScrewCount(); ++i) {
        screws.push_back({{"shown", view->ScrewShown(i)}, {"free", view->ScrewShown(i) && view->ScrewUncovered(i)},
                          {"colour", rules.screwInfos[static_cast<size_t>(i)].colorIndex}});
    }
    state["screws"] = screws;
    return state.dump();
}

// A tap on the screen point over screw i of the world (wherever its board has swung to).
std::string TapScrew(int i) {
    GameView* view = View();
    if (!view) return "screw tap: no screw level runs";
    if (i < 0 || i >= view->ScrewCount()) return "screw tap: there is no screw " + std::to_string(i);
    const engine::Vec2 p = view->ScrewWorld(i);
    view->OnPress(view->WorldToScreen(p));
    return "";
}

constexpr const char* kUsage = "usage: screw state | screw tap SCREW | screw point SCREW | screw guide";

// The driver's screw commands: "state" (the level as one JSON line), "tap SCREW" (a press over the
// screw where it is now, as a finger would), "point SCREW" (the screen point of the screw, for "tap"),
// "guide" (a tap on the open tutorial's overlay).
std::string ScrewCommand(const std::vector<std::string>& args) {
    if (args.empty()) return kUsage;
    if (args[0] == "state") {
        std::cout << StateLine() << std::endl;
        return "";
    }
    if (args[0] == "tap" && args.size() >= 2) return TapScrew(CommonMethod::TryParseInt(args[1]));
    if (args[0] == "point" && args.size() >= 2) {
        GameView* view = View();
        const int i = CommonMethod::TryParseInt(args[1]);
        if (!view || i < 0 || i >= view->ScrewCount()) return "screw point: no such screw";
        const engine::Vec2 p = view->ScrewWorld(i);
        std::cout << nlohmann::json{{"screw", i}, {"x", 360 + p.x * GameView::kPixelsPerUnit}, {"y", 640 - p.y * GameView::kPixelsPerUnit}}.dump()
                  << std::endl;
        return "";
    }
    if (args[0] == "guide") {
        UIScrewGameLevel* page = UIScrewGameLevel::Current();
        ScrewGuide* guide = page ? page->Guide() : nullptr;
        if (!guide) return "screw guide: no tutorial is open";
        guide->Next();
        return "";
    }
    return "unknown screw command: " + args[0] + " (" + kUsage + ")";
}

// A level whose data does not load ends before anything is spent: the scene goes and the level's start
// page opens again.
void BackToStartPage(int levelIndex, const std::string& why) {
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
        if (!engine::SceneManager::HasScene(ActivitySceneName::Screw)) {
            engine::SceneManager::RegisterScene(ActivitySceneName::Screw, [](engine::Scene&) { BuildScrewScene(); });
        }
        const int levelIndex = start.levelIndex;
        const int layout = start.boards.empty() ? 0 : start.boards.front();
        UiTileGameParam param = start.param;
        ActivitySceneManager::Instance()->LoadSceneAsync(
            ActivitySceneName::Screw,
            [levelIndex, layout, param](engine::Scene*) {
                GameModel* model = GameModel::Existing();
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
        if (UIScrewGameLevel* page = UIScrewGameLevel::Current()) {
            if (withProp) {
                page->OnUseExtraSlot();
            } else {
                page->OnUseExtraSlotNoCheck();
            }
        }
        EventManager::Instance()->OnTriggerReplay();
    }
};

}  // namespace

void UnregisterScrew() {
    UIScrewGameLevel::Heard() = {};
}

void RegisterScrew() {
    WatchStateBy("UIScrewGameLevel::Heard", [] { const auto& r = UIScrewGameLevel::Heard(); return r.readyToSuccess == 0 && r.success == 0 && r.failed == 0 && r.lastPage.empty() && r.lastParam.empty(); });
    ResourcesManager::SetResourceLoader(std::make_shared<ScrewResourceLoader>());
    engine::ComponentRegistry::Instance()
        .Register<ScrewPictures>("ScrewPictures");
    engine::ComponentRegistry::Instance()
        .Register<UIScrewGameLevel>("UIScrewGameLevel")
        .Base<PageBase>();
    engine::ScriptDriver::AddCommand("screw", ScrewCommand);
    TileEngines::Register(TilePlayMode::Screw, std::make_unique<ScrewEngine>());
}

}  // namespace lexora::screw
