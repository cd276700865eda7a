// One product of the catalogue: a row of "ShopConfig" (or "ShopConfig_New" for players of the new
// catalogue), with what it grants, its price and the page that offers it.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

// The numbers are the values kept in the Type column. ShopManager.cpp selects rows with them as
// plain literals (2, 5, 9, 10, 11, 14), so a renumbered entry has to change there and in both
// catalogue tables too.
enum class ShopItemType : int32_t {
    e_RemoveAD = 1,
    e_Limited = 2,
    e_Common = 3,
    e_Gold = 4,
    e_Loop = 5,
    e_Holiday = 6,
    e_BattlePass = 7,
    e_EndlessGift = 8,
    e_Bee = 9,
    e_TilePack = 10,
    e_BingoPack = 11,
    e_Tile3DPack = 12,
    e_Limitavatar = 13,
    e_MiniBP = 14,
};

// No entry has the value 17. ShopManager keys its per-page lists by these numbers and accepts tile
// packs for 2 to 19 without 8 and 17, so a page numbered 20 would get no list until that check is
// widened.
enum class ShowLocation : int32_t {
    e_LexoraShop = 1,
    e_TileShop = 2,
    e_TileProp = 3,
    e_TileFlipShop = 4,
    e_TileFlipProp = 5,
    e_TileMajiangShop = 6,
    e_TileMajiangProp = 7,
    e_BingoShop = 8,
    e_Tile3DShop = 9,
    e_Tile3DProp = 10,
    e_BlockProp = 11,
    e_BlockShop = 12,
    e_Jam3DProp = 13,
    e_Jam3DShop = 14,
    e_PebblixShop = 15,
    e_PebblixProp = 16,
    e_ScrewProp = 18,
    e_ScrewShop = 19,
};

class ShopConfig : public SyncBase {
    LEXORA_SYNC_RECORD(ShopConfig)
public:
    std::string ProductID;  // key: the store's product id
    int32_t OrderID = 0;
    float Price = 0;  // US dollars
    std::string PorpID;  // item ids, ','
    std::string Count;   // their counts, ','
    float OriginalPrice = 0;
    int32_t ExtraCoin = 0;
    int32_t SellRepeat = 0;
    // Selects the queries that pick the row up: 2 and 5 are read on their own, 3, 4, 9, 10 and 11
    // together, 14 only when filling from the store.
    int32_t Type = 0;     // ShopItemType
    int32_t OnlyOne = 0;  // store product kind: 0 consumable, 1 non-consumable, 2 subscription
    int32_t GiftType = 0;
    int32_t GiftName = 0;
    int32_t GiftDesc = 0;
    std::string GiftIcon;
    std::string GiftBg;
    // ShopGiftData adds this to the pack's start: 3600 ends it one hour later, 0 ends it at its
    // start.
    int32_t LimitTime_I = 0;  // seconds a shown gift pack lasts
    int32_t PurchItemShowInterval_I = 0;
    int32_t IntervalTime = 0;
    // Inside the class this field hides the enum of the same name, so the type must be written
    // there as "enum ShowLocation".
    int32_t ShowLocation = 0;
};
// Column numbers run from 0 to 18 without a gap, in field order, and each text equals its field's
// name; "Type" is also the name the queries of ShopManager filter by.
LEXORA_SYNC_COLUMNS(ShopConfig, SyncColumn::Of(0, "ProductID", &ShopConfig::ProductID),
                    SyncColumn::Of(1, "OrderID", &ShopConfig::OrderID), SyncColumn::Of(2, "Price", &ShopConfig::Price),
                    SyncColumn::Of(3, "PorpID", &ShopConfig::PorpID), SyncColumn::Of(4, "Count", &ShopConfig::Count),
                    SyncColumn::Of(5, "OriginalPrice", &ShopConfig::OriginalPrice),
                    SyncColumn::Of(6, "ExtraCoin", &ShopConfig::ExtraCoin),
                    SyncColumn::Of(7, "SellRepeat", &ShopConfig::SellRepeat), SyncColumn::Of(8, "Type", &ShopConfig::Type),
                    SyncColumn::Of(9, "OnlyOne", &ShopConfig::OnlyOne), SyncColumn::Of(10, "GiftType", &ShopConfig::GiftType),
                    SyncColumn::Of(11, "GiftName", &ShopConfig::GiftName),
                    SyncColumn::Of(12, "GiftDesc", &ShopConfig::GiftDesc),
                    SyncColumn::Of(13, "GiftIcon", &ShopConfig::GiftIcon), SyncColumn::Of(14, "GiftBg", &ShopConfig::GiftBg),
                    SyncColumn::Of(15, "LimitTime_I", &ShopConfig::LimitTime_I),
                    SyncColumn::Of(16, "PurchItemShowInterval_I", &ShopConfig::PurchItemShowInterval_I),
                    SyncColumn::Of(17, "IntervalTime", &ShopConfig::IntervalTime),
                    SyncColumn::Of(18, "ShowLocation", &ShopConfig::ShowLocation))

}  // namespace lexora
