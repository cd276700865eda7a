// The gift pop-up over the packaged catalogue: its prop slots, price and discount tip, the headline and
// body of the description, one purchase for two taps and the close that points to the shop.
#include <gtest/gtest.h>

#include "analytics/BQAnalyReport.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/HomeFixture.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/ShopManager.h"
#include "shop/ui/UIGiftNotify.h"

namespace lexora::testing {
namespace {

// Runs on the home fixture because the pop-up is opened through the page manager over an open home
// page.
class GiftNotifyTest : public HomeTest {
protected:
    // The clock is synced before Init, since Init counts a login day by the server's date.
    GiftNotifyTest() {
        SyncServerTime();
        PlayerBehaiverData::instance().Init();
    }
    // The item travels as the page parameter. The cast gives null when the manager returns no such
    // page, which is why callers assert the result before using it. The two frames let the page
    // open and fill its texts.
    UIGiftNotify* Open(std::shared_ptr<DataShopItem> item) {
        OpenedHome();
        auto* page = dynamic_cast<UIGiftNotify*>(manager->OpenUI(UIGiftNotify::kPageName, item));
        Frames(2);
        return page;
    }
    std::string TextAt(PageBase* page, const char* path) {
        auto* text = page->gameObject()->FindChild(path)->GetComponent<engine::Text>();
        return text ? text->text() : "<none>";
    }
    bool Shown(PageBase* page, const char* path) { return page->gameObject()->FindChild(path)->ActiveSelf(); }
};

TEST_F(GiftNotifyTest, FillsSlotsPriceTipAndTheSplitDescription) {
    // Without the store the price is the catalogue's dollars inside text 20030.
    auto item = std::make_shared<DataShopItem>("com.lexora.limited_pack", std::nullopt);
    // The price is changed on the item's own row before the page opens, because the page takes its
    // texts while opening.
    item->Config()->Price = 4.99f;
    UIGiftNotify* page = Open(item);
    ASSERT_TRUE(page);
    EXPECT_EQ(TextAt(page, "Panel/BuyButton/Price"), "Buy $4.99");
    // Coins have their own slot directly under Root, and the other props sit under PropRoot. Slots
    // the pack has nothing for must be hidden, the advert slot included.
    EXPECT_TRUE(Shown(page, "Panel/Root/Prop0"));
    EXPECT_EQ(TextAt(page, "Panel/Root/Prop0/Count"), "500");
    EXPECT_TRUE(Shown(page, "Panel/Root/PropRoot/Prop3"));  // hints
    EXPECT_EQ(TextAt(page, "Panel/Root/PropRoot/Prop3/Count"), "3");
    for (const char* hidden : {"Panel/Root/PropRoot/Prop1", "Panel/Root/PropRoot/Prop2", "Panel/Root/PropRoot/Prop4",
                               "Panel/Root/ADRoot"}) {
        EXPECT_FALSE(Shown(page, hidden)) << hidden;
    }
    // The tip depends on the row's original price: the next test sets that to 0 and expects the
    // tip hidden.
    EXPECT_TRUE(Shown(page, "Panel/Tip"));
    EXPECT_EQ(TextAt(page, "Panel/Tip/Text1"), "60%");
    // One description text is split into a headline and a body, and the plain title gives way to
    // them.
    EXPECT_FALSE(Shown(page, "Panel/Title/Text"));
    EXPECT_EQ(TextAt(page, "Panel/Desc/Title"), "Special Offer");
    EXPECT_TRUE(Shown(page, "Panel/Desc/Body"));
    EXPECT_EQ(TextAt(page, "Panel/Desc/Body"), "Coins and hints for a short time only!");
}

TEST_F(GiftNotifyTest, DescriptionFormsAndNoDiscount) {
    struct Case {
        int desc;
        bool titleShown, headShown, bodyShown;
    };
    // 70067 "OK" has no separator; 0 is no description.
    for (const Case c : {Case{70067, false, true, false}, Case{0, true, false, false}}) {
        auto item = std::make_shared<DataShopItem>("com.lexora.limited_pack", std::nullopt);
        item->Config()->GiftDesc = c.desc;
        item->Config()->OriginalPrice = 0;
        UIGiftNotify* page = Open(item);
        ASSERT_TRUE(page);
        EXPECT_EQ(Shown(page, "Panel/Title/Text"), c.titleShown) << c.desc;
        EXPECT_EQ(Shown(page, "Panel/Desc/Title"), c.headShown) << c.desc;
        EXPECT_EQ(Shown(page, "Panel/Desc/Body"), c.bodyShown) << c.desc;
        EXPECT_FALSE(Shown(page, "Panel/Tip"));
        // The close needs frames to finish; the next round opens the same page again and must not
        // meet the one still closing.
        page->Close();
        Frames(30);
    }
}

TEST_F(GiftNotifyTest, TwoTapsBuyOnceAndABoughtPackClosesThePopUp) {
    // The shop needs its frame before StoreProductOf is asked, so that the item carries a store
    // product and the button shows the store's $1.99.
    ShopManager::Instance()->Init();
    Frames(1);
    ASSERT_TRUE(ShopManager::Instance()->PurchasingInitialized());
    const std::string id = "com.lexora.limited_pack";
    UIGiftNotify* page = Open(std::make_shared<DataShopItem>(id, ShopManager::Instance()->StoreProductOf(id)));
    ASSERT_TRUE(page);
    EXPECT_EQ(TextAt(page, "Panel/BuyButton/Price"), "Buy $1.99");
    auto* buy = page->gameObject()->FindChild("Panel/BuyButton")->GetComponent<engine::Button>();
    const int coins = Player().GetBalance();
    // Both presses come without a frame between them, so the store cannot have answered the first.
    // The page's purchasing state has to stop the second: one payment and 500 coins, not two and
    // 1000.
    buy->Press();
    buy->Press();
    EXPECT_TRUE(page->InPurchasing());
    EXPECT_EQ(ShopManager::Instance()->buyAddress, BuyAddress::BuyIceBreak);
    // Three frames cover the store's answer and the grant; the thirty further down cover the
    // closing of the page.
    Frames(3);
    EXPECT_EQ(PlayerBehaiverData::instance().GetPlayerPayTimes(), 1);
    EXPECT_EQ(Player().GetBalance(), coins + 500);
    Frames(30);
    EXPECT_FALSE(manager->CheckPageIsOpen(UIGiftNotify::kPageName));
}

TEST_F(GiftNotifyTest, CloseOpensTheShopTipAndANonPackParameterFillsNothing) {
    UIGiftNotify* page = Open(std::make_shared<DataShopItem>("com.lexora.limited_pack", std::nullopt));
    ASSERT_TRUE(page);
    page->gameObject()->FindChild("Panel/Close")->GetComponent<engine::Button>()->Press();
    Frames(30);
    EXPECT_FALSE(manager->CheckPageIsOpen(UIGiftNotify::kPageName));
    EXPECT_TRUE(manager->CheckPageIsOpen("UIWindowTips"));

    // Drops the rows reported by the first pop-up, so a page-show row found below could come from
    // the second opening alone.
    BQAnalyReport::Clear();
    // A string in place of a pack still opens the page, but leaves it without an item. BuyGift
    // must then return without entering the purchasing state, and the price text stays empty.
    auto* bare = dynamic_cast<UIGiftNotify*>(manager->OpenUI(UIGiftNotify::kPageName, std::string("not a pack")));
    Frames(2);
    ASSERT_TRUE(bare);
    bare->BuyGift();
    EXPECT_FALSE(bare->InPurchasing());
    EXPECT_EQ(TextAt(bare, "Panel/BuyButton/Price"), "");
    for (const auto& row : BQAnalyReport::Rows()) EXPECT_NE(row.table, "Pageshow");  // no pack, no page-show row
}

TEST_F(GiftNotifyTest, OpeningWithAPackReportsItsSalePage) {
    BQAnalyReport::Clear();
    UIGiftNotify* page = Open(std::make_shared<DataShopItem>("com.lexora.limited_pack", std::nullopt));
    ASSERT_TRUE(page);
    std::vector<BQAnalyReport::Row> shows;
    // Rows of other tables may be reported as well, so only page-show rows are counted. Exactly
    // one is expected although the home page opens too, and its page name is "Sale_" followed by
    // the product id.
    for (const auto& row : BQAnalyReport::Rows()) {
        if (row.table == "Pageshow") shows.push_back(row);
    }
    ASSERT_EQ(shows.size(), 1u);
    const BQAnalyReport::Row& row = shows.front();
    EXPECT_EQ(row.fields.at("Pageaction"), "1");
    EXPECT_EQ(row.fields.at("pageName"), "Sale_com.lexora.limited_pack");
    EXPECT_EQ(row.fields.at("appRecommend"), "");
    EXPECT_EQ(row.fields.at("sceneName"), "login");
}

}  // namespace
}  // namespace lexora::testing
