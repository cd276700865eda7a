// Random and mutated layout texts replayed under the sanitizers: a layout is either replayed into
// a sound board or rejected and generated; nothing is written outside the grid.
#include <gtest/gtest.h>

#include <random>

#include "WordFixtures.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "word/MapData.h"

namespace lexora {
namespace {

// Applies one to four random edits: insert, erase, replace or cut off the tail. The position may
// equal the length, which appends on insert and does nothing on erase or replace. On an empty text
// just the insert has an effect. Separators occur more than once in the alphabet, so edits often
// break the structure and not merely a number.
std::string Mutate(std::string s, std::mt19937& rng) {
    static const std::string alphabet = "0123456789,-&-,,1 x";
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 4) {
            case 0: s.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
            case 1: if (at < s.size()) s.erase(at, 1); break;
            case 2: if (at < s.size()) s[at] = alphabet[rng() % alphabet.size()]; break;
            case 3: s = s.substr(0, at); break;
        }
    }
    return s;
}

TEST(LayoutRobustness, RandomAndMutatedLayoutsNeverLeaveTheGrid) {
    engine::Debug::SetConsoleEnabled(false);
    // The standard fixes the output of mt19937 for a given seed, so a failing layout turns up
    // again at the same iteration.
    std::mt19937 rng(12345);
    auto levels = testing::FixtureLevels();
    std::vector<std::string> seeds;
    for (const auto& row : levels) {
        engine::Random::InitState(static_cast<uint32_t>(row.LevelId));
        LevelMapBuilder gen(std::make_shared<LevelMapConfigInfos>(row), nullptr, 0);
        gen.GenerateRandomMap(row.MaxCols, 13, -1);
        // Manual moves are appended after the separator, so that mutations reach both halves of
        // the text. The entry has the same index as its level, which the loop below relies on.
        seeds.push_back(gen.ToLayoutString() + "1,0,2,3-0,0,0,1");
    }
    int replayed = 0, rejected = 0;
    for (int i = 0; i < 20000; ++i) {
        size_t k = rng() % levels.size();
        std::string layout = Mutate(seeds[k], rng);
        MapData map(levels[k], layout);
        (map.LayoutRejected() ? rejected : replayed)++;
        // A rejected layout still ends in a generated board, so the cells are checked for both
        // outcomes.
        for (const auto& c : map.cellsData) {
            ASSERT_TRUE(c.column >= 0 && c.column < map.mapColumnCount && c.row >= 0 && c.row < map.mapRowCount) << layout;
            ASSERT_TRUE(c.belongWordIndex >= 0 && c.belongWordIndex < static_cast<int>(map.allAnswers().size())) << layout;
        }
        ASSERT_LE(map.mapColumnCount, 10);
        ASSERT_LE(map.mapRowCount, 13);
    }
    engine::Debug::SetConsoleEnabled(true);
    // Both counts must be above zero; otherwise the mutations were too mild or too harsh and one
    // of the two paths went untested.
    EXPECT_GT(replayed, 0);
    EXPECT_GT(rejected, 0);
}

// Columns and rows at the integer limits: a reversed word's last letter lies at column + length - 1,
// which must not overflow before the bounds check rejects it.
TEST(LayoutRobustness, BoundaryNumbersAreRejectedWithoutOverflow) {
    engine::Debug::SetConsoleEnabled(false);
    const LevelMapRow row = testing::MakeRow({"CAT", "DOG"}, 3);
    // For CAT at column 2147483646 the last letter would lie at 2147483646 + 3 - 1 = 2147483648,
    // one more than an int holds. Signed overflow is undefined behaviour, so the sanitizers would
    // report it even if the layout were rejected afterwards.
    for (const char* layout : {"0,1,1,0,0,2147483647-1,0,1,0,0,0&", "0,1,1,1,0,2147483647-1,0,1,0,0,0&",
                               "0,1,1,0,0,-2147483648-1,0,1,0,0,0&", "0,0,1,1,-2147483648,2147483647-1,0,1,0,0,0&",
                               "0,1,0,2,2147483647,-1-1,0,1,0,0,0&", "0,1,1,0,0,2147483646-1,1,1,1,2147483647,2147483647&"}) {
        MapData map(row, layout);
        EXPECT_TRUE(map.LayoutRejected()) << layout;
        for (const auto& c : map.cellsData) {
            EXPECT_TRUE(c.column >= 0 && c.column < map.mapColumnCount && c.row >= 0 && c.row < map.mapRowCount) << layout;
        }
    }
    engine::Debug::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace lexora
