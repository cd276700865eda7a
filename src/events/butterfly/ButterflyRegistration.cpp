#include "events/butterfly/ButterflyRegistration.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/assets/ComponentRegistry.h"
#include "app/helpers/CommonMethod.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Text.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "events/butterfly/ButterflyPanels.h"
#include "events/butterfly/ButterflySceneController.h"
#include "events/butterfly/ButterflySceneList.h"
#include "events/butterfly/ButterflySceneListPage.h"
#include "events/butterfly/ButterflyService.h"
#include "events/butterfly/ButterflySyncHelper.h"
#include "events/butterfly/TopCocoonCount.h"
#include "events/butterfly/WordCocoonCollect.h"
#include "events/butterfly/CocoonEffects.h"
#include "events/butterfly/UIButterFlyEntry.h"
#include "events/butterfly/UIButterScene.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/ScrollMovePro.h"
#include "ui/framework/widgets/UICountDown.h"
#include "framework/activities/ActivityKinds.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "ui/framework/widgets/UIFlyObject.h"
#include "app/core/ClassState.h"
#include "events/butterfly/ButterflyData.h"

namespace lexora {

namespace {

// The automation driver's "butterfly state": the season, the scenes' records, the level's progress.
// "butterfly hatch" and "butterfly merge" act on the active scene and print the state after.
// "butterfly view" prints the scene view: its scene, whether it is shown, its slots with the butterfly
// on each and where it stands, and the panel shown. "butterfly touch SLOT" touches the butterfly on a
// slot as a finger would (the ray cast of a held touch at its picture); "butterfly name TEXT" types the
// name into the open naming pop-up and confirms it.
std::string ViewCommand() {
    ButterflySceneController* view = ButterflySceneController::CurrentInstance();
    nlohmann::ordered_json state;
    state["view"] = view != nullptr;
    if (view) {
        state["scene"] = view->curSceneId;
        state["shown"] = view->shown;
        state["sceneLevel"] = view->sceneLevel;
        state["released"] = view->releasedCount;
        UIButterFlyHatch* hatch = view->butterflyHatchUI.Get();
        UIButterFlyMerge* merge = view->butterflyMergeUI.Get();
        state["hatchPanel"] = hatch && hatch->gameObject()->ActiveSelf();
        state["mergePanel"] = merge && merge->gameObject()->ActiveSelf();
        nlohmann::ordered_json slots = nlohmann::ordered_json::array();
        for (const auto& [slot, handle] : view->allUnlockSlots) {
            nlohmann::ordered_json s;
            s["slot"] = slot;
            if (ButterflyEntity* b = handle.Get()) {
                const engine::Vec3 p = b->ViewPosition();
                s["butterfly"] = b->gameObject()->Name();
                s["state"] = b->state == ButterflyState::Idle ? "Idle" : "Fly";
                s["at"] = {p.x, p.y};
            }
            slots.push_back(s);
        }
        state["slots"] = slots;
        state["butterflies"] = view->Butterflies().size();
    }
    UIButterScene* page = UIButterScene::Current();
    state["page"] = page && page->isOpen;
    if (page && page->isOpen) {
        state["labels"] = page->LabelCount();
        if (auto* lvl = page->levelBtn.Get()) state["playArea"] = lvl->ActiveInHierarchy();
    }
    std::cout << state.dump() << std::endl;
    return "";
}

std::string TouchCommand(const std::vector<std::string>& args) {
    ButterflySceneController* view = ButterflySceneController::CurrentInstance();
    if (!view || args.size() < 2) return "usage: butterfly touch SLOT";
    int slot = 0;
    try {
        slot = std::stoi(args[1]);
    } catch (...) {
        return "butterfly touch: not a slot: " + args[1];
    }
    for (const auto& [id, handle] : view->allUnlockSlots) {
        ButterflyEntity* b = handle.Get();
        if (id != slot || !b || !b->mesh.Get() || !view->camera.Get()) continue;
        const engine::Vec3 screen = view->camera->WorldToScreenPoint(b->mesh->Position());
        const engine::GameObject* hit = Clicker3dBroadcaster::CastAt(view->camera.Get(), {screen.x, screen.y});
        return hit ? "" : "butterfly touch: nothing hit on slot " + args[1];
    }
    return "butterfly touch: no butterfly on slot " + args[1];
}

std::string NameCommand(const std::vector<std::string>& args) {
    ButterflySceneController* view = ButterflySceneController::CurrentInstance();
    UIButterflyChangeName* pop = view ? view->changeNameUI.Get() : nullptr;
    if (!pop || !pop->gameObject()->ActiveInHierarchy() || args.size() < 2) return "usage: butterfly name TEXT (with the naming pop-up open)";
    std::string text = args[1];
    for (size_t i = 2; i < args.size(); ++i) text += " " + args[i];
    if (engine::Text* field = pop->enterText.Get()) field->SetText(text);
    pop->Confirm();
    return "";
}

std::string ButterflyCommand(const std::vector<std::string>& args) {
    if (args.empty()) return "usage: butterfly state|hatch|merge|eggs N|view|touch SLOT|name TEXT";
    ButterflySceneManager* scenes = ButterflySceneManager::Instance();
    if (args[0] == "view") return ViewCommand();
    if (args[0] == "touch") return TouchCommand(args);
    if (args[0] == "name") return NameCommand(args);
    if (args[0] == "hatch") {
        if (!scenes->HatchOne()) return "butterfly: nothing to hatch";
    } else if (args[0] == "merge") {
        if (!scenes->MergeOneTimes()) return "butterfly: nothing to merge";
    } else if (args[0] == "eggs" && args.size() >= 2) {
        // Cocoons handed to the active scene, as a won level's cocoons are.
        ButterflyScene* scene = scenes->GetActiveScene();
        if (!scene || !scene->DoRewardEgg(CommonMethod::TryParseInt(args[1]))) return "butterfly eggs: no active scene took them";
    } else if (args[0] != "state") {
        return "usage: butterfly state|hatch|merge|eggs N|view|touch SLOT|name TEXT";
    }
    nlohmann::ordered_json state;
    ButterflyScene* active = scenes->GetActiveScene();
    state["activityId"] = scenes->ActiveActivityId;
    state["activeScene"] = active ? active->Id : 0;
    state["hatches"] = active ? active->LocalData.HatchCount : 0;
    state["eggs"] = active ? active->LocalData.Egg : 0;
    state["worth"] = active ? active->LevelOneButterflyTotalCount() : 0;
    state["butterflies"] = active ? static_cast<int>(active->ButterflyList.size()) : 0;
    state["level"] = active ? active->LocalData.Level : 0;
    state["collectable"] = scenes->IsActivityRunningAndCollectable();
    state["hatchable"] = scenes->GetHatchableCount();
    state["progress"] = nlohmann::ordered_json::parse(scenes->LevelProgressData.ToJson());
    state["getCocoon"] = ButterFlyManager::Instance()->GetCocoon;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& scene : scenes->Scenes()) list.push_back(ButterflySceneManager::RecordJson(scene->LocalData));
    state["scenes"] = list;
    std::cout << state.dump() << std::endl;
    return "";
}

// A guide page with the fields of the guides' base.
template <class G>
auto RegisterGuide(engine::ComponentRegistry& r, const char* name) {
    using H = engine::Handle<engine::GameObject> G::*;
    return r.Register<G>(name)
        .template Base<PageBase>()
        .Field("offsetRoot", static_cast<H>(&UIGuideButterflyBase::offsetRoot))
        .Field("shadow", static_cast<H>(&UIGuideButterflyBase::shadow))
        .Field("closeArea", static_cast<engine::Handle<engine::Button> G::*>(&UIGuideButterflyBase::closeArea));
}

void RegisterPages(engine::ComponentRegistry& r) {
    r.Register<UIButterScene>("UIButterScene")
        .Base<PageBase>();
    r.Register<ButterFlyRemind>("ButterFlyRemind")
        .Base<PageBase>();
    r.Register<UIButterflyLevelTips>("UIButterflyLevelTips").Base<PageBase>();
    r.Register<UIButterFlySceneList>("UIButterFlySceneList")
        .Base<PageBase>();
    r.Register<ButterFlySceneItem>("ButterFlySceneItem");
    r.Register<UIButterFlyInfoEntrance>("UIButterFlyInfoEntrance");
    r.Register<ButterflySceneListPage>("ButterflySceneListPage");
    r.Register<ButterflySceneListRow>("ButterflySceneListRow").Base<ScrollMoveItem>();
    RegisterGuide<UIGuideButterflyEntry>(r, "UIGuideButterflyEntry");
    RegisterGuide<UIGuideButterflyStart>(r, "UIGuideButterflyStart").Field("btn", &UIGuideButterflyStart::btn);
    RegisterGuide<UIGuideButterflySeason>(r, "UIGuideButterflySeason");
    RegisterGuide<UIGuideButterflyCombo>(r, UIGuideButterflyCombo::kPageName).Field("btn", &UIGuideButterflyCombo::btn);
    RegisterGuide<UIGuideButterflyCombox>(r, UIGuideButterflyCombox::kPageName).Base<UIGuideButterflyCombo>();
    RegisterGuide<UIGuideButterflyCombo1>(r, UIGuideButterflyCombo1::kPageName).Base<UIGuideButterflyCombo>();
    RegisterGuide<UIGuideButterflyCombo1x>(r, UIGuideButterflyCombo1x::kPageName).Base<UIGuideButterflyCombo>();
    r.Register<UIGuideButterflyHatch>("UIGuideButterflyHatch").Base<PageBase>();
}

void RegisterView(engine::ComponentRegistry& r) {
    r.Register<ButterflySceneController>("ButterflySceneController");
    r.Register<UIButterFlyHatch>("UIButterFlyHatch");
    r.Register<UIButterFlyMerge>("UIButterFlyMerge");
    r.Register<UIButterFlyButterFlyList>("UIButterFlyButterFlyList");
    r.Register<UIButterflyChangeName>("UIButterflyChangeName");
}

void RegisterComponents() {
    RegisterPages(engine::ComponentRegistry::Instance());
    RegisterView(engine::ComponentRegistry::Instance());
    engine::ComponentRegistry::Instance()
        .Register<TopCocoonCount>("TopCocoonCount");
    engine::ComponentRegistry::Instance()
        .Register<WordCocoonCollect>("WordCocoonCollect");
    engine::ComponentRegistry::Instance()
        .Register<CocoonFly>("CocoonFly");
    engine::ComponentRegistry::Instance()
        .Register<ComboCocoonCollect>("ComboCocoonCollect");
}

}  // namespace

