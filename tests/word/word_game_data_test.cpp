/*
 * Checks how WordGameData turns rows of the built asset databases into shuffle tuning, level maps
 * and theme names. The fixture restarts the engine on those assets and initialises DataManager,
 * whose databases then supply the level rows. A lookup may come back null, so the tests assert the
 * pointer before reading through it.
 */
#include <gtest/gtest.h>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "data/archive/DataManager.h"
#include "data/records/ConfigRecords.h"
#include "support/EngineFixture.h"
#include "word/WordGameData.h"

namespace lexora {
namespace {

class WordGameDataTest : public testing::EngineTest {
protected:
    WordGameDataTest() {
        // The folder has to be set before Restart, and Init has to come last, so that it finds the
        // built assets.
        options_.assetsDir = LEXORA_BUILD_ASSETS;
        Restart();
        DataManager::Instance()->Init();
    }
    // The id picks the database: 9000002 is looked up among the endless levels, 40000 among the
    // ordinary ones. Null if that database is not open.
    std::shared_ptr<LevelConfig> Level(int id) {
        auto& sql = id > 9000000 ? DataManager::Instance()->EndlessLevelSQL : DataManager::Instance()->LevelCfgSQL;
        return sql ? sql->SelectTbyId<LevelConfig>(Value(id)) : nullptr;
    }
};

TEST_F(WordGameDataTest, ShuffleTuningComesFromTheStaticDatabase) {
    auto early = WordGameData::FindShuffleTuning(1, 0);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->ReverseMulti, 1);
    EXPECT_EQ(early->AddAnswerCount, 0);
    auto later = WordGameData::FindShuffleTuning(3, 1);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->ReverseMulti, 2);
    EXPECT_EQ(later->AddAnswerCount, 3);
    EXPECT_FALSE(WordGameData::FindShuffleTuning(11, 0));
}

TEST_F(WordGameDataTest, LevelMapsOfShippedRowsWithTheirThemeNames) {
    auto first = Level(40000);
    ASSERT_TRUE(first);
    auto map = WordGameData::LoadLevelMapData(*first);
    EXPECT_FALSE(map->OriMapString().empty());
    EXPECT_FALSE(map->LayoutRejected());
    EXPECT_FALSE(map->isBad());
    EXPECT_EQ(map->themeName(), "Hands");
    EXPECT_EQ(map->allAnswers(), first->Answers());

    auto endless = Level(9000002);
    ASSERT_TRUE(endless);
    // An endless level takes its theme from this stored setting, not from its row: the same row
    // gives "Weather" for 8 and an empty name for the unknown 999.
    DataManager::Instance()->SetInt("EndlessCurrentThemeTextID", 8);
    EXPECT_EQ(WordGameData::ConfigInfos(*endless)->ThemeName, "Weather");
    DataManager::Instance()->SetInt("EndlessCurrentThemeTextID", 999);
    EXPECT_EQ(WordGameData::ConfigInfos(*endless)->ThemeName, "");

    testing::LogCapture log;
    LevelConfig odd = *first;
    odd.Theme = "x";
    EXPECT_EQ(WordGameData::ConfigInfos(odd)->ThemeName, "");
    EXPECT_TRUE(log.Contains("TryParseInt failed! string: x"));
}

}  // namespace
}  // namespace lexora
