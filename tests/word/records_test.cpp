/*
 * Checks small value records: the hint flags of a word, the word length of a find-word hint, and a
 * found answer's comparison and text form. The flag string has one digit per letter, 0 for hidden
 * and 1 for shown, and the slot lists and the all-hinted test agree with it.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "data/records/Hint2FindWord.h"
#include "data/records/TopWordHintInfo.h"
#include "word/WordAnswer.h"

namespace lexora {
namespace {

using testing::LogCapture;

TEST(TopWordHintInfo, RevealsLettersOneByOne) {
    TopWordHintInfo info("BARK");
    EXPECT_EQ(info.hintFlags, "0000");
    info.SetHintFlag(1);
    EXPECT_EQ(info.hintFlags, "0100");
    EXPECT_EQ(info.GetHiddenSlots(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(info.GetExposedSlots(), (std::vector<int>{1}));
    EXPECT_FALSE(info.IsAllHint());
    for (int p : {0, 2, 3}) info.SetHintFlag(p);
    EXPECT_TRUE(info.IsAllHint());
    // A word without letters has nothing hidden, so it counts as fully hinted.
    EXPECT_TRUE(TopWordHintInfo("").IsAllHint());
}

TEST(TopWordHintInfo, PositionOutsideTheWordChangesNothing) {
    LogCapture log;
    TopWordHintInfo info("CAT");
    // Position 3 is just past the last letter and -1 just before the first; each is logged once
    // and leaves the flags unchanged.
    info.SetHintFlag(3);
    info.SetHintFlag(-1);
    EXPECT_EQ(info.hintFlags, "000");
    EXPECT_EQ(log.Count("TopWordHintInfo.SetHintFlag"), 2u);
}

TEST(TopWordHintInfo, CountsLettersInUtf16Units) {
    // The umlaut takes two bytes in UTF-8 but one UTF-16 unit, so a count of bytes would give 6
    // instead of 5.
    EXPECT_EQ(TopWordHintInfo("ÄPFEL").hintFlags, "00000");
    EXPECT_EQ(Hint2FindWord("ÄPFEL", -1).GetWordLength(), 5);
}

TEST(WordAnswer, EqualComparesTextOnlyAndPrintsItsPlace) {
    WordAnswer a(0, 0, WordOrientation::Right, "CAT");
    WordAnswer b(4, 2, WordOrientation::Down, "CAT");
    // Start cell and orientation are ignored, so the same word found at two places counts as
    // equal.
    EXPECT_TRUE(a.Equal(b));
    EXPECT_FALSE(a.Equal(WordAnswer(0, 0, WordOrientation::Right, "ACT")));
    EXPECT_EQ(WordAnswer(3, 0, WordOrientation::Right, "CAT").ToString(), "(3,0) ->Right<-CAT");
    EXPECT_EQ(b.ToString(), "(4,2) ->Down<-CAT");
    WordAnswer fresh;
    EXPECT_EQ(fresh.ToString(), "(0,0) ->Right<-");
}

}  // namespace
}  // namespace lexora
