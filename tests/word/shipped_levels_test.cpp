// The default data set's levels: the season holds its levels, their packaged layouts replay soundly,
// and the boards generated for them over many seeds each hold exactly their answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "WordFixtures.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Split.h"
#include "support/EngineFixture.h"
#include "support/Process.h"
#include "word/MapData.h"
#include "word/WordGameConfigs.h"
#include "word/WordGameData.h"
#include "app/helpers/WordText.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;

// Ids from this value up count as daily levels and lower ones as main levels; both kinds come from
// the same database.
constexpr int kFirstDaily = 100001;
constexpr int kFirstEndless = 9000001;

// Opens the packaged database read-only, so no test can alter it. A table that yields no result
// gives an empty list rather than a failure, which is why callers also check how many rows they
// went through.
std::vector<LevelMapRow> ShippedRows(const std::string& db) {
    SQLite3Operate sql(std::string(LEXORA_BUILD_ASSETS) + "/" + db, SQLite3OpenFlags::ReadOnly);
    std::vector<LevelMapRow> rows;
    auto all = sql.SelectArrayT<LevelConfig>();
    if (all) {
        for (const auto& r : *all) rows.push_back(WordGameData::RowOf(*r));
    }
    return rows;
}

// The British levels whose answers are spelled differently from the American ones (the others share
// the American layouts).
std::vector<LevelMapRow> RespelledBritishRows() {
    std::map<int, LevelMapRow> american;
    for (auto& r : ShippedRows("LevelConfig.db")) american[r.Id] = r;
    std::vector<LevelMapRow> rows;
    for (auto& r : ShippedRows("LevelConfigBritish.db")) {
        // The count is tested first so that the lookup never inserts an empty American row. A
        // level without an American counterpart is kept as well.
        if (!american.count(r.Id) || american[r.Id].Words != r.Words) rows.push_back(r);
    }
    return rows;
}

// Takes the row's LevelId, not its Id. A missing file and a missing key both give nullopt, so the
// caller can try its next folder; text that is not valid JSON throws and fails the test.
std::optional<std::string> PackagedLayout(const std::string& folder, int levelId) {
    // Each file covers a hundred levels counted from 1: level 100 gives 99 / 100 = 0 and is sought
    // in 0.json, level 101 gives 1 and is sought in 1.json.
    std::ifstream in(std::string(LEXORA_BUILD_ASSETS) + "/Bundles/" + folder + "LevelDataMerge/" + std::to_string((levelId - 1) / 100) +
                     ".json");
    if (!in) return std::nullopt;
    auto text = nlohmann::json::parse(in);
    auto it = text.find(std::to_string(levelId));
    if (it == text.end()) return std::nullopt;
    return it->get<std::string>();
}

// Lists the answers from the last word laid to the first. A later word may have pushed letters of
// an earlier one apart, so it has to leave the board before the earlier one reads straight again.
// The result holds answer indices, not positions in placedWords.
std::vector<int> ReverseLayingOrder(const LevelMapBuilder& b) {
    std::vector<int> order;
    for (auto it = b.placedWords.rbegin(); it != b.placedWords.rend(); ++it) order.push_back(b.Word(*it).wordIndex);
    return order;
}

TEST(ShippedLevels, TheSeasonHoldsItsLevels) {
    size_t main = 0, daily = 0;
    // The conditional picks the counter itself, so a row adds to exactly one of the two.
    for (const auto& r : ShippedRows("LevelConfig.db")) (r.Id >= kFirstDaily ? daily : main) += 1;
    EXPECT_GE(main, 400u);
    EXPECT_EQ(daily, 366u);
    EXPECT_EQ(ShippedRows("LevelConfigBritish.db").size(), main + daily);
    // With no respelled rows the seed test below would run without any British level and still
    // pass.
    EXPECT_FALSE(RespelledBritishRows().empty());
    EXPECT_GE(ShippedRows("EndlessLevelConfig.db").size(), 1000u);
}

