/*
 * Wires the portrait feature into the game at start-up and detaches its upload hooks again on
 * reset. RegisterPortrait is the entry: it installs the service behind PortraitApi, then the
 * activity kind, the sync modules, the upload sinks and the page components. The tile activity's
 * copy goes through RegisterPortraitMiniGame, which repeats the sync and sink steps with its own
 * module description. After that a save flows from a manager through its sink to
 * PortraitSyncHelper. The Init functions are separate start-up steps that run the managers' own
 * set-up.
 */
#include "events/portrait/PortraitRegistration.h"

#include <memory>
#include <utility>

#include "app/core/ClassState.h"
#include "events/portrait/BasicOutputManager.h"
#include "events/portrait/PortaritPackEntry.h"
#include "events/portrait/PortraitDriverCommands.h"
#include "events/portrait/PortraitGuides.h"
#include "events/portrait/PortraitInfoTab.h"
#include "events/portrait/PortraitManager.h"
#include "events/portrait/PortraitPages.h"
#include "events/portrait/PortraitShowPages.h"
#include "events/portrait/PortraitService.h"
#include "events/portrait/PortraitSyncHelper.h"
#include "events/portrait/PortraitViews.h"
#include "events/portrait/PortraitCollection.h"
#include "events/portrait/PortraitEventCore.h"
#include "events/portrait/tileactivity/PortraitMiniGameManager.h"
#include "app/items/ItemGrantTable.h"
#include "framework/activities/ActivityKinds.h"
#include "framework/sync/SyncModuleRegistry.h"

namespace lexora {

void UnregisterPortrait() {
    // Null detaches both managers from the upload functions that the two register functions below
    // gave them.
    PortraitManager::SetCloudSink(nullptr);
    PortraitMiniGameManager::SetCloudSink(nullptr);
}

void RegisterPortrait() {
    // The last portrait put on is counted from the start of a game.
    Registrations::AddPlayReset(&PortraitEventCore::ForgetApplied);
    // Both watches hold only in the starting state, a serial of 0 and the pair {0, 0}, which
    // ForgetApplied has to bring back.
    WatchStateBy("PortraitEventCore::appliedSerial_", [] { return PortraitEventCore::LastApplied().first == 0; });
    WatchStateBy("PortraitEventCore::lastApplied_", [] { return PortraitEventCore::LastApplied() == std::pair<int, int>{0, 0}; });
    PortraitApi::Install(std::make_shared<PortraitService>());
    ActivityKind kind = ActivityKind::FromRow<PortraitOpenConfig>([](const PortraitOpenConfig& row) -> std::shared_ptr<IActivity> {
        return std::make_shared<PortraitActivity>(row);
    });
    // An ended window settles for ten minutes.
    kind.rule = ActivityRule::SettleTenMinutes;
    // The kind is moved away here, so its rule has to be set before this call.
    ActivityKinds::Register(ActivityName::Portrait, std::move(kind));
    SyncModuleRegistry::Register(PortraitSyncHelper::kModule, [] { return std::make_unique<PortraitSyncHelper>(); });
    PortraitManager::SetCloudSink(&PortraitSyncHelper::UpdatePortraitData);
    RegisterPortraitMiniGame();
    RegisterPortraitViews();
    RegisterPortraitPages();
    RegisterPortraitGuides();
    RegisterPortraitPackPages();
    RegisterPortraitShowPages();
    RegisterPortraitInfoTab();
    AddPortraitDriverCommands();
}

void InitPortraitManager() { PortraitManager::Instance()->Init(); }

void InitPortraitMiniGameManager() { PortraitMiniGameManager::Instance()->Init(); }

// Lives at namespace scope because every PortraitSyncHelper built from it keeps a reference, not a
// copy. The restore lambda captures nothing, which lets it convert to the plain function pointer
// that Module holds.
const PortraitSyncHelper::Module kMiniGameModule{
    PortraitMiniGameSyncData::kModule, PortraitMiniGameSyncData::VerCode, PortraitMiniGameSyncData::KEY_PORTRAITDATA,
    PortraitMiniGameManager::kArchiveKey, [](const std::string& json) { return PortraitMiniGameManager::Instance()->SetData(json); }};

void RegisterPortraitMiniGame() {
    // The tile activity's acorns (item type 41) fill the copy's boxes.
    ItemGrantTable::RegisterKind(ItemType::Acorn_Mini_Game, [](const ItemGrant& grant) {
        PortraitMiniGameManager::Instance()->SetRewardAcorn(grant.id, grant.count);
    });
    SyncModuleRegistry::Register(kMiniGameModule.name, [] { return std::make_unique<PortraitSyncHelper>(kMiniGameModule); });
    PortraitMiniGameManager::SetCloudSink([](const std::string& json) { PortraitSyncHelper::Upload(kMiniGameModule, json); });
    // Hands over a getter instead of a pointer, so the manager is looked up when the collection
    // asks for it and not during registration.
    PortraitCollection::InstallMiniGame([]() -> PortraitEventCore* { return PortraitMiniGameManager::Instance(); });
}

void InitBasicOutput() { BasicOutputManager::Instance()->Init(); }

}  // namespace lexora
