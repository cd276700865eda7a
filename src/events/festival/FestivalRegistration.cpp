/*
 * Connects the festival to the rest of the game at start-up and undoes its class-wide state at
 * reset. RegisterFestival installs the service, then registers the activity kind, the token's item
 * kind, the components, the driver commands and the sync modules. Most of these are callbacks that
 * reach the managers when they are called, not at registration. The Init functions are separate
 * start-up steps, and the last of them makes the open manager listen for the activities built
 * here.
 */
#include "events/festival/FestivalRegistration.h"

#include <memory>

#include "app/items/ItemGrantTable.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalDriverCommands.h"
#include "events/festival/FestivalEntrance.h"
#include "events/festival/FestivalGuidePages.h"
#include "events/festival/FestivalSync.h"
#include "events/festival/FestivalTaskManager.h"
#include "events/festival/UIBingoShop.h"
#include "events/festival/UIBingoTask.h"
#include "events/festival/UICheckInReward.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalService.h"
#include "events/festival/FestivalSettleManager.h"
#include "events/festival/UIBingoMain.h"
#include "events/festival/UIBingoPages.h"
#include "framework/activities/ActivityKinds.h"
#include "ui/framework/widgets/UICountDown.h"
#include "app/core/ClassState.h"
#include "events/festival/BingoGlobalData.h"

namespace lexora {

namespace {

// The text names are the keys under which the classes are looked up, so they must match the names
// used elsewhere, such as "UIBingoPopup" and "UIBingoMain" in EnterGame. Renaming a class does not
// change its key.
void RegisterComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UIBingoHelp>("UIBingoHelp").Base<PageBase>();
    registry.Register<UIBingoPopup>("UIBingoPopup")
        .Base<PageBase>();
    registry.Register<BingoProgressSlider>("BingoProgressSlider");
    registry.Register<BingoGuideProcess>("BingoGuideProcess");
    registry.Register<UIBingoSliderGuide>("UIBingoSliderGuide");
    registry.Register<FestivalEntrance>("FestivalEntrance");
    registry.Register<UIBingoMain>("UIBingoMain")
        .Base<PageBase>();
    registry.Register<UIBingoRewardPopup>("UIBingoRewardPopup")
        .Base<PageBase>();
    registry.Register<TaskItem>("TaskItem");
    registry.Register<UIBingoTask>("UIBingoTask")
        .Base<PageBase>();
    registry.Register<CheckInItem>("CheckInItem");
    registry.Register<UICheckInReward>("UICheckInReward")
        .Base<PageBase>();
    registry.Register<BingoShopItem>("BingoShopItem");
    registry.Register<BingoShopTokenItem>("BingoShopTokenItem");
    registry.Register<UIBingoShop>("UIBingoShop")
        .Base<PageBase>();
    // Registers one guide page with the three object fields it shares with the others. The fields
    // are declared in UIFestivalGuideBase, so &T::maskImage has the base class's member type; the
    // cast turns it into a member of T, the class being registered.
    auto guide = [&registry]<class T>(const char* name) {
        registry.Register<T>(name)
            .template Base<PageBase>()
            .Field("maskImage", static_cast<engine::Handle<engine::GameObject> T::*>(&T::maskImage))
            .Field("maskPosition", static_cast<engine::Handle<engine::GameObject> T::*>(&T::maskPosition))
            .Field("arrowPosition", static_cast<engine::Handle<engine::GameObject> T::*>(&T::arrowPosition));
    };
    // T appears in no parameter and cannot be deduced, so the lambda's call operator is named with
    // its type argument.
    guide.template operator()<UIFestivalGuideEntrance>("UIFestivalGuideEntrance");
    guide.template operator()<UIFestivalTaskGuideFirst>("UIFestivalTaskGuideFirst");
    guide.template operator()<UIFestivalTaskGuideSecond>("UIFestivalTaskGuideSecond");
    registry.Register<UIBingoFinishTips>("UIBingoFinishTips")
        .Base<PageBase>();
}

}  // namespace

