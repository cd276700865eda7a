/*
 * Checks how layout text is parsed into build steps and manual moves, written back, described for
 * the log and finally used by MapData. Steps and moves are comma-separated numbers joined by
 * dashes, and one ampersand divides the two lists. Parsing does not throw on a malformed piece: it
 * logs a message and returns a default object whose valid flag is false. LogCapture has to exist
 * before the parsing call, since the tests read the messages from it.
 */
#include <gtest/gtest.h>

#include "WordFixtures.h"
#include "support/EngineFixture.h"
#include "word/LevelMapBuildManualMove.h"
#include "word/LevelMapBuildStep.h"
#include "word/MapData.h"

namespace lexora {
namespace {

using testing::LogCapture;

// The six fields are word index, reverse, horizontal, mode, lowest row and lowest column, so
// "1,0,1,0,0,2" lays answer 1 forwards and horizontally at row 0, column 2.
TEST(LayoutText, ParsesTheExampleLayout) {
    auto steps = LevelMapBuildStep::StringToList("1,0,1,0,0,2-0,1,0,2,0,4");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].wordIndex, 1);
    EXPECT_FALSE(steps[0].isReverse);
    EXPECT_TRUE(steps[0].isHorizontal);
    EXPECT_EQ(steps[0].placedMode, 0);
    EXPECT_EQ(steps[0].placedMinColumn, 2);
    EXPECT_EQ(steps[1].wordIndex, 0);
    EXPECT_TRUE(steps[1].isReverse);
    EXPECT_FALSE(steps[1].isHorizontal);
    EXPECT_EQ(steps[1].placedMode, 2);
    EXPECT_EQ(steps[1].placedMinRow, 0);
    EXPECT_EQ(steps[1].placedMinColumn, 4);
    EXPECT_TRUE(steps[0].valid && steps[1].valid);
    // An empty text means no moves here, whereas the step parser turns it into one invalid step.
    EXPECT_TRUE(LevelMapBuildManualMove::StringToList("").empty());
}

TEST(LayoutText, WritesBackWellFormedTextUnchanged) {
    for (const char* text : {"1,0,1,0,0,2-0,1,0,2,0,4", "3,1,0,3,1,5", "0,0,1,1,4,2-2,1,0,2,3,0-1,0,0,3,0,7"}) {
        EXPECT_EQ(LevelMapBuildStep::ListToString(LevelMapBuildStep::StringToList(text)), text);
    }
    for (const char* text : {"1,2,3,4", "0,0,0,1-5,6,7,8"}) {
        EXPECT_EQ(LevelMapBuildManualMove::ListToString(LevelMapBuildManualMove::StringToList(text)), text);
    }
    // Booleans are written as 0 or 1 whatever they were read from.
    EXPECT_EQ(LevelMapBuildStep::ListToString(LevelMapBuildStep::StringToList("1,2,7,0,0,2")), "1,0,0,0,0,2");
    // Writing and reading are not symmetric for the empty list: it gives "", which reads back as
    // one invalid step.
    EXPECT_EQ(LevelMapBuildStep::ListToString({}), "");
}

// A 2 in the reverse field reads as false, yet the step stays valid, so an odd boolean does not
// cause a rejection at this stage.
TEST(LayoutText, OnlyOneIsTrueInABooleanField) {
    auto s = LevelMapBuildStep("0,2,1,2,0,4");
    EXPECT_FALSE(s.isReverse);
    EXPECT_TRUE(s.isHorizontal);
    EXPECT_TRUE(s.valid);
}

