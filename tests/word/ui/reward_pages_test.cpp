// The reward pages opened through the page manager: the recovery record of "GameReward" and when it
// is cleared, the item layout, the auto-claim of a single theme, doubling only by a video of the page's
// own placement, card packs, a parameter of another type, and the flying copy of "GameRewardNew". Every
// path leaves the input lock where it found it.
#include <gtest/gtest.h>

#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"

#include <nlohmann/json.hpp>

#include "RewardFixture.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/profile/ThemeManager.h"
#include "shop/ShopApi.h"
#include "word/ui/UIGameRewardNew.h"
#include "word/ui/UiGameReward.h"

namespace lexora::testing::reward_pages_test {
namespace {

// Opens the reward pages with a shared GameRewardParam, acts through the claim button, the double
// button or a finished video, and then checks the player's balance, the archive's record and the
// input lock. The tests keep their own pointer to the parameter, so they can also read what the
// page changed in it. Time moves only when a test runs frames, which lets a check fall between a
// press and the closing of the page. Balances and lock counts are compared with values taken
// beforehand, because several rounds share one player.
constexpr int kCoins = kCoinItemId, kShuffle = 10003, kHint = 10002, kMedal = 60001, kCardPack = 50001;

class RewardPages : public RewardTest {
protected:
    RewardPages() { ItemRow(kMedal, ItemType::Medal); }

