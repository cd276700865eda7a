#include "events/portrait/PortraitRegistration.h"

#include <iostream>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/core/ClassState.h"
#include "app/helpers/CommonMethod.h"
#include "engine/driver/ScriptDriver.h"
#include "events/portrait/BasicOutputManager.h"
#include "events/portrait/PortaritPackEntry.h"
#include "events/portrait/PortraitGuides.h"
#include "events/portrait/PortraitInfoTab.h"
#include "events/portrait/PortraitManager.h"
#include "events/portrait/PortraitPages.h"
#include "events/portrait/PortraitShowPages.h"
#include "events/portrait/PortraitService.h"
#include "events/portrait/PortraitSyncHelper.h"
#include "events/portrait/PortraitViews.h"
#include "events/portrait/UIPortraitEntry.h"
#include "events/portrait/PortraitCollection.h"
#include "events/portrait/PortraitEventCore.h"
#include "events/portrait/tileactivity/PortraitMiniGameManager.h"
#include "app/items/ItemGrantTable.h"
#include "framework/activities/ActivityKinds.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

UIPortraitEventPage* OpenEventPage() {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return nullptr;
    for (const auto& page : pages->ActivePages()) {
        if (auto* p = dynamic_cast<UIPortraitEventPage*>(page.Get())) return p;
    }
    return nullptr;
}

const char* const kUsage = "usage: portrait state | portrait box | portrait special | portrait acorns N";

// The driver's "portrait": "state" prints PortraitStateText; "box" and "special" open a box of 10
// acorns or of 10 excess chips (as the gift page does); "acorns N" lays acorns as a won level's board
// does. The draws are seeded with the driver's "random".
std::string PortraitCommand(const std::vector<std::string>& args) {
    PortraitManager& m = *PortraitManager::Instance();
    if (args.empty()) return kUsage;
    if (args[0] == "state") {
        std::cout << PortraitStateText() << std::endl;
        return "";
    }
    if (args[0] == "box") return m.GetChipNormal() ? "" : "portrait box: no box of acorns can be opened";
    if (args[0] == "acorns" && args.size() >= 2) {
        if (!m.IsOpen()) return "portrait acorns: the event is not open";
        m.AddAcorns(CommonMethod::TryParseInt(args[1]));
        return "";
    }
    if (args[0] == "special") return m.GetChipSpecial() ? "" : "portrait special: no box of excess chips can be opened";
    return kUsage;
}

}  // namespace

std::string PortraitStateText() {
    PortraitManager& m = *PortraitManager::Instance();
    const PortraitArchiveCache& r = m.Record();
    nlohmann::ordered_json s;
    s["open"] = m.IsOpen();
    s["timesUp"] = m.IsTimesUp();
    s["openId"] = m.CurOpenID();
    s["case"] = m.CurStageIndex();
    s["acorns"] = r.AcornCount;
    s["excessChips"] = r.ExcessChip;
    s["cdCounter"] = m.cdCounter;
    s["safety"] = m.safety;
    s["caseComplete"] = m.IsCurCaseComplete;
    s["showInPlay"] = m.IsShowInGamePlay();
    s["collecting"] = BasicOutputManager::Instance()->IsOpened();
    s["lastDraw"] = m.ResultChips();
    nlohmann::ordered_json portraits = nlohmann::ordered_json::array();
    for (const PortraitItemData& e : m.GetItemDatasByCaseID(m.CurStageIndex(), false)) {
        portraits.push_back({{"id", e.PortraitID}, {"chips", e.existChip}, {"need", e.chipSynthetiseNum}, {"rarity", e.classRate}, {"inUse", e.inUse}});
    }
    s["portraits"] = portraits;
    int chips = r.ExcessChip;
    for (const PortraitItemData& e : m.GetItemDatasByCaseID(m.CurStageIndex(), false)) chips += e.existChip;
    s["chipTotal"] = chips;
    s["saves"] = m.SaveCount();
    s["inputLocks"] = InputLockManager::CurrentInstance() ? InputLockManager::CurrentInstance()->LockTimes() : 0;
    UIPortraitEventPage* page = OpenEventPage();
    s["pageOpen"] = page != nullptr;
    if (page) s["page"] = page->StateJson();
    // The entrances on the open pages (the home page's, the level-complete view's) and the box pages.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    if (PageManager* pages = PageManager::CurrentInstance()) {
        for (const auto& open : pages->ActivePages()) {
            PageBase* p = open.Get();
            if (!p) continue;
            if (auto* entry = p->gameObject()->GetComponentInChildren<UIPortraitEntry>(true)) {
                entries.push_back({{"page", p->PageName()},
                                   {"shown", entry->gameObject()->ActiveInHierarchy()},
                                   {"fill", entry->BarFill()},
                                   {"state", static_cast<int>(entry->CurState())},
                                   {"badge", entry->BadgeText()},
                                   {"countingUp", entry->CountUpRunning()}});
            }
            if (auto* gift = dynamic_cast<UIPortraitGift*>(p)) s["gift"] = gift->StateJson();
            if (auto* spotted = dynamic_cast<UIPortraitSpotted*>(p)) s["spotted"] = spotted->CellCount();
            if (auto* fresh = dynamic_cast<UIPortraitNew*>(p)) s["newPortrait"] = fresh->StateJson();
            if (auto* special = dynamic_cast<UIPortraitSpecial*>(p)) s["special"] = special->TargetUsed();
        }
    }
    s["entries"] = entries;
    return s.dump();
}

void UnregisterPortrait() {
    PortraitManager::SetCloudSink(nullptr);
    PortraitMiniGameManager::SetCloudSink(nullptr);
}

void RegisterPortrait() {
    // The last portrait put on is counted from the start of a game.
    Registrations::AddPlayReset(&PortraitEventCore::ForgetApplied);
    WatchStateBy("PortraitEventCore::appliedSerial_", [] { return PortraitEventCore::LastApplied().first == 0; });
    WatchStateBy("PortraitEventCore::lastApplied_", [] { return PortraitEventCore::LastApplied() == std::pair<int, int>{0, 0}; });
    PortraitApi::Install(std::make_shared<PortraitService>());
    ActivityKind kind = ActivityKind::FromRow<PortraitOpenConfig>([](const PortraitOpenConfig& row) -> std::shared_ptr<IActivity> {
        return std::make_shared<PortraitActivity>(row);
    });
    // An ended window settles for ten minutes.
    kind.rule = ActivityRule::SettleTenMinutes;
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
    engine::ScriptDriver::AddCommand("portrait", PortraitCommand);
}

void InitPortraitManager() { PortraitManager::Instance()->Init(); }

void InitPortraitMiniGameManager() { PortraitMiniGameManager::Instance()->Init(); }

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
    PortraitCollection::InstallMiniGame([]() -> PortraitEventCore* { return PortraitMiniGameManager::Instance(); });
}

void InitBasicOutput() { BasicOutputManager::Instance()->Init(); }

}  // namespace lexora
