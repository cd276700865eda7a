// The tile prop pages over the packaged templates: which pack each buy address offers and which advert
// placement goes with it, the prop icons, the single-prop page's row and purchase (99 then 98, a failed
// or cancelled purchase, none left, offline), the advert offer when the page closes, the advert page,
// the prop shop's rows (props, discount, scrolling), the once-a-week reset of the counts of modes 0, 1
// and 6 only, product ids as bound values, and the daily advert record's date test.
#include <gtest/gtest.h>

#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/PageStubs.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "tile/TilePropManager.h"
#include "tile/shop/PropShopFixture.h"
#include "tile/shop/UITilePropPack.h"
#include "tile/shop/UITilePropShop.h"
#include "tile/shop/UITileWatchAds.h"

namespace lexora::testing {
namespace {

const std::string kRow = "Panel/Rows/Item";

TEST_F(PropShopTest, EachBuyAddressOffersTheFirstPackOfItsListWhoseFirstPropIsItsProp) {
    struct Case {
        int address, location, prop, placement;
    };
    // Addresses that share a location also share one list, so the prop has to tell their packs
    // apart. Location 3 ends up holding empty3, heart3, first6, second6, first7, second7, first8
    // and second8, and address 7 must still come out with first7 through its prop 19003.
    const Case cases[] = {
        {6, 3, 19002, 19},   {7, 3, 19003, 20},   {8, 3, 19004, 21},   {9, 5, 19006, 22},   {10, 5, 19007, 23},
        {11, 5, 19008, 24},  {12, 7, 19009, 25},  {13, 7, 19010, 26},  {14, 7, 19011, 27},  {15, 10, 19020, 29},
        {16, 10, 19021, 30}, {17, 10, 19022, 31}, {18, 10, 19023, 32}, {19, 11, 19024, 33}, {20, 11, 19025, 34},
        {21, 11, 19026, 35}, {22, 13, 19029, 37}, {23, 13, 19027, 36}, {24, 13, 19028, 38}, {25, 16, 19002, 41},
        {26, 16, 19003, 42}, {27, 16, 19004, 43}, {28, 18, 19036, 47}, {29, 18, 19037, 48}, {30, 18, 19038, 49},
    };
    // Each list: a row without props and one led by another prop, then two rows per prop (the first wins).
    for (const Case& c : cases) {
        // The first access to a location creates its empty list, which is what sends the first
        // case of each location into the branch that adds the two decoy rows.
        auto& list = script->offers[c.location];
        if (list.empty()) {
            list.push_back(Offer("empty" + std::to_string(c.location), c.location, {}));
            // The wanted prop stands second here. A lookup that accepted a pack for any of its
            // props would return this row for the location's first address and fail the product id
            // check.
            list.push_back(Offer("heart" + std::to_string(c.location), c.location, {{19001, 1}, {c.prop, 1}}));
        }
        list.push_back(Offer("first" + std::to_string(c.address), c.location, {{c.prop, 3}}));
        list.push_back(Offer("second" + std::to_string(c.address), c.location, {{c.prop, 5}}));
    }
    // The lookups run in a second loop so that each one sees the finished lists, with the packs of
    // neighbouring addresses already in place.
    for (const Case& c : cases) {
        const auto pack = TileShopOffers::PackFor(c.address);
        ASSERT_TRUE(pack) << c.address;
        EXPECT_EQ(pack->productId, "first" + std::to_string(c.address));
        EXPECT_EQ(static_cast<int>(TileShopOffers::PlacementOf(c.address)), c.placement) << c.address;
    }
    // Any other request names no pack and the coin placement.
    for (int address : {0, 5, 31, -1}) {
        // The lists are still full at this point, so the empty answer comes from the address
        // itself. 5 and 31 lie just outside the range 6 to 30 that the table covers.
        EXPECT_FALSE(TileShopOffers::PackFor(address)) << address;
        EXPECT_EQ(static_cast<int>(TileShopOffers::PlacementOf(address)), 4) << address;
    }
}

TEST_F(PropShopTest, EveryTilePropHasItsIconAndOtherIdsShowNothing) {
    EXPECT_STREQ(TilePropIcon::SpriteName(19001), "wtile_01_heart");
    EXPECT_STREQ(TilePropIcon::SpriteName(19002), "icon_return");
    EXPECT_STREQ(TilePropIcon::SpriteName(19010), "wtile_01_Prop02");
    EXPECT_STREQ(TilePropIcon::SpriteName(19028), "icon_return");
    EXPECT_STREQ(TilePropIcon::SpriteName(19038), "ScrewToolbox");
    // Walks the manager's own prop list, so a prop added there without an icon name fails here
    // even if nobody extends the samples above.
    for (const TilePropManager::Prop& p : TilePropManager::Props()) EXPECT_NE(TilePropIcon::SpriteName(p.id), nullptr) << p.id;
    // An id without an icon gives a null pointer, not an empty string, so a caller has to test the
    // result before building a path from it.
    for (int id : {19005, 19012, 19015, 19019, 19030, 19033, 19035, 10010, 0}) EXPECT_EQ(TilePropIcon::SpriteName(id), nullptr) << id;
    // The sprites are in the packaged atlas; an id without one leaves the image empty and off.
    engine::GameObject* go = engine::GameObject::Create("Icon");
    auto* image = go->AddComponent<engine::Image>();
    // A prop with an icon is shown first on purpose: the later call with 19005 then has a sprite
    // to clear and an enabled image to switch off. In the other order the untouched starting state
    // could pass for the cleared one.
    TilePropIcon::Show(image, 19004);
    EXPECT_EQ(image->spriteName(), "Atlas/TileProp/wtile_01_Prop01");
    EXPECT_NE(image->sprite(), nullptr);
    EXPECT_TRUE(image->Enabled());
    TilePropIcon::Show(image, 19005);
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_FALSE(image->Enabled());
}

TEST_F(PropShopTest, APackBoughtOnceReads98AndTheGrantReportsIt) {
    AddOffer(Offer("tile_undo_3", 3, {{19002, 3}}));
    // By the table above, address 6 stands for location 3 and prop 19002, so the page finds this
    // offer only because both match. The address is set before the page opens.
    script->address = 6;
    auto* page = Open<UITilePropPack>(UITilePropPack::kPageName);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(script->scene, 4);
    engine::GameObject* pageRoot = page->gameObject();
    ASSERT_NE(pageRoot->FindChild(kRow), nullptr);
    EXPECT_EQ(TextAt(pageRoot, kRow + "/Panel/BuyBtn/Price"), "$0.99");
    EXPECT_EQ(TextAt(pageRoot, kRow + "/Panel/PropRoot/PropPanel/CountBg/Count"), "3");
    EXPECT_EQ(TextAt(pageRoot, kRow + "/Panel/RemindText"), "Remaining purchases: 99");
    auto* icon = pageRoot->FindChild(kRow + "/Panel/PropRoot/PropPanel/Prop")->GetComponent<engine::Image>();
    EXPECT_EQ(icon->spriteName(), "Atlas/TileProp/icon_return");

    // The button that buys sits on the row's whole Panel; BuyBtn is only read for its price text.
    UGUIUtility::FindComponent<engine::Button>(pageRoot, kRow + "/Panel")->Press();
    ASSERT_EQ(script->buys, std::vector<std::string>{"tile_undo_3"});
    // Between the press and Settle the purchase is pending, and the page shows it in two ways: its
    // purchasing flag and the active LockPanel. Both have to be undone when the store answers.
    EXPECT_TRUE(page->InPurchasing());
    EXPECT_TRUE(pageRoot->FindChild("LockPanel")->ActiveSelf());
    EXPECT_EQ(adverts->bannersRemoved, 1);
    // A tap while the store works asks nothing more.
    UGUIUtility::FindComponent<engine::Button>(pageRoot, kRow + "/Panel")->Press();
    EXPECT_EQ(script->buys.size(), 1u);
    // Ends the pending store call with success. The pack had no stored count and therefore read
    // 99, so one purchase brings it to 98, in the stored value and in the row's text alike.
    Settle(true);
    EXPECT_FALSE(page->InPurchasing());
    EXPECT_FALSE(pageRoot->FindChild("LockPanel")->ActiveSelf());
    EXPECT_EQ(TilePackCounts::Remaining("tile_undo_3"), 98);
    EXPECT_EQ(TextAt(pageRoot, kRow + "/Panel/RemindText"), "Remaining purchases: 98");
    // Only a successful purchase leaves this key behind; the next test checks that a failed one
    // does not create it.
    EXPECT_EQ(UPlayerPrefs::GetInt(TilePackPurchase::kTimeScaleKey, 0), 3);
    ASSERT_EQ(neighbours->rewardRows.size(), 1u);
    // The source carries the product id, so two packs that grant the same prop can be told apart
    // in the report. 19002 and 3 are the pack's prop and its amount.
    EXPECT_EQ(neighbours->rewardRows[0], "Tile_LevelMap|TileShop_tile_undo_3|19|19002|3|0");
}

TEST_F(PropShopTest, FailedNoneLeftAndOfflinePurchasesChangeNoCount) {
    AddOffer(Offer("tile_undo_3", 3, {{19002, 3}}));
    script->address = 6;
    auto* page = Open<UITilePropPack>(UITilePropPack::kPageName);
    ASSERT_NE(page, nullptr);
    engine::GameObject* pageRoot = page->gameObject();
    // Finds the button anew for each press, so the test holds no button pointer across a purchase.
    auto press = [&] { UGUIUtility::FindComponent<engine::Button>(pageRoot, kRow + "/Panel")->Press(); };
    {
        // The capture lives only inside this block, so the count below covers this one failed
        // purchase and none of the later presses.
        LogCapture log;
        press();
        Settle(false);
        EXPECT_EQ(log.Count("BuyFinishCallback is null"), 1u);
    }
    // A failure has to release the purchasing state just as a success does. If it stayed set,
    // later taps would be swallowed like the second tap in the test before.
    EXPECT_FALSE(page->InPurchasing());
    EXPECT_EQ(TilePackCounts::Remaining("tile_undo_3"), 99);
    EXPECT_EQ(TextAt(pageRoot, kRow + "/Panel/RemindText"), "Remaining purchases: 99");
    EXPECT_FALSE(UPlayerPrefs::HasKey(TilePackPurchase::kTimeScaleKey));
    // Offline: the tip page, no store call.
    platform::Reachability::notReachable = true;
    press();
    Frames(10);
    // The one entry is the failed purchase from above; the offline press must not add a second.
    EXPECT_EQ(script->buys.size(), 1u);
    EXPECT_EQ(manager->GetCurrentUIName(), "UIWindowTips");
    // The flag is static and would keep the next step, and later tests, offline. The checks above
    // are EXPECTs, which do not leave the test, so this line is reached even when one of them
    // fails.
    platform::Reachability::notReachable = false;
    // None left: the toast, no store call.
    DataManager::Instance()->SetInt("tile_undo_3", 0);
    // The count is stored under the bare product id and was set to 0 without telling the page, so
    // the press has to go by the stored value and not by what the row showed when it opened.
    press();
    EXPECT_EQ(script->buys.size(), 1u);
    EXPECT_EQ(ToastText(), TilePackPurchase::kNotAvailable);
    EXPECT_FALSE(page->InPurchasing());
}

TEST_F(PropShopTest, AnAddressWithoutAPackOpensThePageWithoutARow) {
    AddOffer(Offer("tile_undo_3", 3, {{19002, 3}}));
    // Address 5 names no pack even though location 3 has an offer, so the page must cope with
    // having no item data instead of falling back to some other pack.
    script->address = 5;
    auto* page = Open<UITilePropPack>(UITilePropPack::kPageName);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->gameObject()->FindChild(kRow), nullptr);
    EXPECT_FALSE(page->ItemData());
    page->Close();
    Frames(30);
    EXPECT_EQ(continues, 1) << "nothing to offer: the level goes on";
    EXPECT_EQ(Find<UITileWatchAds>(), nullptr);
}

TEST_F(PropShopTest, ClosingThePackOffersTheAdvertOnlyWhenAllowedNotOverTheRewardAndOnceADay) {
    AddOffer(Offer("tile_undo_3", 3, {{19002, 3}}));
    AddOffer(Offer("tile_shuffle_3", 3, {{19004, 3}}));
    struct Case {
        bool shopVideo;
        bool rewardOnTop;
        int watchedPlacement;  // 0: none today
        int address;
        bool offered;
    };
    // Rows two to four each change one thing from the first. The last keeps placement 19 as
    // watched but moves to address 8, whose prop is 19004, which shows that the daily limit is
    // kept per prop and not for the page as a whole.
    const Case cases[] = {
        {true, false, 0, 6, true},     // undo, no advert today
        {false, false, 0, 6, false},   // the shop-video rule says no
        {true, true, 0, 6, false},     // the reward page is on top
        {true, false, 19, 6, false},   // the undo was earned by video today
        {true, false, 19, 8, true},    // another prop's advert does not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.address) + (c.shopVideo ? " video" : "") + (c.rewardOnTop ? " reward" : "") +
                     " watched " + std::to_string(c.watchedPlacement));
        // The manager is a singleton and keeps its records between rows; without this a row would
        // inherit the adverts watched in the one before.
        TilePropManager::Instance()->TileWatchData().tilePropDatas.clear();
        if (c.watchedPlacement) TilePropManager::Instance()->TileWatchData().SetNewWatchDateTimeAndGetTime(AdAddress{c.watchedPlacement});
        adverts->shopVideo = c.shopVideo;
        script->address = c.address;
        auto* page = Open<UITilePropPack>(UITilePropPack::kPageName);
        ASSERT_NE(page, nullptr);
        // Set back after the opening and before the close, so the counter covers only what this
        // close does.
        continues = 0;
        // The reward page opening while the pack page closes (a purchase's grant, say) is on top when
        // it has closed.
        auto rewardOnClose = Callback<std::string, PageBase*>::Make([&](const std::string& name, PageBase*) {
            // The event reports whichever page begins to close, so the name is checked before the
            // reward page is opened on top.
            if (c.rewardOnTop && name == UITilePropPack::kPageName) manager->OpenUI("GameReward");
        });
        EventDispatcher::AddEventListener(EventKey::E_PageBeginClose, rewardOnClose);
        page->Close();
        Frames(30);
        // The callback holds references to this iteration's locals, so it has to be removed before
        // the iteration ends.
        EventDispatcher::RemoveEventListener(EventKey::E_PageBeginClose, rewardOnClose);
        // Makes sure the third row is refused for the intended reason, with the reward page really
        // on top.
        if (c.rewardOnTop) { ASSERT_EQ(manager->GetCurrentUIName(), "GameReward"); }
        auto* offer = Find<UITileWatchAds>();
        EXPECT_EQ(offer != nullptr, c.offered);
        // Closing the pack does exactly one of two things: it offers the advert and holds the
        // level back, or it lets the level go on at once.
        EXPECT_EQ(continues, c.offered ? 0 : 1);
        if (offer) {
            ASSERT_TRUE(offer->ItemData());
            // The advert page receives the pack that was just closed, so its first prop must be
            // that of the address: 19002 for 6, 19004 for 8.
            EXPECT_EQ(offer->ItemData()->listProps.front().Id, c.address == 6 ? 19002 : 19004);
            offer->Close();
            Frames(30);
        }
        // The advert page, where there was one, is already closed by now, so the current page is
        // the reward page and the next row starts without it.
        if (c.rewardOnTop) manager->CloseCurrentPage();
        Frames(30);
    }
}

