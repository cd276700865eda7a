/*
 * Connects the mining event to the game's registries. RegisterMining installs the service behind
 * MiningApi, describes the activity kind, then adds the components, driver commands and sync
 * module. The activity and sync objects come from factories that run when asked, and
 * InitMiningGame starts the manager as a separate step.
 */
#include "events/mining/MiningRegistration.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/mining/MiningBoardViews.h"
#include "events/mining/MiningDriverCommands.h"
#include "events/mining/MiningGameManager.h"
#include "events/mining/MiningGameSyncHelper.h"
#include "events/mining/MiningService.h"
#include "events/mining/UIMiningBoard.h"
#include "events/mining/UIMiningPages.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "framework/activities/ActivityKinds.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

namespace {

// The strings are the names under which the components are registered, so changing one means
// changing whatever refers to it.
void RegisterComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<MiningCell>("MiningCell");
    r.Register<MiningCandy>("MiningCandy");
    // The names given to Field are separate from the C++ members: "candyType" fills
    // PlateCandy::type, which must match the candy types for a found candy to get a slot.
    r.Register<PlateCandy>("PlateCandy")
        .Field("candyType", &PlateCandy::type)
        .Field("candy", &PlateCandy::candy)
        .Field("outline", &PlateCandy::outline);
    r.Register<MiningCandyPlate>("MiningCandyPlate");
    r.Register<MiningCandyStage>("MiningCandyStage");
    r.Register<MiningRewardBox>("MiningRewardBox");
    r.Register<MiningRewardSlider>("MiningRewardSlider");
    r.Register<UIMiningBoard>("UIMiningBoard")
        .Base<PageBase>();
    r.Register<UIMiningStart>("UIMiningStart")
        .Base<PageBase>();
    r.Register<UIMiningEnd>("UIMiningEnd").Base<PageBase>();
    r.Register<UIMiningHelp>("UIMiningHelp").Base<PageBase>();
    r.Register<UIMiningStartGuide>("UIMiningStartGuide")
        .Base<PageBase>();
    r.Register<UIMiningBoardGuide>("UIMiningBoardGuide")
        .Base<PageBase>();
}

}  // namespace

void UnregisterMining() {
}

void RegisterMining() {
    MiningApi::Install(std::make_shared<MiningService>());
    ActivityKind kind = ActivityKind::FromRow<MiningOpenConfig>(
        [](const MiningOpenConfig& row) -> std::shared_ptr<IActivity> { return std::make_shared<MiningGameActivity>(row); });
    // Asks the manager at the time of the call, so the answer follows its current state rather
    // than that at registration.
    kind.available = [] { return MiningGameManager::Instance()->IsSystemAvilable(); };
    // A mining object keeps the state None.
    kind.openState = ActiveType::None;
    // The kind is moved away here, so its settings must be complete before this line.
    ActivityKinds::Register(ActivityName::MiningGame, std::move(kind));
    RegisterComponents();
    AddMiningDriverCommands();
    SyncModuleRegistry::Register(MiningGameSyncHelper::kModule, [] { return std::make_unique<MiningGameSyncHelper>(); });
}

void InitMiningGame() { MiningGameManager::Instance()->Init(); }

}  // namespace lexora
