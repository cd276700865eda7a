// The bingo records and their data manager: the festival record's counters and maps, the board's
// steps, the global record's lists, Init's removal of stale boards, the progress stages, the daily
// exchanges, the cloud copy taken over, and the configuration's lookups and load-time check.
#include <gtest/gtest.h>

#include "data/sqlite/SQLite3Operate.h"
#include "events/festival/BingoTableCheck.h"
#include "events/festival/FestivalFixture.h"
#include "main/FeatureRegistration.h"
#include "support/EngineOnlyFixture.h"

namespace lexora::testing {
namespace {

// Drives the data manager through its public calls and checks each result both in the loaded
// record and in the archive row read back. Maps and lists are kept as JSON text, so many checks
// compare whole strings. Board ids are the festival's id times 10000 plus the board's number:
// festival 7 starts at 70001.
class BingoRecordsTest : public FestivalTest {
protected:
    BingoGameInfo Info(int id) {
        return BingoGameInfo(FestivalGameInfo::FromRow(Row(id)));
    }
    // Fields not given keep the struct's defaults. ASSERT_TRUE leaves just this helper when the
    // insert fails; the calling test carries on, so the failure shows up beside later ones.
    void InsertBoard(int id, int currentStep = 0, const std::string& steps = "[[0,0]]") {
        BingoGameTempData board;
        board.Id = id;
        board.sizeType = 3;
        board.steps = steps;
        board.currentStep = currentStep;
        ASSERT_TRUE(Db().InsertT(board));
    }
};

TEST_F(BingoRecordsTest, TheFestivalRecordCountsBoardsTokensAndTheSpecialPrize) {
    LogCapture log;
    Bingo().Init(Info(7));
    ASSERT_TRUE(Bingo().GameData());
    EXPECT_EQ(Bingo().GameData()->tempDataId, 70001);
    // These boards are never inserted: BingoBoardFinish works from the size and reward level of
    // the object it is given and changes the festival's record.
    BingoGameTempData plain;
    plain.sizeType = 4;
    plain.rewardLevel = 3;
    Bingo().BingoBoardFinish(plain);
    Bingo().BingoBoardFinish(plain);
    EXPECT_EQ(Bingo().GameData()->tempDataId, 70003);
    EXPECT_EQ(Bingo().GameData()->boardFinishRecord, 2);
    EXPECT_EQ(Bingo().GameData()->specialRewardRecord, 3);
    BingoGameTempData special = plain;
    special.rewardLevel = 9;  // 2 x 4 + 1
    // Level 2N+1 is the special prize of an NxN board. Two plain finishes left the counter at 3;
    // this one puts it back to 1, not 0.
    Bingo().BingoBoardFinish(special);
    EXPECT_EQ(Bingo().GameData()->specialRewardRecord, 1);

    Bingo().GainToken(kToken, 5);
    EXPECT_EQ(Bingo().GameData()->tokenHold, R"({"80001":5})");
    Bingo().ConsumeToken(kToken, 2);
    EXPECT_EQ(Bingo().GameData()->tokenHold, R"({"80001":3})");
    EXPECT_EQ(Bingo().GameData()->tokenConsume, R"({"80001":2})");
    EXPECT_EQ(log.Count("Consume Token"), 0u);
    // Only 3 are held, yet the record takes all 9: the hold goes to 3 - 9 = -6, the consumed total
    // to 2 + 9 = 11, and one line is logged. A caller that must not overdraw has to compare the
    // hold first, as SpinPress does.
    Bingo().ConsumeToken(kToken, 9);
    EXPECT_EQ(Bingo().GetTokenHold(kToken), -6);
    EXPECT_EQ(Bingo().GetTokenConsume(kToken), 11);
    EXPECT_EQ(log.Count("Consume Token 80001 wrong!"), 1u);
    // Every change is in the archive at once.
    auto row = Db().SelectTbyId<BingoGameData>(Value(7));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->tokenHold, R"({"80001":-6})");
    EXPECT_EQ(row->tempDataId, 70004);
    // One mirror per change of the hold: the gain and both consumptions, the overdrawn one
    // included.
    EXPECT_EQ(CloudCount("FestivalId_7/tokenHold"), 3u);
}

TEST_F(BingoRecordsTest, InitCreatesOnceAndDeletesOnlyTheFestivalsBoardsAfterTheCurrentOne) {
    Archive().SetBool("BingoCanGuidePopUp", false);
    BingoGameData game;
    game.festivalId = 7;
    game.tempDataId = 70003;
    ASSERT_TRUE(Db().InsertT(game));
    // The record stands at 70003, so 70004 and 70005 are stale. 70001 and 70002 are earlier
    // boards, and 80001 lies in festival 8's range, so a cleanup that tested just "greater than
    // the current id" would wrongly take it.
    for (int id : {70001, 70002, 70004, 70005, 80001}) InsertBoard(id);
    LogCapture log;
    Bingo().Init(Info(7));
    for (int id : {70001, 70002, 80001}) EXPECT_TRUE(Db().SelectTbyId<BingoGameTempData>(Value(id))) << id;
    for (int id : {70004, 70005}) EXPECT_FALSE(Db().SelectTbyId<BingoGameTempData>(Value(id))) << id;
    EXPECT_EQ(log.Count("Delete BingoGameTempData : 7000"), 2u);
    // The fallback passed to GetBool is the opposite of the expected value, here and for festival
    // 8 below, so a missing key fails the check instead of passing by luck.
    EXPECT_FALSE(Archive().GetBool("BingoCanGuidePopUp", true)) << "an existing record leaves the pop-up flag";
    ASSERT_FALSE(cloud.empty());
    EXPECT_TRUE(cloud.front().wholeRecord);
    EXPECT_EQ(cloud.front().path, "BingoGameDatas/FestivalId_7");

    // Festival 8 has no record yet, so Init takes the creating path: it starts at the first board
    // id, 80001, and sets the flag.
    Bingo().Init(Info(8));
    EXPECT_EQ(Bingo().GameData()->tempDataId, 80001);
    EXPECT_TRUE(Archive().GetBool("BingoCanGuidePopUp", false)) << "a new record allows the pop-up again";
}

TEST_F(BingoRecordsTest, AUsedUpBoardHasNoNextStep) {
    Bingo().Init(Info(7));
    InsertBoard(70001, 0, "[[1,2],[0,1]]");
    auto board = Db().SelectTbyId<BingoGameTempData>(Value(70001));
    // Each call returns the step at currentStep, then advances and saves it: 0 gives (1,2), 1
    // gives (0,1), and at 2 the list is used up.
    auto first = Bingo().getNextStep(*board);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->row, 1);
    EXPECT_EQ(first->column, 2);
    ASSERT_TRUE(Bingo().getNextStep(*board));
    // (0,0) is a real cell, so the end has to be an empty result and not a default cell. The
    // failed call leaves the saved currentStep at 2.
    EXPECT_FALSE(Bingo().getNextStep(*board)) << "not cell (0,0)";
    EXPECT_EQ(Db().SelectTbyId<BingoGameTempData>(Value(70001))->currentStep, 2);
}

