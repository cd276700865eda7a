// The default data set's main levels: their packaged layouts replay soundly, and their boards
// generated over a thousand seeds each hold exactly their answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
#include "word/WordText.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;

// Main and daily levels: both take their layouts from the packaged merged texts.
std::vector<LevelMapRow> ShippedLaidOutLevels() {
    SQLite3Operate db(std::string(LEXORA_BUILD_ASSETS) + "/LevelConfig.db", SQLite3OpenFlags::ReadOnly);
    std::vector<LevelMapRow> rows;
    auto all = db.SelectArrayT<LevelConfig>();
    if (!all) return rows;
    for (const auto& r : *all)
        if (r->Id < 9000001) rows.push_back(WordGameData::RowOf(*r));
    return rows;
}

nlohmann::json MergedText(int n) {
    std::ifstream in(std::string(LEXORA_BUILD_ASSETS) + "/Bundles/LevelMapData_English/LevelDataMerge/" +
                     std::to_string(n) + ".json");
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
}

std::vector<int> ReverseLayingOrder(const LevelMapBuilder& b) {
    std::vector<int> order;
    for (auto it = b.placedWords.rbegin(); it != b.placedWords.rend(); ++it) order.push_back(b.Word(*it).wordIndex);
    return order;
}

TEST(ShippedLevels, EveryMainAndDailyLevelHasAPackagedLayoutThatReplaysSoundly) {
    auto rows = ShippedLaidOutLevels();
    ASSERT_GE(rows.size(), 40u);
    for (const auto& row : rows) {
        auto text = MergedText((row.LevelId - 1) / 100);
        ASSERT_TRUE(text.contains(std::to_string(row.LevelId))) << row.LevelId;
        testing::LogCapture log;
        MapData map(row, text[std::to_string(row.LevelId)].get<std::string>());
        EXPECT_FALSE(map.LayoutRejected()) << row.LevelId;
        EXPECT_FALSE(map.isBad()) << row.LevelId;
        EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << row.LevelId;
        testing::SimBoard sim(map);
        std::string why;
        EXPECT_TRUE(sim.SolveByLayingOrder(ReverseLayingOrder(*map.builder), &why)) << row.LevelId << ": " << why;
    }
}

TEST(ShippedLevels, GeneratedBoardsOverAThousandSeedsHoldTheAnswers) {
    engine::Debug::SetConsoleEnabled(false);
    for (const auto& row : ShippedLaidOutLevels()) {
        for (uint32_t seed = 0; seed < 1000; ++seed) {
            engine::Random::InitState(seed);
            MapData map(row, "");
            const std::string what = "level " + std::to_string(row.LevelId) + " seed " + std::to_string(seed);
            ASSERT_FALSE(map.isBad()) << what;
            std::u16string expected, actual;
            for (const auto& a : map.allAnswers()) expected += wordtext::ToU16(a);
            for (const auto& c : map.cellsData) actual += c.letter;
            std::sort(expected.begin(), expected.end());
            std::sort(actual.begin(), actual.end());
            ASSERT_EQ(actual, expected) << what;
            ASSERT_LE(map.builder->chessboardWidth, row.MaxCols) << what;
            ASSERT_LE(map.builder->chessboardHeight, 13) << what;
            for (int wi : map.builder->placedWords) {
                const auto& w = map.builder->Word(wi);
                const int flag = map.levelConfigInfo->wordsReverseInfo[static_cast<size_t>(w.wordIndex)];
                ASSERT_FALSE(flag == 1 && w.isReverse) << what;
                ASSERT_FALSE(w.wordIndex == 0 && w.isReverse != (flag != 1)) << what;
            }
            testing::SimBoard sim(map);
            std::string why;
            ASSERT_TRUE(sim.SolveByLayingOrder(ReverseLayingOrder(*map.builder), &why)) << what << ": " << why;
        }
    }
    engine::Debug::SetConsoleEnabled(true);
}