TEST_F(PropShopTest, TheAdvertPageShowsThePropAsksTheAddressPlacementAndLetsTheLevelGoOn) {
    int freezes = 0;
    auto freeze = Callback<>::Make([&] { ++freezes; });
    EventDispatcher::AddEventListener(EventKey::E_TileGameTimeFreeze, freeze);
    struct Case {
        int address;
        int prop;
        int placement;
    };
    // Prop 0 marks the case without a pack. Its address 5 belongs to no pack either, so the
    // placement falls back to 4.
    for (const Case& c : {Case{6, 19002, 19}, Case{23, 19027, 36}, Case{13, 19010, 26}, Case{5, 0, 4}}) {
        SCOPED_TRACE(c.address);
        script->address = c.address;
        neighbours->videos.clear();
        freezes = 0;
        continues = 0;
        PageParam param;
        // The location is 3 in each pack, whatever the address. Address 23 must still ask for
        // placement 36, so the placement has to come from the address and not from the pack on
        // show.
        if (c.prop) param = Offer("p", 3, {{c.prop, 1}});
        auto* page = Open<UITileWatchAds>(UITileWatchAds::kPageName, param);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(freezes, 1);
        auto* icon = page->prop.Get();
        ASSERT_NE(icon, nullptr);
        if (c.prop) {
            EXPECT_EQ(icon->spriteName(), std::string("Atlas/TileProp/") + TilePropIcon::SpriteName(c.prop));
        } else {
            EXPECT_FALSE(icon->Enabled()) << "no pack: no icon";
        }
        page->watchBtn.Get()->Press();
        EXPECT_EQ(neighbours->videos, std::vector<int>{c.placement});
        EXPECT_NE(Find<UITileWatchAds>(), nullptr) << "the page stays open while the video plays";
        page->closeBtn.Get()->Press();
        Frames(30);
        EXPECT_EQ(continues, 1);
        EXPECT_EQ(Find<UITileWatchAds>(), nullptr);
    }
    // The listener refers to the local counter, so it must not outlive the test.
    EventDispatcher::RemoveEventListener(EventKey::E_TileGameTimeFreeze, freeze);
}

