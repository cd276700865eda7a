// Hearts (refills on the server clock, the owed heart of a killed level, the refill page) and the tile
// prop inventory with its daily advert record.
#include <gtest/gtest.h>

#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "engine/Clock.h"
#include "tile/TileFixture.h"
#include "tile/UITileStamina.h"

namespace lexora::testing {
namespace {

// Checks that hearts are credited by elapsed server time, that an owed heart is spent once, and
// that props and advert records persist. A test writes a count and a refill time straight into
// DataManager, calls Start to rebuild the managers over that data, then reads back both the
// manager's answer and the stored keys. Advance moves the server clock, so no test waits for real
// minutes. TilePropsTest reuses the same fixture because item 19001 is the heart itself and shares
// its count and clock.
class HeartsTest : public TileHubTest {
protected:
    DataManager& Data() { return *DataManager::Instance(); }
    // Count and refill time must be written before Start, which is where the time away is
    // credited. A negative minutesFromNow means the refill is overdue: -75 stores a moment 75
    // minutes in the past, in the format the manager reads.
    void StoreHearts(int count, double minutesFromNow) {
        Data().SetInt(HeartManager::kCountKey, count);
        Data().SetString(HeartManager::kTimeKey,
                         CommonMethod::DateTimeToString(TimeUtils::ServerTime().AddMinutes(minutesFromNow), HeartManager::kTimeFormat));
    }
    // Reads the stored text rather than asking the manager, so it proves what the next run would
    // find. Callers compare with a tolerance of 0.02 minutes, about one second, because the stored
    // time is text and the clock may move slightly.
    double RefillMinutesFromNow() {
        const engine::DateTime stored = CommonMethod::TryParseDateTime(Data().GetString(HeartManager::kTimeKey, ""));
        return (stored - TimeUtils::ServerTime()).TotalMinutes();
    }
    // A new run over the same data: the managers and the clock set again.
    void Start() {
        // Taken before the restart and put back after it, so a restart costs no server time.
        // Otherwise the overdue minutes a test stored would no longer match its expected credit.
        const engine::DateTime now = TimeUtils::ServerTime();
        RestartGame();
        InstallNeighbours(neighbours);
        Player().CurrentLevel = 40031;
        SetServerTime(now);
        HeartManager::Instance()->Init();
    }
};

TEST_F(HeartsTest, StartUpCreditsTheTimeAwayOnce) {
    struct Case {
        const char* name;
        int count;
        double due;  // minutes from now of the stored refill time
        bool owed;
        int hearts;
        double refill;  // minutes from now of the refill time afterwards
    };
    // One heart is credited at the due time and another for each further full 30 minutes, up to 5.
    // For 1 heart 65 minutes overdue that is 1 + 65/30 = 3 credits, giving 4, and the next is due
    // in 90 - 65 = 25 minutes. Reaching 5 sets the refill time to now, hence the 0 of the first
    // row. An owed heart spent from a full count starts a new 30 minutes, while one spent below
    // full leaves the running time alone.
    const Case cases[] = {
        {"3, 75 min overdue", 3, -75, false, 5, 0},
        {"1, 20 min overdue", 1, -20, false, 2, 10},
        {"1, 65 min overdue", 1, -65, false, 4, 25},
        {"3, 10 min overdue", 3, -10, false, 4, 20},
        {"2, not due, owed heart", 2, 12, true, 1, 12},
        // The credit comes first: the owed heart's spend does not restart the clock over it.
        {"1, 40 min overdue, owed heart", 1, -40, true, 2, 20},
        {"5 full, owed heart", 5, -400, true, 4, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreHearts(c.count, c.due);
        UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, c.owed ? 1 : 0);
        TileGameArchive::SetLevelInfo(1003);
        TileGameArchive::SetCoinPlayonTimes(2);
        Start();
        EXPECT_EQ(HeartManager::Instance()->Count(), c.hearts);
        EXPECT_NEAR(RefillMinutesFromNow(), c.refill, 0.02);
        EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0), 0);
        // The cached level is dropped only together with an owed heart, since that level counts as
        // lost; without one it stays 1003. The coin continue count returns to 0 in both cases.
        EXPECT_EQ(TileGameArchive::GetCacheLevelInfo(), c.owed ? -1 : 1003);
        EXPECT_EQ(TileGameArchive::GetCoinPlayonTimes(), 0);
    }
}