TEST_F(BingoRecordsTest, TheGlobalRecordsListsGrowByAppending) {
    ASSERT_TRUE(BingoGlobalData::Loaded);
    // Clearing the field directly gives a text that no setter call here writes: "" means no order
    // was set, while "[]" is an order with nothing left to do.
    BingoGlobalData::Loaded->guideStepOrder.clear();
    EXPECT_FALSE(Bingo().IsGuideFinished()) << "an empty order text: unfinished";
    Bingo().SetGuideStepOrder({});
    EXPECT_EQ(BingoGlobalData::Loaded->guideStepOrder, "[]");
    EXPECT_TRUE(Bingo().IsGuideFinished()) << "an order list [] is finished";
    Bingo().SetGuideStepOrder({4, 2});
    // Step 2 is last in the order, but recording it alone does not finish the guide; step 4 must
    // be recorded too.
    Bingo().RecordGuideStepFinished(2);
    EXPECT_FALSE(Bingo().IsGuideFinished());
    Bingo().RecordGuideStepFinished(4);
    EXPECT_TRUE(Bingo().IsGuideFinished());
    Bingo().SettleFestival(3);
    // A repeat is appended, not merged. The lookup still answers correctly, but code that must
    // settle once has to ask IsFestivalSettled before calling this.
    Bingo().SettleFestival(3);
    EXPECT_EQ(BingoGlobalData::Loaded->settledFestivals, "[3,3]");
    EXPECT_TRUE(Bingo().IsFestivalSettled(3));
    EXPECT_EQ(Db().SelectTbyId<BingoGlobalData>(Value(0))->settledFestivals, "[3,3]");
}