TEST_F(PropShopTest, TheShopListsTheModesPacksWithTheirPropsDiscountAndScroll) {
    AddOffer(Offer("duo", 2, {{19002, 2}, {19004, 2}}, 0, 1.99f));
    // The fourth argument of Offer drives the discount badge. 30.9 has to read 30%, cut down and
    // not rounded up to 31%, while the 0 of the first pack hides the badge.
    AddOffer(Offer("trio", 2, {{19002, 3}, {19003, 3}, {19004, 3}}, 30.9f, 2.99f));
    AddOffer(Offer("four", 2, {{19002, 4}, {19003, 4}, {19004, 4}, {19001, 1}}, 40, 3.99f));
    // A row of another location in the list is skipped.
    script->offers[2].push_back(Offer("single", 3, {{19002, 3}}));
    AddOffer(Offer("mahjong", 6, {{19009, 3}}));
    auto* page = Open<UITilePropShop>(UITilePropShop::kPageName);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(script->scene, 4);
    // Five offers exist but three rows are expected: single sits in list 2 with location 3, and
    // mahjong is filed under location 6.
    ASSERT_EQ(page->Items().size(), 3u);
    EXPECT_FALSE(page->scroll.Get()->vertical) << "three rows do not scroll";
    EXPECT_FALSE(page->scroll.Get()->horizontal);
    engine::GameObject* duo = page->Items()[0]->Root();
    auto slot = [](engine::GameObject* row, int k) { return row->FindChild("Panel/PropRoot/Prop" + std::to_string(k))->ActiveSelf(); };
    // The grid arranges the rows with two and four props and must be off for three, where it would
    // override the positions set in the template.
    auto grid = [](engine::GameObject* row) { return row->FindChild("Panel/PropRoot")->GetComponent<engine::GridLayoutGroup>()->Enabled(); };
    EXPECT_TRUE(grid(duo));
    EXPECT_TRUE(slot(duo, 1) && slot(duo, 2));
    EXPECT_FALSE(slot(duo, 3) || slot(duo, 4));
    EXPECT_EQ(TextAt(duo, "Panel/PropRoot/Prop2/CountBg/Count"), "2");
    EXPECT_EQ(duo->FindChild("Panel/PropRoot/Prop2/Prop")->GetComponent<engine::Image>()->spriteName(), "Atlas/TileProp/wtile_01_Prop01");
    EXPECT_FALSE(duo->FindChild("Panel/Discount")->ActiveSelf()) << "no original price: no badge";
    EXPECT_EQ(TextAt(duo, "Panel/RemindText"), "Remaining purchases: 99");
    EXPECT_EQ(TextAt(duo, "Panel/BuyBtn/Price"), "$1.99");
    engine::GameObject* trio = page->Items()[1]->Root();
    EXPECT_FALSE(grid(trio)) << "three props keep the template's arrangement";
    EXPECT_TRUE(slot(trio, 3) && !slot(trio, 4));
    EXPECT_TRUE(trio->FindChild("Panel/Discount")->ActiveSelf());
    EXPECT_EQ(TextAt(trio, "Panel/Discount/Vigour2"), "30%");
    engine::GameObject* four = page->Items()[2]->Root();
    EXPECT_TRUE(grid(four) && slot(four, 4));
    EXPECT_EQ(TextAt(four, "Panel/Discount/Vigour2"), "40%");
    // A fourth row scrolls; a bought pack's row shows its new count.
    page->Close();
    Frames(30);
    AddOffer(Offer("more", 2, {{19003, 6}}));
    page = Open<UITilePropShop>(UITilePropShop::kPageName);
    // The page pointer is taken again from the second opening, and the rows follow the list's
    // order, so index 1 is still trio.
    ASSERT_EQ(page->Items().size(), 4u);
    EXPECT_TRUE(page->scroll.Get()->vertical);
    UGUIUtility::FindComponent<engine::Button>(page->Items()[1]->Root(), "Panel")->Press();
    ASSERT_EQ(script->buys, std::vector<std::string>{"trio"});
    Settle(true);
    // The rows are read again after the purchase instead of through a kept pointer, so the check
    // holds whether the page rebuilds them or only rewrites their texts.
    ASSERT_EQ(page->Items().size(), 4u);
    EXPECT_EQ(TextAt(page->Items()[1]->Root(), "Panel/RemindText"), "Remaining purchases: 98");
}

