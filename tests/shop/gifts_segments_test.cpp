/*
 * Covers three parts that keep their state across restarts: the active gift packs of ShopManager,
 * the player segments of UserTypeManager and the payments of PlayerBehaiverData. Packs begin with
 * the E_ShowGift event, and their end is counted through E_RemoveGift. Segments start out waiting
 * for the attribution answer and later follow recorded payments and levels. Server time and frames
 * move separately here: setting the clock makes a pack due, but frames must run before it is
 * swept.
 */
#include <gtest/gtest.h>

#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "shop/ShopFixture.h"

namespace lexora::testing {
namespace {

constexpr const char* kLimited = "com.lexora.limited_pack";  // 3600 s
constexpr const char* kLoop = "com.lexora.loop_pack";

// The constructor can register the listener at once because the members, the callback included,
// are already built when its body runs.
class GiftTest : public ShopTest {
protected:
    GiftTest() { Listen(); }
    // Kept apart from the constructor so that a test can register the same callback again after
    // RestartGame.
    void Listen() { EventDispatcher::AddEventListener(EventKey::E_RemoveGift, removed); }
    void Show(const std::string& id) { EventDispatcher::TriggerEvent<EventKey::E_ShowGift>(id); }
    std::vector<std::string> Active() {
        std::vector<std::string> ids;
        for (const auto& g : ShopManager::Instance()->GiftDatas()) ids.push_back(g->GiftId);
        return ids;
    }
    int removals = 0;
    Callback<> removed = Callback<>::Make([this] { ++removals; });
};

TEST_F(GiftTest, PackOfAnHourSurvivesARestartAndEndsAtTheFirstSweepAfterIt) {
    StartShop();
    Show(kLimited);
    ASSERT_EQ(Active(), std::vector<std::string>{kLimited});
    EXPECT_TRUE(ShopManager::Instance()->IsExistGiftData());
    RestartGame();
    // A new store object and a new registration belong to the new start, and both come before
    // StartShop so that nothing it triggers is missed.
    NewStore();
    Listen();
    SetServerTime(engine::DateTime(2026, 3, 2, 10, 30, 0));
    StartShop();
    ASSERT_EQ(Active(), std::vector<std::string>{kLimited});
    // The pack began at 10:00:00 and lasts 3600 s, so 10:59:58 is two seconds short of its end,
    // and a sweep here must leave it alone.
    SetServerTime(engine::DateTime(2026, 3, 2, 10, 59, 58));
    Frames(62);
    EXPECT_EQ(Active(), std::vector<std::string>{kLimited});
    SetServerTime(engine::DateTime(2026, 3, 2, 11, 0, 0));
    EXPECT_FALSE(ShopManager::Instance()->GetShopGiftData(kLimited)->IsOverTime()) << "an end equal to now is not over";
    EXPECT_EQ(removals, 0);
    // The end must lie strictly before now: 11:00:00 against itself is not over, one second later
    // it is. The frames then let the sweep run, which removes the pack and raises one event.
    SetServerTime(engine::DateTime(2026, 3, 2, 11, 0, 1));
    Frames(62);
    EXPECT_TRUE(Active().empty());
    EXPECT_EQ(removals, 1);
    // The removal must have been saved too, or the pack would come back from the archive at this
    // start.
    RestartGame();
    NewStore();
    StartShop();
    EXPECT_TRUE(Active().empty());
}

TEST_F(GiftTest, TimeLimitedReplacesTimeLimitedAndShownAgainKeepsOneEntry) {
    StartShop();
    // The row is added after StartShop and is still found, so a pack's row is looked up when it is
    // shown and not only when the shop starts.
    ChangeConfig("INSERT INTO ShopConfig (ProductID, Price, PorpID, Count, Type, LimitTime_I) VALUES ('com.lexora.limited_two', 0.99, '10010', '100', 2, 60)");
    Show(kLimited);
    Show(kLoop);
    // The new timed pack pushes out the first one and raises one removal. The loop pack shown
    // between them stays and keeps its place.
    Show("com.lexora.limited_two");
    EXPECT_EQ(Active(), (std::vector<std::string>{kLoop, "com.lexora.limited_two"}));
    EXPECT_EQ(removals, 1);
    SetServerTime(engine::DateTime(2026, 3, 2, 10, 5, 0));
    // Showing an active pack again moves its start to 10:05 but adds no entry and raises no
    // removal.
    Show(kLoop);
    EXPECT_EQ(Active(), (std::vector<std::string>{kLoop, "com.lexora.limited_two"}));
    EXPECT_EQ(ShopManager::Instance()->GetShopGiftData(kLoop)->GetStartTime(), engine::DateTime(2026, 3, 2, 10, 5, 0));
    // Ending a pack that is not active does nothing.
    ShopManager::Instance()->DelGiftData("com.lexora.nothing", false);
    EXPECT_EQ(removals, 1);
}

TEST_F(GiftTest, LoopPackBoughtOrRunOut) {
    StartShop();
    Show(kLoop);
    // The false stands for an end without a purchase. The flag below is read with a default of
    // true, and after the purchase with a default of false, so each reading proves that the value
    // was really written.
    ShopManager::Instance()->DelGiftData(kLoop, false);
    EXPECT_FALSE(Archive().GetBool("LoopPackIsBuyDisappear", true));
    EXPECT_EQ(Archive().GetString("LoopPackLastBuyProductId", ""), "");
    Show(kLoop);
    const int coins = Coins();
    // Goes through the store: the purchase grants 800 coins, ends the pack and records its id as
    // the last one bought.
    Buy(kLoop);
    EXPECT_EQ(Coins(), coins + 800);
    EXPECT_TRUE(Active().empty());
    EXPECT_TRUE(Archive().GetBool("LoopPackIsBuyDisappear", false));
    EXPECT_EQ(Archive().GetString("LoopPackLastBuyProductId", ""), kLoop);
}

TEST_F(GiftTest, RemoveAdsPackIgnoredWhileOwned) {
    StartShop();
    Player().AddProp(10024, 1);
    Show(ShopManager::RemoveADProductID);
    EXPECT_TRUE(Active().empty());
}

TEST_F(ShopTest, NoAttributionGivesCampaignAfterThirtySeconds) {
    PlayerBehaiverData::instance().Init();
    auto& segments = UserTypeManager::Instance();
    segments.Init();
    // While waiting, the tag already reads campaign, so only the state shows whether the wait has
    // ended.
    EXPECT_EQ(segments.CurrentState(), FSMState::WaitForAF);
    EXPECT_EQ(segments.GetUserTag(), PlayerTag::campaign);
    // 290 frames of 0.1 s make 29 s, still inside the wait; the 15 after them bring it to 30.5 s.
    Frames(29 * 10, 0.1f);
    EXPECT_EQ(segments.CurrentState(), FSMState::WaitForAF);
    Frames(15, 0.1f);
    EXPECT_EQ(segments.CurrentState(), FSMState::Campaign);
    EXPECT_EQ(UPlayerPrefs::GetString("FirstPlayerTag"), "campaign");
    EXPECT_EQ(UPlayerPrefs::GetInt("CurrentTypeState"), 2002);
}

TEST_F(ShopTest, AttributionCampaignNames) {
    // Names match in any letter case and at any position. When a name holds both words, campaign
    // wins over highiap, and a name with no known word counts as campaign.
    struct Case {
        const char* json;
        PlayerTag tag;
    } cases[] = {
        {R"({"campaign":"Summer_HighIAP_1"})", PlayerTag::highiap},
        {R"({"campaign":"highiap_campaign"})", PlayerTag::campaign},
        {R"({"campaign":"x_User_Free"})", PlayerTag::user_free},
        {R"({"campaign":"other"})", PlayerTag::campaign},
    };
    for (const auto& c : cases) {
        // The stored state must go along with the object. With the key left in place the next Init
        // would count as a restart, and its answers would be ignored as in the test after this
        // one.
        UPlayerPrefs::DeleteKey("CurrentTypeState");
        UserTypeManager::Reset();
        auto& segments = UserTypeManager::Instance();
        segments.Init();
        // An answer that cannot be parsed does not use up the wait, so the valid one after it
        // still counts.
        EventDispatcher::TriggerEvent<EventKey::E_AfCallBack>(std::string("not json"));
        EXPECT_EQ(segments.CurrentState(), FSMState::WaitForAF);
        EventDispatcher::TriggerEvent<EventKey::E_AfCallBack>(std::string(c.json));
        EXPECT_EQ(segments.GetUserTag(), c.tag) << c.json;
        EventDispatcher::TriggerEvent<EventKey::E_AfCallBack>(std::string(R"({"campaign":"user_free"})"));
        EXPECT_EQ(segments.GetUserTag(), c.tag) << "a second answer changes nothing";
        Frames(2);
    }
}

TEST_F(ShopTest, LateAnswerAfterRestartIsIgnored) {
    // This first Init leaves its state in the preferences, and Reset drops only the object. The
    // second Init therefore sees a wait begun earlier and takes no answer, so highiap is ignored
    // and the time limit leads to campaign.
    UserTypeManager::Instance().Init();
    UserTypeManager::Reset();
    auto& segments = UserTypeManager::Instance();
    segments.Init();
    EventDispatcher::TriggerEvent<EventKey::E_AfCallBack>(std::string(R"({"campaign":"highiap"})"));
    EXPECT_EQ(segments.CurrentState(), FSMState::WaitForAF);
    Frames(31 * 10, 0.1f);
    EXPECT_EQ(segments.GetUserTag(), PlayerTag::campaign);
}

TEST_F(ShopTest, PaymentMovesToItsTierAtTheNextLevelChange) {
    PlayerBehaiverData::instance().Init();
    auto& segments = UserTypeManager::Instance();
    segments.Init();
    Frames(31 * 10, 0.1f);
    ASSERT_EQ(segments.GetUserTag(), PlayerTag::campaign);
    PlayerBehaiverData::instance().UserBuy("com.lexora.coins_5500", 1500);
    EXPECT_EQ(segments.GetUserTag(), PlayerTag::campaign) << "a purchase alone does not move the segment";
    EventDispatcher::TriggerEvent<EventKey::MaxMainLevelChange>(false, false);
    EXPECT_EQ(segments.GetUserTag(), PlayerTag::pay_low);
    // One more cent brings the total from 1500 to 1501 and crosses into the next tier. The sum of
    // all payments decides, not the price of the last one.
    PlayerBehaiverData::instance().UserBuy("com.lexora.coins_200", 1);
    EventDispatcher::TriggerEvent<EventKey::MaxMainLevelChange>(false, false);
    EXPECT_EQ(segments.GetUserTag(), PlayerTag::pay_mid);
    EXPECT_EQ(UPlayerPrefs::GetString("FSMUserPayTag"), "pay_mid");
}

TEST_F(ShopTest, PayBands) {
    // The upper end of a band belongs to it: 1500 is still low and 10000 still high, and one cent
    // more moves up. A total of 0 also gives the lowest paying tier.
    for (auto [cents, tag] : {std::pair{1500, "pay_low"}, {1501, "pay_mid"}, {10000, "pay_high"}, {10001, "pay_superhigh"}, {0, "pay_low"}}) {
        EXPECT_EQ(PlayerTagOnLineData::GetVipPlayerTag(cents), tag) << cents;
    }
}

TEST_F(ShopTest, CampaignFallsBackToFreeOnce) {
    Archive().SetString("InstallApkTime", "2026-03-01 09:00:00");
    PlayerBehaiverData::instance().Init();
    auto& segments = UserTypeManager::Instance();
    segments.Init();
    segments.ChangeType(PlayerTag::campaign, false);
    // The limit counts from the level at which the campaign state was entered, not from level 0.
    // Being 120 levels further keeps the segment, and 121 leaves it.
    const int entered = UPlayerPrefs::GetInt("CampaignStateLevel");
    Player().PlayLevel = entered + 120;
    segments.Trigger();
    EXPECT_EQ(segments.GetUserTag(), PlayerTag::campaign);
    Player().PlayLevel = entered + 121;
    segments.Trigger();
    EXPECT_EQ(segments.GetUserTag(), PlayerTag::user_free);
}

TEST_F(ShopTest, LoginDaysAndLegacyPayments) {
    auto& data = PlayerBehaiverData::instance();
    data.Init();
    // A second Init on the same day must not add a login day.
    data.Init();
    EXPECT_EQ(data.GetPlayerLoginDays(), 1);
    // Only about 14 hours after the fixture's clock, but on the next date: login days go by
    // calendar date, not by 24-hour spans.
    SetServerTime(engine::DateTime(2026, 3, 3, 0, 0, 1));
    data.PlayerLogin();
    EXPECT_EQ(data.GetPlayerLoginDays(), 2);
    // Sets up an older payment table with one row of 499 cents, which the next Init takes in. It
    // counts towards having paid and towards the total, but not towards the number of payments,
    // and it gives no last pay time.
    Archive().LocalSQLite3Operate->CreateTable<UserPayData>(true);
    UserPayData old;
    old.UIndex = 0;
    old.UsCents = 499;
    Archive().LocalSQLite3Operate->InsertT(old);
    data.Init();
    EXPECT_TRUE(data.PlayerHasPay());
    EXPECT_EQ(data.PlayerCost(), 499);
    EXPECT_EQ(data.GetPlayerPayTimes(), 0);
    EXPECT_FALSE(data.GetPlayerLastPayTime());
}

TEST_F(ShopTest, CloudRestoreReplacesPayments) {
    auto& data = PlayerBehaiverData::instance();
    data.Init();
    data.UserBuy("com.lexora.coins_200", 99);
    PlayerBehaiverData::PayMap cloud;
    auto a = std::make_shared<PlayerPayData>("a", "x", 100, "unknown", 0, engine::DateTime(2025, 1, 1));
    auto b = std::make_shared<PlayerPayData>("b", "y", 200, "unknown", 1, engine::DateTime(2025, 2, 1));
    cloud.TryAdd("a", a);
    cloud.TryAdd("b", b);
    // The cloud's payments replace the local 99 cents instead of joining them: 100 + 200 = 300.
    data.SyncFirebaseData(&cloud);
    EXPECT_EQ(data.PlayerCost(), 300);
    EXPECT_EQ(data.GetPlayerLastPayTime(), "2025-02-01");
    EXPECT_EQ(a->OrderState, 0) << "the cloud copy is not rewritten";
    // Reading the payments again shows what was saved: the restored record carries order state 3,
    // while the cloud's own object keeps 0. The restore must therefore work on copies.
    data.Init();
    EXPECT_EQ((*data.GetUserPayDatas().Find("a"))->OrderState, 3);
    // A null map means that the cloud holds no payments, and it clears the local ones rather than
    // leaving them as they are.
    data.SyncFirebaseData(nullptr);
    EXPECT_FALSE(data.PlayerHasPay());
}

}  // namespace
}  // namespace lexora::testing
