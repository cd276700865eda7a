// The badge, season, championship, chest, prop-consume task and butterfly-name rows: each table's keys
// in their order, ints as ints and texts as texts, written with fixed values.
#include <gtest/gtest.h>

#include "analytics/AnalyticsFixture.h"
#include "events/butterfly/ButterflyApi.h"
#include "data/records/PlayerPropTaskData.h"

namespace lexora {
namespace {

using testing::AnalyticsTest;
using testing::InstallFake;

// Serves the medal list like the shared ScriptedAchievements, and also answers the claim address
// and the login days, which these rows read too. An untouched field answers 0 or an empty list,
// and everything else stays absent.
struct ScriptedClaimAddress : AchievementsApi::Absent {
    int address = 0;
    int loginDays = 0;
    std::vector<int> medals;
    int ClaimAddress() override { return address; }
    int MissionLoginDays() override { return loginDays; }
    std::vector<int> OwnedMedalIds() override { return medals; }
};

class BadgeRowsTest : public AnalyticsTest {
protected:
    // The base constructor has already run here, so the fake goes in after the settings and the
    // recording sink are in place. Each test gets a new fake with its fields at zero.
    BadgeRowsTest() { achievements = InstallFake<ScriptedClaimAddress>(); }

    // Reads the newest row back from its wire text, so the checks see what was really written, key
    // order and value kinds included. If the text does not parse, a row of table "none" is
    // returned, so the caller's checks fail by comparison instead of reading an empty optional.
    static ReportRow Last() {
        EXPECT_FALSE(BQAnalyReport::WireTexts().empty());
        std::optional<ReportRow> row = ReportRow::Parse(BQAnalyReport::WireTexts().back());
        EXPECT_TRUE(row);
        return row ? *row : ReportRow("none");
    }
    // Tells the integer 2 from the text "2" and from the real 2.0. Comparing Text() cannot do
    // this, because it gives "2" for an integer as well.
    static bool IsInt(const ReportRow& row, const char* key) { return row.Json()[key].is_number_integer(); }
    static bool IsText(const ReportRow& row, const char* key) { return row.Json()[key].is_string(); }

