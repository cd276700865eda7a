/*
 * Connects the lucky climb to the engine and the activity system. RegisterLuckyClimb installs the
 * service behind LuckyClimbApi, gives the scheduler a way to build the activity from a schedule
 * row, makes the pages and their parts known to the component registry, and adds the driver
 * command. It does not initialise the manager: InitLuckyClimb does that as a separate start-up
 * step.
 */
#include "events/luckyclimb/LuckyClimbRegistration.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/luckyclimb/LuckyClimbDriverCommands.h"
#include "events/luckyclimb/LuckyClimbService.h"
#include "events/luckyclimb/MtLuckEventManager.h"
#include "events/luckyclimb/UIMtLuckEventMain.h"
#include "events/luckyclimb/UIMtLuckEventPages.h"
#include "events/luckyclimb/UIMtLuckEventPortraits.h"
#include "framework/activities/ActivityKinds.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

namespace {

// Covers the main page, the portrait pages and the parts placed on them. Page types also name
// PageBase as their base; the items and inner panels are registered without one.
void RegisterViewComponents() {
    using namespace luckyclimb;
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<MtLuckRewardItem>("MtLuckRewardItem");
    // The registered name differs from the class name here, so a lookup has to use
    // "MtLuckCardItem".
    r.Register<CardItem>("MtLuckCardItem");
    r.Register<MtLuckProgressNode>("MtLuckProgressNode");
    r.Register<MtLuckPortraitItem>("MtLuckPortraitItem");
    r.Register<UIMtLuckEventMain>("UIMtLuckEventMain")
        .Base<PageBase>();
    r.Register<UIMtLuckEventInternalGetPortraits>("UIMtLuckEventInternalGetPortraits");
    r.Register<UIMtLuckEventInternalGetExtraReward>("UIMtLuckEventInternalGetExtraReward");
    r.Register<UIMtLuckEventInternalGetPortraitChips>("UIMtLuckEventInternalGetPortraitChips");
    r.Register<UIMtLuckEventPortraitsPage>("UIMtLuckEventPortraitsPage")
        .Base<PageBase>();
    r.Register<UIMtLuckEventGetPortraits>("UIMtLuckEventGetPortraits")
        .Base<PageBase>();
}

// Registers the remaining pages itself and then calls RegisterViewComponents, so this one call
// covers both groups.
void RegisterComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<UIMtLuckEventStart>("UIMtLuckEventStart")
        .Base<PageBase>();
    r.Register<UIMtLuckEventWatchedAds>("UIMtLuckEventWatchedAds").Base<PageBase>();
    r.Register<UIMtLuckEventClaimRewards>("UIMtLuckEventClaimRewards")
        .Base<PageBase>();
    r.Register<UIMtLuckEventConfirm>("UIMtLuckEventConfirm")
        .Base<PageBase>();
    r.Register<UIMtLuckEventHelp>("UIMtLuckEventHelp")
        .Base<PageBase>();
    r.Register<UIMtLuckEventInterrupt>("UIMtLuckEventInterrupt")
        .Base<PageBase>();
    RegisterViewComponents();
}

}  // namespace

void UnregisterLuckyClimb() {
}

void RegisterLuckyClimb() {
    LuckyClimbApi::Install(std::make_shared<LuckyClimbService>());
    // Only the factory is stored here; an activity is built when it is called with a schedule row.
    // The written return type makes the lambda yield the interface pointer instead of the concrete
    // one.
    ActivityKinds::Register(ActivityName::MtLuckEvent, ActivityKind::FromRow<MtLuckOpenConfig>([](const MtLuckOpenConfig& row) -> std::shared_ptr<IActivity> {
        return std::make_shared<MtLuckEventActivity>(row);
    }));
    RegisterComponents();
    AddLuckyClimbDriverCommands();
}

void InitLuckyClimb() { MtLuckEventManager::Instance()->Init(); }

}  // namespace lexora
