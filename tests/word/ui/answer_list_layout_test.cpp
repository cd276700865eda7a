// The answer list's layout over its room: the lines of the answers, the hole scale and the spacing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "word/ui/UiAnswerNew.h"

namespace lexora {
namespace {

using Lines = std::map<int, std::vector<std::string>>;

struct LayoutCase {
    const char* name;
    std::vector<std::string> answers;  // shortest first, as the list sorts them
    AnswerListRoom room;
    Lines lines;
    float scale;
    float elemWidth;
    float verticalSpace;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class AnswerListLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AnswerListLayoutTest, LaysTheAnswersOutInLines) {
    const LayoutCase& c = GetParam();
    const AnswerListLayout layout = UiAnswerNew::GetAdaptData(c.answers, c.room);
    EXPECT_EQ(layout.lineMap, c.lines);
    EXPECT_NEAR(layout.elemScale, c.scale, 1e-4);
    EXPECT_FLOAT_EQ(layout.elemWidth, c.elemWidth);
    EXPECT_NEAR(layout.verticalSpace, c.verticalSpace, 1e-3);
}

// Rooms: width, height, left inset, top and bottom insets, gap between answers in hole sizes.
INSTANTIATE_TEST_SUITE_P(
    Rooms, AnswerListLayoutTest,
    ::testing::Values(
        // Answers that fit one line are shown on two, the first half on top, with 64 holes 32 apart.
        LayoutCase{"one_line_is_split_in_two", {"ANT", "PIG", "FROG"}, {2000, 1000, 0, 0, 0, 0.5f},
                   {{0, {"ANT", "PIG"}}, {1, {"FROG"}}}, 1, 64, 32},
        LayoutCase{"one_answer_stays_on_one_line", {"ZEBRA"}, {2000, 1000, 0, 0, 0, 0.5f}, {{0, {"ZEBRA"}}}, 1, 64, 32},
        // Each of three long answers needs a line; the holes shrink until three lines fit the height.
        LayoutCase{"too_many_lines_shrink_the_holes", {"ABCD", "EFGH", "IJKL"}, {300, 200, 0, 0, 0, 0.5f},
                   {{0, {"ABCD"}}, {1, {"EFGH"}}, {2, {"IJKL"}}}, 0.75f, 64, 24},
        // The second line starts one inset in and adds no gap before its second answer, so it holds two
        // answers where the first held one.
        LayoutCase{"later_lines_are_measured_from_one_inset", {"AB", "CD", "EF", "GH"}, {300, 1000, 10, 0, 0, 0.5f},
                   {{0, {"AB"}}, {1, {"CD", "EF"}}, {2, {"GH"}}}, 1, 64, 32},
        // The last two lines are evened out: an answer moves from the longer line to the shorter one.
        LayoutCase{"the_last_line_takes_an_answer_of_the_line_before", {"AB", "CD", "EF", "GH", "IJK"}, {700, 1000, 0, 0, 0, 0.5f},
                   {{0, {"AB", "CD", "EF"}}, {1, {"GH", "IJK"}}}, 1, 64, 32},
        LayoutCase{"the_line_before_takes_an_answer_of_the_last_line", {"AB", "CD", "EF", "GH", "IJKLMNOPQ"},
                   {2000, 1000, 0, 0, 0, 0.5f}, {{0, {"AB", "CD", "EF", "GH"}}, {1, {"IJKLMNOPQ"}}}, 1, 64, 32},
        // A move that would make the lines less even does not happen.
        LayoutCase{"even_lines_stay", {"CAT", "DOG", "OWL", "BEAR"}, {2000, 1000, 0, 0, 0, 0.5f},
                   {{0, {"CAT", "DOG"}}, {1, {"OWL", "BEAR"}}}, 1, 64, 32}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(AnswerListLayout, AnswersThatNeverFitEndThePassesAtTheSmallestScale) {
    // Twenty answers of nine letters in a sliver of room: every pass fails down to a scale near 0.
    std::vector<std::string> answers(20, "ABCDEFGHI");
    for (size_t i = 0; i < answers.size(); ++i) answers[i][0] = static_cast<char>('A' + i);
    const AnswerListLayout layout = UiAnswerNew::GetAdaptData(answers, {100, 10, 0, 0, 0, 0.5f});
    EXPECT_LT(layout.elemScale, 0.05f);
    EXPECT_LE(layout.lineMap.size(), answers.size());
}

}  // namespace
}  // namespace lexora
