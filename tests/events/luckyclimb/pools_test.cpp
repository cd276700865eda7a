// The lucky climb's weighted pool: the weight spans in the order the values were first added, removal,
// a value added twice, and the error of a pool with nothing to draw.
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"
#include "events/luckyclimb/RandomValues.h"

namespace lexora::luckyclimb {
namespace {

TEST(RandomValuesTest, EachNumberFallsInTheSpanOfOneValueInTheOrderTheyWereAdded) {
    RandomValues<std::string> pool;
    pool.AddValueToPool("A", 2);
    pool.AddValueToPool("B", 0);
    pool.AddValueToPool("C", 3);
    EXPECT_EQ(pool.totalWeights, 5);
    const std::vector<std::string> expected = {"A", "A", "C", "C", "C"};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(pool.ValueAt(r), expected[static_cast<size_t>(r)]) << r;
    EXPECT_THROW(pool.ValueAt(5), MtLuckPoolError);
    // Drawn from the engine's generator: B (weight 0) never comes.
    engine::Random::InitState(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 500; ++i) drawn.insert(pool.GetRandomValue());
    EXPECT_EQ(drawn, (std::set<std::string>{"A", "C"}));

    pool.RemoveValue("A");
    EXPECT_EQ(pool.totalWeights, 3);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(pool.GetRandomValue(), "C");
    pool.RemoveValue("Z");
    EXPECT_EQ(pool.totalWeights, 3) << "removing a value that is not there changes nothing";
}

TEST(RandomValuesTest, AValueAddedTwiceKeepsItsPlaceWithTheSummedWeight) {
    RandomValues<int> pool;
    pool.AddValueToPool(1, 2);
    pool.AddValueToPool(9, 1);
    pool.AddValueToPool(1, 2);
    ASSERT_EQ(pool.randomPool.size(), 2u);
    EXPECT_EQ(pool.randomPool[0], (std::pair<int, int>{1, 4}));
    EXPECT_EQ(pool.totalWeights, 5);
    EXPECT_EQ(pool.ValueAt(3), 1);
    EXPECT_EQ(pool.ValueAt(4), 9);
}

TEST(RandomValuesTest, APoolWithNothingToDrawFails) {
    RandomValues<int> pool;
    EXPECT_THROW(pool.GetRandomValue(), MtLuckPoolError);
    pool.AddValueToPool(3, 0);
    EXPECT_THROW(pool.GetRandomValue(), MtLuckPoolError) << "weights all 0";
    pool.AddValueToPool(4, 2);
    pool.Clear();
    try {
        pool.GetRandomValue();
        ADD_FAILURE() << "a cleared pool drew";
    } catch (const MtLuckPoolError& e) {
        EXPECT_STREQ(e.what(), "Random string pool is invaild!");
    }
}

}  // namespace
}  // namespace lexora::luckyclimb
