/*
 * Checks how ShopManager turns the catalogue rows into typed lists, price texts, a reference
 * product and the short list of offers. Lists are read first without the store's answer and then,
 * one frame later, with it. The reference product and the short list depend on the payments
 * recorded in PlayerBehaiverData and on the user group set through NativeBridge, so those tests
 * build up a pay history step by step. Tests that need other rows change the configuration before
 * the shop or the item reads it.
 */
#include <gtest/gtest.h>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "data/archive/DataManager.h"
#include "platform/NativeBridge.h"
#include "shop/ShopFixture.h"

namespace lexora::testing {
namespace {

// Keeps the list's order, so the comparisons below check positions as well as membership.
std::vector<std::string> Ids(const ShopManager::ItemList& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item->ProductId());
    return ids;
}

// Writes the payment straight into the pay history, past BuyProduct and the store, so no goods are
// granted. The cents are free of the catalogue price: the large bundle is recorded at 9999 in one
// test and at 1499 in another.
void Pay(const std::string& id, int cents, int times = 1) {
    for (int i = 0; i < times; ++i) PlayerBehaiverData::instance().UserBuy(id, cents);
}

// Calls the two Init steps itself instead of StartShop, which would also run the frame that brings
// the store's answer and so hide the offline state.
TEST_F(ShopTest, ListsByTypeAndLocationBeforeAndAfterTheStore) {
    PlayerBehaiverData::instance().Init();
    auto* shop = ShopManager::Instance();
    shop->Init();
    // Offline: US prices, no mini pass list.
    EXPECT_EQ(Ids(shop->NormalDatas()), (std::vector<std::string>{"com.lexora.coins_200", "com.lexora.coins_1200", "com.lexora.coins_2600",
                                                                  "com.lexora.coins_5500", "com.lexora.coins_15000"}));
    // GoldIndex is the zero-based position in the coin list: coins_2600 is the third pack, so 2.
    EXPECT_EQ(shop->NormalDatas()[2]->GoldIndex, 2);
    EXPECT_EQ(Ids(shop->BeeDatas()), std::vector<std::string>{"com.lexora.bees_5"});
    EXPECT_EQ(Ids(shop->TileShopItemDatas()), (std::vector<std::string>{"com.lexora.tile_shop_pack", "com.lexora.tile_pack_duo",
                                                                       "com.lexora.tile_pack_trio", "com.lexora.tile_pack_mix"}));
    EXPECT_EQ(Ids(shop->TilePropPackDatas()), (std::vector<std::string>{"com.lexora.tile_undo_3", "com.lexora.tile_magnet_3",
                                                                       "com.lexora.tile_shuffle_3"}));
    EXPECT_EQ(Ids(shop->BingoShopDatas()), (std::vector<std::string>{"com.lexora.bingo_pack", "com.lexora.bingo_tokens_1", "com.lexora.bingo_tokens_2", "com.lexora.bingo_tokens_3"}));
    EXPECT_TRUE(shop->MiniBPShopItemDatas().empty());
    // Offline the remove-ads offer closes the list; after the store's answer it moves to the
    // front.
    EXPECT_EQ(shop->PermanentDatas().back()->ProductId(), ShopManager::RemoveADProductID);
    EXPECT_EQ(ShopManager::PriceText(*shop->NormalDatas()[1]), "$4.99");
    Frames(1);
    // The store knows them: the remove-ads offer first, the mini pass list filled, store prices.
    EXPECT_EQ(shop->PermanentDatas().front()->ProductId(), ShopManager::RemoveADProductID);
    EXPECT_EQ(Ids(shop->MiniBPShopItemDatas()), std::vector<std::string>{"com.lexora.minipass"});
    // The price text is "$4.99" both offline and online, so the presence of the store product is
    // what shows that the second reading has the store behind it.
    ASSERT_TRUE(shop->NormalDatas()[1]->Product());
    EXPECT_EQ(ShopManager::PriceText(*shop->NormalDatas()[1]), "$4.99");
    EXPECT_EQ(shop->NormalDatas()[1]->SpecialItems()[0], 1200);
}

TEST_F(ShopTest, RowWithCoinsAndBeesKeepsTheLaterAsGold) {
    // The row pairs ids and counts by position: 10013 with 5, 10010 with 700, 10024 with 1. The
    // bees come first, yet Gold must be 700 and not 5. The 700 lands in slot 0 of SpecialItems and
    // the 5 in slot 4, while 10024 shows up as RemoveAD.
    ChangeConfig("UPDATE ShopConfig SET PorpID = '10013,10010,10024', Count = '5,700,1' WHERE ProductID = 'com.lexora.bees_5'");
    DataShopItem item("com.lexora.bees_5", std::nullopt);
    EXPECT_EQ(item.Gold(), 700);
    EXPECT_TRUE(item.RemoveAD());
    EXPECT_EQ(item.ListProps().size(), 2u);
    EXPECT_EQ(item.SpecialItems(), (std::array<int, 5>{700, 0, 0, 0, 5}));
}

TEST_F(ShopTest, APassRowWithoutItemsListsNoneAndLogsNothing) {
    // Capturing starts before the item is built, so an error logged while its empty prop columns
    // are parsed would be caught too.
    LogCapture log;
    DataShopItem item("com.lexora.minipass", std::nullopt);
    EXPECT_TRUE(item.ListProps().empty());
    EXPECT_EQ(item.Gold(), 0);
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
}

TEST_F(ShopTest, CurrencySymbols) {
    // An empty code gives an empty symbol, while an unknown code falls back to the dollar sign.
    EXPECT_EQ(ShopManager::GetCurrencySymbol(""), "");
    EXPECT_EQ(ShopManager::GetCurrencySymbol("XYZ"), "$");
    EXPECT_EQ(ShopManager::GetCurrencySymbol("EUR"), "€");
    // The right-to-left mark is written as an escape because it is invisible in the source. The
    // SAR symbol also ends in a space and the AED symbol does not, so trimming either text would
    // break the match.
    EXPECT_EQ(ShopManager::GetCurrencySymbol("AED"), "د.إ.\u200F");
    EXPECT_EQ(ShopManager::GetCurrencySymbol("SAR"), "ر.س.\u200F ");
}

TEST_F(ShopTest, ReferenceProductByGroup) {
    StartShop();
    auto* shop = ShopManager::Instance();
    // Only excluded records: the first bee pack.
    Pay(ShopManager::RemoveADProductID, 399);
    Pay("com.lexora.limited_pack", 199);
    EXPECT_EQ(shop->GetXProductId(), "com.lexora.bees_5");
    // A at 499 once, B at 199 three times.
    Pay("com.lexora.coins_1200", 499);
    // B leads in count (3 to 1) and in total (597 to 499 cents), A in the price of a single
    // payment. Group 1 yields A and group 2 yields B, from the same history.
    Pay("com.lexora.bees_5", 199, 3);
    platform::NativeBridge::SetUserIDGroup(1);
    EXPECT_EQ(shop->GetXProductId(), "com.lexora.coins_1200");
    platform::NativeBridge::SetUserIDGroup(2);
    EXPECT_EQ(shop->GetXProductId(), "com.lexora.bees_5");
}

TEST_F(ShopTest, ShortListForPayHistories) {
    StartShop();
    auto* shop = ShopManager::Instance();
    // No payments: the reference is the bee pack (no coin position): bundles 0 and 1, coins 0 and 1.
    EXPECT_EQ(Ids(shop->ShrinkDataShopItems()),
              (std::vector<std::string>{ShopManager::RemoveADProductID, "com.lexora.bundle_small", "com.lexora.bundle_medium",
                                        "com.lexora.coins_200", "com.lexora.coins_1200"}));
    // A coin pack of 19.99 bought: the bundle above it does not exist (the two dearest), coins 3 and 4.
    platform::NativeBridge::SetUserIDGroup(1);
    // Payments add up through the test, and group 1 stays set for the steps that follow. 1999
    // cents is the dearest payment so far, which makes this coin pack the reference.
    Pay("com.lexora.coins_5500", 1999);
    EXPECT_EQ(Ids(shop->ShrinkDataShopItems()),
              (std::vector<std::string>{ShopManager::RemoveADProductID, "com.lexora.bundle_medium", "com.lexora.bundle_large",
                                        "com.lexora.coins_5500", "com.lexora.coins_15000"}));
    // The dearest bundle: the last two bundles; the first coin pack above 14.99 is 19.99 (index 3).
    Pay("com.lexora.bundle_large", 9999);
    EXPECT_EQ(Ids(shop->ShrinkDataShopItems()),
              (std::vector<std::string>{ShopManager::RemoveADProductID, "com.lexora.bundle_medium", "com.lexora.bundle_large",
                                        "com.lexora.coins_2600", "com.lexora.coins_5500"}));
    // Owning remove-ads drops the offer.
    Player().AddProp(10024, 1);
    EXPECT_EQ(shop->ShrinkDataShopItems().front()->ProductId(), "com.lexora.bundle_medium");
}

TEST_F(ShopTest, ShortListWithShortListsStaysInside) {
    // Leaves one bundle and one coin pack, so neither list can fill its usual pair. The short list
    // must then hold one of each and not reach past the end. The rows go before StartShop because
    // the shop builds its lists there.
    ChangeConfig("DELETE FROM ShopConfig WHERE Type = 3 AND ProductID <> 'com.lexora.bundle_large'");
    ChangeConfig("DELETE FROM ShopConfig WHERE Type = 4 AND ProductID <> 'com.lexora.coins_200'");
    StartShop();
    Pay("com.lexora.bundle_large", 1499);
    EXPECT_EQ(Ids(ShopManager::Instance()->ShrinkDataShopItems()),
              (std::vector<std::string>{ShopManager::RemoveADProductID, "com.lexora.bundle_large", "com.lexora.coins_200"}));
}

TEST_F(ShopTest, NewCatalogueWindowIncludesBothEnds) {
    // One value holds both ends of the window, joined by "&". The four install times lie exactly
    // on each end and one second outside it, so an exclusive comparison at either end would fail.
    ChangeConfig("INSERT OR REPLACE INTO ConstantConfig (Id, Value) VALUES (34, '2024/1/01 00:00:00&2030/12/31 23:59:59')");
    // The constants must be read again after the change, or the check would still work with the
    // earlier window.
    ConstantData::Instance()->RefreshConstantConfigs();
    for (auto [install, isNew] : {std::pair{"2024-01-01 00:00:00", true}, {"2030-12-31 23:59:59", true},
                                  {"2023-12-31 23:59:59", false}, {"2031-01-01 00:00:00", false}}) {
        Archive().SetString("InstallApkTime", install);
        EXPECT_EQ(ShopManager::IsNewShopConfigPlayer(), isNew) << install;
    }
}

}  // namespace
}  // namespace lexora::testing
