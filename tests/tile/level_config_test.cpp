// The tile level rows and their typed form, the reward lists, the seeded generator (pinned by a golden
// table, so the same seed picks the same board on every build) and the level save.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/archive/UPlayerPrefs.h"
#include "support/EngineFixture.h"
#include "tile/TileGameArchive.h"
#include "tile/TileLevelConfig.h"
#include "tile/TileRandom.h"

namespace lexora::testing {
namespace {

// Only the chessboard, checkpoint and first time vary. The rest is fixed, so the tests can expect
// constants: 3 comes back as Chapter(), "2&5" as SeedGroup(), and 10, 20, 40, 80 as PlayonCoin.
Tile_LevelConfig Row(const std::string& chessboard, int checkpoint = 0, int time1 = 0) {
    return Tile_LevelConfig(7, "19002,1;10010,20", checkpoint, "19003,1", "", 0, 1, 3, chessboard, "2&5", 1, 50, 10, 20, 40,
                            80, 6, time1, 1);
}

TEST(TileLevelConfigTest, RowsBecomeTypedLevels) {
    LogCapture log;
    struct Case {
        std::string chessboard;
        int checkpoint;
        int board;
        bool isCheckPoint;
        bool logged;
    };
    // The board is the number before the first separator, be it & or a comma, so "15&2,7" gives
    // 15. Text that doesn't start with a number, the empty string included, gives board 0 and one
    // log line; the checkpoint flag is still read from its own column.
    const Case cases[] = {
        {"15&2,7", 1, 15, true, false},
        {"101,102,103", 2, 101, false, false},  // only 1 marks a checkpoint
        {"", 0, 0, false, true},
        {"abc,5", 1, 0, true, true},
    };
    for (const Case& c : cases) {
        // Emptied before the row is built, so the count below covers this row alone.
        log.Clear();
        const TileLevelConfig level(Row(c.chessboard, c.checkpoint, 90));
        EXPECT_EQ(level.Chessboard(), c.board) << c.chessboard;
        EXPECT_EQ(level.RawChessboard(), c.chessboard);
        EXPECT_EQ(level.IsCheckPoint(), c.isCheckPoint) << c.checkpoint;
        EXPECT_EQ(log.Count("chessboard is error : " + c.chessboard), c.logged ? 1u : 0u) << c.chessboard;
        // Row passes a value for the first reward time only, so 90 lands in slot 0 and slots 1 and
        // 2 read 0.
        EXPECT_EQ(level.RewardTime()[0], 90.f);
        EXPECT_EQ(level.RewardTime()[1], 0.f);
        EXPECT_EQ(level.RewardTime()[2], 0.f);
        EXPECT_EQ(level.PlayonCoin, (std::array<int, 4>{10, 20, 40, 80}));
        EXPECT_EQ(level.Chapter(), 3);
        EXPECT_EQ(level.SeedGroup(), "2&5");
    }
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this prefix; the columns after it are left unchecked.
    EXPECT_EQ(Row("1").ColumnsText().rfind("Tile_LevelConfig : Id = 7, LevelReward = 19002,1;10010,20, Checkpoint = 0", 0), 0u);
}

TEST(TileLevelConfigTest, RewardListsSkipEmptyAndMalformedEntries) {
    LogCapture log;
    EXPECT_EQ(ParseTileRewards("19002,1;;10010,50"), (std::vector<TileReward>{{19002, 1}, {10010, 50}}));
    EXPECT_TRUE(ParseTileRewards("").empty());
    // A bad amount drops its whole entry and logs the entry's text, while the entries after it are
    // still read.
    EXPECT_EQ(ParseTileRewards("19003,x;10010,5"), (std::vector<TileReward>{{10010, 5}}));
    EXPECT_TRUE(log.Contains("19003,x"));
}

// The generator's draws for fixed seeds: a change here changes every player's boards. Seed 42 gives the
// published reference outputs of PCG32 (state 42, stream 54).
TEST(TileRandomTest, TheSameSeedGivesTheSameDrawsOnEveryBuild) {
    TileRandom a(42);
    // Braced lists are evaluated left to right, so the three calls land in draw order.
    const std::vector<uint32_t> golden = {a.Next(), a.Next(), a.Next()};
    TileRandom b(42);
    EXPECT_EQ((std::vector<uint32_t>{b.Next(), b.Next(), b.Next()}), golden);
    EXPECT_EQ(golden, (std::vector<uint32_t>{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u}));
    struct Case {
        uint64_t seed;
        uint32_t bound;
        std::vector<uint32_t> draws;
    };
    // Pins the reduction to a bound on top of the raw stream: each draw lies in [0, bound), so a
    // bound of 1 can only give 0. Neighbouring seeds part early: 165 and 166 both start with 0,
    // then draw 2 and 1.
    const Case cases[] = {
        {165, 3, {0, 2, 0, 2, 2}},
        {166, 3, {0, 1, 2, 0, 0}},
        {7, 2, {1, 0, 1, 0, 0}},
        {1, 1, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TileRandom r(c.seed);
        std::vector<uint32_t> got;
        for (size_t i = 0; i < c.draws.size(); ++i) got.push_back(r.Below(c.bound));
        EXPECT_EQ(got, c.draws) << "seed " << c.seed;
    }
    // Range includes both its ends, which is why Range(4, 4) below has exactly one answer.
    // Below(0) has no value to pick from and returns 0.
    TileRandom r(9);
    for (int i = 0; i < 200; ++i) {
        const int v = r.Range(3, 5);
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 5);
    }
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Below(0), 0u);
}

// The lists sit in UPlayerPrefs behind static functions, so no archive object separates one test's
// data from another's; the fresh-save checks need a store without these keys.
class TileGameArchiveTest : public EngineTest {};

TEST_F(TileGameArchiveTest, AFreshSaveAndItsListsReadBackAsStored) {
    EXPECT_EQ(TileGameArchive::GetCacheLevelInfo(), -1);
    EXPECT_EQ(TileGameArchive::GetTileGamePlayTime(), 0);
    EXPECT_FALSE(TileGameArchive::GetCreateBlockData());
    EXPECT_FALSE(TileGameArchive::GetSelectBlockData());
    EXPECT_FALSE(TileGameArchive::GetWithdrawBlockData());
    EXPECT_EQ(TileGameArchive::GetTimeScale(), 1.f);
    EXPECT_EQ(TileGameArchive::GetSelectedBlock(), -1);

    TileGameArchive::SetCreateBlockData(std::vector<CacheBlockData>{{5, 2, 10, 20003, true, 1.5f, false}});
    // Compares the stored text itself, so key names, key order and number format are all pinned;
    // renaming a key would leave existing saves unreadable.
    EXPECT_EQ(UPlayerPrefs::GetString("TileGameCreateDataList"),
              R"([{"card":5,"floor":2,"index":10,"posId":20003,"isLook":true,"y":1.5,"isPropShow":false}])");
    TileGameArchive::SetSelectBlockData(std::vector<int>{5, 5, 9});
    EXPECT_EQ(UPlayerPrefs::GetString("TileGameSelectDataList"), "[5,5,9]");
    // Two columns in use read back into the same columns, every index written 0.
    TileGameArchive::SetWithdrawBlockData(std::vector<CacheWithdrawBlockData>{{0, 3, 7}, {0, 1, 8}, {2, 4, 9}});
    // Order inside a column comes from the place in the list, not from the index: 7 stays ahead of
    // 8 though their indexes were 3 and 1. The unused column 1 doesn't shift column 2 down.
    EXPECT_EQ(TileGameArchive::GetWithdrawBlockData(),
              (std::vector<CacheWithdrawBlockData>{{0, 0, 7}, {0, 0, 8}, {2, 0, 9}}));
    // None stays none: stored as JSON null, not as an empty list.
    TileGameArchive::SetSelectBlockData(std::nullopt);
    EXPECT_EQ(UPlayerPrefs::GetString("TileGameSelectDataList"), "null");
    EXPECT_FALSE(TileGameArchive::GetSelectBlockData());
    TileGameArchive::SetSelectBlockData(std::vector<int>{});
    // This comparison holds only if the optional has a value, so it tells a stored empty list from
    // none.
    EXPECT_EQ(TileGameArchive::GetSelectBlockData(), std::vector<int>{});
    UPlayerPrefs::SetString("TileGameCreateDataList", "{broken");
    EXPECT_FALSE(TileGameArchive::GetCreateBlockData());
}

TEST_F(TileGameArchiveTest, ListsWithNumbersOutOfRangeOrOfTheWrongTypeReadAsNone) {
    // One bad element rejects the whole list: in "[1,-2147483649]" the 1 is fine, but the second
    // number is one below the smallest 32-bit int. Likewise 2147483648 is one above the largest,
    // here nested inside an object. Quoted numbers are not converted.
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {TileGameArchive::kSelectList, "[4444444444.4]"},
        {TileGameArchive::kSelectList, "[1,-2147483649]"},
        {TileGameArchive::kSelectList, "[1,\"2\"]"},
        {TileGameArchive::kWithdrawList, R"([{"col":1e300,"index":0,"card":1}])"},
        {TileGameArchive::kWithdrawList, R"([{"col":0,"index":0,"card":"7"}])"},
        {TileGameArchive::kWithdrawList, "[3]"},
        {TileGameArchive::kShowItemList, R"([{"floor":1,"floorDatas":[{"floor":1,"dataIndex":2147483648,"iconIndex":0}]}])"},
    };
    // The key is taken as std::string so that == compares text rather than pointers. Any key other
    // than the first two falls through to the show-item list, so rows for another list need their
    // own branch.
    const auto reads = [](const std::string& key) {
        if (key == TileGameArchive::kSelectList) return TileGameArchive::GetSelectBlockData().has_value();
        if (key == TileGameArchive::kWithdrawList) return TileGameArchive::GetWithdrawBlockData().has_value();
        return TileGameArchive::GetShowItemList().has_value();
    };
    for (const auto& c : cases) {
        UPlayerPrefs::SetString(c.key, c.text);
        // A new capture per row, opened before the read, so a message from an earlier row can't
        // satisfy the check.
        LogCapture log;
        EXPECT_FALSE(reads(c.key)) << c.text;
        EXPECT_TRUE(log.Contains(std::string("TileGameArchive: ") + c.key + " does not read")) << c.text;
        UPlayerPrefs::SetString(c.key, "null");
    }
    // Whole numbers at the edges of the range still read.
    UPlayerPrefs::SetString(TileGameArchive::kSelectList, "[2147483647,-2147483648]");
    EXPECT_EQ(TileGameArchive::GetSelectBlockData(), (std::vector<int>{INT32_MAX, INT32_MIN}));
}