void UnregisterButterfly() {
    ButterflyEntity::count = 0;
    ButterflySceneManager::SetRecordWriter(nullptr);
    ButterflySceneManager::SetCloudSink(nullptr);
    ButterflySceneManager::SetRandom(nullptr);
    ButterflyData::SetGuidRandom(nullptr);
    ButterflySceneController::SetRandom(nullptr, nullptr);
    ButterflySceneController::SetClock(nullptr);
    UIButterFlyEntry::SetHome(nullptr);
    Clicker3dBroadcaster::Clear();
}

void RegisterButterfly() {
    WatchState("ButterflyEntity::count", ButterflyEntity::count, 0);
    WatchStateBy("Clicker3dBroadcaster listeners", [] { return Clicker3dBroadcaster::Empty(); });
    WatchStateBy("UIButterFlyEntry::Home", [] { return UIButterFlyEntry::Home() == nullptr; });
    ButterflyApi::Install(std::make_shared<ButterflyService>());
    ActivityKinds::Register(ActivityName::Butterfly, ActivityKind::FromRow<ButterflyOpenConfig>([](const ButterflyOpenConfig& row) {
        return std::make_shared<ButterflyActivity>(row);
    }));
    SyncModuleRegistry::Register(ButterflySyncHelper::kModule, [] { return std::make_unique<ButterflySyncHelper>(); });
    RegisterComponents();
    InfoPageFactory::Register(ButterflySubtubData::kFunctionId, [](std::shared_ptr<const InfoSubtubConfig> row) -> std::unique_ptr<InfoSubtubDataBase> {
        return std::make_unique<ButterflySubtubData>(std::move(row));
    });
    engine::ScriptDriver::AddCommand("butterfly", ButterflyCommand);
}

void InitButterflyScenes() { ButterflySceneManager::Instance()->Init(); }

}  // namespace lexora
