// The first level played through the automation driver against a loopback report endpoint: the run that
// enters the level, uses a hint and wins it posts the level's entry, the hint's use, the combo row and the
// pass, in that order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "analytics/AnalyticsFixture.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "support/PlayDump.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

const std::string kHintButton = "UIRoot/PageRoot/UIGameMenu/Panel/Props/Root/10002";

DumpedBoard PlayRun(const TempDir& dir, const std::string& actions) {
    const std::string script = "frames 400\n" + actions + "wait 2\ndump UIRoot/PageRoot\ndump Root/Game/Board/CellRoot\n";
    ProcessResult r = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", dir.Str(), "--script", "-"}, script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return ParseDump(r.out);
}

TEST(WordRowsScriptTest, ALevelStartAHintAndTheWinReachTheEndpointInOrder) {
    std::vector<std::string> left;
    {
        SQLite3Operate db(std::string(LEXORA_BUILD_ASSETS) + "/LevelConfig.db", SQLite3OpenFlags::ReadOnly);
        auto row = db.SelectTbyId<LevelConfig>(Value(40000));
        ASSERT_TRUE(row);
        left = row->Answers();
    }
    ASSERT_GE(left.size(), 2u);
    TempDir dir;
    unsetenv(FixedSettings::EnvironmentVariable);
    // Every answer but one, a run each, without an endpoint.
    DumpedBoard board = PlayRun(dir, "");
    while (left.size() > 1) {
        std::string swipe;
        for (auto it = left.begin(); it != left.end() && swipe.empty(); ++it) {
            if (auto s = board.SwipeFor(*it)) {
                swipe = *s;
                left.erase(it);
                break;
            }
        }
        ASSERT_FALSE(swipe.empty());
        board = PlayRun(dir, swipe);
    }
    std::optional<std::string> last = board.SwipeFor(left.front());
    ASSERT_TRUE(last);
    {
        // The props show (as after the tutorial levels), and two hints are held.
        SQLite3Operate archive((dir.Path() / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(archive.Exec("UPDATE PlayerPrefsData SET NumValue = 0 WHERE PrefsKey = 'GuideLevelsActive'", {}));
        ASSERT_TRUE(archive.Exec("INSERT INTO PropLocalData (Id, Count) VALUES (10002, 2)", {}));
    }

    // The played run, with the endpoint.
    LoopbackHttpServer server(std::vector<LoopbackHttpServer::Reply>(200, {200, ""}));
    const std::string settings = dir.Str() + "/settings.json";
    std::ofstream(settings) << nlohmann::json{{BQAnalyReport::HostSetting, server.Url("/")}}.dump();
    setenv(FixedSettings::EnvironmentVariable, settings.c_str(), 1);
    PlayRun(dir, "press " + kHintButton + "\nwait 1\n" + *last + "wait 6\n");
    unsetenv(FixedSettings::EnvironmentVariable);

    std::vector<ReportRow> rows;
    for (const auto& request : server.Requests()) {
        std::optional<ReportRow> row = ReportRow::Parse(RowOf(request));
        ASSERT_TRUE(row);
        const std::string& t = row->Table();
        if (t == "LevelEntry" || t == "HintConsumeNew" || t == "Combo" || t == "LevelPass") rows.push_back(*row);
    }
    std::vector<std::string> tables;
    for (const ReportRow& row : rows) tables.push_back(row.Table());
    ASSERT_EQ(tables, (std::vector<std::string>{"LevelEntry", "HintConsumeNew", "Combo", "LevelPass"}));
    EXPECT_EQ(rows[0].Json().at("levelNum"), 40000);
    EXPECT_EQ(rows[1].Text("hintType"), "hint11");
    EXPECT_EQ(rows[1].Json().at("leftHint1"), 1);
    EXPECT_EQ(rows[3].Json().at("levelNum"), 40000);
    EXPECT_EQ(rows[3].Json().at("answerRight"), static_cast<int>(board.answerList.size()));
    for (const ReportRow& row : rows) EXPECT_EQ(row.Text("userid"), rows[0].Text("userid"));
}

}  // namespace
}  // namespace lexora::testing