TEST(ShippedLevels, EveryLevelHasAPackagedLayoutThatReplaysSoundly) {
    const struct {
        const char* db;
        std::vector<std::string> folders;  // looked up in order, as the game falls back
        // Fewest levels the set must replay; 766 is the 400 main and 366 daily levels required
        // above.
        size_t least;
    } sets[] = {{"LevelConfig.db", {"LevelMapData_English/"}, 766},
                {"LevelConfigBritish.db", {"LevelMapData_British/", "LevelMapData_English/"}, 766},
                {"EndlessLevelConfig.db", {"LevelMapData_Endless/"}, 1000}};
    for (const auto& set : sets) {
        size_t checked = 0;
        for (const auto& row : ShippedRows(set.db)) {
            std::optional<std::string> layout;
            for (const auto& folder : set.folders) {
                // Stops at the first folder that has the level, so a British row is replayed on
                // the English layout only when the British folder lacks it.
                if ((layout = PackagedLayout(folder, row.LevelId))) break;
            }
            ASSERT_TRUE(layout) << set.db << " " << row.Id;
            // A fresh capture for each level, made before the map is built, ties a logged error to
            // the level that caused it.
            testing::LogCapture log;
            MapData map(row, *layout);
            EXPECT_FALSE(map.LayoutRejected()) << set.db << " " << row.Id;
            EXPECT_FALSE(map.isBad()) << set.db << " " << row.Id;
            EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << set.db << " " << row.Id;
            testing::SimBoard sim(map);
            std::string why;
            EXPECT_TRUE(sim.SolveByLayingOrder(ReverseLayingOrder(*map.builder), &why)) << set.db << " " << row.Id << ": " << why;
            ++checked;
        }
        // An empty table would skip the loop and pass every check in it, so the number of levels
        // is checked too.
        EXPECT_GE(checked, set.least) << set.db;
    }
}

// A board generated for the row with the seed holds exactly its answers, within its grid, with the
// reverse flags kept, and can be solved.
void ExpectGeneratedBoardHoldsTheAnswers(const LevelMapRow& row, uint32_t seed) {
    // The seed must be set before the map is built, because the generator draws from this shared
    // random state. The level and seed in a failure message are then enough to build the same
    // board again.
    engine::Random::InitState(seed);
    MapData map(row, "");
    const std::string what = "level " + std::to_string(row.Id) + " seed " + std::to_string(seed);
    ASSERT_FALSE(map.isBad()) << what;
    std::u16string expected, actual;
    for (const auto& a : map.allAnswers()) expected += wordtext::ToU16(a);
    for (const auto& c : map.cellsData) actual += c.letter;
    // Sorting leaves only the letters and their counts to compare, as their places differ by seed:
    // CAT and DOG give ACDGOT wherever they lie. Words share no cells, so a letter found in two
    // answers must appear twice.
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    ASSERT_EQ(actual, expected) << what;
    ASSERT_LE(map.builder->chessboardWidth, row.MaxCols) << what;
    ASSERT_LE(map.builder->chessboardHeight, 13) << what;
    for (int wi : map.builder->placedWords) {
        const auto& w = map.builder->Word(wi);
        // The flag is looked up by the answer's index, which differs from the order in which words
        // were placed.
        const int flag = map.levelConfigInfo->wordsReverseInfo[static_cast<size_t>(w.wordIndex)];
        ASSERT_FALSE(flag == 1 && w.isReverse) << what;
        // The first answer has no free choice: it is reversed exactly when its flag is not 1.
        // Other answers without the flag may lie either way.
        ASSERT_FALSE(w.wordIndex == 0 && w.isReverse != (flag != 1)) << what;
    }
    testing::SimBoard sim(map);
    std::string why;
    ASSERT_TRUE(sim.SolveByLayingOrder(ReverseLayingOrder(*map.builder), &why)) << what << ": " << why;
}