TEST_F(HeartsTest, AFreshInstallAndAnUnreadableRefillTime) {
    Start();
    EXPECT_EQ(HeartManager::Instance()->Count(), 5);
    EXPECT_NEAR(RefillMinutesFromNow(), 30, 0.02);
    Data().SetInt(HeartManager::kCountKey, 1);
    Data().SetString(HeartManager::kTimeKey, "soon");
    // A refill time that does not parse gives a full set, so the stored single heart becomes 5
    // instead of waiting for a moment that never comes.
    Start();
    EXPECT_EQ(HeartManager::Instance()->Count(), 5);
}

TEST_F(HeartsTest, TheViewsCreditDueHeartsOnceAndMoveTheClock) {
    StoreHearts(1, 10);
    Start();
    Advance(75 * 60);  // the refill was due 65 minutes ago
    HeartManager* hearts = HeartManager::Instance();
    // Both calls may credit, so they run back to back: 65 minutes overdue is worth 3 hearts, 1
    // becomes 4, and the second call must find nothing left. Had the first not moved the refill
    // time, the second would credit again.
    hearts->AddIncreaseCount();
    hearts->CheckTime();
    EXPECT_EQ(hearts->Count(), 4);
    EXPECT_NEAR(RefillMinutesFromNow(), 25, 0.02);
    // Full: the stored refill time is written when they become full, not at every read.
    Advance(25 * 60 + 1);
    hearts->CheckTime();
    EXPECT_EQ(hearts->Count(), 5);
    const std::string stored = Data().GetString(HeartManager::kTimeKey, "");
    Advance(600);
    // A read while full must leave the stored text untouched. Ten minutes have passed, so any
    // rewrite from the current time would show as a different string.
    EXPECT_TRUE(hearts->HeartIsMax());
    EXPECT_EQ(Data().GetString(HeartManager::kTimeKey, ""), stored);
    EXPECT_EQ(hearts->IncreaseCount(), 0);
}

TEST_F(HeartsTest, AnOwedHeartIsSpentOnceAcrossAKillDuringItsSpend) {
    StoreHearts(3, 10);
    UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 1);
    // The archive already holds the spend when the app was killed before clearing the flag.
    Data().SetInt(HeartManager::kCountKey, 2);
    // The marker says the count of 2 already includes the spend, so start-up only clears both
    // flags. The second Start proves that neither flag survives to take another heart.
    Data().SetInt(HeartManager::kOwedHeartSpent, 1);
    Start();
    EXPECT_EQ(HeartManager::Instance()->Count(), 2);
    EXPECT_EQ(UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0), 0);
    EXPECT_EQ(Data().GetInt(HeartManager::kOwedHeartSpent, 0), 0);
    Start();
    EXPECT_EQ(HeartManager::Instance()->Count(), 2);
}

TEST_F(HeartsTest, TheRefillPageBuysFiveHeartsForExactly1000Coins) {
    StoreHearts(0, 10);
    Start();
    PlayerData& player = Player();
    struct Case {
        int coins;
        int hearts;
        int coinsAfter;
        size_t rows;
    };
    for (const Case& c : {Case{999, 0, 999, 0}, Case{1000, 5, 0, 1}}) {
        // Empties the purse first, because the refused purchase of the first case leaves its 999
        // coins behind. Each case then starts with exactly its own amount, one coin below the
        // price and then the price itself.
        if (const int have = player.GetBalance()) player.UseProp(kCoinItemId, have);
        player.AddProp(kCoinItemId, c.coins);
        EXPECT_EQ(UITileStamina::BuyHearts(), c.coins >= 1000);
        EXPECT_EQ(HeartManager::Instance()->Count(), c.hearts) << c.coins;
        EXPECT_EQ(player.GetPropCount(kCoinItemId), c.coinsAfter) << c.coins;
        EXPECT_EQ(neighbours->rewardRows.size(), c.rows) << c.coins;
    }
    EXPECT_EQ(neighbours->rewardRows.back(), "Tile_LevelMap|TileCoinLife|18|19001|5|1000");
    EXPECT_EQ(neighbours->coinRows.back(), "Tile_LifeRefill|1000");
}

TEST(TileStaminaTest, TheHeartAdvertPlacementFollowsThePlayMode) {
    // Indexed by play mode: modes 0 and 6 use placement 44, the other six use 45.
    const int expected[] = {44, 45, 45, 45, 45, 45, 44, 45};
    for (int mode = 0; mode < 8; ++mode) EXPECT_EQ(static_cast<int>(UITileStamina::HeartPlacement(mode)), expected[mode]) << mode;
}

