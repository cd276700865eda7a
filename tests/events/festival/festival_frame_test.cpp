// The festival's frame: the join, joined and not-ended predicates over the server clock, the opening
// of a settled festival, the joined list's JSON, and the count of won levels asked again and again.
#include <gtest/gtest.h>

#include "app/core/EventDispatcher.h"
#include "app/core/FinishLevelParam.h"
#include "app/helpers/CommonMethod.h"
#include "events/festival/FestivalApi.h"
#include "events/festival/FestivalFixture.h"

namespace lexora::testing {
namespace {

class FestivalFrameTest : public FestivalTest {};

// The join window ends stopJoinTime seconds before the festival's end and excludes that instant:
// with an end on the 16th and 86400 seconds, joining stops at 00:00:00 on the 15th. The end itself
// still counts as not ended.
TEST_F(FestivalFrameTest, ThePredicatesFollowTheJoinWindowTheEndAndTheSettlement) {
    struct Case {
        const char* what;
        engine::DateTime now;
        int stopJoin;
        bool joined, settled;
        int level;
        bool canJoin, joinedNotSettled, joinedNotEnd;
    };
    // IsJoinedAndNotSettled ignores both the clock and the level: it stays true a second after the
    // end and at level 40025, where IsJoinedAndNotEnd is already false. Settlement turns all three
    // predicates off, even in the middle of the festival.
    const Case cases[] = {
        {"at end - stopJoinTime", Utc(2026, 1, 15), 86400, false, false, 40030, false, false, false},
        {"a second earlier", Utc(2026, 1, 14, 23, 59, 59), 86400, false, false, 40030, true, false, false},
        {"stopJoinTime 0: the whole festival", Utc(2026, 1, 15, 23, 59, 59), 0, false, false, 40030, true, false, false},
        {"at the end, joined", Utc(2026, 1, 16), 86400, true, false, 40030, false, true, true},
        {"after the end, joined", Utc(2026, 1, 16, 0, 0, 1), 86400, true, false, 40030, false, true, false},
        {"settled", Utc(2026, 1, 12), 86400, true, true, 40030, false, false, false},
        {"below the unlock level", Utc(2026, 1, 12), 86400, true, false, 40025, false, true, false},
        {"before the start", Utc(2026, 1, 8, 23, 59, 59), 86400, false, false, 40030, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the joined list and the settled festivals of the case
        // before are cleared first; otherwise a joined case would leak into the next.
        Archive().SetString(FestivalOpenManager::kJoinedKey, "");
        // The loaded record is a pointer that may still be empty, so it is tested before its list
        // is cleared.
        if (BingoGlobalData::Loaded) BingoGlobalData::Loaded->settledFestivals.clear();
        Player().CurrentLevel = c.level;
        // Opening and joining happen at a moment inside the join window; only afterwards does the
        // clock move to the case's time. Joining at the case's own time would fail to set up the
        // rows at or past the end.
        SetServerTime(Utc(2026, 1, 12));
        Open(Row(1, "2026/01/09 00:00:00", "2026/01/16 00:00:00", c.stopJoin));
        if (c.joined) FestivalGameManager::Instance()->JoinGame();
        if (c.settled) Bingo().SettleFestival(1);
        SetServerTime(c.now);
        FestivalOpenManager& open = *FestivalOpenManager::Instance();
        EXPECT_EQ(open.CanJoin(), c.canJoin);
        EXPECT_EQ(open.IsJoinedAndNotSettled(), c.joinedNotSettled);
        EXPECT_EQ(open.IsJoinedAndNotEnd(), c.joinedNotEnd);
    }
}

TEST_F(FestivalFrameTest, ASettledFestivalClosesAtOnceAndKeepsTheLastFestivalsGame) {
    Open(Row(1));
    ASSERT_EQ(FestivalGameManager::Instance()->FestivalId(), 1);
    // Festival 2 is marked settled before it is ever opened, while festival 1 is still the one
    // held.
    Bingo().SettleFestival(2);
    int opens = 0, closes = 0;
    // The listeners are added after festival 1 has opened, so both counters see only what opening
    // festival 2 triggers: one close and no open.
    EventDispatcher::AddEventListener(EventKey::E_FestivalActivityOpen, Callback<>::Make([&] { ++opens; }));
    EventDispatcher::AddEventListener(EventKey::E_FestivalActivityClose, Callback<>::Make([&] { ++closes; }));
    Open(Row(2, "2026/01/10 00:00:00", "2026/01/20 00:00:00"));
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(FestivalOpenManager::Instance()->Activity(), nullptr);
    EXPECT_EQ(FestivalGameManager::Instance()->FestivalId(), 1) << "the game info stays the last opened festival's";
    EXPECT_FALSE(FestivalOpenManager::Instance()->CanJoin());
    EXPECT_EQ(FestivalOpenManager::Instance()->ExchangeData().ExchangeCoin, 0) << "no held festival: a record of zeros";
}

TEST_F(FestivalFrameTest, JoiningTwiceKeepsOneEntryAndASecondFestivalStripsTheFirstEntrysBingoKeys) {
    Open(Row(1));
    FestivalGameManager::Instance()->JoinGame();
    FestivalGameManager::Instance()->JoinGame();
    const std::string once = Archive().GetString(FestivalOpenManager::kJoinedKey, "");
    // The list is compared as exact text, so the order of the keys and the number types are part
    // of the expectation, not only the values.
    EXPECT_EQ(once,
              R"([{"FestivalId":1,"EventType":0,"EventTokenId":80001,"ProductOrderID":"101,102,103","ProgressGroupId":1,)"
              R"("Param1":"1","Param2":"1","ProductOrderIDs":[101,102,103],"BingoRewardGroupId":1,"BoardOrderGroupId":1}])");
    // When festival 3 joins, the entry of festival 1 stays in the list but loses ProductOrderIDs,
    // BingoRewardGroupId and BoardOrderGroupId; only the newest entry carries them.
    Open(Row(3, "2026/01/10 00:00:00", "2026/01/20 00:00:00"));
    FestivalGameManager::Instance()->JoinGame();
    EXPECT_EQ(Archive().GetString(FestivalOpenManager::kJoinedKey, ""),
              R"([{"FestivalId":1,"EventType":0,"EventTokenId":80001,"ProductOrderID":"101,102,103","ProgressGroupId":1,)"
              R"("Param1":"1","Param2":"1"},{"FestivalId":3,"EventType":0,"EventTokenId":80001,"ProductOrderID":"101,102,103",)"
              R"("ProgressGroupId":1,"Param1":"1","Param2":"1","ProductOrderIDs":[101,102,103],"BingoRewardGroupId":1,)"
              R"("BoardOrderGroupId":1}])");
    // A list that is no JSON array reads as empty and joining starts it again.
    Archive().SetString(FestivalOpenManager::kJoinedKey, "{broken");
    // The unreadable text must not throw or count as joined, although festival 3 had been joined
    // just before.
    EXPECT_FALSE(FestivalOpenManager::Instance()->IsJoinedAndNotSettled());
    FestivalGameManager::Instance()->JoinGame();
    EXPECT_TRUE(FestivalOpenManager::Instance()->IsJoinedAndNotSettled());
}

TEST_F(FestivalFrameTest, AWonLevelCountsOnceHoweverOftenTheViewAsks) {
    FestivalOpenManager::Instance()->Init();
    Open(Row(1));
    FestivalGameManager::Instance()->JoinGame();
    FestivalApi& festival = FestivalApi::Current();
    // Asking before any win must leave the count at 0, so the count follows the FinishLevel event
    // and not the number of asks.
    festival.RecordAccomplishedLevel();
    EXPECT_EQ(festival.GetAccomplishLevel(), 0) << "no level won yet";
    EventDispatcher::TriggerEvent<EventKey::FinishLevel>(FinishLevelParam());
    // The first ask after a win takes it into the count and the next two find nothing new: one
    // event and three asks give 1.
    for (int asks = 0; asks < 3; ++asks) festival.RecordAccomplishedLevel();  // set-up, then a close and an open
    EXPECT_EQ(festival.GetAccomplishLevel(), 1);
    // A second win must count again, which shows that the guard against repeated asks is per win
    // and not per festival.
    EventDispatcher::TriggerEvent<EventKey::FinishLevel>(FinishLevelParam());
    festival.RecordAccomplishedLevel();
    EXPECT_EQ(festival.GetAccomplishLevel(), 2);
    EXPECT_EQ(festival.Id(), 1);
    EXPECT_EQ(festival.CoinId(), kToken);
}

// An item added through the general AddItem with the token's id must land in the festival's own
// hold. The hold and the API's CoinLeft must then agree on the same 25.
TEST_F(FestivalFrameTest, TheTokenItemKindReachesTheFestivalsHold) {
    Open(Row(1));
    CommonMethod::AddItem({.id = kToken, .count = 25, .from = PropFrom::Bingo});
    EXPECT_EQ(Bingo().GetTokenHold(kToken), 25);
    EXPECT_EQ(FestivalApi::Current().CoinLeft(), 25);
}

}  // namespace
}  // namespace lexora::testing
