// The board's answer search and the answer it offers next.
#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "BoardFixture.h"
#include "word/GameSceneController.h"
#include "word/LevelAnalyData.h"
#include "word/LevelData.h"
#include "word/MapData.h"
#include "word/WordGameData.h"
#include "app/helpers/WordText.h"
#include "word/ui/UiGameMenu.h"

namespace lexora::testing {
namespace {

class SearchTest : public BoardTest {};

// Board rows are given top row first and a dot is an empty cell, so C lies above A. AC comes first
// in the list, but the direction decides before the list order does. A cell where no answer
// starts, and an empty one, give no result.
TEST_F(SearchTest, RightIsTriedBeforeUpWhateverTheListOrder) {
    StartBoard({"C..", "AB."}, {"AC", "AB"});
    std::optional<WordAnswer> a = Board()->GetNextAnswer(0, 0);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Answer, "AB");
    EXPECT_EQ(a->Orientation, WordOrientation::Right);
    EXPECT_FALSE(Board()->GetNextAnswer(1, 0));
    EXPECT_FALSE(Board()->GetNextAnswer(2, 0));
}

TEST_F(SearchTest, AWordOnTwoStartCellsIsListedTwiceByTheScanAndOnceByTheScanOfTexts) {
    // CAT on the top row reads rightwards; on the bottom row, TAC reads CAT leftwards.
    StartBoard({"CAT", "TAC"}, {"CAT"});
    // Cells are scanned by column, then by row, which puts the start at column 0 before the one at
    // column 2.
    std::vector<WordAnswer> all = Board()->FindAllAnswer();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].ToString(), "(0,1) ->Right<-CAT");
    EXPECT_EQ(all[1].ToString(), "(2,0) ->Left<-CAT");
    // The scan also stores the counts: two readable places, one of them read leftwards.
    EXPECT_EQ(Board()->answerKnowCount, 2);
    EXPECT_EQ(Board()->ReverseAnswerKnowCount(), 1);
    std::vector<WordAnswer> texts = Board()->FindAllAnswerNew();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].ToString(), "(0,1) ->Right<-CAT");
    // The scan of texts returned a single entry, yet the count of readable places remains 2.
    EXPECT_EQ(Board()->AnswerKnowCount(), 2);
    // This cell is the A of the bottom row. Just the leftward reading covers it, and the list of
    // texts left that one out.
    EXPECT_TRUE(Board()->IsCellInCurrentAnswers(Board()->GetCell(1, 0), all));
    EXPECT_FALSE(Board()->IsCellInCurrentAnswers(Board()->GetCell(1, 0), texts));
}

TEST(HintBands, SplitTheAnswerListInThirds) {
    // (n, difficulty) -> positions offered.
    const std::vector<std::tuple<int, int, std::vector<int>>> cases = {
        {9, 0, {1, 2, 3}}, {9, 1, {4, 5}}, {9, 2, {6, 7, 8}}, {10, 0, {1, 2, 3, 4}}, {10, 1, {5, 6, 7, 8}}, {10, 2, {9}},
        {9, 3, {}},
    };
    // Positions 1 to n - 1 fall into exactly one band each: for 9 answers 1-3, 4-5 and 6-8.
    // Position 0 is in no band, and a difficulty of 3 offers nothing.
    for (const auto& [n, difficulty, positions] : cases) {
        std::vector<int> offered;
        for (int p = 0; p < n; ++p) {
            if (GameController::InDifficultyBand(difficulty, p, n)) offered.push_back(p);
        }
        EXPECT_EQ(offered, positions) << n << " answers, difficulty " << difficulty;
    }
}

TEST_F(SearchTest, TheNextAnswerComesFromTheBandOfTheHintsUsed) {
    // Nine answers, one per row, each readable rightwards; the scan meets them bottom row first, that is
    // in the order of the rows: A0 (position 0) at the bottom, A8 at the top.
    std::vector<std::string> rows, answers;
    const std::string letters = "BCDFGHJKL";
    for (int i = 8; i >= 0; --i) rows.push_back(std::string(1, letters[static_cast<size_t>(i)]) + "XY");
    for (int i = 0; i < 9; ++i) answers.push_back(std::string(1, letters[static_cast<size_t>(i)]) + "XY");
    StartBoard(rows, answers);
    // LevelHintConfig (HintUseTimes, Difficulty): (1, 0), (2, 1), (3, 2).
    const std::vector<std::pair<int, std::string>> cases = {{0, "CXY"}, {1, "GXY"}, {2, "JXY"}, {5, "JXY"}};
    // The hint about to be used selects the entry: none used so far takes (1, 0), and five used
    // stays at the last difficulty, 2. The first readable position of the band is offered, which
    // is 1, 4 or 6.
    for (const auto& [hints, offered] : cases) {
        // The counter lives in a shared instance, so it is set explicitly before each search.
        LevelAnalyData::Instance()->useHint1Count = hints;
        std::optional<WordAnswer> next = Board()->FindNextBestAnswer();
        ASSERT_TRUE(next) << hints;
        EXPECT_EQ(next->Answer, offered) << hints << " hints";
    }
}

