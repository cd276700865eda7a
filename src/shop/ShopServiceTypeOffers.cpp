// The shop's answers for offers sold outside its own pages (the limited avatar pack): whether the store
// is ready, and the catalogue rows of one type.
#include "shop/DataShopItem.h"
#include "shop/ShopConfig.h"
#include "shop/ShopManager.h"
#include "shop/ShopService.h"

namespace lexora {

bool ShopService::PurchasingInitialized() { return ShopManager::Instance()->PurchasingInitialized(); }

std::vector<ShopOffer> ShopService::TypeOffers(int type) {
    std::vector<ShopOffer> offers;
    ShopManager* shop = ShopManager::Instance();
    for (const auto& row : ShopManager::SelectConfigArrayT({"Type"}, {"="}, {Value(int32_t(type))}, {})) {
        if (!row) continue;
        const DataShopItem item(row->ProductID, shop->StoreProductOf(row->ProductID));
        offers.push_back(OfferOf(*row, item));
    }
    return offers;
}

}  // namespace lexora