// These values belong to classes and outlive every page and manager object. Left alone, a new
// start in the same process would begin with a guide marked as running, or with pointers to a
// board and data of the former run.
void UnregisterFestival() {
    BingoGuideProcess::isInGuide = false;
    UIBingoMain::IsGetAcorn = false;
    UIBingoMain::IsSkipAnim = false;
    UIBingoMain::BingoBoard = nullptr;
    BingoGlobalData::Loaded = nullptr;
    // With null in place, the sinks and the hours function installed for the former run are no
    // longer held.
    FestivalTaskSync::SetSink(nullptr);
    BingoGameDataManager::SetCloudSink(nullptr);
    FestivalTaskManager::SetActivityHours(nullptr);
}

void RegisterFestival() {
    // The false given for each flag is the value UnregisterFestival puts back, so a change to one
    // place needs the same change in the other.
    WatchState("BingoGuideProcess::isInGuide", BingoGuideProcess::isInGuide, false);
    WatchState("UIBingoMain::IsGetAcorn", UIBingoMain::IsGetAcorn, false);
    WatchState("UIBingoMain::IsSkipAnim", UIBingoMain::IsSkipAnim, false);
    WatchState("UIBingoMain::BingoBoard", UIBingoMain::BingoBoard);
    WatchState("BingoGlobalData::Loaded", BingoGlobalData::Loaded);
    FestivalApi::Install(std::make_shared<FestivalService>());
    // Builds the activity object that FestivalOpenManager::onOpenActivity later casts back to
    // FestivalActivity; an object of another class would be ignored there.
    ActivityKind kind = ActivityKind::FromRow<FestivalOpenConfig>([](const FestivalOpenConfig& row) -> std::shared_ptr<IActivity> {
        // The KnownType test is needed because EventType falls back to Bingo: a row with the text
        // "Quiz" would otherwise open as a bingo festival.
        auto activity = std::make_shared<FestivalActivity>(row);
        // A row of a kind the game does not know is not opened.
        return activity->KnownType() ? activity : nullptr;
    });
    // Unlocked and switched on, and the bingo tables can build every board.
    kind.available = [] {
        // Evaluated at each call, so a level reached or tables loaded after registration are taken
        // into account.
        return FestivalOpenManager::Instance()->IsSystemAvilable() && BingoConfigManager::Instance()->IsValid();
    };
    // kind is moved from here, so everything it needs, such as available, has to be set before
    // this line.
    ActivityKinds::Register(ActivityName::Festival, std::move(kind));
    // A grant carries its own token id and goes straight to the bingo data manager, so unlike
    // FestivalGameManager::GainEventToken it does not need an open festival.
    ItemGrantTable::RegisterKind(ItemType::Bingo_Token,
                                 [](const ItemGrant& g) { BingoGameDataManager::Instance()->GainToken(g.id, g.count); });
    RegisterComponents();
    AddFestivalDriverCommands();
    // The lambdas build the sync helpers on request; nothing is created at registration.
    SyncModuleRegistry::Register(FirebaseRemoteMoudleName::FESTIVAL_BINGO_DATA, [] { return MakeBingoSyncHelper(); });
    SyncModuleRegistry::Register(FirebaseRemoteMoudleName::FESTIVAL_TASK_DATA, [] { return MakeFestivalTaskSyncHelper(); });
}

void InitBingoConfig() { BingoConfigManager::Instance()->Init(); }

void InitFestivalSettle() { FestivalSettleManager::Instance()->Init(); }

void InitFestivalTasks() { FestivalTaskManager::Instance()->Init(); }

// A second call changes nothing while the manager is listening, because its Init returns early.
void InitFestivalOpen() { FestivalOpenManager::Instance()->Init(); }

void TickFestivalTasks() {
    // Uses CurrentInstance and checks it, so a tick that comes when there is no task manager does
    // nothing.
    if (FestivalTaskManager* tasks = FestivalTaskManager::CurrentInstance()) tasks->OnTimer();
}

}  // namespace lexora
