// One purchasable item as the pages see it: the catalogue row, the store's product (none while the
// store is not initialised or does not know the id), the parsed items and, for a gift pack, when it
// was shown and when it ends.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "engine/DateTime.h"
#include "platform/StoreService.h"
#include "shop/ShopConfig.h"

namespace lexora {

class ShopGiftData;

class DataShopItem {
public:
    // The row of the product id (a missing row is logged), its items and the product.
    DataShopItem(const std::string& productId, std::optional<platform::StoreProduct> product);
    // The row of a gift pack, its items and the product; the pack's start and end times.
    DataShopItem(ShopGiftData& gift, std::optional<platform::StoreProduct> product);

    int GoldIndex = 0;
    int BeeIndex = 0;

    const std::shared_ptr<ShopConfig>& Config() const { return config; }
    const std::optional<platform::StoreProduct>& Product() const { return product; }
    const std::vector<PropLocalData>& Props() const { return props; }
    const std::vector<PropLocalData>& ListProps() const { return listProps; }
    // Coins 10010, shuffle 10003, second hint 10011, hint 10002, bee 10013.
    const std::array<int, 5>& SpecialItems() const { return specialItems; }
    int Gold() const { return gold; }
    bool RemoveAD() const { return removeAD; }
    const engine::DateTime& OpenTime() const { return openTime; }
    const engine::DateTime& EndTime() const { return endTime; }
    ShopItemType Type() const { return static_cast<ShopItemType>(config ? config->Type : 0); }
    lexora::ShowLocation showLocation() const { return static_cast<lexora::ShowLocation>(config ? config->ShowLocation : 0); }
    // The product id (the row's, else the product's).
    std::string ProductId() const;
    // The row's US price; 0 without a row.
    float Price() const { return config ? config->Price : 0; }

private:
    void GetPropDatas();

    engine::DateTime openTime;
    std::optional<platform::StoreProduct> product;
    engine::DateTime endTime;
    bool removeAD = false;
    std::vector<PropLocalData> props;
    int gold = 0;
    std::array<int, 5> specialItems{};
    std::vector<PropLocalData> listProps;
    std::shared_ptr<ShopConfig> config;
};

}  // namespace lexora