// The shipped levels in shards that run side by side: a thousand seeds for every main and daily level
// (American and respelled British), a hundred for every endless level. A shard is a test of its own with
// the test time-out: the shards are small enough that one stays well inside it on a loaded machine.
constexpr int kShards = 32;
class ShippedLevelSeeds : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelSeeds, GeneratedBoardsHoldTheAnswers) {
    engine::Debug::SetConsoleEnabled(false);
    auto levels = ShippedRows("LevelConfig.db");
    for (auto& r : RespelledBritishRows()) levels.push_back(r);
    const struct {
        std::vector<LevelMapRow> rows;
        uint32_t seeds;
    } sets[] = {{levels, 1000}, {ShippedRows("EndlessLevelConfig.db"), 100}};
    for (const auto& set : sets) {
        size_t checked = 0;
        // Steps through the rows by the number of shards: shard 5 takes rows 5, 37, 69 and so on.
        // Each row thus falls to exactly one shard.
        for (size_t i = static_cast<size_t>(GetParam()); i < set.rows.size(); i += kShards) {
            for (uint32_t seed = 0; seed < set.seeds; ++seed) {
                ExpectGeneratedBoardHoldsTheAnswers(set.rows[i], seed);
                // A failed ASSERT in the helper only leaves the helper, so the loop has to stop
                // here itself or it would go on through the remaining seeds.
                if (::testing::Test::HasFatalFailure()) return;
            }
            ++checked;
        }
        // The division rounds down to what the last shards get: of 810 rows, shards 0 to 9 take 26
        // and the others 25.
        EXPECT_GE(checked, set.rows.size() / kShards) << set.seeds;
        EXPECT_GE(set.rows.size(), 800u) << set.seeds;  // the shipped set is whole
    }
    engine::Debug::SetConsoleEnabled(true);
}

// The end of the range is exclusive, giving shards 0 to 31. It must stay equal to the step used in
// the test, or rows would be left out or run twice.
INSTANTIATE_TEST_SUITE_P(Shards, ShippedLevelSeeds, ::testing::Range(0, kShards));

TEST(ShippedLevels, WordGameTablesHoldRowsForTheShippedLevels) {
    SQLite3Operate staticDb(std::string(LEXORA_BUILD_ASSETS) + "/Static.db", SQLite3OpenFlags::ReadOnly);
    auto stages = staticDb.SelectArrayT<ExtraWordConfig>();
    ASSERT_TRUE(stages && !stages->empty());
    // The stage ids must run from 1 without a gap, in the order the table returns them.
    for (size_t i = 0; i < stages->size(); ++i) EXPECT_EQ((*stages)[i]->Id, static_cast<int>(i) + 1);
    EXPECT_EQ((*stages)[0]->ColumnsText().rfind("ExtraWordConfig : Id = ", 0), 0u);
    auto rate = staticDb.SelectArrayT<RateShieldConfig>();
    ASSERT_TRUE(rate && !rate->empty());
    for (int step : {0, 1})
        for (int t = 1; t <= 10; ++t) {
            // One AND joins the two conditions, and each pair of use count and step must match a
            // single row.
            auto rows = staticDb.SelectArrayT<LevelShuffleConfig>({"ShuffleUseTimes", "MapStep"}, {"=", "="},
                                                                  {Value(t), Value(step)}, {"AND"});
            EXPECT_TRUE(rows && rows->size() == 1) << t << " " << step;
        }
    auto hints = staticDb.SelectArrayT<LevelHintConfig>();
    ASSERT_TRUE(hints && hints->size() == 3);

    SQLite3Operate endless(std::string(LEXORA_BUILD_ASSETS) + "/EndlessLevelConfig.db", SQLite3OpenFlags::ReadOnly);
    auto curve = endless.SelectArrayT<EndlessLevelDifficultyCurve>();
    // The picker reads the curve by the endless count modulo 100, so ids 0 to 99 each need a row.
    ASSERT_TRUE(curve && curve->size() == 100);
    auto levels = endless.SelectArrayT<LevelConfig>();
    auto themes = endless.SelectArrayT<ThemeGeneratedLevelsConfig>();
    ASSERT_TRUE(levels && themes);
    // Every endless level is offered by the pool of its own theme, at every difficulty.
    for (const auto& l : *levels) {
        auto pool = endless.SelectTbyId<ThemeGeneratedLevelsConfig>(Value(std::stoi(l->Theme)));
        ASSERT_TRUE(pool) << l->Id;
        // Finds the id anywhere in the theme's text, without telling which difficulty entry lists
        // it.
        EXPECT_NE(pool->LevelsInfo.find(std::to_string(l->Id)), std::string::npos) << l->Id;
        auto names = endless.SelectTbyId<ThemeNames>(Value(std::stoi(l->Theme)));
        ASSERT_TRUE(names);
        for (auto id : engine::Split(names->TextIDs, '&'))
            EXPECT_TRUE(endless.SelectTbyId<EndlessLevelNameConfig>(Value(std::stoi(std::string(id)))));
    }
}