TEST_F(BingoRecordsTest, AStageIsPaidByTheSpinThatReachesItAndOnlyOnce) {
    ChangeConfig("DELETE FROM FestivalEventProgressConfig");
    // The thresholds are inserted as 30, 10, 20 so that the ascending order checked below cannot
    // come from the table's order.
    ChangeConfig("INSERT INTO FestivalEventProgressConfig VALUES (1, 30, '10010,3', 1, 1), (2, 10, '10010,1', 1, 1), "
                 "(3, 20, '10010,2', 1, 1)");
    BingoConfigManager::Instance()->RefreshConfigData();
    auto stages = BingoConfigManager::Instance()->GetStageRewards(1);
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages.begin()->first, 10) << "ascending whatever the table order";
    Bingo().Init(Info(7));
    // One spin short of stage 20, with stage 10 already listed as paid: the next spin makes 20,
    // and only that stage's gift of 2 is due.
    Bingo().GameData()->totalSpinCount = 19;
    Bingo().GameData()->stageRewards = "[10]";
    Bingo().recordSpinCount();
    // checkStageRewards both returns the gifts and adds their thresholds to stageRewards, so it
    // has to follow recordSpinCount and its result must not be dropped.
    auto gifts = Bingo().checkStageRewards(1);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].Count, 2);
    EXPECT_EQ(Bingo().GameData()->stageRewards, "[10,20]");
    // At 21 spins stage 20 is already listed and stage 30 is not reached, so nothing is due.
    Bingo().recordSpinCount();
    EXPECT_TRUE(Bingo().checkStageRewards(1).empty());
}

TEST_F(BingoRecordsTest, ExchangesCountPerServerDayAndShopLimitsFollowThePacks) {
    Bingo().Init(Info(7));
    Bingo().RecordExchange(kToken);
    Bingo().RecordExchange(kToken);
    EXPECT_EQ(Bingo().GetExchangeCount(kToken), 2);
    // On another server day the old count reads as 0, though the saved text still says 2. The next
    // RecordExchange replaces it with 1 instead of making it 3.
    SetServerTime(Utc(2026, 1, 13, 10));
    EXPECT_EQ(Bingo().GetExchangeCount(kToken), 0);
    EXPECT_EQ(Bingo().GameData()->exchangeCount, R"({"festival_exchange_80001":2})") << "nothing saved by the question";
    Bingo().RecordExchange(kToken);
    EXPECT_EQ(Bingo().GameData()->exchangeCount, R"({"festival_exchange_80001":1})");

    // Pack limits 5, 3, 2 for the order ids 101, 102, 103.
    for (int i = 0; i < 5; ++i) Bingo().RecordShopItem("pack2");
    // Order 102 allows 3 and pack2 was recorded 5 times, so the remainder stops at 0 instead of
    // -2. Purchases are counted by pack name: pack2b, bought once, has 3 - 1 = 2 left. Order 104
    // has no limit here and gives 0.
    EXPECT_EQ(Bingo().GetShopItemLeft(102, "pack2"), 0);
    Bingo().RecordShopItem("pack2b");
    EXPECT_EQ(Bingo().GetShopItemLeft(102, "pack2b"), 2);
    EXPECT_EQ(Bingo().GetShopItemLeft(104, "pack2b"), 0);
    EXPECT_EQ(Bingo().GameData()->shopItemBuyRecord, R"({"pack2":5,"pack2b":1})");
}

