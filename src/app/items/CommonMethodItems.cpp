// The item grant of CommonMethod: every reward id goes to the manager that owns its kind.
#include <optional>
#include <string>
#include <vector>

#include "analytics/BQAnalyReport.h"
#include "analytics/BQGetRewardReportData.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/IConfigDatabase.h"
#include "app/items/ItemGrantException.h"
#include "data/archive/DataManager.h"
#include "data/archive/TimeLimitPropManager.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/CollectionEventManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/portrait/PortraitMiniGameManager.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/competition/TournamentSeasonManager.h"
#include "meta/passes/WheelManager.h"
#include "meta/profile/HeadFrameManager.h"
#include "meta/profile/HeadIconManager.h"
#include "meta/profile/NickNameManager.h"
#include "meta/profile/ThemeManager.h"
#include "tile/TilePropManager.h"

namespace lexora {

namespace {

constexpr int kRemoveAdsId = 10024;
constexpr int kWheelSpinsId = 5000001;
constexpr const char* kNoGainIdMessage = "获取卡包时，应该给GainId赋唯一值";

bool CardEventCollecting() { return CollectionEventManager::Instance()->IsInCollecting(); }

void GrantCardPacks(int id, int count, int gainId, bool forceGetCard) {
    if (!CardEventCollecting() && !forceGetCard) return;
    if (gainId == 0) throw ItemGrantException(kNoGainIdMessage);
    CardCollectionManager* cards = CardCollectionManager::Instance();
    std::vector<int64_t> packIds;
    for (int i = 0; i < count; ++i) packIds.push_back(cards->CreateCardPackByPropId(id).Id);
    cards->AddSettleCache(gainId, packIds);
    cards->SettleCardPackByGainId(gainId);
}

// The kind of an item id: its configuration row first, then the fixed fall-backs; nullopt when none.
std::optional<ItemType> LookupItemType(int itemId) {
    if (std::optional<int> type = ConfigDatabase::Current().ItemType(itemId)) return static_cast<ItemType>(*type);
    if (ThemeManager::Instance()->IsThemeID(itemId)) return ItemType::Theme;
    if (itemId == 10006 || itemId == 5000004) return ItemType::WininPoint;
    if (itemId == kRemoveAdsId) return ItemType::None;
    if (itemId == 5000003) return ItemType::MedalPoint;
    return std::nullopt;
}

// Whether granting this record would create card packs, which need a gain id.
bool CreatesCardPacks(int id, bool forceGetCard) {
    return LookupItemType(id) == ItemType::CollectionEvent_CardPack && (forceGetCard || CardEventCollecting());
}

}  // namespace

ItemType CommonMethod::GetItemType(int itemId) {
    if (std::optional<ItemType> type = LookupItemType(itemId)) return *type;
    Log::Error("NO CONFIG, itemConfig:" + std::to_string(itemId));
    return ItemType::None;
}

void CommonMethod::AddItem(int InPropId, int InAddValue, PropFrom InPropFrom, bool need_getreward_Log,
                           bool pNeedRefreshGoldCount, bool pNeedRefreshPropCount, const std::string& InCustomPropFrom,
                           const std::string& sceneName, bool needPlaySound, int pGainId, bool forceGetCard) {
    const int from = static_cast<int>(InPropFrom);
    PlayerData* player = DataManager::Player.get();
    if (InPropId == kRemoveAdsId) {
        // The prop sound always plays for this item; no report row.
        if (player) player->AddProp(InPropId, InAddValue, from, need_getreward_Log, pNeedRefreshGoldCount, pNeedRefreshPropCount, true);
        return;
    }
    if (InPropId == kWheelSpinsId) {
        WheelManager::Instance()->AddLevelFreeCount(InAddValue);
        return;
    }
    if (need_getreward_Log) {
        BQGetRewardReportData report(InPropFrom, InCustomPropFrom, sceneName);
        report.AddProp(InPropId, InAddValue);
        BQAnalyReport::PutGetreward_new(report);
    }
    const ItemType type = GetItemType(InPropId);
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
                player->AddProp(InPropId, InAddValue, from, need_getreward_Log, pNeedRefreshGoldCount, pNeedRefreshPropCount,
                                needPlaySound);
            }
            return;
        case ItemType::LimitHint1: TimeLimitPropManager::Instance()->AddProp(InPropId, InAddValue, from); return;
        case ItemType::Medal: AchivimentManager::Instance()->AddMedal(InPropId, InAddValue, InCustomPropFrom, false, true); return;
        case ItemType::HeadFrame: {
            HeadFrameManager* frames = HeadFrameManager::Instance();
            const std::string frameId = std::to_string(InPropId);
            frames->ChipTask(frameId, frames->GetLeftNumByFrameID(frameId), InPropFrom);
            frames->WearHeadFrame(frameId);
            return;
        }
        case ItemType::HeadFrameChip:
            HeadFrameManager::Instance()->ChipTask(std::to_string(GetFrameIDByChipID(InPropId)), InAddValue, InPropFrom);
            return;
        case ItemType::HeadIcon: HeadIconManager::Instance()->UnlockAvatar({InPropId}, PortraitEnterType::normal); return;
        case ItemType::HeadIconChip:
            HeadIconManager::Instance()->GainHeadIconChip(GetHeadIconIDByChipID(InPropId), InAddValue);
            return;
        case ItemType::Theme: ThemeManager::Instance()->UnlockTheme(InPropId, true); return;
        case ItemType::WininPoint: TournamentSeasonManager::Instance()->DoRewardCrownPoint(InAddValue, false); return;
        case ItemType::CupPoint:
        case ItemType::TopScore:
        case ItemType::MedalPoint: return;
        case ItemType::Bingo_Token: BingoGameDataManager::Instance()->GainToken(InPropId, InAddValue); return;
        case ItemType::Festival_NickName_Effect: NickNameManager::Instance()->GainNickNameEffect(InPropId); return;
        case ItemType::Acorn_Mini_Game: PortraitMiniGameManager::Instance()->SetRewardAcorn(InPropId, InAddValue); return;
        case ItemType::CollectionEvent_CardPack: GrantCardPacks(InPropId, InAddValue, pGainId, forceGetCard); return;
        default:
            if (kind == 22) return;  // the unnamed kind
            TilePropManager::Instance()->AddProp(InPropId, InAddValue);
            return;
    }
}

