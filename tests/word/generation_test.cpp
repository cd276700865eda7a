/*
 * Builds word boards under fixed random seeds and checks that they hold the right letters, fit the
 * size limits and can be solved by taking the words out in reverse laying order. The broad tests
 * sweep the fixture levels, seed engine::Random, build a map and hand it to one shared check. The
 * narrower ones ask the builder directly for stage counts, word order, reversals and insert
 * positions. The random state is global, so a test that needs a repeatable board seeds it before
 * constructing the map.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "WordFixtures.h"
#include "engine/Random.h"
#include "support/EngineFixture.h"
#include "word/LevelMapRandom.h"
#include "word/MapData.h"
#include "app/helpers/WordText.h"

namespace lexora {
namespace {

using testing::FixtureLevels;
using testing::LogCapture;
using testing::MakeRow;
using testing::SimBoard;

std::shared_ptr<LevelMapConfigInfos> Infos(const LevelMapRow& row) { return std::make_shared<LevelMapConfigInfos>(row); }

// Checks one generated board against the level: letters, size, reverse flags, and that finding the
// answers in reverse laying order meets each as one straight run.
void ExpectSoundBoard(const MapData& map, const std::vector<std::string>& laid, const std::string& what) {
    const LevelMapBuilder& b = *map.builder;
    // A fatal assertion leaves just this helper, not the calling test, which is why the sweeps
    // look at HasFailure afterwards.
    ASSERT_FALSE(map.isBad()) << what;
    // Both strings are sorted, so the comparison is about how often a letter occurs, not where it
    // lies. A lost, doubled or foreign letter shows up here.
    std::u16string expected, actual;
    for (const auto& a : laid) expected += wordtext::ToU16(a);
    for (const auto& c : map.cellsData) actual += c.letter;
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected) << what;
    EXPECT_LE(b.chessboardWidth, map.levelConfig().MaxCols) << what;
    EXPECT_LE(b.chessboardHeight, 13) << what;
    EXPECT_LE(map.mapColumnCount, 10) << what;
    EXPECT_LE(map.mapRowCount, 13) << what;
    const auto& flags = map.levelConfigInfo->wordsReverseInfo;
    // A later word may have been inserted into an earlier one, so solving starts with the last
    // word laid. placedWords holds handles for Word(), while the solver wants answer indexes,
    // hence the translation through wordIndex.
    std::vector<int> order;
    for (auto it = b.placedWords.rbegin(); it != b.placedWords.rend(); ++it) {
        const LevelMapBuilder_Word& w = b.Word(*it);
        order.push_back(w.wordIndex);
        // Flag 1 forbids reversal, while another value merely permits it, so nothing is demanded
        // then. The key word at index 0 is stricter: it is reversed exactly when its flag is not
        // 1.
        if (flags[static_cast<size_t>(w.wordIndex)] == 1) {
            EXPECT_FALSE(w.isReverse) << what;
        }
        if (w.wordIndex == 0) {
            EXPECT_EQ(w.isReverse, flags[0] != 1) << what;
        }
    }
    SimBoard sim(map);
    std::string why;
    EXPECT_TRUE(sim.SolveByLayingOrder(order, &why)) << what << ": " << why;
}

// Draw includes its first argument and excludes its second, whichever is larger: Draw(2, 5) yields
// 2, 3 or 4. Equal arguments give that value instead of an empty range.
TEST(LevelMapRandom, DrawRule) {
    engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(LevelMapRandom::Draw(4, 4), 4);
        int up = LevelMapRandom::Draw(2, 5);
        EXPECT_TRUE(up >= 2 && up <= 4);
        int down = LevelMapRandom::Draw(6, 3);  // one of R-2 .. R for draw(R, R - 3)
        EXPECT_TRUE(down >= 4 && down <= 6);
    }
}

TEST(LevelMapGeneration, EveryFixtureLevelOverAThousandSeeds) {
    for (const auto& row : FixtureLevels()) {
        for (uint32_t seed = 0; seed < 1000; ++seed) {
            engine::Random::InitState(seed);
            MapData map(row, "");
            ExpectSoundBoard(map, map.allAnswers(), "level " + std::to_string(row.LevelId) + " seed " + std::to_string(seed));
            // Stops at the first bad board, because failures from later seeds would bury the
            // message that names the level and seed.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(LevelMapGeneration, ShufflesOfTheRemainingAnswers) {
    for (const auto& row : FixtureLevels()) {
        for (uint32_t seed = 0; seed < 200; ++seed) {
            engine::Random::InitState(seed);
            MapData map(row, "");
            const int rows = map.mapRowCount, cols = map.mapColumnCount;
            // Found answers leave the remaining list in a seed-dependent order.
            auto& remain = map.remainAnswers;
            // The remainder is at most size - 1, so at least one answer is left to shuffle. With 5
            // answers and seed 13, 3 are found: the erased places are 91 % 5 = 1, 92 % 4 = 0 and
            // 93 % 3 = 0, as the size is read again for each erase.
            int found = static_cast<int>(seed % remain.size());
            for (int k = 0; k < found; ++k) remain.erase(remain.begin() + static_cast<long>(seed * 7 + k) % static_cast<long>(remain.size()));
            ASSERT_TRUE(map.Shuffle(static_cast<int>(seed % 3)));
            EXPECT_EQ(map.mapRowCount, rows);
            EXPECT_EQ(map.mapColumnCount, cols);
            // remain refers to the list inside the map, so the board is compared with the answers
            // still open, not with the level's full list.
            ExpectSoundBoard(map, remain, "shuffle of level " + std::to_string(row.LevelId) + " seed " + std::to_string(seed));
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(LevelMapGeneration, GeneratedLayoutsReplayToTheSameGrid) {
    for (const auto& row : FixtureLevels()) {
        for (uint32_t seed = 0; seed < 100; ++seed) {
            engine::Random::InitState(seed);
            LevelMapBuilder gen(Infos(row), nullptr, 0);
            gen.GenerateRandomMap(row.MaxCols, 13, -1);
            ASSERT_FALSE(gen.isBad);
            LevelMapBuilder replay(Infos(row), nullptr, 0);
            std::string layout = gen.ToLayoutString();
            // The layout text ends in the separator that precedes the manual moves. It is cut off
            // because StringToList takes the steps alone.
            auto steps = LevelMapBuildStep::StringToList(layout.substr(0, layout.size() - 1));
            replay.GenerateByBuildSteps(steps, nullptr);
            ASSERT_FALSE(replay.isBad) << layout << ": " << replay.BadReason();
            EXPECT_EQ(testing::BoardRows(replay), testing::BoardRows(gen)) << layout;
        }
    }
}

TEST(LevelMapGeneration, CountsFromTheRowAndTheShuffleTuning) {
    struct Case {
        int n, freeNum, reverseRate, freeReverseRate;
        std::optional<LevelShuffleTuning> tuning;
        int shuffles;
        // In the tuned row, FreeNum becomes 2 + 2 = 4 and leaves 4 line answers; the rates become
        // 30 % and 150 %, so ceil(4 x 0.3) = 2 and floor(4 x 1.5) = 6. The free count is thus not
        // capped at the 4 answers of its stage. With FreeNum 9 of 7, the line count is ceil(-2 x
        // 0.5) = -1, while freeBegin is held at 0.
        int line, free, freeBegin;
    };
    const Case cases[] = {
        {9, 3, 40, 50, std::nullopt, 0, 3, 1, 6},            // ceil(6 x 0.4) = 3, floor(3 x 0.5) = 1
        {10, 0, 25, 0, std::nullopt, 0, 3, 0, 10},           // ceil(2.5)
        {5, 0, 20, 0, std::nullopt, 0, 1, 0, 5},             // exactly 1, no rounding up past it
        {7, 9, 50, 50, std::nullopt, 0, -1, 4, 0},           // FreeNum above the answer count: none drawn
        {8, 2, 10, 50, LevelShuffleTuning{3, 2}, 1, 2, 6, 4},  // rates x3, FreeNum + 2
        {8, 2, 10, 50, LevelShuffleTuning{3, 2}, 0, 1, 1, 6},  // no manual shuffle: no tuning
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        for (int i = 0; i < c.n; ++i) words.push_back(std::string(3, static_cast<char>('A' + i)));
        LevelMapBuilder b(Infos(MakeRow(words, 8, c.freeNum, 2, c.reverseRate, c.freeReverseRate)), nullptr, c.shuffles, c.tuning);
        EXPECT_EQ(b.LineStageReverseWordCount(), c.line);
        EXPECT_EQ(b.FreeStageReverseWordCount(), c.free);
        EXPECT_EQ(b.FreeStageBeginWordCount(), c.freeBegin);
        EXPECT_EQ(b.NotFreeStageContinuousWordCount(), 2);
    }
}

TEST(LevelMapGeneration, ShuffleTuningIsLookedUpOnlyForManualShuffles) {
    std::vector<std::pair<int, int>> asked;
    // The hook is static and the lambda captures a local list by reference, so it has to be
    // cleared before the test ends. Otherwise a shuffle in a later test would write to a dead
    // vector.
    MapData::ShuffleTuning = [&](int times, int step) {
        asked.push_back({times, step});
        return std::optional<LevelShuffleTuning>(LevelShuffleTuning{2, 1});
    };
    MapData map(MakeRow({"STONE", "NOTES", "TONE", "ONES"}, 6, 1), "");
    EXPECT_TRUE(asked.empty());
    map.Shuffle(0);
    EXPECT_TRUE(asked.empty());
    // Eleven shuffles are looked up as 10. The second value asked for is 1 for the row with one
    // free answer and 0 for the row with none.
    map.Shuffle(11);
    map.Shuffle(3);
    MapData noFree(MakeRow({"STONE", "NOTES"}, 6, 0), "");
    noFree.Shuffle(1);
    MapData::ShuffleTuning = nullptr;
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{10, 1}, {3, 1}, {1, 0}}));
}

TEST(LevelMapGeneration, PlacingOrderAndReversals) {
    engine::Random::InitState(3);
    // Every answer in the free stage: the key word comes first and no line reversal is drawn.
    LevelMapBuilder allFree(Infos(MakeRow({"GARDEN", "DANGER", "RANGE", "GRADE"}, 8, 4, 2, 100, 0)), nullptr, 0);
    EXPECT_EQ(allFree.GetWordPlaceSequence()[0], 0);
    auto seq = allFree.GetWordPlaceSequence();
    // The result is indexed by answer, not by place in the sequence. The key word is reversed
    // although the free rate is 0, since it follows its flag and not the rates.
    auto rev = allFree.GetReverseWordsIndexes(seq);
    EXPECT_TRUE(rev[0]);
    EXPECT_FALSE(rev[1] || rev[2] || rev[3]);

    // Flag 1 keeps an answer forward even at a 100 % rate; the key word with flag 1 too.
    LevelMapBuilder flagged(Infos(MakeRow({"GARDEN", "DANGER", "RANGE", "GRADE"}, 8, 0, 2, 100, 0, {1, 1, 0, 0})), nullptr, 0);
    for (int i = 0; i < 50; ++i) {
        auto r = flagged.GetReverseWordsIndexes(flagged.GetWordPlaceSequence());
        EXPECT_FALSE(r[0] || r[1]);
        EXPECT_TRUE(r[2] && r[3]);
    }

    // The key word is the last place before the free stage; longer answers tend to come first.
    LevelMapBuilder lined(Infos(MakeRow({"MOUNTAIN", "NATION", "AMOUNT", "UNIT", "ANT", "TAN"}, 10, 2)), nullptr, 0);
    for (int i = 0; i < 50; ++i) {
        auto s = lined.GetWordPlaceSequence();
        ASSERT_EQ(s.size(), 6u);
        EXPECT_EQ(s[3], 0);
        EXPECT_TRUE(s[0] == 1 || s[0] == 2);
        std::vector<int> sorted = s;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
}

TEST(LevelMapGeneration, MiddleVerticalInsertTriesTheLastColumnOfAnEvenWord) {
    // ABCD lies continuous on row 0 of columns 2 to 5; columns 2 to 4 are too full for three more
    // letters, and a letter in column 0 moves the centre of the board left of the word's centre.
    LevelMapBuilder b(Infos(MakeRow({"ABCD", "XY", "PQ", "RS", "K"}, 8, 0, 1)), nullptr, 0);
    b.Reset(8, 5, static_cast<int>(GraphicType::Middle));
    auto lay = [&](int index) {
        int w = b.AddWord(index, false, LevelMapBuilder_WordStatus::Continuous);
        b.AddPlacedWord(w);
        return w;
    };
    b.PlaceWordHorizontalDrop(lay(0), 2);
    // The arguments are row, then column. Two letters on top of the word bring columns 2 to 4 to
    // three letters; three more would make 6 on a board 5 high, while column 5 would only reach 4.
    for (int i = 1; i <= 3; ++i) b.PlaceWordVerticalInsert(lay(i), 1, i + 1);
    b.PlaceWordVerticalInsert(lay(4), 0, 0);
    b.UpdateWordsStatus();
    ASSERT_FALSE(b.isBad);
    // Middle of the word is column 3: tried 3, 4, 2, then 5, which crosses the word.
    auto at = b.GetVerticalInsertPosition(3);
    ASSERT_TRUE(at);
    // The pair is column, then row, the opposite of the order PlaceWordVerticalInsert takes.
    EXPECT_EQ(*at, std::make_pair(5, 0));
}

TEST(LevelMapGeneration, ShuffleCountsFoundAnswersInThePlaceOfTheFirstWord) {
    const LevelMapRow row = MakeRow({"MOUNTAIN", "NATION", "AMOUNT", "MANTIS", "UNION", "MINT", "TOMB"}, 10, 0, 3);
    for (uint32_t seed = 0; seed < 100; ++seed) {
        engine::Random::InitState(seed);
        MapData fresh(row, "");
        EXPECT_EQ(fresh.builder->Word(fresh.builder->placedWords[0]).placedMode, LayoutMode::HorizontalDrop);
        // With three answers found the first word laid is at place 3, in the line stage: never a drop.
        fresh.remainAnswers = {"MOUNTAIN", "MANTIS", "MINT", "TOMB"};
        // Seven answers less the four remaining gives place 3, the first one past the three
        // continuous places of this row.
        ASSERT_TRUE(fresh.Shuffle(0));
        EXPECT_NE(fresh.builder->Word(fresh.builder->placedWords[0]).placedMode, LayoutMode::HorizontalDrop);
        EXPECT_EQ(fresh.builder->placedWords.size(), 4u);
        EXPECT_EQ(fresh.cellsData.size(), 8u + 6u + 4u + 4u);
    }
}

TEST(LevelMapGeneration, AnAnswerTooLongForAnyBoardFailsEveryAttemptOnce) {
    LogCapture log;
    // Fourteen letters exceed both the 10 columns and the 13 rows, so the word fits in neither
    // direction. The attempts run out, yet the message is logged once and not per attempt.
    MapData map(MakeRow({"ABCDEFGHIJKLMN", "CAT"}, 10), "");
    EXPECT_TRUE(map.isBad());
    EXPECT_EQ(map.builder->Attempts(), 301);
    EXPECT_EQ(log.Count("The column limit is too small to build the map: "), 1u);
    // This is a copy, needed to show that a failed shuffle leaves the existing cells as they were.
    auto cells = map.cellsData;
    EXPECT_FALSE(map.Shuffle(0));
    EXPECT_EQ(map.cellsData, cells);
}

}  // namespace
}  // namespace lexora