    // The 30 frames, half a second at 60 a second, let the page finish opening. Tests that check
    // the first moments of a page call Open directly instead.
    UiGameReward* OpenReward(std::shared_ptr<GameRewardParam> param) {
        auto* page = Open<UiGameReward>(UiGameReward::kPageName, std::move(param));
        Frames(30);
        return page;
    }
    static std::shared_ptr<GameRewardParam> Items(std::vector<PropLocalData> items, PropFrom from = PropFrom::Shop, int gain = 0) {
        return std::make_shared<GameRewardParam>(std::move(items), from, gain);
    }
    // The recovery record, kept in the archive.
    static nlohmann::json Record() {
        // A missing key gives JSON null. Text that cannot be parsed, such as the empty string of a
        // cleared record, gives a discarded value instead of an exception, so neither equals an
        // expected object.
        return nlohmann::json::parse(DataManager::Instance()->GetString("rewardsProp", "null"), nullptr, false);
    }
    static bool RecordCleared() {
        DataManager* data = DataManager::Instance();
        // The defaults "x", 0 and 9 differ from the cleared values, so a key that was never
        // written does not pass as cleared.
        return data->GetString("rewardsProp", "x").empty() && data->GetInt("rewardsFrom", 0) == -1 && data->GetInt("rewardsGainId", 9) == 0;
    }
    static std::string CountOf(UIProp* view) { return view->propCount->text(); }
    // Runs until the page has closed (at most 2 s).
    void UntilClosed(const std::string& name) {
        // Running out of frames is no failure here; a test that depends on the closing checks
        // IsOpen afterwards.
        for (int i = 0; i < 120 && IsOpen(name); ++i) Frames(1);
    }
};

TEST_F(RewardPages, TheRecoveryRecordSumsTheShownItemsAndIsClearedOnceTheClaimHasGranted) {
    const int coins = Player().GetBalance(), shuffles = Player().GetPropCount(kShuffle), lock = LockCount();
    auto param = Items({{kCoins, 50}, {kCoins, 50}, {kShuffle, 2}}, PropFrom::Shop, 0);
    UiGameReward* page = OpenReward(param);
    ASSERT_NE(page, nullptr);
    // Two coin views, recorded as one entry.
    EXPECT_EQ(CountOf(page->ItemViews()[0].Get()), "x50");
    EXPECT_EQ(CountOf(page->ItemViews()[1].Get()), "x50");
    // The two stacks of 50 add up to 100 under one key, although the page shows them in separate
    // views.
    EXPECT_EQ(Record(), nlohmann::json::parse(R"({"10010": 100, "10003": 2})"));
    EXPECT_EQ(DataManager::Instance()->GetInt("rewardsFrom", 0), static_cast<int>(PropFrom::Shop));
    EXPECT_EQ(DataManager::Instance()->GetInt("rewardsGainId", 9), 0);
    EXPECT_FALSE(UPlayerPrefs::HasKey("rewardsProp"));  // not in the preferences
    EXPECT_EQ(page->claimButton->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->text(), "Claim");

    // No frame runs between this press and the checks below, so the grant and the clearing must
    // happen inside the press itself.
    page->claimButton->Press();
    // The grant is at once, the record goes with it; the page stays 0.6 s with input locked.
    EXPECT_EQ(Player().GetBalance() - coins, 100);
    EXPECT_EQ(Player().GetPropCount(kShuffle) - shuffles, 2);
    EXPECT_TRUE(RecordCleared());
    EXPECT_EQ(LockCount(), lock + 1);
    EXPECT_FALSE(page->claimButton->interactable());
    page->claimButton->Press();  // a second press grants nothing
    EXPECT_EQ(Player().GetBalance() - coins, 100);
    UntilClosed(UiGameReward::kPageName);
    EXPECT_FALSE(IsOpen(UiGameReward::kPageName));
    EXPECT_EQ(LockCount(), lock);

    // A reward its caller grants leaves a pending record alone and tells the caller at the claim.
    DataManager::Instance()->SetString("rewardsProp", R"({"10002": 1})");
    std::vector<bool> settled;
    param = Items({{kCoins, 20}});
    param->needAddProp = false;
    param->SettleCallBack = [&](bool doubled) { settled.push_back(doubled); };
    page = OpenReward(param);
    // The pending record names an item that is not in this reward, so either overwriting or
    // clearing it at opening would show here. The same check is repeated after the claim.
    EXPECT_EQ(Record(), nlohmann::json::parse(R"({"10002": 1})"));
    page->claimButton->Press();
    // One entry means the callback ran once, and false means that nothing was doubled.
    EXPECT_EQ(settled, std::vector<bool>{false});
    // The balance is still only the 100 coins of the first claim above: the page did not add these
    // 20, since needAddProp is false.
    EXPECT_EQ(Player().GetBalance() - coins, 100);
    EXPECT_EQ(Record(), nlohmann::json::parse(R"({"10002": 1})"));
    UntilClosed(UiGameReward::kPageName);
    EXPECT_EQ(LockCount(), lock);
}

TEST_F(RewardPages, AClaimInTheTileActivitysScenePlaysTheTileGainSound) {
    for (const int scene : {1, 4}) {  // a word level's, the tile activity's
        SCOPED_TRACE(scene);
        ShopApi::Current().SetScene(scene);
        log.Clear();
        UiGameReward* page = OpenReward(Items({{kCoins, 10}}));
        ASSERT_NE(page, nullptr);
        page->claimButton->Press();
        // Scene 4 expects the sound once, and scene 1 expects none at all.
        EXPECT_EQ(Sounds("Tile_Prop_Gain"), scene == 4 ? 1u : 0u);
        UntilClosed(UiGameReward::kPageName);
    }
}

TEST_F(RewardPages, NineRewardsCentreInAFixedRowAndTenScrollWithTheClaimButtonUnderTheTitle) {
    struct Case {
        int n;
        float scale;
        bool scrolls;
    };
    // The three rewards come after the ten on purpose: the layout must return from scrolling to
    // the fixed row, and views made for the larger reward must be hidden. Only a single reward
    // keeps full scale.
    const Case cases[] = {{1, 1.0f, false}, {2, 0.8f, false}, {9, 0.8f, false}, {10, 0.8f, true}, {3, 0.8f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<PropLocalData> items;
        // Each item has a different count, 1 up to n, so the last view's text shows that the views
        // follow the order of the rewards.
        for (int i = 0; i < c.n; ++i) items.emplace_back(kHint, i + 1);
        auto param = Items(items);
        param->needAddProp = false;
        UiGameReward* page = OpenReward(param);
        ASSERT_NE(page, nullptr);
        engine::GameObject* content = page->gameObject()->FindChild(RewardPageBase::kContentPath);
        EXPECT_FLOAT_EQ(content->LocalScale().x, c.scale);
        auto* rect = content->GetComponent<engine::RectTransform>();
        EXPECT_EQ(page->scrollRect->vertical, c.scrolls);
        EXPECT_FLOAT_EQ(rect->Pivot().y, c.scrolls ? 1.0f : 0.5f);
        const float viewport = page->scrollRect->viewport->Height();
        // The fixed row has its pivot in the middle and is moved down by half the viewport: with a
        // height of 600 it would sit at -300. The scrolling list has its pivot at the top and
        // starts at 0.
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, c.scrolls ? 0.0f : -viewport / 2);
        // Sibling indices start at 0, so index 1 is the second child: the claim button when the
        // list scrolls, otherwise the list itself.
        engine::GameObject* second = c.scrolls ? page->claimButton->gameObject() : page->scrollRect->gameObject();
        EXPECT_EQ(second->SiblingIndex(), 1);
        // The views are reused; those beyond the reward stay hidden.
        int shown = 0;
        for (auto& view : page->ItemViews()) shown += view->IsShow() ? 1 : 0;
        EXPECT_EQ(shown, c.n);
        // This is a lower bound because the page may hold more views than the reward needs; the
        // count above covers the visible ones.
        EXPECT_GE(page->ItemViews().size(), static_cast<size_t>(c.n));
        EXPECT_EQ(CountOf(page->ItemViews()[static_cast<size_t>(c.n - 1)].Get()), "x" + std::to_string(c.n));
        page->Close();
        UntilClosed(UiGameReward::kPageName);
    }
}

TEST_F(RewardPages, ASingleThemeClaimsItselfAfterASecondWithoutButtonsAndBecomesTheTheme) {
    ThemeManager::Instance()->configs[501] = ThemeConfig{501, "map501", 0};
    auto param = std::make_shared<GameRewardParam>(ThemeConfig{501, "map501", 0}, PropFrom::Chapter, "New theme", 0);
    const int lock = LockCount();
    // Opened without OpenReward, whose 30 frames would use up half of the second being measured.
    auto* page = Open<UiGameReward>(UiGameReward::kPageName, param);
    ASSERT_NE(page, nullptr);
    // The test never sets this flag; it is already on for a parameter made from a single theme
    // once the page has opened.
    EXPECT_TRUE(param->autoClaim);
    EXPECT_FALSE(page->claimButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(page->doubleButton->ActiveSelf());
    EXPECT_EQ(page->tips->text(), "New theme");
    // 50 frames are about 0.83 s, before the claim is due. The 20 after them make about 1.17 s,
    // just past it.
    Frames(50);
    EXPECT_FALSE(ThemeManager::Instance()->IsThemeOwned(501));
    Frames(20);
    EXPECT_TRUE(ThemeManager::Instance()->IsThemeOwned(501));
    EXPECT_EQ(ThemeManager::Instance()->CurrentUseTheme()->Id, 501);
    UntilClosed(UiGameReward::kPageName);
    EXPECT_FALSE(IsOpen(UiGameReward::kPageName));
    EXPECT_EQ(LockCount(), lock);
}

TEST_F(RewardPages, OnlyAWatchedVideoThePageAskedForAtItsOwnPlacementDoublesTheItems) {
    struct Case {
        const char* name;
        bool ready, pressed, rewarded;
        AdAddress placement;  // of the video events
        bool grants;          // by the page (else the caller is told)
        int coins;            // granted or told
        bool toldDoubled;
    };
    // When the page grants, coins is the expected gain: 60 for the doubled 30, or 30 when the
    // video does not count. When the caller grants, the balance must not move, so coins is 0 and
    // toldDoubled holds the expected answer. Each row after the first two breaks one condition for
    // doubling.
    const Case cases[] = {
        {"watched", true, true, true, AdAddress::DailyDouble, true, 60, false},
        {"watched, granted by the caller", true, true, true, AdAddress::DailyDouble, false, 0, true},
        {"closed without the reward", true, true, false, AdAddress::DailyDouble, true, 30, false},
        {"a video of another placement", true, true, true, AdAddress::doublewheel, true, 30, false},
        {"a video the page did not ask for", true, false, true, AdAddress::DailyDouble, true, 30, false},
        {"no video ready", false, true, true, AdAddress::DailyDouble, true, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The video and click lists outlive a round, so they are emptied here to keep the counts
        // below about this round only.
        videoReady = c.ready;
        videos.clear();
        clicks.clear();
        const int coins = Player().GetBalance(), lock = LockCount();
        auto param = std::make_shared<GameRewardParam>(std::vector<PropLocalData>{{kCoins, 30}, {kMedal, 1}}, PropFrom::DailyReward, 0);
        param->canDouble = true;
        param->needAddProp = c.grants;
        std::vector<bool> told;
        param->SettleCallBack = [&](bool doubled) { told.push_back(doubled); };
        UiGameReward* page = OpenReward(param);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->doubleButton->ActiveSelf());
        if (c.pressed) {
            page->OnClickDoubleButton();
            // The click is recorded even when no video is ready; only the video request depends on
            // that.
            EXPECT_EQ(clicks, std::vector<AdAddress>{AdAddress::DailyDouble});
            EXPECT_EQ(videos.size(), c.ready ? 1u : 0u);
            // The record stays while the video plays.
            if (c.grants) {
                // The record still holds the undoubled 30 coins, and the medal is not part of it.
                EXPECT_EQ(Record(), nlohmann::json::parse(R"({"10010": 30})"));
            }
        }
        // The event is sent in every round, even when no video was asked for or none was ready, so
        // the page itself has to ignore the ones that are not its own.
        FinishVideo(c.placement, c.rewarded);
        // 40 frames are about 0.67 s, longer than the 0.6 s a claimed page stays open. A page that
        // is still open was therefore not claimed by the video, and the next line claims it by
        // hand.
        Frames(40);
        if (IsOpen(UiGameReward::kPageName)) page->claimButton->Press();  // the video did not claim
        UntilClosed(UiGameReward::kPageName);
        EXPECT_EQ(Player().GetBalance() - coins, c.grants ? c.coins : 0);
        // The callback is expected only when the caller does the granting; a page that grants by
        // itself leaves the list empty.
        EXPECT_EQ(told, c.grants ? std::vector<bool>{} : std::vector<bool>{c.toldDoubled});
        ASSERT_EQ(param->rewards.size(), 1u);
        // The condition groups as (coins == 60 || toldDoubled) ? 60 : 30. The page doubles the
        // count in the shared parameter, so a caller that grants by itself reads 60 there although
        // its coins column is 0.
        EXPECT_EQ(param->rewards[0].Count, c.coins == 60 || c.toldDoubled ? 60 : 30);
        ASSERT_EQ(param->badgeInfos.size(), 1u);
        EXPECT_EQ(param->badgeInfos[0].Count, 1);  // medals are not doubled
        if (c.grants) {
            EXPECT_TRUE(RecordCleared());
        }
        EXPECT_EQ(LockCount(), lock);
    }
}

TEST_F(RewardPages, CardPacksLeaveTheRewardUnlessForcedAndForcedOnesGoToTheCardPanel) {
    ItemRow(kCardPack, ItemType::CollectionEvent_CardPack);
    auto plain = Items({{kCoins, 10}, {kCardPack, 1}});
    UiGameReward* page = OpenReward(plain);
    // The pack is taken out of the caller's own parameter, not just left off the page, so it is
    // missing from the recovery record too.
    ASSERT_EQ(plain->rewards.size(), 1u);
    EXPECT_EQ(plain->rewards[0].Id, kCoins);
    EXPECT_EQ(Record(), nlohmann::json::parse(R"({"10010": 10})"));
    page->claimButton->Press();
    UntilClosed(UiGameReward::kPageName);

    std::vector<std::vector<engine::GameObject*>> drawn;
    std::function<void()> done;
    Scripted<scripted::Cards>().drawCards = [&](const std::vector<engine::GameObject*>& views, int gain, std::function<void()> d) {
        drawn.push_back(views);
        EXPECT_EQ(gain, 7);
        done = std::move(d);
    };
    // The packs are the scripted card panel's to show: the card collection's own grant is not asked.
    ItemGrantTable::RegisterKind(ItemType::CollectionEvent_CardPack, [](const ItemGrant&) {});
    auto forced = Items({{kCoins, 10}, {kCardPack, 1}}, PropFrom::Shop, 7);
    // This must be set before the page opens, because packs are already gone from an unforced
    // reward by the time OpenReward returns.
    forced->ForceGetCard = true;
    page = OpenReward(forced);
    ASSERT_EQ(forced->rewards.size(), 2u);
    page->claimButton->Press();
    Frames(60);
    ASSERT_EQ(drawn.size(), 1u);
    // Only the view of the pack is handed over; the coins' view is not among them.
    ASSERT_EQ(drawn[0].size(), 1u);
    EXPECT_EQ(drawn[0][0]->GetComponent<UIProp>()->curPropId, kCardPack);
    EXPECT_TRUE(IsOpen(UiGameReward::kPageName));  // until the player has seen the cards
    EXPECT_FALSE(page->scrollRect->gameObject()->ActiveSelf());
    EXPECT_TRUE(page->drawCardPanel->ActiveSelf());
    // Until this call the page stays open with its list hidden and the card panel shown, although
    // the claim was pressed a second ago.
    done();
    UntilClosed(UiGameReward::kPageName);
    EXPECT_FALSE(IsOpen(UiGameReward::kPageName));
}

TEST_F(RewardPages, AParameterOfAnotherTypeIsRefusedWithAnErrorLine) {
    for (const char* name : {UiGameReward::kPageName, UIGameRewardNew::kPageName}) {
        SCOPED_TRACE(name);
        log.Clear();
        // A vector of strings takes the place of the shared GameRewardParam. The cast to the
        // common base lets one loop cover both pages, which are expected to log the same line.
        auto* page = dynamic_cast<RewardPageBase*>(PageManager::Instance()->OpenUI(name, std::vector<std::string>{"10010"}));
        ASSERT_NE(page, nullptr);
        Frames(30);
        EXPECT_TRUE(log.Contains("UiGameReward : Param wrong!"));
        EXPECT_EQ(page->Param(), nullptr);
        for (auto& view : page->ItemViews()) EXPECT_FALSE(view->IsShow());
        // The refused page still opens and is not closed by the error, so it is closed by hand
        // before the next name is tried.
        page->Close();
        UntilClosed(name);
    }
}

TEST_F(RewardPages, GameRewardNewFliesTheCopyInAndDoublesOnceForItsOwnPlacement) {
    const int lock = LockCount(), shuffles = Player().GetPropCount(kShuffle);
    engine::GameObject* icon = engine::CreateUINode("Icon", PageManager::Instance()->pageRoot.Get());
    icon->SetLocalScale({0.5f, 0.5f, 1});
    auto param = Items({{kShuffle, 1}}, PropFrom::PropConsumeTask);
    param->cloneGo = icon;
    // Opened without OpenReward, because its 30 frames would skip most of the 0.7 s flight whose
    // start is checked next.
    auto* page = Open<UIGameRewardNew>(UIGameRewardNew::kPageName, param);
    ASSERT_NE(page, nullptr);
    Frames(1);
    // The icon was created under the page root, so this shows that the page took the object itself
    // for the flight.
    EXPECT_EQ(icon->Parent(), page->gameObject());
    EXPECT_GT(LockCount(), lock);
    EXPECT_FALSE(page->claimButton->gameObject()->ActiveSelf());
    // With the frame before, this makes 46 frames, about 0.77 s, and the lock must be released by
    // then.
    Frames(45);  // past the 0.7 s flight
    EXPECT_EQ(LockCount(), lock);
    // One more frame is given before the icon is expected to be gone and the claim button to be
    // shown.
    Frames(1);
    EXPECT_FALSE(static_cast<bool>(param->cloneGo));
    EXPECT_TRUE(page->claimButton->gameObject()->ActiveSelf());
    UIProp* view = page->ItemViews()[0].Get();
    EXPECT_TRUE(view->IsShow());
    EXPECT_EQ(CountOf(view), "x1");

    // The reward opened without doubling, so the flag and the button are switched on by hand here.
    param->canDouble = true;
    page->doubleButton->SetActive(true);
    page->OnClickDoubleButton();
    page->OnClickDoubleButton();  // once only
    EXPECT_EQ(videos, std::vector<AdAddress>{AdAddress::solorewards});
    EXPECT_EQ(clicks, std::vector<AdAddress>{AdAddress::solorewards});
    FinishVideo(AdAddress::DailyDouble, true);  // not its placement
    // A finished video of another placement leaves the count alone and does not use up the page's
    // own request, which still doubles below.
    EXPECT_EQ(CountOf(view), "x1");
    FinishVideo(AdAddress::solorewards, true);
    EXPECT_EQ(CountOf(view), "x2");
    // Nothing presses the claim button here: the rewarded video alone must claim the doubled item
    // and close the page.
    UntilClosed(UIGameRewardNew::kPageName);
    EXPECT_FALSE(IsOpen(UIGameRewardNew::kPageName));
    EXPECT_EQ(Player().GetPropCount(kShuffle) - shuffles, 2);
    EXPECT_EQ(LockCount(), lock);
}

}  // namespace
}  // namespace lexora::testing::reward_pages_test
