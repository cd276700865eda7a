// The home gifts over the packaged databases: the sign-in cycle and draw, a claim granted once (also
// after a game closed between the stored day and its grant), the return reward's notification and due
// rows, the welcome gift's single grant, and the server compensation's parsing, application and claim.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/startup/GameManager.h"
#include "app/time/TimeUtils.h"
#include "data/archive/UPlayerPrefs.h"
#include "support/PackagedDataFixture.h"
#include "meta/gifts/CompensateManager.h"
#include "meta/gifts/ReturnRewardManager.h"
#include "meta/gifts/SignInGift.h"
#include "meta/gifts/UIWelcomeGift.h"
#include "meta/profile/ProfileRegistration.h"
#include "meta/profile/ThemeManager.h"
#include "online/AccountApi.h"
#include "platform/LocalNotifications.h"
#include "shop/ShopApi.h"
#include "support/KillSweep.h"

namespace lexora::testing {
namespace {

using Day = SignInGift::Day;

// Every test starts at level 40013 at 10:00 UTC on 10 March 2026. The expected date "03/10/2026"
// and the level comparisons of the return reward rows rest on these two values.
class GiftsTest : public PackagedDataTest {
protected:
    GiftsTest() {
        Player().CurrentLevel = 40013;
        SetClocks(engine::DateTime(2026, 3, 10, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    }
    // The engine's virtual clock and the server's time are set to the same instant. They are
    // separate: TimeUtils::Reset later takes away the server's time, and then no absence is
    // measured.
    void SetClocks(const engine::DateTime& utc) {
        Eng().Virtual()->SetUtcNow(utc);
        SetServerTime(utc);
    }
    // The balance rises with grants of item 10010, so the coin checks below compare it before and
    // after.
    int Coins() { return Player().GetBalance(); }
};

// --- Sign-in gift ------------------------------------------------------------------------------------------

TEST(SignInGiftRules, TheCountRunsThroughTheFirstCycleThenRepeatsTheSecond) {
    // Up to 30 the day is the count itself, in cycle 0. Beyond that it is (count - 31) % 30 + 1 in
    // cycle 1: for 95, 64 % 30 = 4 gives day 5. The cycle number stays 1 from 61 on and does not
    // go up to 2.
    const std::vector<std::pair<int, Day>> table = {{1, {1, 0}}, {30, {30, 0}}, {31, {1, 1}}, {60, {30, 1}}, {61, {1, 1}}, {95, {5, 1}}};
    for (const auto& [total, day] : table) EXPECT_EQ(SignInGift::DayOf(total), day) << total;
}

TEST(SignInGiftRules, TheDrawTakesTheFirstRowWhoseRunningWeightReachesTheRoll) {
    // As the rule stands, the first row covers its weight plus one roll and the last its weight minus one.
    for (int roll = 0; roll <= 5; ++roll) EXPECT_EQ(SignInGift::Draw({5, 5}, roll), 0) << roll;
    // Rolls stay below the sum of the weights, here 10. The first running weight, 5, is less than
    // 6, so the draw goes on to the second row, whose running weight is 10.
    for (int roll = 6; roll <= 9; ++roll) EXPECT_EQ(SignInGift::Draw({5, 5}, roll), 1) << roll;
    EXPECT_EQ(SignInGift::Draw({3, 1}, 3), 0) << "a last row of weight 1 is never drawn";
    // With no rows there is no index to return, and -1 says so.
    EXPECT_EQ(SignInGift::Draw({}, 0), -1);
}

// Follows one claim through all it leaves behind: the advanced count, the taken flag, the date,
// the coins and the cleared pending grant. It then claims again on the same day.
TEST_F(GiftsTest, AClaimStoresTheDayAndGrantsTheDrawnItemOnceASecondClaimTakesNothing) {
    const std::vector<DailyGiftConfig> rows = SignInGift::RowsOf({1, 0});
    ASSERT_EQ(rows.size(), 3u) << "the packaged table offers three gifts a day";
    const int before = Coins();
    // The callback receives the sum of the weights and returns the roll. Roll 0 is reached by the
    // first row at once, so the drawn item is rows[0].
    std::optional<SignInGift::Claimed> claimed = SignInGift::Claim([](int) { return 0; });
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->day, (Day{1, 0}));
    EXPECT_EQ(claimed->prop, rows[0].prop);
    // The stored count is that of the next sign-in, and a missing key reads as 1. The first claim
    // therefore uses day {1, 0} and leaves 2.
    EXPECT_EQ(UPlayerPrefs::GetInt(SignInGift::kTotalRegister, 1), 2);
    EXPECT_EQ(UPlayerPrefs::GetInt(SignInGift::kGiftIsGet, 0), 1);
    EXPECT_EQ(UPlayerPrefs::GetString(SignInGift::kLastSignTime, ""), "03/10/2026");
    EXPECT_EQ(Coins(), before + rows[0].number);
    // The pending record is there only between storing the day and paying the item. Left behind,
    // it would be taken up by GrantPending at the next start.
    EXPECT_FALSE(UPlayerPrefs::HasKey(SignInGift::kPendingGrant));

    EXPECT_FALSE(SignInGift::Claim([](int) { return 0; })) << "today's gift was taken";
    EXPECT_EQ(Coins(), before + rows[0].number);
    EXPECT_EQ(UPlayerPrefs::GetInt(SignInGift::kTotalRegister, 1), 2);
}

TEST_F(GiftsTest, TheThirtyFirstSignInDrawsFromDayOneOfTheLaterCycle) {
    UPlayerPrefs::SetInt(SignInGift::kTotalRegister, 31);
    // The highest possible roll, sum - 1, lands on the last row, which is why the number is
    // compared with rows.back().
    std::optional<SignInGift::Claimed> claimed = SignInGift::Claim([](int sum) { return sum - 1; });
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->day, (Day{1, 1}));
    const std::vector<DailyGiftConfig> rows = SignInGift::RowsOf({1, 1});
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(claimed->number, rows.back().number);
    EXPECT_EQ(UPlayerPrefs::GetInt(SignInGift::kTotalRegister, 1), 32);
}

// Rebuilds by hand the two states a closed game can leave: day stored but item unpaid, then item
// paid but pending record still present. GrantPending must end both with 50 coins in total.
TEST_F(GiftsTest, AGameClosedBetweenTheStoredDayAndItsGrantGrantsTheGiftOnceAtTheNextStart) {
    const int before = Coins();
    // What a claim stores before its grant: the day taken and the pending item.
    UPlayerPrefs::SetInt(SignInGift::kTotalRegister, 2);
    UPlayerPrefs::SetInt(SignInGift::kGiftIsGet, 1);
    UPlayerPrefs::SetString(SignInGift::kLastSignTime, "03/10/2026");
    UPlayerPrefs::SetString(SignInGift::kPendingGrant, R"({"id":"1@03/10/2026","prop":10010,"number":50})");
    // The preferences are written out before the restart, since the new start has to find the
    // pending grant in them.
    UPlayerPrefs::Save();
    RestartGame();
    SignInGift::GrantPending();
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_FALSE(UPlayerPrefs::HasKey(SignInGift::kPendingGrant));
    // The grant reached the archive but the pending mark stayed (closed again in between): not twice.
    UPlayerPrefs::SetString(SignInGift::kPendingGrant, R"({"id":"1@03/10/2026","prop":10010,"number":50})");
    UPlayerPrefs::Save();
    RestartGame();
    // The restored record is the same as the one already paid, so this call adds nothing and the
    // balance stays at before + 50.
    SignInGift::GrantPending();
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_FALSE(SignInGift::Claim([](int) { return 0; })) << "the day stays taken";
}

// --- Return reward -----------------------------------------------------------------------------------------

ReturnRewardConfig Row(int id, int level, int offline, bool repeat) {
    ReturnRewardConfig row;
    row.Id = id;
    row.level = level;
    row.offlineTime = offline;
    // The reward is the same in every row, 100 of item 10010, so the tests vary just the id,
    // level, absence and repeat flag.
    row.rewardIDs = "10010";
    row.rewardCounts = "100";
    row.claimRepeat = repeat;
    return row;
}

TEST_F(GiftsTest, TheReminderComesAtTheShortestDueAbsenceOnFocusLoss) {
    // A least value of 0 means that no row qualifies.
    struct Case {
        std::vector<ReturnRewardConfig> rows;
        int least;
    };
    // The first case picks the smaller of 7200 and 3600. In the second, a row with absence 0 is
    // passed over, not taken as the minimum.
    const std::vector<Case> cases = {
        {{Row(1, 40010, 7200, true), Row(2, 40010, 3600, true)}, 3600},
        {{Row(1, 40010, 0, true), Row(2, 40010, 3600, true)}, 3600},
        {{Row(1, 40013, 3600, true)}, 0},  // the current level must be strictly above
        {{}, 0},
    };
    ReturnRewardManager& manager = *ReturnRewardManager::Instance();
    // Init loads the packaged rows, so SetConfigs has to come after it to put the test's rows in
    // their place.
    manager.Init();
    for (const Case& c : cases) {
        manager.SetConfigs(c.rows);
        EXPECT_EQ(manager.GetLeastReceiveTime(), c.least);
    }
    manager.SetConfigs({Row(1, 40010, 7200, true), Row(2, 40010, 3600, true)});
    // Losing focus does two things checked below: it stores the server's time as the leave time
    // and schedules the reminder, 3600 seconds ahead for these rows.
    manager.OnApplicationFocus(false);
    ASSERT_EQ(platform::LocalNotifications::Pending().size(), 1u);
    const auto& note = platform::LocalNotifications::Pending()[0];
    EXPECT_EQ(note.id, 101);
    EXPECT_EQ(note.delaySeconds, 3600);
    EXPECT_EQ(note.kind, platform::NotifyID::Normal);
    EXPECT_FALSE(note.text.empty());
    EXPECT_EQ(Archive().GetString(ReturnRewardManager::kLeaveTimestamp, ""), std::to_string(GameManager::ServerSeconds()));
    manager.OnApplicationFocus(true);
    EXPECT_TRUE(platform::LocalNotifications::Pending().empty()) << "cancelled on return";
}

// 5000 seconds lies between the two rows' absences, past 3600 but short of 7200, so row 2 is due
// although row 1 comes first in the list.
TEST_F(GiftsTest, AnAbsenceOf5000SecondsMakesTheSecondRowDueAndAClaimEndsThatAbsence) {
    ReturnRewardManager& manager = *ReturnRewardManager::Instance();
    manager.Init();
    manager.SetConfigs({Row(1, 40010, 7200, true), Row(2, 40010, 3600, true)});
    manager.OnApplicationFocus(false);
    Advance(5000);
    manager.OnApplicationFocus(true);
    EXPECT_EQ(manager.PlayerLeaveSeconds(), 5000);
    std::optional<ReturnRewardConfig> due = manager.GetCanReceiveConfig();
    ASSERT_TRUE(due);
    EXPECT_EQ(due->Id, 2);
    manager.ReceiveReward(*due);
    // The claimed id is recorded even though row 2 may be claimed repeatedly.
    EXPECT_EQ(Archive().GetString(ReturnRewardManager::kReceivedIds, ""), "2");
    // The next home-page opening of the same run finds nothing: the claim ended the absence.
    EXPECT_FALSE(manager.GetCanReceiveConfig());
    EXPECT_EQ(manager.PlayerLeaveSeconds(), 0);
}

// Each row is ruled out by a different rule. The second half checks that asking for a due row is
// not a plain read: when it finds none, it moves the leave time to now.
TEST_F(GiftsTest, AOnceOnlyRowTakenIsSkippedAndAHomeCheckWithNothingDueRestartsTheAbsence) {
    Archive().SetString(ReturnRewardManager::kReceivedIds, "1");
    ReturnRewardManager& manager = *ReturnRewardManager::Instance();
    manager.Init();
    manager.SetConfigs({Row(1, 40010, 100, false), Row(2, 40013, 100, true), Row(3, 40010, 0, false)});
    EXPECT_EQ(manager.GetLeastReceiveTime(), 0) << "row 1 taken, row 2 not above the level, row 3 needs no absence";
    // Both remaining rows ask for 100 seconds and the absence is 500, so what rules them out is
    // the earlier claim and the level, not the time away.
    manager.SetConfigs({Row(1, 40010, 100, false), Row(2, 40013, 100, true)});
    manager.OnApplicationFocus(false);
    Advance(500);
    manager.OnApplicationFocus(true);
    EXPECT_FALSE(manager.GetCanReceiveConfig());
    // This must be read after GetCanReceiveConfig, the call that restarts the absence.
    EXPECT_EQ(manager.PlayerLeaveSeconds(), 0);
    EXPECT_EQ(Archive().GetString(ReturnRewardManager::kLeaveTimestamp, ""), std::to_string(GameManager::ServerSeconds()));
}

TEST_F(GiftsTest, WithoutAServerClockNoAbsenceIsMeasured) {
    // The leave time is computed while the server's clock is still set. At 100000 seconds ago it
    // is far beyond the row's 3600, so the missing clock is what keeps the row from being due.
    Archive().SetString(ReturnRewardManager::kLeaveTimestamp, std::to_string(GameManager::ServerSeconds() - 100000));
    TimeUtils::Reset();
    ReturnRewardManager& manager = *ReturnRewardManager::Instance();
    manager.Init();
    manager.SetConfigs({Row(1, 40010, 3600, true)});
    EXPECT_EQ(manager.PlayerLeaveSeconds(), 0);
    EXPECT_FALSE(manager.GetCanReceiveConfig());
}

TEST_F(GiftsTest, ThePackagedRowIsLoadedAndDueAfterADayAway) {
    Player().CurrentLevel = 40011;
    // Exactly 86400 seconds away is enough: the absence may equal the row's time and need not
    // exceed it.
    Archive().SetString(ReturnRewardManager::kLeaveTimestamp, std::to_string(GameManager::ServerSeconds() - 86400));
    ReturnRewardManager& manager = *ReturnRewardManager::Instance();
    // No SetConfigs follows here, so the row found below is the one Init read from the packaged
    // database.
    manager.Init();
    std::optional<ReturnRewardConfig> due = manager.GetCanReceiveConfig();
    ASSERT_TRUE(due);
    EXPECT_EQ(due->Id, 1);
    EXPECT_EQ(due->rewardIDs, "10010&10002");
    EXPECT_TRUE(due->claimRepeat);
}

// --- Welcome gift ------------------------------------------------------------------------------------------

TEST_F(GiftsTest, TheWelcomeGiftGrantsConstantTensCoinsExactlyOnce) {
    const int before = Coins();
    // GiveOnce returns the coins it granted, and 0 once the gift was taken. The mark is kept in
    // the archive, so the answer is still 0 after a restart.
    EXPECT_EQ(UIWelcomeGift::GiveOnce(), 100);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_TRUE(Archive().GetBool("ClaimedWelcomeGift", false));
    EXPECT_EQ(UIWelcomeGift::GiveOnce(), 0);
    RestartGame();
    EXPECT_EQ(UIWelcomeGift::GiveOnce(), 0);
    EXPECT_EQ(Coins(), before + 100);
}

// --- Compensation ------------------------------------------------------------------------------------------

class TagShop : public ShopApi::Absent {
public:
    // The tags received, in call order, so a test can see which ones Apply passed on.
    std::vector<int> tags;
    void CompensateUserTag(int tag) override { tags.push_back(tag); }
};

class LevelBound : public AccountApi::Absent {
public:
    // The upper bound for a level skip: Apply skips to a level above the current one but refuses
    // 501.
    int MainLevelMax() override { return 500; }
};

// Adds what applying a compensation touches: the profile, the themes, a shop that records tags and
// an account port with a known highest level.
class CompensationTest : public GiftsTest {
protected:
    CompensationTest() {
        RegisterProfile();
        ThemeManager::Instance()->Init();
        shop_ = std::make_shared<TagShop>();
        ShopApi::Install(shop_);
        AccountApi::Install(std::make_shared<LevelBound>());
    }
    std::shared_ptr<TagShop> shop_;
};

TEST_F(CompensationTest, ListsThatDoNotPairUpGiveNothingOfThatPart) {
    // Two ids against one count drop the whole part; the first id is not paired with the 5.
    EXPECT_EQ(CompensateManager::CompensateParsePropString("10010&10002", "5", '&').size(), 0u);
    EXPECT_EQ(CompensateManager::CompensateParsePropString("", "5", '&').size(), 0u);
    const auto items = CompensateManager::CompensateParsePropString("10010&10002", "2.5&3.5", '&');
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Count, 2) << "halves round to even";
    EXPECT_EQ(items[1].Count, 4);
    // Medals need three lists of equal length. Here the counts are one short, and in the next
    // check the third list is empty.
    EXPECT_TRUE(CompensateManager::ParseMedalOwnedString("1&2", "1", "-1&-1", '&').empty());
    EXPECT_TRUE(CompensateManager::ParseMedalOwnedString("1", "1", "", '&').empty());
    EXPECT_EQ(CompensateManager::CompensateTryParseListInt("3&4", '&'), (std::vector<int>{3, 4}));
}

// One reply mixes parts that apply with parts that must be passed over, to show that a bad part
// does not stop the others.
TEST_F(CompensationTest, TheApplyTable) {
    const int current = CommonMethod::GetLatestLevelNumber();
    ServerCompensateData data;
    data.code = 0;
    data.porpID = "10010&10002&77777";  // 77777: no such item
    data.count = "200&3&5";
    data.LeveNum = std::to_string(current);  // at the current level: no skip, still shown
    data.tagId = "1004";
    data.frameID = "10010";                  // not a head frame
    data.frameNum = "1";
    data.themeNum = "0";
    const int before = Coins(), hints = Player().GetPropCount(10002);
    CompensationApplied applied = CompensateManager::Apply(data);
    EXPECT_EQ(Coins(), before + 200);
    EXPECT_EQ(Player().GetPropCount(10002), hints + 3);
    EXPECT_FALSE(applied.levelSkipped);
    EXPECT_EQ(shop_->tags, (std::vector<int>{1004}));
    std::vector<std::pair<int, int>> shown;
    for (const auto& e : applied.display) shown.emplace_back(e.Id, e.Count);
    // The level comes first, as an entry whose count is the level number. Item 77777 is left out
    // along with its count of 5, and the tag has no entry.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{CompensateManager::kLevelEntry, current}, {10010, 200}, {10002, 3}}))
        << "the level entry, no frame entry, the known items";

    // This reply carries nothing but a level, five above the current one and within the bound of
    // 500.
    ServerCompensateData skip;
    skip.LeveNum = std::to_string(current + 5);
    EXPECT_TRUE(CompensateManager::Apply(skip).levelSkipped);
    ServerCompensateData beyond;
    beyond.LeveNum = "501";  // past the server's highest level
    EXPECT_FALSE(CompensateManager::Apply(beyond).levelSkipped);
}

TEST_F(CompensationTest, TwoThemesListedAreBothOwnedAndTheSecondIsCurrent) {
    std::vector<int> themes;
    // Searches the packaged catalogue for two themes the player does not own yet, as an owned one
    // would prove nothing.
    for (int id = 2; id < 1000 && themes.size() < 2; ++id) {
        if (ThemeCatalog::Current().IsThemeID(id) && !ThemeManager::Instance()->IsThemeOwned(id)) themes.push_back(id);
    }
    ASSERT_EQ(themes.size(), 2u);
    ServerCompensateData data;
    ThemeManager::Instance()->normalAndDailyThemeInited = true;  // as once the daily calendar started
    data.themeID = std::to_string(themes[0]) + "&" + std::to_string(themes[1]);
    CompensateManager::Apply(data);
    EXPECT_TRUE(ThemeManager::Instance()->IsThemeOwned(themes[0]));
    EXPECT_TRUE(ThemeManager::Instance()->IsThemeOwned(themes[1]));
    EXPECT_EQ(ThemeManager::Instance()->CurrentUseThemeID(), themes[1]);
}

TEST_F(CompensationTest, AClaimedGrantIsNotPaidAgainWhenTheServerSendsItOnceMore) {
    // The second pass has no grant id, so a repeated reply must be recognised without one.
    for (const std::string& grantId : {std::string("17"), std::string()}) {
        SCOPED_TRACE("grant id '" + grantId + "'");
        // Both passes use the same item and count. Clearing the held reply and the claimed keys
        // keeps the first pass from affecting the second.
        UPlayerPrefs::DeleteKey(CompensateManager::kCacheKey);
        UPlayerPrefs::DeleteKey(CompensateManager::kClaimedKeys);
        nlohmann::json reply = {{"code", 0}, {"porpID", "10010"}, {"count", "30"}};
        if (!grantId.empty()) reply["grantId"] = grantId;
        CompensateManager& manager = *CompensateManager::Instance();
        // A reply with a code other than 0 leaves nothing to give.
        manager.OnReply(R"({"code":1})");
        EXPECT_FALSE(manager.IsNeedGive());
        manager.OnReply(reply.dump());
        ASSERT_TRUE(manager.IsNeedGive());
        const int before = Coins();
        ASSERT_TRUE(manager.Claim());
        EXPECT_EQ(Coins(), before + 30);
        EXPECT_FALSE(manager.Claim()) << "a second claim pays nothing";
        // A later start gets the same reply.
        RestartGame();
        AccountApi::Install(std::make_shared<LevelBound>());
        // The manager is fetched anew after the restart; the reference taken before it is not used
        // again.
        CompensateManager& again = *CompensateManager::Instance();
        again.OnReply(reply.dump());
        EXPECT_FALSE(again.IsNeedGive());
        EXPECT_FALSE(again.Claim());
        EXPECT_EQ(Coins(), before + 30);
    }
}

TEST_F(CompensationTest, AnUnclaimedCompensationIsHeldAcrossARestartAndABadReplyChangesNothing) {
    CompensateManager::Instance()->OnReply(R"({"code":0,"porpID":"10010","count":"10","grantId":"3"})");
    UPlayerPrefs::Save();
    RestartGame();
    CompensateManager& manager = *CompensateManager::Instance();
    // Init brings back the compensation saved before the restart, so the unreadable reply that
    // follows has something it could have overwritten.
    manager.Init();
    manager.OnReply("not json");
    EXPECT_TRUE(manager.IsNeedGive());
    EXPECT_EQ(manager.HeldCache()->compensateData.grantId, "3");
}

class SignInKillTest : public KillSweepTest<GiftsTest> {};

TEST_F(SignInKillTest, TheDaysClaimGrantsItsGiftOnceWhereverTheGameIsKilled) {
    const std::vector<DailyGiftConfig> rows = SignInGift::RowsOf({1, 0});
    ASSERT_FALSE(rows.empty());
    const int prop = rows[0].prop, number = rows[0].number;
    const int before = Player().GetPropCount(prop);
    // The clocks are set again at every start, so that the claim falls on the same day.
    auto start = [this] { SetClocks(engine::DateTime(2026, 3, 10, 10, 0, 0, 0, engine::DateTimeKind::Utc)); };
    // The sweep gets a name, the start, the action to interrupt, the recovery after a kill and a
    // tally of the amount due against the amount gained.
    Sweep({"sign-in-gift", start, [] { ASSERT_TRUE(SignInGift::Claim([](int) { return 0; })); },
           [start] {
               start();
               // The start-up grants a claim's pending gift.
               SignInGift::GrantPending();
           },
           [&] {
               // A count of 2 means the day was stored, so the whole gift is due once recovery has
               // run. Still at 1, the claim never took hold and nothing may have been paid.
               const bool signed_ = UPlayerPrefs::GetInt(SignInGift::kTotalRegister, 1) >= 2;
               return KillTally{signed_ ? number : 0, Player().GetPropCount(prop) - before};
           }});
}

class CompensationKillTest : public KillSweepTest<CompensationTest> {
protected:
    // What a start does: the ports, then the manager's start-up (no server address here).
    void StartGifts() {
        ShopApi::Install(shop_);
        AccountApi::Install(std::make_shared<LevelBound>());
        CompensateManager::Instance()->Init();
    }
};

// Unlike the sign-in sweep, the amount due is 32 at every kill point, 30 coins plus 2 of item
// 10002, because recovery claims whatever still waits.
TEST_F(CompensationKillTest, AClaimPaysTheCompensationOnceWhereverTheGameIsKilled) {
    CompensateManager::Instance()->OnReply(R"({"code":0,"porpID":"10010&10002","count":"30&2","grantId":"41"})");
    // The held compensation is saved before the sweep, so that a restarted game can find it.
    UPlayerPrefs::Save();
    const int coins = Coins(), hints = Player().GetPropCount(10002);
    Sweep({"compensation-claim", [this] { StartGifts(); }, [] { ASSERT_TRUE(CompensateManager::Instance()->Claim()); },
           [this] {
               // The ports and the manager must be set up again before IsNeedGive is asked, as
               // Init is what restores the held compensation.
               StartGifts();
               // The claim page shows again while the compensation waits; the player claims it.
               if (CompensateManager::Instance()->IsNeedGive()) {
                   ASSERT_TRUE(CompensateManager::Instance()->Claim());
               }
               EXPECT_FALSE(CompensateManager::Instance()->Claim()) << "one claim only";
           },
           [&] { return KillTally{30 + 2, (Coins() - coins) + (Player().GetPropCount(10002) - hints)}; }});
}

}  // namespace
}  // namespace lexora::testing