const std::string kTool = std::string(LEXORA_BINARY_DIR) + "/tools/lexora-content";

TEST(ContentTool, ReplayPrintsTheTrimmedGrid) {
    auto r = testing::RunProcess(kTool, {"replay", "CAT,DOG", "6", "1,0,1,0,0,2-0,1,0,2,0,4&"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // CAT stands upright in the third column, read from the bottom, and has lifted the G of DOG.
    // Once CAT is gone the G drops beside DO.
    EXPECT_EQ(r.out, "..G\n..T\n..A\nDOC\n");
}

TEST(ContentTool, MalformedLayoutsExitWithTheErrorOnStandardError) {
    // Variations on the layout accepted above: a changed last number in the first entry, no
    // closing separator, a second entry cut short, and a separator alone.
    for (const char* layout : {"1,0,1,0,0,5-0,1,0,2,0,4&", "1,0,1,0,0,2-0,1,0,2,0,4", "1,0,1,0,0,2-0,1,0&", "&"}) {
        auto r = testing::RunProcess(kTool, {"replay", "CAT,DOG", "6", layout});
        EXPECT_EQ(r.exitCode, 1) << layout;
        EXPECT_TRUE(r.out.empty()) << layout;
        EXPECT_NE(r.err.find("malformed layout"), std::string::npos) << layout << ": " << r.err;
    }
    // The layout is the valid one and only the number before it differs; this is reported with
    // exit code 2, apart from the 1 of a malformed layout.
    auto bad = testing::RunProcess(kTool, {"replay", "CAT,DOG", "11", "1,0,1,0,0,2-0,1,0,2,0,4&"});
    EXPECT_EQ(bad.exitCode, 2);
}

TEST(ContentTool, GeneratedLayoutsReplay) {
    auto gen = testing::RunProcess(kTool, {"generate", "GARDEN,DANGER,RANGE,GRADE,DEAN", "7", "--seed", "5",
                                           "--free-num", "2", "--reverse-rate", "50", "--never-reverse", "1,2"});
    ASSERT_EQ(gen.exitCode, 0) << gen.err;
    std::string layout = gen.out.substr(0, gen.out.find('\n'));
    // A second process with the same seed and options must print the same output, so nothing from
    // the first run may influence it.
    auto again = testing::RunProcess(kTool, {"generate", "GARDEN,DANGER,RANGE,GRADE,DEAN", "7", "--seed", "5",
                                             "--free-num", "2", "--reverse-rate", "50", "--never-reverse", "1,2"});
    EXPECT_EQ(again.out, gen.out);
    auto replay = testing::RunProcess(kTool, {"replay", "GARDEN,DANGER,RANGE,GRADE,DEAN", "7", layout});
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    size_t letters = 0;
    // Each comparison adds 0 or 1, so dots and line ends are not counted.
    for (char ch : replay.out) letters += ch >= 'A' && ch <= 'Z';
    EXPECT_EQ(letters, 6u + 6 + 5 + 5 + 4);
}

}  // namespace
}  // namespace lexora