    // The same object that was installed, not a copy: changing a field here changes what the next
    // written row reads.
    std::shared_ptr<ScriptedClaimAddress> achievements;
};

using Keys = std::vector<std::string>;

// Runs one writer per table and compares the complete key list. Spelling and case count exactly as
// listed, so "switchToId" next to "SwitchToName" has to stay that way in both places.
TEST_F(BadgeRowsTest, EveryTableGivesItsKeysInOrder) {
    // Captured by reference in the case below, as the scene values are, so both must outlive the
    // list of cases. Their contents do not matter in this test, which compares keys and no values.
    PlayerPropTaskData task;
    task.ChamFly = 2;
    task.ChamID = 77;
    task.CurrentStageId = 3;
    task.CurrentStageProgress = 4;
    const ButterflyReportValues scene{};
    struct Case {
        // Held as a callable so that the row is written inside the loop, between the two counts,
        // and not while the list is being built.
        std::function<void()> write;
        Keys keys;
    };
    const std::vector<Case> cases = {
        {[] { BQAnalyReport::PutBadgeMissionEntry("main"); },
         {"table", "userIDGroup", "userid", "userType", "fbLand", "version", "sceneName", "normalLevel", "loginDays", "totalBadge",
          "onlinedays", "accessOption"}},
        {[] { BQAnalyReport::PutBadgeFavorite(1, 2, "from", 3, "to"); },
         {"table", "userIDGroup", "userid", "version", "normalLevel", "userType", "newlyClaimed", "switchFromId", "switchFromName",
          "switchToId", "SwitchToName", "totalBadgeNumber"}},
        {[] { BQAnalyReport::PutBadgeRewardClaim(1003, "Word Hunter", "GameMenu", 10, "condition_valideWord_5;10;20", 0, 3, 4, 1, 5, "src"); },
         {"table", "userIDGroup", "userid", "userType", "fbLand", "version", "sceneName", "normalLevel", "loginDays", "achievementID",
          "missionTitle", "totalBadge", "leftCoin", "leftShuffle", "leftSpyglass", "leftHint2", "AccessScene", "onlinedays", "BadgePoint",
          "task", "leftBadgePoint", "totalStages", "Stage", "BadgeId", "BadgeNum", "source", "process2"}},
        {[] { BQAnalyReport::PutBadgeProcessInGame(1003, "Word Hunter", 0, "condition_valideWord_5;10;20", 0, 3, 0); },
         {"table", "userIDGroup", "userid", "userType", "fbLand", "version", "sceneName", "levelNum", "achievementID", "missionTitle",
          "missionPercent", "leftCoin", "leftShuffle", "leftSpyglass", "leftHint2", "task", "totalStages", "Stage", "process"}},
        {[] { BQAnalyReport::PutSeasonCrown(1, 2, 3, 4, 5, 6, 7); },
         {"table", "userIDGroup", "userid", "version", "userType", "SeasonID", "Rankid", "Winpoint", "Leftwinpoint", "Crown", "Peakpoint",
          "Leftpeakpoint"}},
        {[] { BQAnalyReport::PutTournamentEnd(11, 12, 3, 140, "weeklycontest"); },
         {"table", "ABtest", "userid", "version", "userType", "rankid", "roomid", "rank", "star", "type"}},
        {[] { BQAnalyReport::PutTournamentEnter(11, 12, 1, 2, "weeklycontest"); },
         {"table", "ABtest", "userid", "version", "userType", "rankid", "roomid", "isSuccessful", "isReward", "type"}},
        {[] { BQAnalyReport::PutSoloReward(5, 1, 10, 1); },
         {"table", "userIDGroup", "userid", "version", "levelVersion", "levelNum", "userType", "eventID", "stage", "processFull",
          "processDone"}},
        {[&task] { BQAnalyReport::PutPropConsumeTask(task, 8, 3); },
         {"table", "userIDGroup", "userid", "version", "levelVersion", "sceneName", "levelNum", "userType", "eventType", "eventID", "stage",
          "processDone", "processFull", "hintType"}},
        {[] { BQAnalyReport::PutLevelCocoonOutput(3, 2, 1, 7); },
         {"table", "userIDGroup", "userid", "version", "levelVersion", "levelNum", "userType", "sceneName", "masterid", "butterflyEventId",
          "butterflySceneId", "totalCocoonNum", "basicCocoonNum", "isGuide", "cocoonLeftNum"}},
        {[&scene] { BQAnalyReport::PutButterflyHatch(scene, 1, 1, 5, 2); },
         {"table", "userIDGroup", "userid", "version", "levelVersion", "levelNum", "userType", "sceneName", "butterflyEventId",
          "butterflySceneId", "sceneBasicButterflyNum", "sceneButterflyNum", "readyPointNum", "sceneLevel", "butterflyId", "butterflyNum",
          "cocoonUsedNum", "cocoonLeftNum"}},
        {[&scene] { BQAnalyReport::PutButterflyMerge(scene, 1, 1, 2); },
         {"table", "userIDGroup", "userid", "version", "levelVersion", "levelNum", "userType", "sceneName", "butterflyEventId",
          "butterflySceneId", "sceneBasicButterflyNum", "sceneButterflyNum", "readyPointNum", "sceneLevel", "butterflyId",
          "fromButterflyLevel", "toButterflyLevel"}},
        {[&scene] { BQAnalyReport::PutButterflySceneUpgrade(scene, 1, 2); },
         {"table", "userIDGroup", "userid", "version", "levelVersion", "levelNum", "userType", "sceneName", "butterflyEventId",
          "butterflySceneId", "sceneBasicButterflyNum", "sceneButterflyNum", "readyPointNum", "fromSceneLevel", "toSceneLevel"}},
        {[] { BQAnalyReport::PutButterflyName(3, "Flutter", 2, 1); },
         {"table", "userIDGroup", "userid", "userType", "version", "levelNum", "levelVersion", "sceneName", "butterflySceneId", "butterflyId",
          "butterflyName", "butterflyLv3Num", "butterflyLv3NameNum"}},
    };
    for (const Case& c : cases) {
        const size_t before = BQAnalyReport::WireTexts().size();
        c.write();
        // Each writer must add exactly one row. The assertion ends the test otherwise: with
        // nothing written, Last() would return the previous case's row and the key comparison
        // would blame the wrong table.
        ASSERT_EQ(BQAnalyReport::WireTexts().size(), before + 1);
        const ReportRow row = Last();
        // Vector equality covers length and position, so a missing, extra or swapped key fails.
        // The table name is printed to show which case it was.
        EXPECT_EQ(row.Keys(), c.keys) << row.Table();
    }
}

// Checks each value twice where it matters: once by its text, and once by its JSON kind, since a
// number turned into a string would still pass the text check.
TEST_F(BadgeRowsTest, ValuesKeepTheirKinds) {
    // The writer asks the fake while it builds the row, so these have to be set before the call.
    // The three medal ids are expected back as a totalBadge of 3, their number and not their
    // values.
    achievements->loginDays = 6;
    achievements->medals = {1, 4, 86};
    // The sixth argument is the stage index counted from 0, and the row carries it plus one: 1
    // becomes "Stage" 2 here, and the -1 of the grant below becomes 0.
    BQAnalyReport::PutBadgeRewardClaim(1003, "Word Hunter", "GameMenu", 10, "condition_valideWord_5;10;20", 1, 3, 4, 2, 5, "src");
    ReportRow claim = Last();
    EXPECT_EQ(claim.Text("Stage"), "2") << "the stage is counted from 1";
    EXPECT_EQ(claim.Text("loginDays"), "6");
    EXPECT_EQ(claim.Text("totalBadge"), "3");
    for (const char* key : {"achievementID", "BadgePoint", "totalStages", "Stage", "BadgeId", "BadgeNum", "process2", "loginDays"}) {
        EXPECT_TRUE(IsInt(claim, key)) << key;
    }
    for (const char* key : {"missionTitle", "AccessScene", "task", "source"}) EXPECT_TRUE(IsText(claim, key)) << key;

    // A medal from a grant: -1 in the task fields, so "Stage" is 0.
    BQAnalyReport::PutBadgeRewardClaim(-1, "", "", 5, "", -1, -1, 1, 3, -1, "DailyReward");
    ReportRow grant = Last();
    EXPECT_EQ(grant.Text("achievementID"), "-1");
    EXPECT_EQ(grant.Text("Stage"), "0");
    // Only "Stage" is shifted; the other -1 arguments reach the row unchanged.
    EXPECT_EQ(grant.Text("totalStages"), "-1");
    EXPECT_EQ(grant.Text("process2"), "-1");
    EXPECT_EQ(grant.Text("BadgeNum"), "3");

    PlayerPropTaskData task;
    task.ChamFly = 2;
    task.ChamID = 77;
    BQAnalyReport::PutPropConsumeTask(task, 8, 6);
    ReportRow prop = Last();
    // The last argument, 6, is an item type, and the row carries its name instead of the number.
    EXPECT_EQ(prop.Text("hintType"), "BeeHint");
    EXPECT_TRUE(IsText(prop, "hintType"));
    EXPECT_TRUE(IsInt(prop, "processFull"));
    // The fallback gives the digits as a string, so a type without a name still yields a text.
    EXPECT_EQ(BQAnalyReport::ItemTypeName(22), "22") << "a number without a name";

    // The group goes out as text while the room id stays an integer; the fourth argument, 140, is
    // the one that arrives as "star".
    BQAnalyReport::PutTournamentEnd(11, 12, 3, 140, "weeklycontest");
    ReportRow tour = Last();
    EXPECT_TRUE(IsText(tour, "ABtest"));
    EXPECT_TRUE(IsInt(tour, "roomid"));
    EXPECT_EQ(tour.Text("star"), "140");
}

// The scene depends on the option and the address together: address 0 gives "login" for "main" but
// "Inter_level" for "small", and address 2 gives "GameMenu" for "main" but the current scene for
// "small".
TEST_F(BadgeRowsTest, MissionEntrySceneFollowsTheClaimAddress) {
    struct Case {
        std::string option;
        int address;
        std::string scene;  // "" stands for the current scene's name
    };
    for (const Case& c : {Case{"main", 1, "Inter_level"}, Case{"main", 2, "GameMenu"}, Case{"main", 0, "login"},
                          Case{"small", 1, "Inter_level"}, Case{"small", 0, "Inter_level"}, Case{"small", 2, ""}}) {
        // One fake serves all six cases, so the address is overwritten before each write;
        // otherwise the row would follow the previous case.
        achievements->address = c.address;
        BQAnalyReport::PutBadgeMissionEntry(c.option);
        const ReportRow row = Last();
        // The current scene's name is asked for at run time, so the last case does not depend on
        // which scene the test engine happens to be in.
        EXPECT_EQ(row.Text("sceneName"), c.scene.empty() ? BQAnalyReport::VALUE_SCENE_NAME() : c.scene) << c.option << " " << c.address;
        EXPECT_EQ(row.Text("accessOption"), c.option);
    }
}

}  // namespace
}  // namespace lexora
