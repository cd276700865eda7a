// The content validator's rules for the achievement rows: each broken row is named with its fault, and
// the shipped rows pass.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>
#include <string>

#include "data/sqlite/SQLite3Operate.h"
#include "meta/achievements/AchievementTableCheck.h"

namespace lexora::achievement {
namespace {

using Row = std::map<std::string, std::string>;

// Builds a three-stage timed row that passes the check as it stands, so a case that alters one
// column is answered for that column alone. The lists split by ";" have three entries because
// duration has three, and a prop stage of "-1" is accepted in place of an item list.
Row Timed(const std::string& id) {
    return {{"Id", id},
            {"startTime", "2026-01-12 00:00:00"},
            {"endTime", "2026-01-19 00:00:00"},
            {"duration", "23:00:00;23:00:00;23:00:00"},
            {"missionTitle", "1"},
            {"missionDescription", "2"},
            {"BadgeReward", "7"},
            {"PropReward", "[10010,5];-1;[10010,5]"},
            {"BadgeAmount", "1;1;1"},
            {"valideWord", "5;10;20"}};
}

// Registers just what the row of Timed refers to: item 7 has the type 7 that BadgeReward must
// have, item 10010 exists but has type 1, and texts 1 and 2 serve the title and the description.
// That is why BadgeReward 10010 and missionTitle 99 fail.
CheckTables Tables(std::vector<Row> rows) {
    CheckTables t;
    t.rows = std::move(rows);
    t.itemTypes = {{7, 7}, {10010, 1}};
    t.textIds = {1, 2};
    return t;
}

TEST(AchievementTableCheckTest, EachBrokenRowIsNamedWithItsFault) {
    struct Case {
        std::string column, value, fault;
    };
    const std::vector<Case> cases = {
        {"startTime", "-1", "is no task"},
        {"duration", "24:00:00;23:00:00;23:00:00", "is not h:m:s with hours below 24"},
        {"duration", "1.00:00:00;23:00:00;23:00:00", "is not h:m:s with hours below 24"},
        {"PropReward", "[10010,5];[10010,5]", "PropReward has 2 stages, not 3"},
        {"BadgeAmount", "1;1", "BadgeAmount has 2 stages, not 3"},
        {"valideWord", "5;10", "valideWord has 2 stages, not 3"},
        {"BadgeReward", "10010", "is no item of type 7"},
        {"missionTitle", "99", "missionTitle 99 has no text"},
        {"endTime", "2026-13-01 00:00:00", "startTime or endTime does not read"},
        {"PropReward", "[10010,x];-1;[10010,5]", "does not read"},
    };
    // The unaltered row has to pass first; otherwise an error in the loop could come from the row
    // itself and not from the altered column.
    EXPECT_TRUE(CheckAchievementTables(Tables({Timed("5")})).empty());
    for (const Case& c : cases) {
        Row row = Timed("5");
        row[c.column] = c.value;
        const std::vector<std::string> errors = CheckAchievementTables(Tables({row}));
        ASSERT_FALSE(errors.empty()) << c.column << " " << c.value;
        // Only the first error is compared, so the expected fault must be the one reported first;
        // further errors do not fail the case.
        EXPECT_NE(errors.front().find(c.fault), std::string::npos) << errors.front();
        EXPECT_EQ(errors.front().rfind("AchievementConfig 5: ", 0), 0u) << errors.front();
    }
    // A ladder run takes three numbers and "[1,2]" has two. Exactly one error is expected, so the
    // absent timed columns, such as duration and endTime, must not be reported for a row whose
    // startTime is "-1".
    Row ladder = {{"Id", "1"}, {"startTime", "-1"}, {"loginDays", "[1,2]"}, {"missionTitle", "1"}, {"missionDescription", "2"}};
    const std::vector<std::string> errors = CheckAchievementTables(Tables({ladder}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("is no ladder"), std::string::npos);
}

TEST(AchievementTableCheckTest, TheShippedRowsPass) {
    SQLite3Operate db(std::string(LEXORA_BUILD_ASSETS) + "/Static.db", SQLite3OpenFlags::ReadOnly);
    ASSERT_TRUE(db.IsOpen());
    CheckTables t;
    // The ASSERT_EQ leaves only this lambda, not the test, so after a failed query the test goes
    // on with an empty table. The lambda has to return void for the macro to compile.
    auto read = [&db](const std::string& sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(stmt) == SQLITE_ROW) row(stmt);
        sqlite3_finalize(stmt);
    };
    read("SELECT * FROM AchievementConfig WHERE Id > 0", [&t](sqlite3_stmt* s) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            const unsigned char* text = sqlite3_column_text(s, c);
            // The columns are keyed by their names in the table. SQL NULL comes back as a null
            // pointer, which must not reach std::string, so it is stored as an empty text.
            row[sqlite3_column_name(s, c)] = text ? reinterpret_cast<const char*>(text) : "";
        }
        t.rows.push_back(row);
    });
    read("SELECT Id, Type FROM ItemConfig", [&t](sqlite3_stmt* s) { t.itemTypes[sqlite3_column_int(s, 0)] = sqlite3_column_int(s, 1); });
    read("SELECT Id FROM LanguageConfig", [&t](sqlite3_stmt* s) { t.textIds.insert(sqlite3_column_int(s, 0)); });
    // An empty table would also give no errors, so this lower bound keeps the next check from
    // passing on nothing.
    EXPECT_GE(t.rows.size(), 100u);
    // Comparing with an empty vector, instead of asking empty(), prints the faulty rows when the
    // check fails.
    EXPECT_EQ(CheckAchievementTables(t), std::vector<std::string>{});
}