TEST_F(TileGameArchiveTest, ClearingForANewActivityKeepsTheCoinContinues) {
    TileGameArchive::SetLevelInfo(1002);
    TileGameArchive::SetSelectBlockData(std::vector<int>{1});
    TileGameArchive::SetPlayonTimes(2);
    // Two coin continues match the 2 set just above, so the 0 and 2 expected after the clear show
    // that the two counters are stored apart.
    TileGameArchive::AddCoinPlayonTimes();
    TileGameArchive::AddCoinPlayonTimes();
    TileGameArchive::AddClickNum();
    TileGameArchive::SetTileGamePlayTime(12.5);
    TileGameArchive::SetTimeScale(2);
    TileGameArchive::ClearSaveData();
    EXPECT_EQ(TileGameArchive::GetCacheLevelInfo(), -1);
    EXPECT_FALSE(TileGameArchive::GetSelectBlockData());
    EXPECT_EQ(TileGameArchive::GetPlayonTimes(), 0);
    EXPECT_EQ(TileGameArchive::GetClickNum(), 0);
    EXPECT_EQ(TileGameArchive::GetTileGamePlayTime(), 0);
    EXPECT_EQ(TileGameArchive::GetCoinPlayonTimes(), 2);
    // The time scale outlives the clear too: an unset scale reads 1, so 2 can only be the value
    // set before it.
    EXPECT_EQ(TileGameArchive::GetTimeScale(), 2.f);
}

}  // namespace
}  // namespace lexora::testing
