// The item grant of CommonMethod: every reward id goes to the owner of its kind, as registered in the
// item grant table.
#include <optional>
#include <string>
#include <vector>

#include "app/core/FeatureGates.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/IConfigDatabase.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/items/ItemGrantException.h"
#include "app/items/ItemGrantTable.h"
#include "data/archive/DataManager.h"
#include "data/archive/TimeLimitPropManager.h"

namespace lexora {

namespace {

constexpr int kRemoveAdsId = 10024;
constexpr const char* kNoGainIdMessage = "A card pack needs a unique GainId";

// The kind of an item id: its configuration row first, then the themes, then the fixed fall-backs;
// nullopt when none.
std::optional<ItemType> LookupItemType(int itemId) {
    if (std::optional<int> type = ConfigDatabase::Current().ItemType(itemId)) return static_cast<ItemType>(*type);
    if (ThemeCatalog::Current().IsThemeID(itemId)) return ItemType::Theme;
    if (itemId == 10006 || itemId == 5000004) return ItemType::WininPoint;
    if (itemId == kRemoveAdsId) return ItemType::None;
    if (itemId == 5000003) return ItemType::MedalPoint;
    return std::nullopt;
}

bool CardEventCollecting() { return FeatureGates::Ask(FeatureGate::CardEventCollecting); }

// Whether granting this record would create card packs, which need a gain id.
bool CreatesCardPacks(int id, bool forceGetCard) {
    return LookupItemType(id) == ItemType::CollectionEvent_CardPack &&
           (forceGetCard || CardEventCollecting());
}

// Hands the grant to the owner of its kind; a kind without an owner is not granted.
void GrantByOwner(ItemType kind, const ItemGrant& grant) {
    if (const ItemGrantTable::Handler* owner = ItemGrantTable::KindHandler(kind)) {
        (*owner)(grant);
        return;
    }
    Log::Error("AddItem: nothing in this game grants items of kind " + std::to_string(static_cast<int>(kind)) +
               "; item " + std::to_string(grant.id) + " is not granted");
}

}  // namespace

ItemType CommonMethod::GetItemType(int itemId) {
    if (std::optional<ItemType> type = LookupItemType(itemId)) return *type;
    Log::Error("NO CONFIG, itemConfig:" + std::to_string(itemId));
    return ItemType::None;
}

void CommonMethod::AddItem(const ItemGrant& grant) {
    const int from = static_cast<int>(grant.from);
    PlayerData* player = DataManager::Player.get();
    if (grant.id == kRemoveAdsId) {
        // The prop sound always plays for this item; no report row.
        if (player) {
            player->AddProp(grant.id, grant.count, from, grant.needReportLog, grant.refreshGoldCount,
                            grant.refreshPropCount, true);
        }
        return;
    }
    if (const ItemGrantTable::Handler* owner = ItemGrantTable::IdHandler(grant.id)) {
        (*owner)(grant);  // no report row
        return;
    }
    if (grant.needReportLog) {
        std::unique_ptr<RewardReport> report = ItemGrantTable::MakeReport(grant.from, grant.customFrom, grant.scene);
        if (report) {
            report->AddProp(grant.id, grant.count);
            report->Put();
        }
    }
    const ItemType type = GetItemType(grant.id);
    const int kind = static_cast<int>(type);
    if (kind < 1 || kind > 45) return;
    switch (type) {
        case ItemType::Gold:
        case ItemType::Shuffle:
        case ItemType::Hint1:
        case ItemType::Hint2:
        case ItemType::BeeHint:
        case ItemType::HeadIconCoin:
            if (player) {
                player->AddProp(grant.id, grant.count, from, grant.needReportLog, grant.refreshGoldCount,
                                grant.refreshPropCount, grant.playSound);
            }
            return;
        case ItemType::LimitHint1: TimeLimitPropManager::Instance()->AddProp(grant.id, grant.count, from); return;
        case ItemType::CupPoint:
        case ItemType::TopScore:
        case ItemType::MedalPoint: return;
        case ItemType::CollectionEvent_CardPack:
            if (!CardEventCollecting() && !grant.forceGetCard) return;
            if (grant.gainId == 0) throw ItemGrantException(kNoGainIdMessage);
            GrantByOwner(type, grant);
            return;
        default:
            if (kind == 22) return;  // the unnamed kind
            GrantByOwner(type, grant);
            return;
    }
}

void CommonMethod::AddItems(const std::vector<PropLocalData>& props, PropFrom InPropFrom, bool need_getreward_Log,
                            bool pNeedRefreshGoldCount, bool pNeedRefreshPropCount, const std::string& InCustomPropFrom,
                            const std::string& sceneName, bool pNeedPlaySound, int pGainId, bool forceGetCard) {
    // A card pack without a gain id, or one the card event cannot make now, is refused before anything
    // of the list is granted, so a list is never half granted with no record of what was.
    for (const PropLocalData& prop : props) {
        if (!CreatesCardPacks(prop.Id, forceGetCard)) continue;
        if (pGainId == 0) throw ItemGrantException(kNoGainIdMessage);
        if (std::string refusal = ItemGrantTable::CardPackRefusal(prop.Id); !refusal.empty()) throw ItemGrantException(refusal);
    }
    std::unique_ptr<RewardReport> report = ItemGrantTable::MakeReport(InPropFrom, InCustomPropFrom, sceneName);
    for (const PropLocalData& prop : props) {
        if (forceGetCard || CardEventCollecting() ||
            GetItemType(prop.Id) != ItemType::CollectionEvent_CardPack) {
            AddItem({.id = prop.Id, .count = prop.Count, .from = InPropFrom, .needReportLog = false,
                     .refreshGoldCount = pNeedRefreshGoldCount, .refreshPropCount = pNeedRefreshPropCount,
                     .customFrom = InCustomPropFrom, .playSound = pNeedPlaySound, .gainId = pGainId,
                     .forceGetCard = forceGetCard});
            if (report) report->AddProp(prop.Id, prop.Count);
        }
    }
    if (need_getreward_Log && report) report->Put();
}

bool CommonMethod::HaveRemoveAdsProp() {
    PlayerData* player = DataManager::Player.get();
    return player && player->GetPropCount(kRemoveAdsId) >= 1;
}

bool CommonMethod::IsPropUnlocked(int pPropID) {
    E_FunctionConfig function;
    switch (pPropID) {
        case 10002: function = E_FunctionConfig::E_Spyglass_Level; break;
        case 10003: function = E_FunctionConfig::E_Shuffle_Level; break;
        case 10011: function = E_FunctionConfig::E_Hint_Level; break;
        default: return true;
    }
    PlayerData* player = DataManager::Player.get();
    int level = player ? player->CurrentLevel : 0;
    return level >= ConstantData::Instance()->GetFunctionUnlockLevel(function);
}

int CommonMethod::GetFrameIDByChipID(int pChipID) { return ItemGrantTable::FrameOfChip(pChipID); }

int CommonMethod::GetHeadIconIDByChipID(int pChipID) { return ItemGrantTable::HeadIconOfChip(pChipID); }

}  // namespace lexora