TEST(AchievementTableCheckTest, EachShippedMissionPaysTheMedalOfItsName) {
    SQLite3Operate db(std::string(LEXORA_BUILD_ASSETS) + "/Static.db", SQLite3OpenFlags::ReadOnly);
    ASSERT_TRUE(db.IsOpen());
    const std::map<std::string, std::string> medalOf = {
        {"Word Hunter", "Word Medal"},       {"Bonus Seeker", "Bonus Medal"},   {"Flawless", "Flawless Medal"},
        {"Long Words", "Long Word Medal"},   {"Level Climber", "Climber Medal"}, {"Helping Hand", "Helper Medal"},
        {"First Letters", "Letter Medal"},   {"Daily Visitor", "Login Medal"},  {"Endless Explorer", "Endless Medal"},
        {"Endless Challenger", "Challenger Medal"}};
    // The title is reached through missionTitle, cast to a number to match the text id, and the
    // medal's name through the item and its NameId. Inner joins drop a mission whose text or item
    // is missing, so only the row count at the end would notice many lost rows.
    const char* sql =
        "SELECT a.Id, t.English, m.English FROM AchievementConfig a "
        "JOIN LanguageConfig t ON t.Id = CAST(a.missionTitle AS INTEGER) "
        "JOIN ItemConfig i ON i.Id = a.BadgeReward JOIN LanguageConfig m ON m.Id = i.NameId WHERE a.Id > 0";
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt, nullptr), SQLITE_OK);
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        // SQLite's text pointers last only until the next step or finalize, so both names are
        // copied into strings.
        const std::string title = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const std::string medal = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        auto it = medalOf.find(title);
        // A title missing from the map is a failure and not a skip: whoever adds a mission name to
        // the shipped data must also add its medal here.
        if (it == medalOf.end()) {
            ADD_FAILURE() << "mission " << sqlite3_column_int(stmt, 0) << " \"" << title << "\" is not known to this test";
            continue;
        }
        EXPECT_EQ(medal, it->second) << "mission " << sqlite3_column_int(stmt, 0) << " \"" << title << "\"";
    }
    sqlite3_finalize(stmt);
    EXPECT_GE(rows, 100);
}

}  // namespace
}  // namespace lexora::achievement