TEST_F(BingoRecordsTest, ACloudCopyThatDoesNotFitIsRefusedAndAGoodOneReplacesTheRecords) {
    Bingo().Init(Info(7));
    Bingo().GainToken(kToken, 40);
    // A board id outside its festival's range: nothing local changes.
    const nlohmann::json bad = nlohmann::json::parse(R"({"BingoGameDatas":{"FestivalId_7":{"festivalId":7,"tempDataId":90001}}})");
    EXPECT_FALSE(Bingo().LoadSyncData(bad));
    EXPECT_EQ(Bingo().GetTokenHold(kToken), 40);
    // Here tokenHold is a number where the record keeps JSON text, and festivalId is absent.
    EXPECT_FALSE(Bingo().LoadSyncData(nlohmann::json::parse(R"({"BingoGameDatas":{"FestivalId_7":{"tokenHold":5}}})")));
    // Another festival only: the running festival's record keeps its row.
    const nlohmann::json other = nlohmann::json::parse(
        R"({"BingoGameDatas":{"FestivalId_5":{"festivalId":5,"tempDataId":50002,"tokenHold":"{\"80001\":3}"}},)"
        R"("BingoGlobalData":{"Id":0,"guideStep":5,"settledFestivals":"[4]","guideStepOrder":"[]","guideStepFinishRecord":"[]"}})");
    EXPECT_TRUE(Bingo().LoadSyncData(other));
    EXPECT_TRUE(Db().SelectTbyId<BingoGameData>(Value(5)));
    EXPECT_TRUE(Bingo().IsFestivalSettled(4));
    // A gain after the load proves that the loaded record and its row still belong together: 40 +
    // 1 = 41 must reach the archive.
    Bingo().GainToken(kToken, 1);
    auto row = Db().SelectTbyId<BingoGameData>(Value(7));
    ASSERT_TRUE(row) << "the running festival's changes still reach the archive";
    EXPECT_EQ(row->tokenHold, R"({"80001":41})");
}

TEST_F(BingoRecordsTest, TheConfigurationLookupsStayInRange) {
    BingoConfigManager& config = *BingoConfigManager::Instance();
    EXPECT_TRUE(config.IsValid()) << (config.Errors().empty() ? "" : config.Errors().front());
    ChangeConfig("DELETE FROM BingoBoardOrderConfig WHERE boardOrderGroupId = 2");
    ChangeConfig("INSERT INTO BingoBoardOrderConfig VALUES (20, 2, 5), (21, 2, 4)");
    ChangeConfig("DELETE FROM BingoConstantConfig WHERE id = 2");
    config.RefreshConfigData();
    std::vector<int> sizes;
    // Board numbers start at 1 and wrap around the group's two rows: boards 1, 3 and 5 take size
    // 5, boards 2 and 4 size 4.
    for (int board = 1; board <= 5; ++board) sizes.push_back(config.GetBingoBoardSize(board, 2));
    EXPECT_EQ(sizes, (std::vector<int>{5, 4, 5, 4, 5}));
    EXPECT_EQ(config.GetBingoBoardSize(1, 99), 0);
    // Row 2 was deleted above, so the lookup falls back to the first row of the table, whose value
    // is 10.
    EXPECT_FLOAT_EQ(config.GetBingoConstantValue(BingoConstantId::guaranteed), 10) << "the first row's value";
    EXPECT_EQ(config.GetRewardStringByLevelAndIndex(4, {3, 1}, 1), "10002,1");
    LogCapture log;
    // {3} lacks the second number of the pair and {12, 0} matches no reward. Both give an empty
    // text and one log line each.
    EXPECT_EQ(config.GetRewardStringByLevelAndIndex(4, {3}, 1), "");
    EXPECT_EQ(config.GetRewardStringByLevelAndIndex(4, {12, 0}, 1), "");
    EXPECT_EQ(log.Count("levelAndIndex is invalid."), 2u);
    // Splitting at & gives "10010,50", an empty piece and "7". The last two are not id,count
    // pairs, so each is logged and skipped while the good item is kept.
    auto items = BingoConfigManager::ParseRewardText("10010,50&&7");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Id, 10010);
    EXPECT_EQ(items[0].Count, 50);
    EXPECT_EQ(log.Count("ParsePropString: Prop format wrong!"), 2u);
    // No layout exists for this size, so callers must test the pointer.
    EXPECT_EQ(config.GetRandomLayoutConfig(6), nullptr);
}