TEST_F(PropShopTest, ANewActivityResetsOnlyTheTriplePebblixAndFlipCounts) {
    const int resetLocations[] = {2, 3, 15, 16, 4, 5};
    const int keptLocations[] = {6, 7, 9, 10, 11, 12, 13, 14, 18, 19};
    for (int l : resetLocations) AddOffer(Offer("reset" + std::to_string(l), l, {{19002, 1}}));
    for (int l : keptLocations) AddOffer(Offer("kept" + std::to_string(l), l, {{19009, 1}}));
    DataManager* data = DataManager::Instance();
    // 5 is neither the reset value nor the value of a pack never bought, both 99, so kept and
    // reset counts cannot be mistaken for each other.
    for (auto& [location, offers] : script->offers) {
        for (const ShopOffer& o : offers) data->SetInt(o.productId, 5);
    }
    // Any stored id other than the running activity's counts as an old week; one less than the
    // current id is enough to trigger the reset.
    data->SetInt(TilePackCounts::kActivityKey, Hub().EventId() - 1);
    ASSERT_NE(Open<UITilePropShop>(UITilePropShop::kPageName), nullptr);
    // The page has to store the new id along with the reset, or each later opening would fill the
    // counts up again.
    EXPECT_EQ(data->GetInt(TilePackCounts::kActivityKey, -1), Hub().EventId());
    for (int l : resetLocations) EXPECT_EQ(TilePackCounts::Remaining("reset" + std::to_string(l)), 99) << l;
    // Deliberately never reset: the mahjong, 3D tile, block, jam and screw packs.
    for (int l : keptLocations) EXPECT_EQ(TilePackCounts::Remaining("kept" + std::to_string(l)), 5) << l;
    // Opened again in the same activity: nothing is reset.
    Find<UITilePropShop>()->Close();
    Frames(30);
    // 7 differs from both 5 and 99, so a second reset would show at once.
    data->SetInt("reset2", 7);
    ASSERT_NE(Open<UITilePropShop>(UITilePropShop::kPageName), nullptr);
    EXPECT_EQ(TilePackCounts::Remaining("reset2"), 7);
    // The pack page reads and lowers the same counts without resetting them.
    data->SetInt(TilePackCounts::kActivityKey, Hub().EventId() - 1);
    // The stored activity is out of date again at this point. Opening the shop would now reset the
    // count, so the 7 that remains below shows that the pack page leaves resetting to the shop.
    Find<UITilePropShop>()->Close();
    Frames(30);
    script->address = 6;
    ASSERT_NE(Open<UITilePropPack>(UITilePropPack::kPageName), nullptr);
    EXPECT_EQ(TilePackCounts::Remaining("reset2"), 7);
}