TEST_F(SearchTest, PositionZeroIsOfferedOnlyWhenTheBandHasNoReadableAnswer) {
    // Readable: the key word (position 0, met first) and the last answer (position 8).
    StartBoard({"LXY", "BXY"}, {"BXY", "CQ", "DQ", "FQ", "GQ", "HQ", "JQ", "KQ", "LXY"});
    LevelAnalyData::Instance()->useHint1Count = 0;
    EXPECT_EQ(Board()->FindNextBestAnswer()->Answer, "BXY");
    LevelAnalyData::Instance()->useHint1Count = 2;
    // With two hints used, the band covers positions 6 to 8. JQ and KQ are not on the board, so
    // the search moves on to position 8.
    EXPECT_EQ(Board()->FindNextBestAnswer()->Answer, "LXY");
    // Membership in the list is what counts here: CQ cannot be read on the board but is still to
    // be found.
    EXPECT_TRUE(Board()->InNotFoundAnswer("CQ"));
    EXPECT_FALSE(Board()->InNotFoundAnswer("ZZ"));
}

// Every (start, direction, answer) that reads on the grid, found by trying them all.
std::vector<WordAnswer> BruteForce(const std::vector<std::u16string>& grid, const std::vector<std::string>& remain) {
    // The order is right, up, left, down. The loop index is cast to WordOrientation below, so
    // these tables must keep the order of that enum.
    static const int dx[] = {1, 0, -1, 0};
    static const int dy[] = {0, 1, 0, -1};
    // Returns zero outside the grid, as for an empty cell, so a word running over the edge simply
    // fails to match.
    auto at = [&](int x, int y) -> char16_t {
        return x >= 0 && x < 10 && y >= 0 && y < 13 ? grid[static_cast<size_t>(x)][static_cast<size_t>(y)] : u'\0';
    };
    std::vector<WordAnswer> found;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 13; ++y) {
            if (!at(x, y)) continue;
            // At most one answer is kept per start cell: the first direction that reads wins, and
            // within it the first answer in list order.
            std::optional<WordAnswer> first;
            for (int d = 0; d < 4 && !first; ++d) {
                for (const std::string& a : remain) {
                    const std::u16string w = wordtext::ToU16(a);
                    // An empty answer would otherwise read at every filled cell.
                    bool reads = !w.empty();
                    // The cast to int matters, because multiplying a negative step by a size_t
                    // would wrap to a huge position.
                    for (size_t i = 0; i < w.size() && reads; ++i) reads = at(x + dx[d] * static_cast<int>(i), y + dy[d] * static_cast<int>(i)) == w[i];
                    if (reads) {
                        first = WordAnswer(x, y, static_cast<WordOrientation>(d), a);
                        break;
                    }
                }
            }
            if (first) found.push_back(*first);
        }
    }
    return found;
}

TEST_F(SearchTest, TheScanFindsWhatTryingEveryPlaceFindsOnAThousandRandomBoards) {
    StartBoard({"CAT"}, {"CAT"}, 40001, false);
    std::mt19937 rng(14);
    // A copy is taken because CurrentLevelData is replaced in each round.
    LevelConfig row = Scene()->CurrentLevelData->LevelConfig;
    const std::u16string alphabet = u"ABC";
    for (int round = 0; round < 1000; ++round) {
        // Columns filled from the bottom to random heights, letters from a small alphabet.
        std::vector<std::u16string> grid(10, std::u16string(13, u'\0'));
        // The constructor generates a board of its own, which is then overwritten with the random
        // columns.
        auto map = std::make_unique<MapData>(WordGameData::ConfigInfos(row), "");
        map->cellsData.clear();
        map->mapColumnCount = 10;
        map->mapRowCount = 13;
        for (int x = 0; x < 10; ++x) {
            // Column 0 gets 2 to 13 letters and the others 0 to 13. The minimum of two is needed
            // for the readable answer taken from it below.
            const int height = x == 0 ? 2 + static_cast<int>(rng() % 12) : static_cast<int>(rng() % 14);
            for (int y = 0; y < height; ++y) {
                grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = alphabet[rng() % alphabet.size()];
                map->cellsData.emplace_back(x, y, grid[static_cast<size_t>(x)][static_cast<size_t>(y)], 0, 0);
            }
        }
        std::vector<std::string> remain;
        const int words = 1 + static_cast<int>(rng() % 20);
        for (int i = 0; i < words; ++i) {
            std::u16string w;
            const int length = 2 + static_cast<int>(rng() % 4);
            for (int k = 0; k < length; ++k) w += alphabet[rng() % alphabet.size()];
            remain.push_back(wordtext::ToUtf8(w));
        }
        // One answer is readable (upwards from the bottom left), so that the board does not shuffle itself.
        const std::u16string readable = grid[0].substr(0, 2);
        // The place in the list is random too, so the certain answer is not always the first one
        // tried.
        remain.insert(remain.begin() + static_cast<std::ptrdiff_t>(rng() % (remain.size() + 1)), wordtext::ToUtf8(readable));
        map->remainAnswers = remain;
        Scene()->CurrentLevelData = std::make_shared<LevelData>(row, std::move(map));
        Board()->Init(Page(), std::nullopt);
        // A shuffle during Init would replace the letters, and the comparison with the local grid
        // would mean nothing.
        ASSERT_EQ(Board()->AutoShuffleTimes, 0);
        std::vector<WordAnswer> expected = BruteForce(grid, remain);
        std::vector<WordAnswer> scanned = Board()->FindAllAnswer();
        ASSERT_EQ(scanned.size(), expected.size()) << "round " << round;
        // The lists are compared entry by entry, so the scan must match in order, direction and
        // chosen answer, not just in what it finds.
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(scanned[i].ToString(), expected[i].ToString()) << "round " << round;
    }
}

}  // namespace
}  // namespace lexora::testing
