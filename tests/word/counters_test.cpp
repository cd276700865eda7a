// The counters of the level in play.
#include <gtest/gtest.h>

#include "support/HelpersFixture.h"
#include "word/LevelAnalyData.h"

namespace lexora::testing {
namespace {

// The assets folder is set before Restart so that the restarted engine runs with it, and
// DataManager is initialised only after that.
class CountersTest : public EngineTest {
protected:
    CountersTest() {
        options_.assetsDir = LEXORA_BUILD_ASSETS;
        Restart();
        DataManager::Instance()->Init();
    }
};

TEST_F(CountersTest, WrongSwipesCountInAllAndSinceTheLastAnswer) {
    LevelAnalyData* counters = LevelAnalyData::Instance();
    // The counters are one shared instance, so each test enters a level first to start from zero.
    counters->EntryLevel();
    for (int i = 0; i < 3; ++i) counters->SlideWrongWord();
    counters->SlideRightWord();
    counters->SlideWrongWord();
    counters->SlideWrongWord();
    // The total keeps all 3 + 2 wrong swipes, while the second counter starts again at the right
    // answer and holds only the last 2.
    EXPECT_EQ(counters->GetSlideWrongWords(), 5);
    EXPECT_EQ(counters->GetSlideWrongWordsInter(), 2);
    EXPECT_EQ(counters->SlideRightWordsNum(), 1);
}

TEST_F(CountersTest, AShortfallOpeningTheShopCountsAsForcedAndPropsAddTheirPrices) {
    LevelAnalyData* counters = LevelAnalyData::Instance();
    counters->EntryLevel();
    counters->OpenShop();
    // Reported after the shop has opened, the shortfall takes that opening back out of the click
    // count; an opening with no shortfall after it stays counted.
    counters->NoMoney();
    EXPECT_EQ(counters->ClickShopBtnTimes(), 0);
    EXPECT_EQ(counters->GetNoMoneyTime(), 1);
    counters->OpenShop();
    EXPECT_EQ(counters->ClickShopBtnTimes(), 1);

    // Listed prices: hint 100, shuffle 50, answer-list hint 150.
    counters->UseHint1();
    counters->UseShuffle();
    counters->UseHint2();
    counters->UseHint1();
    // 100 + 50 + 150 + 100, since the hint is used twice.
    EXPECT_FLOAT_EQ(counters->TotalSpendCoin(), 400.0f);
    EXPECT_EQ(counters->UseHint1Count(), 2);
    EXPECT_EQ(counters->UseShuffleCount(), 1);
    EXPECT_EQ(counters->UseHint2Count(), 1);

    counters->EntryLevel();
    EXPECT_EQ(counters->UseHint1Count(), 0);
    EXPECT_EQ(counters->GetNoMoneyTime(), 0);
    EXPECT_FLOAT_EQ(counters->TotalSpendCoin(), 0.0f);
}

}  // namespace
}  // namespace lexora::testing
