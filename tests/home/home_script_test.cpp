// A returning player's start-up played through the automation driver: it ends on the home page with
// the top bar carried into it, showing the coins of the player record; a new player's start-up does not
// open the home page.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

std::map<std::string, nlohmann::json> Dump(const TempDir& dir, const std::string& before = "") {
    auto r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"},
                        "frames 400\n" + before + "dump UIRoot\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("Loading Exception"), std::string::npos) << r.err;
    std::map<std::string, nlohmann::json> nodes;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        nodes[j["path"].get<std::string>()] = j;
    }
    return nodes;
}

TEST(HomeScriptTest, AReturningPlayerLandsOnTheHomePageWithTheCoinsOfTheRecord) {
    TempDir dir;
    auto first = Dump(dir);  // a new player: the first level, no home page
    EXPECT_FALSE(first.count("UIRoot/PageRoot/UIHomePage"));
    ASSERT_TRUE(first.count("UIRoot/MainUI/Top/Gold/Text"));

    {
        SQLite3Operate archive((dir.Path() / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.IsOpen());
        ASSERT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40005"));
        ASSERT_TRUE(archive.Exec("UPDATE PropLocalData SET Count = 1234 WHERE Id = 10010"));
    }
    auto second = Dump(dir);
    ASSERT_TRUE(second.count("UIRoot/PageRoot/UIHomePage"));
    EXPECT_TRUE(second["UIRoot/PageRoot/UIHomePage"]["active"].get<bool>());
    const std::string coins = "UIRoot/PageRoot/UIHomePage/MainUI/Top/Gold/Text";
    ASSERT_TRUE(second.count(coins));
    EXPECT_EQ(second[coins]["text"], "1234");
    EXPECT_FALSE(second.count("UIRoot/MainUI"));  // the bar is carried by the home page

    // The play button names the current level and starts it on the play page.
    const std::string label = "UIRoot/PageRoot/UIHomePage/Panel/Center/Play/LevelText";
    ASSERT_TRUE(second.count(label));
    EXPECT_EQ(second[label]["text"], "Level 6");
    auto playing = Dump(dir, "press UIRoot/PageRoot/UIHomePage/Panel/Center/Play\nframes 120\n");
    ASSERT_TRUE(playing.count("UIRoot/PageRoot/UIGameMenu"));
    EXPECT_TRUE(playing["UIRoot/PageRoot/UIGameMenu"]["active"].get<bool>());
}

}  // namespace
}  // namespace lexora::testing