TEST(ShippedLevels, WordGameTablesHoldRowsForTheShippedLevels) {
    SQLite3Operate staticDb(std::string(LEXORA_BUILD_ASSETS) + "/Static.db", SQLite3OpenFlags::ReadOnly);
    auto stages = staticDb.SelectArrayT<ExtraWordConfig>();
    ASSERT_TRUE(stages && !stages->empty());
    for (size_t i = 0; i < stages->size(); ++i) EXPECT_EQ((*stages)[i]->Id, static_cast<int>(i) + 1);
    EXPECT_EQ((*stages)[0]->ColumnsText().rfind("ExtraWordConfig : Id = ", 0), 0u);
    auto rate = staticDb.SelectArrayT<RateShieldConfig>();
    ASSERT_TRUE(rate && !rate->empty());
    for (int step : {0, 1})
        for (int t = 1; t <= 10; ++t) {
            auto rows = staticDb.SelectArrayT<LevelShuffleConfig>({"ShuffleUseTimes", "MapStep"}, {"=", "="},
                                                                  {Value(t), Value(step)}, {"AND"});
            EXPECT_TRUE(rows && rows->size() == 1) << t << " " << step;
        }
    auto hints = staticDb.SelectArrayT<LevelHintConfig>();
    ASSERT_TRUE(hints && hints->size() == 3);

    SQLite3Operate endless(std::string(LEXORA_BUILD_ASSETS) + "/EndlessLevelConfig.db", SQLite3OpenFlags::ReadOnly);
    auto curve = endless.SelectArrayT<EndlessLevelDifficultyCurve>();
    ASSERT_TRUE(curve && curve->size() == 100);
    auto levels = endless.SelectArrayT<LevelConfig>();
    auto themes = endless.SelectArrayT<ThemeGeneratedLevelsConfig>();
    ASSERT_TRUE(levels && themes);
    // Every endless level is offered by the pool of its own theme, at every difficulty.
    for (const auto& l : *levels) {
        auto pool = endless.SelectTbyId<ThemeGeneratedLevelsConfig>(Value(std::stoi(l->Theme)));
        ASSERT_TRUE(pool) << l->Id;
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
    EXPECT_EQ(r.out, "..G\n..T\n..A\nDOC\n");
}

TEST(ContentTool, MalformedLayoutsExitWithTheErrorOnStandardError) {
    for (const char* layout : {"1,0,1,0,0,5-0,1,0,2,0,4&", "1,0,1,0,0,2-0,1,0,2,0,4", "1,0,1,0,0,2-0,1,0&", "&"}) {
        auto r = testing::RunProcess(kTool, {"replay", "CAT,DOG", "6", layout});
        EXPECT_EQ(r.exitCode, 1) << layout;
        EXPECT_TRUE(r.out.empty()) << layout;
        EXPECT_NE(r.err.find("malformed layout"), std::string::npos) << layout << ": " << r.err;
    }
    auto bad = testing::RunProcess(kTool, {"replay", "CAT,DOG", "11", "1,0,1,0,0,2-0,1,0,2,0,4&"});
    EXPECT_EQ(bad.exitCode, 2);
}

TEST(ContentTool, GeneratedLayoutsReplay) {
    auto gen = testing::RunProcess(kTool, {"generate", "GARDEN,DANGER,RANGE,GRADE,DEAN", "7", "--seed", "5",
                                           "--free-num", "2", "--reverse-rate", "50", "--never-reverse", "1,2"});
    ASSERT_EQ(gen.exitCode, 0) << gen.err;
    std::string layout = gen.out.substr(0, gen.out.find('\n'));
    auto again = testing::RunProcess(kTool, {"generate", "GARDEN,DANGER,RANGE,GRADE,DEAN", "7", "--seed", "5",
                                             "--free-num", "2", "--reverse-rate", "50", "--never-reverse", "1,2"});
    EXPECT_EQ(again.out, gen.out);
    auto replay = testing::RunProcess(kTool, {"replay", "GARDEN,DANGER,RANGE,GRADE,DEAN", "7", layout});
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    size_t letters = 0;
    for (char ch : replay.out) letters += ch >= 'A' && ch <= 'Z';
    EXPECT_EQ(letters, 6u + 6 + 5 + 5 + 4);
}

}  // namespace
}  // namespace lexora
