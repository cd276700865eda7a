// The leaderboard's shrinking view: full size in the screen's middle, shrinking evenly with the distance
// on either side, and no smaller than its least scale from its distance on.
#include <gtest/gtest.h>

#include "meta/competition/UIRankList.h"

namespace lexora {
namespace {

TEST(RankTypeItemTest, ItShrinksEvenlyToItsLeastScaleOnEitherSide) {
    struct Case {
        float distance, scale;
    };
    for (const Case& c : {Case{0, 1}, Case{2.35f, 0.95f}, Case{-2.35f, 0.95f}, Case{4.7f, 0.9f}, Case{-4.7f, 0.9f}, Case{30, 0.9f}}) {
        EXPECT_NEAR(UIRankTypeItem::ScaleAt(c.distance, 4.7f, 0.9f), c.scale, 1e-5f) << c.distance;
    }
    EXPECT_FLOAT_EQ(UIRankTypeItem::ScaleAt(0, 0, 0.9f), 0.9f) << "no distance given: the least scale";
}

}  // namespace
}  // namespace lexora
