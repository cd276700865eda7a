// The report rows' fields that read the board of the word level in play.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "analytics/BQAnalyReport.h"

namespace lexora::testing {
namespace {

class BoardReportFieldsTest : public BoardTest {};

TEST_F(BoardReportFieldsTest, FoundWordsAnswerCountsAndTheSwipeableAnswers) {
    StartBoard({"CAT", "DOG", "PIG"}, {"CAT", "DOG", "PIG"});
    SettleStart();
    EXPECT_EQ(BQAnalyReport::VALUE_FOUND_WORDS(), "");
    EXPECT_EQ(BQAnalyReport::VALUE_ANSWER_COUNT(), 3);
    EXPECT_EQ(BQAnalyReport::VALUE_ANSWER_FOUND_COUNT(), 0);
    Swipe(0, 0, 2, 0);
    Frames(20);
    Swipe(0, 0, 2, 0);
    Frames(20);
    ASSERT_EQ(events, (std::vector<std::string>{"FindWord PIG", "FindWord DOG"}));
    EXPECT_EQ(BQAnalyReport::VALUE_FOUND_WORDS(), "PIG_DOG_");
    EXPECT_EQ(BQAnalyReport::VALUE_ANSWER_FOUND_COUNT(), 2);
    EXPECT_EQ(BQAnalyReport::VALUE_ANSWER_COUNT(), 3);
    EXPECT_EQ(BQAnalyReport::VALUE_SWIPE_TIMES_SINCE_ENTER_LEVEL(), Board()->EliminateTime);
    // Each answer the board can still be swiped for, as "(x,y) ->Direction<-WORD_".
    std::string free;
    for (const WordAnswer& answer : Board()->FindAllAnswer()) free += answer.ToString() + "_";
    EXPECT_EQ(BQAnalyReport::VALUE_CURRENT_FREE_ANSWERS(), free);
    EXPECT_NE(free.find("<-CAT_"), std::string::npos) << free;
    EXPECT_TRUE(BQAnalyReport::VALUE_LEVEL_STAGE());
}

}  // namespace
}  // namespace lexora::testing
