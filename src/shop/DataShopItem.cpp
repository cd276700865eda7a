/*
 * Turns a catalogue row into the item the shop pages read, with the row looked up by product id or
 * taken from a gift pack. Both constructors set the row first and then parse its item texts once,
 * so the getters return stored results. Without a row the item still exists, with no props and a
 * price of 0.
 */
#include "shop/DataShopItem.h"

#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "engine/Debug.h"
#include "shop/ShopGiftData.h"
#include "shop/ShopManager.h"

namespace lexora {

DataShopItem::DataShopItem(const std::string& productId, std::optional<platform::StoreProduct> p)
    : product(std::move(p)), config(ShopManager::SelectConfigById(productId)) {
    if (!config) engine::Debug::LogError("No configuration of the paid gift pack " + productId);
    GetPropDatas();
}

DataShopItem::DataShopItem(ShopGiftData& gift, std::optional<platform::StoreProduct> p)
    : openTime(gift.GetStartTime()), product(std::move(p)), endTime(gift.GetEndTime()), config(gift.ShopCfg()) {
    GetPropDatas();
}

std::string DataShopItem::ProductId() const {
    if (config) return config->ProductID;
    return product ? product->id : "";
}

void DataShopItem::GetPropDatas() {
    if (!config) return;
    // A pass product grants through its own feature and lists no items: it has no props (parsing the
    // empty texts would give one malformed item 0).
    if (config->PorpID.empty() && config->Count.empty()) return;
    props = CommonMethod::ParsePropString(config->PorpID, config->Count, ',');
    for (const auto& prop : props) {
        switch (prop.Id) {
            case kCoinItemId: specialItems[0] = prop.Count; gold = prop.Count; break;
            case 10003: specialItems[1] = prop.Count; break;
            case 10011: specialItems[2] = prop.Count; break;
            case 10002: specialItems[3] = prop.Count; break;
            case 10013: specialItems[4] = prop.Count; gold = prop.Count; break;
            case 10024: removeAD = true; break;
            default: break;
        }
        // Id 10024 becomes a flag and stays out of listProps, though props keeps it: ids 10010 and
        // 10024 with counts 500 and 1 give gold 500, removeAD true and one entry in listProps.
        if (prop.Id != 10024) listProps.push_back(prop);
    }
}

}  // namespace lexora
