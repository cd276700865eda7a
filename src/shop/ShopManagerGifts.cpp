// The gift packs on offer: shown by the offer features, kept in the archive, ended when bought or when
// their time is up.
#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "meta/offers/OffersApi.h"
#include "shop/ShopManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {
// Keeps the gift packs in memory and their table in the archive in step. ShowGiftHandler adds or
// restarts a pack in both, DelGiftData takes it out of both, and LoadDBData refills memory from
// the table. Update hands the packs whose time is up to DelGiftData, which bought packs go through
// as well. With no archive open the packs live in memory only.
SQLite3Operate* Archive() { return DataManager::Instance()->LocalSQLite3Operate.get(); }
}  // namespace

// The flag IsNewProduct tells whether stored rows may be loaded. While it is unset, rows already
// in the table are deleted and the flag is set, so the offers start empty once and are read back
// from the next call on.
void ShopManager::LoadDBData() {
    giftDatas.clear();
    SQLite3Operate* db = Archive();
    if (!db) return;
    if (db->TableExists<ShopGiftData>()) {
        engine::Debug::LogDebug("The table of limited-time gifts exists");
        if (DataManager::Instance()->GetBool("IsNewProduct", false)) {
            if (auto rows = db->SelectArrayT<ShopGiftData>()) {
                for (auto& row : *rows) {
                    engine::Debug::LogDebug("Limited-time gift " + row->GiftId);
                    giftDatas.push_back(row);
                }
            }
            return;
        }
        db->DeleteAllT<ShopGiftData>();
    }
    DataManager::Instance()->SetBool("IsNewProduct", true);
}

std::shared_ptr<ShopGiftData> ShopManager::GetShopGiftData(const std::string& giftId) const {
    for (const auto& gift : giftDatas) {
        if (gift->GiftId == giftId) return gift;
    }
    return nullptr;
}

void ShopManager::ShowGiftHandler(const std::string& giftId) {
    engine::Debug::Log("ShowGiftHandler  giftID : " + giftId);
    auto gift = std::make_shared<ShopGiftData>(giftId, GameManager::ServerTime());
    const auto& row = gift->ShopCfg();
    if (!row) return;  // a pack the catalogue does not sell is not offered
    if (CommonMethod::HaveRemoveAdsProp() &&
        (row->Type == static_cast<int>(ShopItemType::e_RemoveAD) || row->PorpID.find("10024") != std::string::npos)) {
        return;
    }
    if (row->Type == static_cast<int>(ShopItemType::e_Limited)) {
        // Walks from the back because DelGiftData erases from giftDatas. Ending the other Limited
        // packs first leaves the new one as the only Limited pack on offer.
        for (size_t i = giftDatas.size(); i-- > 0;) {
            const auto& cfg = giftDatas[i]->ShopCfg();
            if (cfg && cfg->Type == static_cast<int>(ShopItemType::e_Limited)) DelGiftData(giftDatas[i]->GiftId, false);
        }
    }
    // A pack shown again starts anew in place: memory and archive keep one entry.
    if (auto existing = GetShopGiftData(giftId)) {
        existing->StartTime = gift->StartTime;
        gift = existing;
    } else {
        giftDatas.push_back(gift);
    }
    if (SQLite3Operate* db = Archive()) db->UpdateOrInsert(*gift);
    auto item = std::make_shared<DataShopItem>(*gift, StoreProductOf(giftId));
    const std::string over = item->Type() == ShopItemType::e_Holiday ? "UIGameMenu" : "";
    PageManager::Instance()->AddOpenTask("UIGiftNotify", PageParam(item), over, 5);
}

void ShopManager::DelGiftData(const std::string& giftId, bool isBuyDisappear) {
    auto it = std::find_if(giftDatas.begin(), giftDatas.end(), [&giftId](const auto& g) { return g->GiftId == giftId; });
    if (it == giftDatas.end()) return;
    // This copy keeps the pack alive through the erase below; giftId may refer to the pack's own
    // GiftId, as it does when ShowGiftHandler calls.
    std::shared_ptr<ShopGiftData> gift = *it;
    const auto& row = gift->ShopCfg();
    if (row && row->Type == static_cast<int>(ShopItemType::e_Loop)) {
        auto* data = DataManager::Instance();
        data->SetBool("LoopPackIsBuyDisappear", isBuyDisappear);
        if (isBuyDisappear) {
            data->SetString("LoopPackLastBuyProductId", giftId);
            data->SetInt("LoopPackcurrentHierarchyLoopNum", 0);
        }
        OffersApi::Current().LoopPackEnded(isBuyDisappear, giftId);
    }
    if (SQLite3Operate* db = Archive()) db->DeleteT(gift.get());
    giftDatas.erase(std::remove(giftDatas.begin(), giftDatas.end(), gift), giftDatas.end());
    EventDispatcher::TriggerEvent<EventKey::E_RemoveGift>();
}

void ShopManager::Update() {
    // The counter starts at 60, so the second call makes the first sweep. A sweep leaves it at 1,
    // and the 61st call after that sweeps again.
    if (sweepFrames_ > 60) {
        std::vector<std::string> over;
        // The ids are collected first, since DelGiftData changes the list this loop walks.
        for (const auto& gift : giftDatas) {
            if (gift->IsOverTime()) over.push_back(gift->GiftId);
        }
        for (const auto& id : over) DelGiftData(id, false);
        sweepFrames_ = 0;
    }
    ++sweepFrames_;
}

}  // namespace lexora
