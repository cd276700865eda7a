/*
 * Connects the butterfly collection to the game's registries: the service behind ButterflyApi, the
 * activity kind, the cloud sync module, the component types under their string names, the info
 * page and the driver commands. RegisterButterfly makes these entries and also lists class-wide
 * state with the state watch, under the value or test that means "idle". UnregisterButterfly
 * brings that watched state back to idle and drops the hooks injected into the manager, the data
 * class and the view. InitButterflyScenes stands apart: registration does not call it, so start-up
 * has to run it as its own step.
 */
#include "events/butterfly/ButterflyRegistration.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "events/butterfly/ButterflyDriverCommands.h"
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

// A guide page with the fields of the guides' base.
template <class G>
auto RegisterGuide(engine::ComponentRegistry& r, const char* name) {
    using H = engine::Handle<engine::GameObject> G::*;
    // A pointer to an inherited member has the base class's type, even when written as &G::shadow.
    // The casts turn it into a pointer to a member of G, the type being registered. They compile
    // only if G derives from UIGuideButterflyBase, which keeps unrelated pages out of this helper.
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
    // The btn field is listed on UIGuideButterflyCombo alone; its three variants name that class
    // as a further base instead of repeating the field.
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
    // ButterflyEntity::Awake takes its id from ++count, so after this the next butterfly gets id 1
    // again.
    ButterflyEntity::count = 0;
    ButterflySceneManager::SetRecordWriter(nullptr);
    ButterflySceneManager::SetCloudSink(nullptr);
    ButterflySceneManager::SetRandom(nullptr);
    ButterflyData::SetGuidRandom(nullptr);
    // With empty hooks the view draws from engine::Random and reads the engine's clock again.
    ButterflySceneController::SetRandom(nullptr, nullptr);
    ButterflySceneController::SetClock(nullptr);
    UIButterFlyEntry::SetHome(nullptr);
    // This drops the listeners of living butterflies too. An entity adds its listener in Awake
    // alone, so one that outlives this call no longer hears taps.
    Clicker3dBroadcaster::Clear();
}

void RegisterButterfly() {
    // These three watches describe the idle state: no butterfly counted, no tap listener, no home
    // entry. UnregisterButterfly resets the same three, so new class-wide state needs a line in
    // both functions.
    WatchState("ButterflyEntity::count", ButterflyEntity::count, 0);
    WatchStateBy("Clicker3dBroadcaster listeners", [] { return Clicker3dBroadcaster::Empty(); });
    WatchStateBy("UIButterFlyEntry::Home", [] { return UIButterFlyEntry::Home() == nullptr; });
    ButterflyApi::Install(std::make_shared<ButterflyService>());
    // One ButterflyActivity is built from one ButterflyOpenConfig row; the shared pointer lets the
    // scheduler and other holders keep it together.
    ActivityKinds::Register(ActivityName::Butterfly, ActivityKind::FromRow<ButterflyOpenConfig>([](const ButterflyOpenConfig& row) {
        return std::make_shared<ButterflyActivity>(row);
    }));
    SyncModuleRegistry::Register(ButterflySyncHelper::kModule, [] { return std::make_unique<ButterflySyncHelper>(); });
    RegisterComponents();
    // The row arrives by value and is moved on, which passes the shared ownership along without
    // another reference count.
    InfoPageFactory::Register(ButterflySubtubData::kFunctionId, [](std::shared_ptr<const InfoSubtubConfig> row) -> std::unique_ptr<InfoSubtubDataBase> {
        return std::make_unique<ButterflySubtubData>(std::move(row));
    });
    AddButterflyDriverCommands();
}

void InitButterflyScenes() { ButterflySceneManager::Instance()->Init(); }

}  // namespace lexora
