// The shop page over the packaged catalogue and store stand-in: the short list and its expansion, the
// rows per section, one purchase for two taps, the rebuild after a purchase and the watch-ads hand-over
// when the page closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "analytics/BQAnalyReport.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "engine/assets/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/HomeFixture.h"
#include "platform/StoreService.h"
#include "shop/PlayerBehaiverData.h"
#include "shop/ShopManager.h"
#include "shop/ShopPageFakes.h"
#include "shop/ui/UILexoraShop.h"

namespace lexora::testing {
namespace {

class ShopPageTest : public HomeTest {
protected:
    ShopPageTest() {
        SyncServerTime();
        PlayerBehaiverData::instance().Init();
        ShopManager::Instance()->Init();
        Frames(1);
    }

    UILexoraShop* OpenShop() {
        OpenedHome();
        auto* shop = dynamic_cast<UILexoraShop*>(manager->OpenUI(UILexoraShop::kPageName));
        Frames(30);
        return shop;
    }
    // A type without rows gets no entry, but reading it with operator[] yields 0, so tests can
    // expect 0 for absent types.
    static std::map<ShopItemType, int> RowsByType(const UILexoraShop& shop) {
        std::map<ShopItemType, int> rows;
        for (const auto& row : shop.Items()) ++rows[row->Data()->Type()];
        return rows;
    }
    // The page keeps ownership of the row. Look it up again after a purchase, since the rebuild
    // replaces the rows.
    static UIShopItem* RowOf(const UILexoraShop& shop, const std::string& productId) {
        for (const auto& row : shop.Items()) {
            if (row->Data()->ProductId() == productId) return row.get();
        }
        return nullptr;
    }
    // Goes through the row's Button component, as a player's tap would. A failed ASSERT here
    // returns from this helper only; the calling test carries on.
    static void Tap(UIShopItem* row) {
        ASSERT_TRUE(row && row->Root());
        auto* button = row->Root()->FindChild("Panel")->GetComponent<engine::Button>();
        ASSERT_TRUE(button);
        button->Press();
    }
};

TEST_F(ShopPageTest, OpensShortExpandsToTheWholeListAndNeverShowsOtherPagesPacks) {
    UILexoraShop* shop = OpenShop();
    ASSERT_TRUE(shop && shop->isOpened);
    EXPECT_TRUE(shop->IsShrink());
    std::map<ShopItemType, int> rows = RowsByType(*shop);
    EXPECT_EQ(rows[ShopItemType::e_Gold], 2);
    EXPECT_EQ(rows[ShopItemType::e_Common], 2);
    EXPECT_EQ(rows[ShopItemType::e_RemoveAD], 1);
    EXPECT_EQ(rows[ShopItemType::e_Bee], 0);

    engine::GameObject* more = shop->gameObject()->FindChild("Panel/Scroll View/Viewport/Content/More offrs button");
    ASSERT_TRUE(more);
    more->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(shop->IsShrink());
    EXPECT_FALSE(more->ActiveSelf());
    // The map is a snapshot taken when it is built, so the rows have to be counted again after
    // expanding.
    rows = RowsByType(*shop);
    EXPECT_EQ(rows[ShopItemType::e_Gold], 5);
    EXPECT_EQ(rows[ShopItemType::e_Common], 3);
    EXPECT_EQ(rows[ShopItemType::e_Bee], 1);
    for (ShopItemType never : {ShopItemType::e_TilePack, ShopItemType::e_BingoPack, ShopItemType::e_MiniBP,
                               ShopItemType::e_BattlePass, ShopItemType::e_EndlessGift}) {
        EXPECT_EQ(rows[never], 0) << static_cast<int>(never);
    }
    // Coin rows sit in the coin panel in list order, after the template; the price is the store's.
    UIShopItem* coins = RowOf(*shop, "com.lexora.coins_1200");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->Root()->Parent()->Name(), "NormalPanel");
    auto* count = coins->Root()->FindChild("Panel/Gold/Count")->GetComponent<engine::Text>();
    EXPECT_EQ(count->text(), "1200");
    EXPECT_FALSE(coins->Root()->FindChild("Panel/Gold/ExtraCount")->ActiveSelf());  // no pass right