TEST_F(PropShopTest, ProductIdsAreKeysAsTheyStandNeverPartsOfTheStatement) {
    // Pasted into the text of a statement, this id would close the string and run its own DELETE.
    // As a bound value it is merely an odd key.
    const std::string hostile = "x'); DELETE FROM PlayerPrefsData; --";
    DataManager* data = DataManager::Instance();
    data->SetInt("tileundopropcount", 4);
    EXPECT_EQ(TilePackCounts::Remaining(hostile), 99);
    TilePackCounts::Lower(hostile);
    TilePackCounts::Lower(hostile);
    // Two steps down from the unset value: 99, 98, 97. The lowered count is found again only if
    // reading and writing use the whole id as the key.
    EXPECT_EQ(TilePackCounts::Remaining(hostile), 97);
    // The unrelated row is still there, so no part of the id ran as a statement.
    EXPECT_EQ(data->GetInt("tileundopropcount", 0), 4);
    // x is the part of the id before its quote; it must still be unset, which shows that the key
    // was not cut off there.
    EXPECT_EQ(TilePackCounts::Remaining("x"), 99);
}

TEST_F(PropShopTest, TheDailyAdvertRecordComparesTheWholeLocalDate) {
    auto* clock = Eng().Virtual();
    clock->SetLocalOffset(engine::TimeSpan::FromHours(1));
    clock->SetUtcNow(engine::DateTime(2027, 1, 20, 11, 0, 0, 0, engine::DateTimeKind::Utc));  // 12:00 local
    struct Case {
        const char* when;
        int times;
    };
    // Local time is one hour ahead of UTC. The 2026 and 2028 rows share day and month with today,
    // so the year must count, and a later date is dropped like an earlier one. In the last row
    // 23:30 UTC on the 19th is 00:30 local on the 20th, so that record stays.
    for (const Case& c : {Case{"2027-01-20T08:30:00+01:00", 1}, Case{"2027-01-19T23:59:00+01:00", 0},
                          Case{"2026-01-20T10:00:00+01:00", 0}, Case{"2028-01-20T10:00:00+01:00", 0},
                          Case{"2027-01-19T23:30:00+00:00", 1}}) {
        auto record = TilePropWatchAdsData::FromJson(std::string(R"({"tilePropDatas":[{"id":19002,"getTimes":1,"getDateTime":")") +
                                                     c.when + "\"}]}");
        ASSERT_TRUE(record) << c.when;
        record->ResetOtherDays();
        EXPECT_EQ(record->GetCurrentPropWatchTime(19002), c.times) << c.when;
    }
}

}  // namespace
}  // namespace lexora::testing
