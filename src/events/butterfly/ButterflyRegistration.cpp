#include "events/butterfly/ButterflyRegistration.h"

#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Text.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "events/butterfly/ButterflyService.h"
#include "events/butterfly/ButterflySyncHelper.h"
#include "events/butterfly/TopCocoonCount.h"
#include "home/ActivityKinds.h"
#include "online/sync/SyncModuleRegistry.h"
#include "ui/framework/widgets/UIFlyObject.h"

namespace lexora {

namespace {

// The automation driver's "butterfly state": the season, the scenes' records, the level's progress.
// "butterfly hatch" and "butterfly merge" act on the active scene and print the state after.
std::string ButterflyCommand(const std::vector<std::string>& args) {
    if (args.empty()) return "usage: butterfly state|hatch|merge";
    ButterflySceneManager* scenes = ButterflySceneManager::Instance();
    if (args[0] == "hatch") {
        if (!scenes->HatchOne()) return "butterfly: nothing to hatch";
    } else if (args[0] == "merge") {
        if (!scenes->MergeOneTimes()) return "butterfly: nothing to merge";
    } else if (args[0] != "state") {
        return "usage: butterfly state|hatch|merge";
    }
    nlohmann::ordered_json state;
    ButterflyScene* active = scenes->GetActiveScene();
    state["activityId"] = scenes->ActiveActivityId;
    state["activeScene"] = active ? active->Id : 0;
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

void RegisterComponents() {
    engine::ComponentRegistry::Instance()
        .Register<TopCocoonCount>("TopCocoonCount")
        .Field("fly", &TopCocoonCount::fly)
        .Field("cocoonNum", &TopCocoonCount::cocoonNum)
        .Field("self", &TopCocoonCount::self)
        .Field("animator", &TopCocoonCount::animator)
        .Field("flyTime", &TopCocoonCount::flyTime);
}

}  // namespace

void RegisterButterfly() {
    ButterflyApi::Install(std::make_shared<ButterflyService>());
    ActivityKinds::Register(ActivityName::Butterfly, ActivityKind::FromRow<ButterflyOpenConfig>([](const ButterflyOpenConfig& row) {
        return std::make_shared<ButterflyActivity>(row);
    }));
    SyncModuleRegistry::Register(ButterflySyncHelper::kModule, [] { return std::make_unique<ButterflySyncHelper>(); });
    RegisterComponents();
    engine::ScriptDriver::AddCommand("butterfly", ButterflyCommand);
}

void InitButterflyScenes() { ButterflySceneManager::Instance()->Init(); }

}  // namespace lexora