class TilePropsTest : public HeartsTest {};

TEST_F(TilePropsTest, CountsAddsAndSpends) {
    Start();
    LogCapture log;
    TilePropManager* props = TilePropManager::Instance();
    EXPECT_EQ(props->GetPropCount(19005), 0);
    EXPECT_TRUE(log.Contains("19005 is not tile prop"));
    props->AddProp(19002, 1);
    // Asking for 2 with 1 in stock is refused as a whole; the count stays 1 rather than dropping
    // to 0.
    EXPECT_FALSE(props->UseProp(19002, 2));
    EXPECT_EQ(props->GetPropCount(19002), 1);
    props->SetPropCount(19003, 3);
    EXPECT_TRUE(props->UseProp(19003, 1));
    EXPECT_EQ(Data().GetInt("tilemagnetitepropcount", 0), 2);
    props->SetPropCount(19004, 97);
    props->AddProp(19004, 5);
    EXPECT_EQ(props->GetPropCount(19004), 102);
    Data().SetInt(HeartManager::kCountKey, 4);
    Start();
    // The manager is fetched again because props was taken before the restart. Adding 3 hearts to
    // 4 stops at 5, while an ordinary prop has no such limit at 99: 97 + 5 gave 102 above.
    TilePropManager::Instance()->AddProp(19001, 3);
    EXPECT_EQ(HeartManager::Instance()->Count(), 5);
    TilePropManager::Instance()->AddProp(19030, 1);
    EXPECT_FALSE(TilePropManager::IsTileProp(19030));
    EXPECT_EQ(TilePropManager::Props().size(), 23u);
    // Hearts spend one and start the clock.
    EXPECT_TRUE(TilePropManager::Instance()->UseProp(19001, 1));
    EXPECT_EQ(HeartManager::Instance()->Count(), 4);
    EXPECT_NEAR(RefillMinutesFromNow(), 30, 0.02);
}

TEST_F(TilePropsTest, AnAdvertPaysAPropOnceADayInTheRecord) {
    Start();
    TilePropWatchAdsData& record = TilePropManager::Instance()->TileWatchData();
    record.SetNewWatchDateTimeAndGetTime(AdAddress{19});
    record.SetNewWatchDateTimeAndGetTime(AdAddress{41});
    ASSERT_EQ(record.tilePropDatas.size(), 1u);
    EXPECT_EQ(record.GetCurrentPropWatchTime(19002), 1);
    EXPECT_EQ(TilePropWatchAdsData::GetID(AdAddress{37}), 19029);
    EXPECT_EQ(TilePropWatchAdsData::GetID(AdAddress{38}), 19028);
    EXPECT_EQ(TilePropWatchAdsData::GetID(AdAddress{28}), 0);
    const std::string stored = Data().GetString(TilePropManager::kWatchKey, "");
    // rfind with position 0 tests only the start of the text, since the date that follows depends
    // on the clock.
    EXPECT_EQ(stored.rfind(R"({"tilePropDatas":[{"id":19002,"getTimes":1,"getDateTime":")", 0), 0u) << stored;
    // The next local day reads 0 until the next watch; the stored text reads back.
    Advance(24 * 3600);
    EXPECT_EQ(TilePropManager::Instance()->TileWatchData().GetCurrentPropWatchTime(19002), 0);
    auto parsed = TilePropWatchAdsData::FromJson(R"({"tilePropDatas":[{"id":19002,"getTimes":1,"getDateTime":"2025-01-04T10:15:00+01:00"}]})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ToJson(), R"({"tilePropDatas":[{"id":19002,"getTimes":1,"getDateTime":"2025-01-04T10:15:00+01:00"}]})");
    EXPECT_FALSE(TilePropWatchAdsData::FromJson("{not json"));
    // An id or a count that is not a whole number within int's range makes the record unreadable.
    for (const char* entry : {R"("id":1.9e23,"getTimes":1)", R"("id":"19002","getTimes":1)", R"("id":19002,"getTimes":2147483648)",
                              R"("id":19002,"getTimes":true)"}) {
        EXPECT_FALSE(TilePropWatchAdsData::FromJson(std::string(R"({"tilePropDatas":[{)") + entry +
                                                    R"(,"getDateTime":"2025-01-04T10:15:00+01:00"}]})"))
            << entry;
    }
}

}  // namespace
}  // namespace lexora::testing