    // Opening again starts from the short list.
    shop->Close();
    Frames(30);
    shop = dynamic_cast<UILexoraShop*>(manager->OpenUI(UILexoraShop::kPageName));
    Frames(30);
    // The expansion belongs to one opening: the page had grown to five coin rows and is back to
    // two.
    EXPECT_TRUE(shop->IsShrink());
    EXPECT_EQ(RowsByType(*shop)[ShopItemType::e_Gold], 2);
}

TEST_F(ShopPageTest, EveryOpeningReportsThePageShowByHowTheShopWasReached) {
    OpenedHome();
    // Cleared once home is open, so rows reported on the way there don't count towards the total
    // of two at the end.
    BQAnalyReport::Clear();
    // Opened by the player (0) or for lack of coins (1).
    for (const auto& [buyFrom, action] : std::vector<std::pair<int, std::string>>{{0, "2"}, {1, "1"}}) {
        // Set before the page opens, because the report made on opening derives its action from
        // it: 0 gives "2" and 1 gives "1".
        ShopManager::Instance()->BuyFrom = buyFrom;
        auto* shop = dynamic_cast<UILexoraShop*>(manager->OpenUI(UILexoraShop::kPageName));
        Frames(30);
        ASSERT_TRUE(shop && shop->isOpened);
        // Searches from the back to find the newest page show, skipping rows of other tables that
        // may have been reported after it.
        auto last = std::find_if(BQAnalyReport::Rows().rbegin(), BQAnalyReport::Rows().rend(),
                                 [](const BQAnalyReport::Row& r) { return r.table == "Pageshow"; });
        ASSERT_NE(last, BQAnalyReport::Rows().rend()) << buyFrom;
        const BQAnalyReport::Row& row = *last;
        EXPECT_EQ(row.fields.at("Pageaction"), action) << buyFrom;
        EXPECT_EQ(row.fields.at("pageName"), "Shop");
        EXPECT_EQ(row.fields.at("appRecommend"), "");
        EXPECT_EQ(row.fields.at("sceneName"), "login");  // the home page's scene
        // The page must be fully closed before the next round, so that OpenUI makes a new opening
        // with its own report.
        shop->Close();
        Frames(30);
    }
    size_t shows = 0;
    // The comparison is evaluated before +=, so a Pageshow row adds 1 and another row adds 0.
    for (const auto& row : BQAnalyReport::Rows()) shows += row.table == "Pageshow";
    EXPECT_EQ(shows, 2u);
}

TEST_F(ShopPageTest, TwoQuickTapsStartOnePurchaseAndTheRowsAreRebuilt) {
    UILexoraShop* shop = OpenShop();
    ASSERT_TRUE(shop);
    UIShopItem* coins = nullptr;
    for (const auto& row : shop->Items()) {
        if (!coins && row->Data()->Type() == ShopItemType::e_Gold) coins = row.get();
    }
    ASSERT_TRUE(coins);
    const std::string id = coins->Data()->ProductId();
    // The amount and the balance are copied before the tap, because the row they describe is gone
    // once the purchase has rebuilt the list.
    const int gold = coins->Data()->Gold();
    const int balance = Player().GetBalance();
    const auto* firstRows = shop->Items().front().get();
    Tap(coins);
    // No frame runs between the taps, so the second arrives while the first purchase is still
    // under way and has to be ignored.
    Tap(coins);
    EXPECT_TRUE(shop->InPurchasing());
    Frames(3);
    EXPECT_FALSE(shop->InPurchasing());
    // For a 200-coin row this expects balance + 200; a second purchase would make it + 400.
    EXPECT_EQ(Player().GetBalance(), balance + gold);  // granted once
    EXPECT_EQ(PlayerBehaiverData::instance().GetPlayerPayTimes(), 1);
    EXPECT_NE(shop->Items().front().get(), firstRows);  // rebuilt
    EXPECT_TRUE(shop->IsShrink());
}

TEST_F(ShopPageTest, AFailedPurchaseUnlocksThePageAndKeepsItsRows) {
    UILexoraShop* shop = OpenShop();
    ASSERT_TRUE(shop && !shop->Items().empty());
    auto* store = dynamic_cast<platform::LocalStore*>(&platform::StoreService::Current());
    ASSERT_TRUE(store);
    // Set before the tap, since the store decides the outcome of the purchase that the tap starts.
    store->failNextPurchase = platform::PurchaseFailureReason::UserCancelled;
    const auto* before = shop->Items().front().get();
    Tap(shop->Items().front().get());
    Frames(3);
    EXPECT_FALSE(shop->InPurchasing());
    // The same row object is still in place: a failure unlocks the page without the rebuild that
    // follows a success.
    EXPECT_EQ(shop->Items().front().get(), before);
    EXPECT_EQ(PlayerBehaiverData::instance().GetPlayerPayTimes(), 0);
}

TEST_F(ShopPageTest, ClosingQueuesWatchAdsOnlyUnderTheAdvertRuleAndNeverOverTheRewardPage) {
    // The first two flags say whether the advert hook is installed and what it answers, the third
    // whether a reward page opens during closing, and the last is the expected result. Only an
    // installed hook answering true, with no reward page, leads to the pop-up.
    struct Case {
        bool hooked;
        bool rule;
        bool rewardOnTop;
        bool queued;
    };
    for (const Case c : {Case{false, false, false, false}, Case{true, false, false, false}, Case{true, true, false, true},
                         Case{true, true, true, false}}) {
        // New fakes for each case, so a hook set by one case is not carried into the next; the
        // first case needs it unset.
        ShopPageFakes fakes;
        fakes.Install();
        // The rule is copied into the lambda, so it holds no reference to the loop variable.
        if (c.hooked) fakes.adverts->canShowCloseShopRewardVideo = [rule = c.rule] { return rule; };
        // Drops a request an earlier case may have left in the queue, which would otherwise be
        // counted in this one.
        manager->RemoveOpenTask("WatchAds");
        int watchAds = 0;
        onOpen["WatchAds"] = [&watchAds] { ++watchAds; };
        UILexoraShop* shop = OpenShop();
        ASSERT_TRUE(shop);
        shop->Close();
        // The reward page opening while the shop closes is the current page when the shop has closed.
        if (c.rewardOnTop) CommonMethod::ShowReward(kCoinItemId, 10, PropFrom::Shop);
        Frames(60);
        EXPECT_EQ(watchAds, c.queued ? 1 : 0) << c.hooked << c.rule << c.rewardOnTop;
        // Pages that did open are also taken out of the history, so the next case starts from home
        // and they don't come back by themselves.
        for (const char* open : {"WatchAds", "GameReward"}) {
            if (manager->CheckPageIsOpen(open)) manager->CloseAndRemoveFromHistory(open);
        }
        Frames(60);
    }
}

TEST_F(ShopPageTest, CoinRowBackgroundFollowsItsPlace) {
    UILexoraShop* shop = OpenShop();
    ASSERT_TRUE(shop);
    engine::GameObject* templ = shop->gameObject()->FindChild("Panel/Scroll View/Viewport/Content/NormalPanel/NormalItem");
    ASSERT_TRUE(templ);
    auto item = ShopManager::Instance()->GetDataShopItemByProductID("com.lexora.coins_200");
    ASSERT_TRUE(item);
    // Keys are places in the list. Place 0 takes the top background and 6 the bottom one; between
    // them odd places (1, 5) take the plain one and 2 the deep one.
    const std::map<int, const char*> cases = {{0, "Panel/ItemUpBG"}, {1, "Panel/ItemBG"}, {2, "Panel/ItemBGDeep"},
                                              {5, "Panel/ItemBG"}, {6, "Panel/ItemDownBG"}};
    for (const auto& [index, shown] : cases) {
        engine::GameObject* copy = engine::Instantiate(templ, templ->Parent());
        UINormalShopItem row(copy, {}, item, index, shop);
        // Checking all four backgrounds proves that exactly one is visible, not merely that the
        // expected one is.
        for (const char* bg : {"Panel/ItemUpBG", "Panel/ItemBG", "Panel/ItemBGDeep", "Panel/ItemDownBG"}) {
            EXPECT_EQ(copy->FindChild(bg)->ActiveSelf(), std::string(bg) == shown) << index << " " << bg;
        }
        row.Destroy();
    }
}

}  // namespace
}  // namespace lexora::testing