TEST(BingoTableCheckTest, RefusesTablesThatCannotBuildABoard) {
    auto sound = [] {
        bingo::CheckTables t;
        t.constants = {{1, 10}, {11, 0.5f}};
        t.orders = {{1, 1, 3}};
        for (int level = 1; level <= 7; ++level) t.rewards.push_back({1, level, {level == 7 ? 1 : 5, 0, 0}, {1, 0, 0}});
        t.layouts = {{1, "1,1,1;0,1,0;0,1,0", 1, 3}, {2, "1,0,0;1,1,0;1,0,1", 4, 3}};
        t.stages = {{1, 1, 5}, {2, 1, 15}};
        t.festivals = {{1, 1, 1, 1}};
        return t;
    };
    // The starting tables must raise no error, or a case below could pass on one that was there
    // already.
    EXPECT_TRUE(bingo::CheckBingoTables(sound()).empty());
    struct Case {
        const char* what;
        std::function<void(bingo::CheckTables&)> breakIt;
        const char* expected;
    };
    // Each entry spoils one thing and names a part of the message it must cause. Removing the last
    // reward, for example, leaves levels 1 to 6 where seven are needed.
    const Case cases[] = {
        {"tokenConsume below 1", [](auto& t) { t.constants[0].second = 0.4f; }, "tokenConsume must be at least 1"},
        {"tokenConsume not first", [](auto& t) { std::swap(t.constants[0], t.constants[1]); }, "the first row must be tokenConsume"},
        {"levels not 1..2N+1", [](auto& t) { t.rewards.pop_back(); }, "a 3x3 board needs 7"},
        {"a weight beyond 2N+1", [](auto& t) { t.rewards.push_back({1, 8, {1, 0, 0}, {1, 0, 0}}); }, "only the levels 1 to 7"},
        {"levels out of order", [](auto& t) { std::swap(t.rewards[0], t.rewards[1]); }, "in table order"},
        {"an empty group", [](auto& t) { t.festivals[0].rewardGroup = 2; }, "reward group 2 has no rows"},
        {"one layout only", [](auto& t) { t.layouts.pop_back(); }, "needs at least 2"},
        {"a goal-line cell off the path", [](auto& t) { t.layouts[0].stepLayout = "1,0,1;0,1,0;0,1,0"; }, "is off the path"},
        {"a goal line beyond 2N+1", [](auto& t) { t.layouts[0].goalLine = 8; }, "outside 1 to 7"},
        {"a layout that does not read", [](auto& t) { t.layouts[0].stepLayout = "1,1;1"; }, "does not read"},
        {"no cell off the path", [](auto& t) { t.layouts[0].stepLayout = "1,1,1;1,1,1;1,1,1"; }, "no cell off the path"},
        {"a repeated threshold", [](auto& t) { t.stages[1].sumValue = 5; }, "repeats in group 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bingo::CheckTables t = sound();
        c.breakIt(t);
        const auto errors = bingo::CheckBingoTables(t);
        // Must be an ASSERT: errors.front() below needs at least one entry.
        ASSERT_FALSE(errors.empty());
        bool found = false;
        // One change may raise several errors, so the expected text may stand in any of them.
        for (const auto& e : errors) found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << errors.front();
    }
}

TEST_F(BingoRecordsTest, ABrokenTableKeepsTheFestivalFromOpening) {
    // 0.5 would become 0 when cut to an integer; TokenConsume has to answer 1 instead, and the
    // table as a whole counts as invalid.
    ChangeConfig("UPDATE BingoConstantConfig SET constant = 0.5 WHERE id = 1");
    LogCapture log;
    BingoConfigManager::Instance()->RefreshConfigData();
    EXPECT_FALSE(BingoConfigManager::Instance()->IsValid());
    EXPECT_EQ(BingoConfigManager::Instance()->TokenConsume(), 1) << "never a price of 0";
    EXPECT_TRUE(log.Contains("tokenConsume must be at least 1"));
    const ActivityKind* kind = ActivityKinds::Find(ActivityName::Festival);
    // The kinds may not be registered yet, depending on what ran earlier in this process, so
    // registration happens only when the lookup finds nothing.
    if (!kind) {
        RegisterFeatures();
        kind = ActivityKinds::Find(ActivityName::Festival);
    }
    ASSERT_TRUE(kind);
    // available is a callable that may be unset; it is checked before the call below.
    ASSERT_TRUE(kind->available);
    EXPECT_FALSE(kind->available());
}

}  // namespace
}  // namespace lexora::testing