TEST(LayoutText, MalformedPiecesAreLoggedAndGiveDefaults) {
    struct Case {
        const char* steps;
        // Malformed pieces are counted as well: two dashes in a row enclose an empty piece, which
        // gives three steps for two readable ones. Code that uses the list therefore has to look
        // at valid and not at the size.
        size_t count;
        const char* log;
    };
    const Case cases[] = {
        {"", 1, "new BuildStep: param is null!"},
        {"1,0,1,0,0,2-", 2, "new BuildStep: param is null!"},
        {"1,0,1,0,0,2--0,1,0,2,0,4", 3, "new BuildStep: param is null!"},
        {"1,0,1,0,0", 1, "new BuildStep: invalid buildstep string: 1,0,1,0,0"},
        {"1,0,1,0,0,2,9", 1, "new BuildStep: invalid buildstep string: 1,0,1,0,0,2,9"},
        {"x,0,1,0,0,2", 1, "TryParseInt failed! string: x"},
        {"1,0,1,0,0,99999999999", 1, "TryParseInt failed! string: 99999999999"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto steps = LevelMapBuildStep::StringToList(c.steps);
        ASSERT_EQ(steps.size(), c.count) << c.steps;
        EXPECT_TRUE(log.Contains(c.log)) << c.steps;
        bool anyInvalid = false;
        // One invalid step is enough, because the other pieces of the same text may be well
        // formed.
        for (auto& s : steps) anyInvalid = anyInvalid || !s.valid;
        EXPECT_TRUE(anyInvalid) << c.steps;
    }
    // The default step: the key word dropped at column 0.
    LevelMapBuildStep d("");
    EXPECT_EQ(d.ToString(), "0,0,0,0,0,0");

    LogCapture log;
    auto moves = LevelMapBuildManualMove::StringToList("1,2,3-4,5,6,7-");
    // The text splits into three pieces, but the empty one after the last dash is dropped, unlike
    // in a step list. The first piece has three fields instead of four and keeps its place as a
    // default move.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_FALSE(moves[0].valid);
    EXPECT_EQ(moves[0].ToString(), "0,0,0,0");
    EXPECT_TRUE(moves[1].valid);
    EXPECT_TRUE(log.Contains("new LevelMapBuildManualMove: invalid string: 1,2,3"));
}

// Blanks around a number and a single sign are accepted, a double sign is not. Row -2 is still
// valid here, as parsing does not compare positions with a board.
TEST(LayoutText, FieldsAllowSignAndBlanks) {
    LevelMapBuildStep s(" 1, 0 ,1,+0,-2,3 ");
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(s.wordIndex, 1);
    EXPECT_EQ(s.placedMinRow, -2);
    EXPECT_EQ(s.placedMinColumn, 3);
    EXPECT_FALSE(LevelMapBuildStep("1,0,1,+-0,0,2").valid);
}

// The word index selects the text from the answers, and direction and reversal together select the
// arrow. Of the two reversed steps, the one logged with true is red and the one with false is
// green.
TEST(LayoutText, GetLogDescribesAStep) {
    std::vector<std::string> answers{"CAT", "DOG"};
    EXPECT_EQ(LevelMapBuildStep("1,0,1,0,0,2").GetLog(answers, false),
              "<color=#ffffff>DOG </color>      (→)\n<color=#A9A9A9>HorizontalDrop at row: 0 column: 2</color>");
    EXPECT_EQ(LevelMapBuildStep("0,1,0,2,0,4").GetLog(answers, true),
              "<color=#ff0000>CAT </color>      (↑)\n<color=#A9A9A9>VerticalInsert at row: 0 column: 4</color>");
    EXPECT_EQ(LevelMapBuildStep("1,1,1,1,3,0").GetLog(answers, false),
              "<color=#00ff00>DOG </color>      (←)\n<color=#A9A9A9>HorizontalInsert at row: 3 column: 0</color>");
}

// None and two separators are both refused with a logged message, and a random board of the same 3
// + 3 letters takes the layout's place. OriMapString still returns the refused text. An empty
// layout is the ordinary request for a random board and logs no error.
TEST(LayoutText, LayoutWithoutExactlyOneSeparatorGivesARandomBoard) {
    auto row = testing::MakeRow({"CAT", "DOG"}, 6);
    for (const char* layout : {"1,0,1,0,0,2-0,1,0,2,0,4", "1,0,1,0,0,2&0,1,0,2,0,4&"}) {
        LogCapture log;
        MapData map(row, layout);
        EXPECT_TRUE(log.Contains(std::string("MapData: Invalid param: ") + layout));
        EXPECT_FALSE(map.isBad());
        EXPECT_EQ(map.cellsData.size(), 6u);
        EXPECT_EQ(map.OriMapString(), layout);
    }
    LogCapture log;
    MapData map(row, "");
    EXPECT_FALSE(map.isBad());
    EXPECT_EQ(map.cellsData.size(), 6u);
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
}

}  // namespace
}  // namespace lexora