void CommonMethod::AddItems(const std::vector<PropLocalData>& props, PropFrom InPropFrom, bool need_getreward_Log,
                            bool pNeedRefreshGoldCount, bool pNeedRefreshPropCount, const std::string& InCustomPropFrom,
                            const std::string& sceneName, bool pNeedPlaySound, int pGainId, bool forceGetCard) {
    // A card pack without a gain id is refused before anything of the list is granted, so a list is
    // never half granted with no record of what was.
    if (pGainId == 0) {
        for (const PropLocalData& prop : props) {
            if (CreatesCardPacks(prop.Id, forceGetCard)) throw ItemGrantException(kNoGainIdMessage);
        }
    }
    BQGetRewardReportData report(InPropFrom, InCustomPropFrom, sceneName);
    for (const PropLocalData& prop : props) {
        if (forceGetCard || CardEventCollecting() || GetItemType(prop.Id) != ItemType::CollectionEvent_CardPack) {
            AddItem(prop.Id, prop.Count, InPropFrom, false, pNeedRefreshGoldCount, pNeedRefreshPropCount, InCustomPropFrom, "",
                    pNeedPlaySound, pGainId, forceGetCard);
            report.AddProp(prop.Id, prop.Count);
        }
    }
    if (need_getreward_Log) BQAnalyReport::PutGetreward_new(report);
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

int CommonMethod::GetFrameIDByChipID(int pChipID) { return HeadFrameManager::Instance()->GetFrameIDByChipID(pChipID); }

int CommonMethod::GetHeadIconIDByChipID(int pChipID) { return HeadIconManager::Instance()->GetHeadIconIDByChipID(pChipID); }

}  // namespace lexora
