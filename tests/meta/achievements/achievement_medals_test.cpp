// The achievements' routing from play (check order, replayed words, endless entries), medals (the
// medal 86 repair, badge levels, compensations), the cloud module "AchivimentData" (single records,
// the whole module, restore), the badge tables and the badge detail pop-up's texts and favourite.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <locale>
#include <set>

#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "app/helpers/CommonMethod.h"
#include "meta/achievements/AchievementFixture.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/achievements/AchivimentSyncHelper.h"
#include "meta/achievements/BadgeTables.h"
#include "meta/achievements/ui/BadgeDetail.h"
#include "online/AccountApi.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "word/WordGameApi.h"

namespace lexora::testing {
namespace {

using Kind = AchivimentConditionType;

// A timed row of one stage of ten counting one condition kind, id 1000 + kind.
std::shared_ptr<AchievementConfig> KindRow(Kind kind) {
    auto row = std::make_shared<AchievementConfig>();
    row->Id = 1000 + static_cast<int>(kind);
    row->missionTitle = "73011";
    row->missionDescription = "73111";
    row->startTime = "2026-01-12 00:00:00";
    row->endTime = "2026-01-19 00:00:00";
    row->duration = "23:00:00";
    row->PropReward = "[10010,5]";
    row->BadgeReward = 2;
    // The row pays one badge of kind 2 and its single stage needs ten counts, so a test that
    // triggers a handful of events never completes a stage by accident.
    row->BadgeAmount = "1";
    switch (kind) {
        case Kind::condition_horizonWord: row->horizonWord = "10"; break;
        case Kind::condition_reverseWord: row->reverseWord = "10"; break;
        case Kind::condition_bonusWord: row->bonusWord = "10"; break;
        case Kind::condition_valideWord: row->valideWord = "10"; break;
        // The words in the order test all have four letters to match the 4 here, so a missing
        // length entry there means the check did not run, not that the word was unfit.
        case Kind::condition_lenthWord: row->lenthWord = "4,10"; break;
        // With the whole alphabet listed any upper-case word qualifies, so the two letter rows
        // count whenever their checks run.
        case Kind::condition_initialLetter: row->initialLetter = "ABCDEFGHIJKLMNOPQRSTUVWXYZ,10"; break;
        case Kind::condition_includeLetter: row->includeLetter = "ABCDEFGHIJKLMNOPQRSTUVWXYZ,10"; break;
        case Kind::condition_zeroFault: row->zeroFault = "10"; break;
        case Kind::condition_newLevel: row->newLevel = "2,10"; break;  // daily levels
        case Kind::condition_bonusLevel: row->BonusLevel = "0,10"; break;
        default: break;
    }
    return row;
}

// The play controller's answer to "found before in the newest main level".
class FoundWords : public WordGameApi::Absent {
public:
    std::set<std::string> words;
    // The answer depends only on the set, which a test may change at any time through the
    // fixture's pointer. The fake itself ignores the level being played, so choosing when to ask
    // is left to the caller.
    bool IsAlreadyFoundWordInMaxNormalLevel(const std::string& word) override { return words.count(word) != 0; }
};

// Keeps each upload as "key=value" in call order, so one comparison of the list checks the key,
// the value and the number of uploads together.
class RecordingAccount : public AccountApi::Absent {
public:
    std::vector<std::string> uploads;
    void UploadUserBase(const std::string& key, const std::string& value) override { uploads.push_back(key + "=" + value); }
};

class AchievementMedalsTest : public AchievementTest {
protected:
    // The fakes and the listener are in place before a test body calls Init, so nothing the
    // manager asks or reports from then on is missed. The shared pointers stay in the fixture so
    // that tests can set answers and read recordings after installing them.
    AchievementMedalsTest() {
        found = std::make_shared<FoundWords>();
        WordGameApi::Install(found);
        account = std::make_shared<RecordingAccount>();
        AccountApi::Install(account);
        FirebaseSyncManager::Instance();
        EventDispatcher::AddEventListener(EventKey::E_AchivimentProgress,
                                          Callback<ProgressEvent>::Make([this](const ProgressEvent& e) { progressed.push_back(e.taskId - 1000); }));
    }
    // The queued cloud writes under the key.
    static std::vector<nlohmann::json> Queued(const std::string& key) {
        // Copies the data out, so a result stays valid when the queue changes later. Repeated
        // writes under one key give one entry each, which is why tests check the size; without a
        // current manager the list is empty.
        std::vector<nlohmann::json> out;
        if (FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance()) {
            for (const UploadData& d : sync->uploadQueue()) {
                if (d.key == key) out.push_back(d.data);
            }
        }
        return out;
    }

    std::shared_ptr<FoundWords> found;
    std::shared_ptr<RecordingAccount> account;
    // Holds the task id less 1000, which undoes the offset of KindRow. The numbers mean something
    // only in a test whose rows come from that function.
    std::vector<int> progressed;  // condition kinds, in the order their tasks counted
};

// The expected lists are in the order the checks run, not in ascending order of kind: 4 comes
// before 2 and 3. A change that runs the same checks in another order fails here.
TEST_F(AchievementMedalsTest, WordsAndWonLevelsRunTheirChecksInOrder) {
    std::vector<std::shared_ptr<AchievementConfig>> rows;
    for (Kind k : {Kind::condition_horizonWord, Kind::condition_reverseWord, Kind::condition_bonusWord, Kind::condition_valideWord,
                   Kind::condition_lenthWord, Kind::condition_initialLetter, Kind::condition_includeLetter, Kind::condition_zeroFault,
                   Kind::condition_newLevel, Kind::condition_bonusLevel}) {
        rows.push_back(KindRow(k));
    }
    UseRows(rows);
    Manager().Init();
    // Levels in the cases are given relative to the player's newest level, so the test does not
    // depend on the level the fixture starts with.
    const int newest = Player().CurrentLevel;
    struct Case {
        const char* name;
        int level;  // the level played (0: the newest main level)
        FindWordParam word;
        std::vector<int> checks;
    };
    // The third argument of FindWordParam marks a reversed word and the fourth a horizontal one. A
    // bonus word still runs the valid-word check, 9, after its own; a reversed one puts 6 in front
    // of it.
    const std::vector<Case> cases = {
        {"horizontal bonus word", 0, FindWordParam("CATS", WordType::Bonus, false, true), {7, 8, 9, 4, 2, 3}},
        {"vertical answer", 0, FindWordParam("DOGS", WordType::Answer, false, false), {9, 4, 2, 3}},
        {"reversed vertical answer", 0, FindWordParam("EMUS", WordType::Answer, true, false), {6, 9, 4, 2, 3}},
        {"replayed main level", newest - 3, FindWordParam("OWLS", WordType::Answer, false, true), {}},
        {"found before in the newest main level", 0, FindWordParam("SEEN", WordType::Answer, false, true), {}},
        {"a daily level asks nothing of the main level", 100005, FindWordParam("SEEN", WordType::Answer, false, false), {9, 4, 2, 3}},
    };
    // The set stays the same for all the cases. SEEN is refused in the fifth case and counted in
    // the sixth, so the level played is what makes the difference.
    found->words = {"SEEN"};
    for (const Case& c : cases) {
        // The tasks live on from case to case and only the recording is cleared. The valid-word
        // row gets four counts in this loop, well below its target of ten, so it goes on counting
        // to the end.
        progressed.clear();
        Player().PlayLevel = c.level ? c.level : newest;
        EventDispatcher::TriggerEvent<EventKey::FindWord>(c.word);
        EXPECT_EQ(progressed, c.checks) << c.name;
    }
    // A won daily level with two wrong swipes: new level and bonus level, no flawless, no endless.
    progressed.clear();
    Player().PlayLevel = 100005;
    FinishLevelParam daily;
    // Wrong swipes are what keep kind 10, the zero-fault check, out of the expected list below.
    daily.swipWrongTimes = 2;
    EventDispatcher::TriggerEvent<EventKey::FinishLevel>(daily);
    EXPECT_EQ(progressed, (std::vector<int>{12, 15}));
    // The flawless newest level adds the zero-fault check first (the new-level row counts daily levels).
    progressed.clear();
    Player().PlayLevel = newest;
    EventDispatcher::TriggerEvent<EventKey::FinishLevel>(FinishLevelParam());
    // Compared with the daily win, 12 is gone and 10 has come in, while 15 counts for both kinds
    // of level.
    EXPECT_EQ(progressed, (std::vector<int>{10, 15}));
    // A championship result without a rank counts nothing.
    progressed.clear();
    EventDispatcher::TriggerEvent<EventKey::E_TourFinish>(static_cast<int32_t>(900), static_cast<int32_t>(0));
    EXPECT_TRUE(progressed.empty());
}

// The manager remembers the main level at which endless play was last counted. An entry counts
// again only when the player has moved past that level, so going in and out of endless play earns
// nothing.
TEST_F(AchievementMedalsTest, EnteringEndlessPlayCountsOncePerNewMainLevel) {
    UseRows({});
    Manager().Init();
    auto master = std::make_shared<AchievementConfig>();
    master->Id = 211;
    master->missionTitle = "73003";
    master->missionDescription = "73103";
    master->BadgeReward = 87;
    // A bracket reads as first position, step and last position, so [1,1,5] gives the positions 1,
    // 2, 3, 4 and 5.
    master->MasterTimes = "[1,1,5]";
    UseRows({master});
    RestartGame();
    // Set after the restart and before Init, so the manager starts up with a player already at
    // this level.
    Player().CurrentLevel = 40030;
    Manager().Init();
    // The task is dereferenced below, so a missing one must stop the test here instead of crashing
    // it.
    ASSERT_TRUE(Manager().GetAchivimentMasterTimesTask());
    Player().PlayLevel = 9000001;
    EventDispatcher::TriggerEvent<EventKey::E_LevelStartAnimFinish>();
    EventDispatcher::TriggerEvent<EventKey::E_LevelStartAnimFinish>();
    EXPECT_EQ(Manager().GetAchivimentMasterTimesTask()->Progress->LoginDays, 1) << "the second entry without a new level counts nothing";
    // The stored number is one less than the current level: 40030 gives 40029.
    EXPECT_EQ(UPlayerPrefs::GetInt(AchivimentManager::kEndlessKey, 0), 40029);
    // Comparing the whole list also proves that the second, uncounted entry uploaded nothing.
    EXPECT_EQ(account->uploads, (std::vector<std::string>{"MainLevelOnLastTrigerEndless=40029"}));
    // One level further the value to store would be 40030, which differs from the remembered
    // 40029, so the next entry counts.
    Player().CurrentLevel = 40031;
    EventDispatcher::TriggerEvent<EventKey::E_LevelStartAnimFinish>();
    EXPECT_EQ(Manager().GetAchivimentMasterTimesTask()->Progress->LoginDays, 2);
}

std::shared_ptr<AchievementConfig> MasterLevelRow() {
    auto row = std::make_shared<AchievementConfig>();
    row->Id = 210;
    row->missionTitle = "73002";
    row->missionDescription = "73102";
    row->BadgeReward = 86;
    // The brackets join into one list of positions: 1 to 5 by 1, then 10 to 50 by 5, which makes 5
    // + 9 = 14. The number of medals due is the number of positions the player's days have
    // reached.
    row->MasterLevel = "[1,1,5][10,5,50]";
    return row;
}

// The repair compares the stored count of medal 86 with the positions its task has reached and
// only lowers it. It runs during Init, so the archive rows must be written before that call.
TEST_F(AchievementMedalsTest, TheMasterMedalIsLoweredToItsTasksPositions) {
    UseRows({MasterLevelRow()});
    // Days 30 reach ten positions (1 to 5, then 10 to 30 by 5): 12 stored medals become 10, 7 stay 7.
    for (auto [stored, kept] : {std::pair{12, 10}, std::pair{7, 7}}) {
        // Each round needs a fresh start, since the manager of the round before has already loaded
        // its medals and repaired them.
        RestartGame();
        Player().CurrentLevel = 40021;
        UPlayerPrefs::SetInt(AchivimentManager::kGuideKey, 2);
        PlayerAchivimentData progress(210);
        progress.LoginDays = 30;
        ASSERT_TRUE(Archive().LocalSQLite3Operate->UpdateOrInsert(progress));
        ASSERT_TRUE(Archive().LocalSQLite3Operate->UpdateOrInsert(MedalOwned(86, stored, "2026-01-01 10:00:00", "30")));
        Manager().Init();
        EXPECT_EQ(Manager().GetMedalCount(86), kept) << stored;
        // Read from the database and not from the manager, because a repair made only in memory
        // would be lost at the next start.
        EXPECT_EQ(Archive().LocalSQLite3Operate->SelectTbyId<MedalOwned>(Value(86))->Count, kept) << "written back";
    }
}

TEST_F(AchievementMedalsTest, BadgeLevelsTakeTheLastMatchingRowInTableOrder) {
    auto levels = [](std::vector<int> needs) {
        std::vector<BadgeLevelConfig> rows;
        // Rows are numbered from 1 in the order given and are not sorted, so a case can hand over
        // a table whose needs are out of order.
        for (size_t i = 0; i < needs.size(); ++i) rows.emplace_back(static_cast<int>(i + 1), "", needs[i], "R" + std::to_string(needs[i]), "#FFFFFF");
        return rows;
    };
    struct Case {
        std::vector<int> needs;
        int count;
        int expected;  // the NeedbadgeNum of the row, -1 for none
    };
    // With needs 0, 10, 30 and a count of 29, the rows 0 and 10 match and 10 is the last of them.
    // With 1, 5, 3 and a count of 6 all three match and the result is 3, the last in the table,
    // not 5, the largest.
    for (const Case& c : {Case{{0, 10, 30}, 29, 10}, Case{{0, 10, 30}, 30, 30}, Case{{1, 3, 5}, 4, 3}, Case{{1, 3, 5}, 5, 5},
                          Case{{1, 3, 5}, 0, -1}, Case{{1, 5, 3}, 6, 3}, Case{{}, 3, -1}}) {
        // The table stays in a local because the lookup returns a pointer, which is still read on
        // the lines after it.
        const std::vector<BadgeLevelConfig> rows = levels(c.needs);
        const BadgeLevelConfig* row = badge::LevelFor(rows, c.count);
        EXPECT_EQ(row ? row->NeedbadgeNum : -1, c.expected) << c.count;
    }
    // The shipped table has a level for every count.
    Manager().Init();
    // Count 0 is the edge to guard: the shipped table must begin with a need of 0, or a player
    // without medals would get no row.
    ASSERT_TRUE(Manager().GetMedalLevelConfig(0));
    EXPECT_EQ(Manager().GetMedalLevelConfig(0)->NeedbadgeNum, 0);
    EXPECT_EQ(Manager().GetMedalLevelConfig(29)->NeedbadgeNum, 10);
    EXPECT_EQ(Manager().GetMedalLevelConfig(30)->NeedbadgeNum, 30);
}

TEST_F(AchievementMedalsTest, BadgeTextsAndTheCaseTree) {
    struct Case {
        std::string text;
        std::vector<int> ids;
    };
    // Empty pieces between commas are skipped and "-1" stands for no badge at all. A repeated id
    // is kept twice, so the parser does not remove duplicates.
    for (const Case& c : {Case{",12,,13,", {12, 13}}, Case{"-1", {}}, Case{"", {}}, Case{"4,4", {4, 4}}}) {
        std::vector<int> ids;
        for (const badge::Cell& cell : badge::ParseBadgeCells(c.text)) ids.push_back(cell.id);
        EXPECT_EQ(ids, c.ids) << c.text;
    }
    LogCapture log;
    const std::vector<badge::Cell> bad = badge::ParseBadgeCells("x");
    ASSERT_EQ(bad.size(), 1u);
    // An unreadable piece is not dropped: it becomes a cell with id 0 that keeps the text as its
    // name, and the failure is logged once.
    EXPECT_EQ(bad[0].id, 0);
    EXPECT_EQ(bad[0].name, "x");
    EXPECT_EQ(log.Count("TryParseInt failed! string: x"), 1u);

    // Five cases, a row below a sub-group: only four cases, three levels.
    auto row = [](int id, int parent, std::string badges) { return std::make_shared<BadgeCaseStructure>(id, parent, id, std::move(badges)); };
    // The second number is the parent's id, and 0 marks a case. The path 1, 11, 111 gives case,
    // group and sub-group; 1111 lies a level deeper and is ignored, and case 5 is one too many.
    const std::vector<std::shared_ptr<BadgeCaseStructure>> rows = {row(1, 0, "9"),     row(2, 0, ""),     row(3, 0, ""),   row(4, 0, ""),
                                                                   row(5, 0, ""),      row(11, 1, "9"),   row(111, 11, "1,2"),
                                                                   row(1111, 111, "3"), row(21, 2, ""), row(211, 21, "-1")};
    const std::vector<badge::Case> tree = badge::BuildTree(rows);
    ASSERT_EQ(tree.size(), 4u);
    ASSERT_EQ(tree[0].groups.size(), 1u);
    ASSERT_EQ(tree[0].groups[0].subGroups.size(), 1u);
    EXPECT_EQ(tree[0].groups[0].subGroups[0].cells.size(), 2u) << "the deeper row and the case's own badges are not read";
    // Row 211 carries "-1", so its sub-group exists but holds no cells. An empty shelf is not
    // removed from the tree.
    EXPECT_TRUE(tree[1].groups[0].subGroups[0].cells.empty());

    // The shipped tree: four cases, each with groups and shelves, shelving every achievement medal.
    const std::vector<badge::Case> shipped = badge::BuildTree(badge::ReadCaseRows());
    ASSERT_EQ(shipped.size(), 4u);
    std::set<int> shelved;
    for (const badge::Case& c : shipped) {
        ASSERT_FALSE(c.groups.empty());
        for (const badge::Group& g : c.groups) {
            ASSERT_FALSE(g.subGroups.empty());
            for (const badge::SubGroup& s : g.subGroups) {
                for (const badge::Cell& cell : s.cells) shelved.insert(cell.id);
            }
        }
    }
    // 86 and 87 are the medals paid by the master-level and master-times rows used in the tests
    // above. A medal missing from the shelves could be earned but would have no place in the badge
    // tree.
    for (int medal : {1, 2, 3, 4, 5, 6, 7, 8, 86, 87}) EXPECT_TRUE(shelved.count(medal)) << medal;
}

// Two rules are at work. Ordinary medals are added to the count owned, while for the login and
// master medals the days raise the task, and the medal count follows from the positions it has
// reached.
TEST_F(AchievementMedalsTest, CompensationsAddUpAndNeverLower) {
    auto login = std::make_shared<AchievementConfig>();
    login->Id = 1;
    login->missionTitle = "73001";
    login->missionDescription = "73101";
    login->BadgeReward = 1;
    // The positions are 1 to 7, then 10 to 30 by 5. Five days therefore reach 5 positions and ten
    // days reach 8.
    login->loginDays = "[1,1,7][10,5,30]";
    UseRows({login, MasterLevelRow()});
    Manager().Init();
    AchivimentEndlessTask* loginTask = Manager().GetAchivimentLoginTask();
    ASSERT_TRUE(loginTask);
    // The player has 5 login days, all paid, and 5 login medals.
    loginTask->Progress->UpdateValue(5, 5, "2026-01-10 10:00:00", 5);
    Archive().LocalSQLite3Operate->UpdateOrInsert(MedalOwned(1, 5, "2026-01-10 10:00:00", "5"));
    Archive().LocalSQLite3Operate->UpdateOrInsert(MedalOwned(3, 1, "2026-01-10 10:00:00", "-1"));
    // The medals above went straight into the archive behind the manager's back. Shutting down and
    // initialising again makes it load them, along with the login progress.
    Manager().ShutDown();
    Manager().CheckInit();

    // An ordinary medal alone leaves the login task and medal 1 as they are; two entries of it add up.
    Manager().CompensateMedal({MedalOwned(3, 2, "", "-1"), MedalOwned(3, 3, "", "-1")});
    EXPECT_EQ(Manager().GetAchivimentLoginDays(), 5);
    EXPECT_EQ(Manager().GetMedalCount(1), 5);
    // One medal was owned already, and the two entries bring 2 and 3 more: 1 + 2 + 3 = 6.
    EXPECT_EQ(Manager().GetMedalCount(3), 6);
    // Pick times are joined with '&'. Two parts, not three, show that both entries of one call
    // share a single new pick time.
    EXPECT_EQ(achievement::Split(Manager().GetMedalOwned(3)->PickTime, '&').size(), 2u) << "the earlier pick is kept";
    // Entries of the same medal are also merged for the cloud: one call queues one write with the
    // total.
    EXPECT_EQ(Queued("AchivimentData/MedalOwned/ID_3").size(), 1u);

    // A login entry of fewer days than the player has lowers nothing; one of more days raises both.
    Manager().CompensateMedal({MedalOwned(1, 1, "", "2")});
    // The last field, "2", is the number of login days the entry stands for. The player has 5, so
    // the entry is ignored, and its count of 1 is not added either.
    EXPECT_EQ(Manager().GetAchivimentLoginDays(), 5);
    EXPECT_EQ(Manager().GetMedalCount(1), 5);
    Manager().CompensateMedal({MedalOwned(1, 1, "", "10")});
    EXPECT_EQ(Manager().GetAchivimentLoginDays(), 10);
    EXPECT_EQ(Manager().GetAchivimentLoginTask()->Progress->CompleteNum, 8);
    // The count is 8 and not 5 + 1 = 6, because it is taken from the task's positions and not from
    // the entry's own count.
    EXPECT_EQ(Manager().GetMedalCount(1), 8);

    // Counts out of range are refused.
    Manager().CompensateMedal({MedalOwned(4, -3, "", "-1"), MedalOwned(5, AchivimentManager::kMaxCompensatedCount + 1, "", "-1")});
    // Neither medal was owned before, so 0 shows that a refused entry leaves no trace. The second
    // entry is just one above the limit, which pins the limit itself.
    EXPECT_EQ(Manager().GetMedalCount(4), 0);
    EXPECT_EQ(Manager().GetMedalCount(5), 0);

    // The master compensation raises the task and medal 86, and a stale smaller count changes nothing.
    Manager().CompensateMasterMedal(12);
    EXPECT_EQ(Manager().GetMedalCount(86), 6) << "positions 1..5 and 10";
    EXPECT_EQ(Manager().GetAchivimentMasterLevelTask()->Progress->LoginDays, 12);
    // Three days would reach only 3 positions, but the task already stands at 12 days, so both the
    // task and the medal keep their values.
    Manager().CompensateMasterMedal(3);
    EXPECT_EQ(Manager().GetMedalCount(86), 6);
    EXPECT_EQ(Manager().GetAchivimentMasterLevelTask()->Progress->CompleteNum, 6);
    // Each medal is worth points by its kind: eight of medal 1 at 5, six of medal 3 at 10 and six
    // of medal 86 at 20, so 40 + 60 + 120 = 220.
    EXPECT_EQ(Manager().MedalOwnedPoint(), 8 * 5 + 6 * 10 + 6 * 20);
}

TEST_F(AchievementMedalsTest, TheCloudModuleCarriesEveryRecordAndRestoresThem) {
    auto timed = KindRow(Kind::condition_valideWord);
    UseRows({timed});
    Manager().Init();
    // Words found in a replayed main level count nothing, so the newest level has to be the one
    // played for the word below to count.
    Player().PlayLevel = Player().CurrentLevel;
    EventDispatcher::TriggerEvent<EventKey::FindWord>(FindWordParam("CAT", WordType::Answer, false, false));
    // A medal from a grant goes to the cloud at once, as a claimed one does.
    CommonMethod::AddItem({.id = 4, .count = 2, .from = PropFrom::DailyReward});
    const std::vector<nlohmann::json> medal = Queued("AchivimentData/MedalOwned/ID_4");
    ASSERT_EQ(medal.size(), 1u);
    EXPECT_EQ(medal[0]["Count"], 2);
    EXPECT_EQ(medal[0]["Extral"], "-1");

    AchivimentSyncHelper helper;
    const nlohmann::json local = helper.GetLocalSyncData();
    // The key is "ID_" and the mission id, here 1000 + 9 for the valid-word row.
    ASSERT_TRUE(local["Progresses"].contains("ID_1009")) << "a running task that has completed no stage is carried too";
    const nlohmann::json& p = local["Progresses"]["ID_1009"];
    for (const char* key : {"MissionId", "FinishedFlag", "LoginDays", "CompleteTime", "ConditionStr", "stage", "CompleteNum", "RewardedNum",
                            "CreateTick", "IsOutDate"}) {
        EXPECT_TRUE(p.contains(key)) << key;
    }
    // The fourteen counters are joined with '&' in a fixed order, and the valid-word count is the
    // eighth. Moving a counter would make saved copies restore into the wrong conditions.
    EXPECT_EQ(p["ConditionStr"], "0&0&0&0&0&0&0&1&0&0&0&0&0&0");
    // The whole object is compared, so an added or missing field fails as well. The pick time
    // depends on the clock and is therefore taken from the queued write.
    EXPECT_EQ(local["MedalOwned"]["ID_4"], nlohmann::json({{"Id", 4}, {"Count", 2}, {"Extral", "-1"}, {"PickTime", medal[0]["PickTime"]}}));
    EXPECT_EQ(AchivimentSyncHelper::FormateId(12), "ID_12");

    // Restored into an empty archive: the task keeps its counter and creation time, the medal its count.
    const std::string created = p["CreateTick"];
    Archive().LocalSQLite3Operate->DeleteAllT<PlayerAchivimentData>();
    Archive().LocalSQLite3Operate->DeleteAllT<MedalOwned>();
    // This step only takes in the remote copy so that its figures can be shown. The archive and
    // the manager change when the choice is confirmed below.
    helper.OnRetrievalRemoteData(&local);
    // Medal 4 has a count of 2 and still gives 1: the figure is the number of different medals,
    // not of copies.
    EXPECT_EQ(helper.GetRemoteMedalCount(), 1);
    helper.OnComfirmUseRemoteData();
    ASSERT_TRUE(Manager().GetAchivimentTask(1009));
    EXPECT_EQ(Manager().GetAchivimentTask(1009)->Progress->ValideWordCount, "1");
    // A task created anew would carry the time of the restore, so an equal value shows that the
    // saved record itself came back.
    EXPECT_EQ(Manager().GetAchivimentTask(1009)->Progress->CreateTick, created);
    EXPECT_EQ(Manager().GetMedalCount(4), 2);

    // An older copy: stage 2 without counters restores three zeros per counter; login days of the third.
    const nlohmann::json older = {
        {"Progresses",
         {{"ID_1", {{"MissionId", 1}, {"LoginDays", 0}, {"stage", 0}}},
          {"ID_2", {{"MissionId", 2}, {"LoginDays", 0}, {"stage", 2}, {"ConditionStr", ""}}},
          {"ID_3", {{"MissionId", 3}, {"LoginDays", 7}, {"stage", 0}}}}},
        {"MedalOwned", nlohmann::json::object()}};
    // Records may lack fields: the first and third have no ConditionStr at all and are still read,
    // not dropped.
    const AchivimentSyncData copy = AchivimentSyncHelper::FromJson(older);
    ASSERT_EQ(copy.progresses.size(), 3u);
    helper.OnRetrievalRemoteData(&older);
    EXPECT_EQ(helper.GetRemoteLoginDays(), 7);
    EXPECT_EQ(helper.GetRemoteMedalCount(), 0);
    // The same empty counter text is applied to a row directly. Stages count from 0, so stage 2
    // needs three values, one for each stage up to and including it.
    PlayerAchivimentData row(2, "", "", 0, 2, 0, 0);
    row.SetConditionString(achievement::Split("", '&'));
    EXPECT_EQ(row.ValideWordCount, "0;0;0");
    EXPECT_EQ(row.NewLevelCount, "0;0;0");
}

TEST_F(AchievementMedalsTest, TheSyncChoicePageComparesLoginDaysAndMedals) {
    UseRows({});
    Manager().Init();
    CommonMethod::AddItem({.id = 4, .count = 1, .from = PropFrom::DailyReward});
    CommonMethod::AddItem({.id = 5, .count = 1, .from = PropFrom::DailyReward});
    FirebaseSyncManager* sync = FirebaseSyncManager::Instance();
    auto helper = std::make_unique<AchivimentSyncHelper>();
    AchivimentSyncHelper* h = helper.get();
    // The manager is handed a plain pointer; the helper still belongs to the test through its
    // unique_ptr.
    sync->RigsterHelper(h);
    const nlohmann::json cloud = {{"Progresses", {{"ID_1", {{"MissionId", 1}, {"LoginDays", 9}}}}},
                                  {"MedalOwned", {{"ID_2", {{"Id", 2}, {"Count", 1}}}}}};
    h->OnRetrievalRemoteData(&cloud);
    ASSERT_EQ(AchivimentSyncHelper::Current(), h);
    EXPECT_EQ(AchievementsApi::Current().RemoteLoginDays(), 9);
    EXPECT_EQ(AchievementsApi::Current().RemoteMedalCount(), 1);
    // Medals 4 and 5 are the player's own. Medal 2 of the cloud copy is not among them, since a
    // copy that was fetched but not confirmed changes nothing locally.
    EXPECT_EQ(AchievementsApi::Current().OwnedMedalIds().size(), 2u);
}

TEST(BadgeDetailTest, DatesAreEnglishWhateverTheLocale) {
    const char* saved = std::setlocale(LC_ALL, nullptr);
    // The text is copied at once, because a later setlocale call may overwrite the buffer the
    // returned pointer refers to.
    const std::string before = saved ? saved : "C";
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) std::setlocale(LC_ALL, name);
    EXPECT_EQ(badge::DateText(engine::DateTime(2024, 3, 7)), "Mar 07 2024");
    EXPECT_EQ(badge::DateText(engine::DateTime(2025, 9, 21)), "Sep 21 2025");
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, before.c_str());
    const engine::DateTime now(2026, 1, 12, 10, 0, 0);
    // The later date is given first, so the result is chosen by time and not by its place in the
    // list.
    EXPECT_EQ(badge::DateText(badge::LatestPick({"2024-03-07 08:00:00", "2023-01-01 00:00:00"}, now)), "Mar 07 2024");
    EXPECT_EQ(badge::DateText(badge::LatestPick({"not a date"}, now)), "Jan 12 2026") << "an unreadable pick shows today";
    EXPECT_EQ(badge::DateText(badge::LatestPick({}, now)), "Jan 12 2026");
    // New while the latest pick is less than a day old.
    EXPECT_TRUE(badge::IsNew({"2026-01-11 11:00:00"}, now));
    // Exactly 24 hours is no longer new, while the 23 hours above still are.
    EXPECT_FALSE(badge::IsNew({"2026-01-11 10:00:00"}, now));
    EXPECT_TRUE(badge::CellShowsExtra(1));
    EXPECT_FALSE(badge::CellShowsExtra(86));
    EXPECT_FALSE(badge::ShowsGem(1));
    EXPECT_TRUE(badge::ShowsGem(2));
    // Only {0} is replaced. Other text in braces stays as it is instead of causing an error.
    EXPECT_EQ(badge::FormatDescription("Logged in {0} days {x}", "30"), "Logged in 30 days {x}");
}

TEST_F(AchievementMedalsTest, TheFirstFavouriteIsReportedFromNone) {
    const badge::FavouriteReport first = badge::MakeFavouriteReport(UIBadeDetailData(4, {}, "-1", 1, true), -1);
    EXPECT_EQ(first.newlyClaimed, 1);
    // -1 stands for no earlier favourite, and the name then is the text "-1" and not an empty one.
    EXPECT_EQ(first.switchFromId, -1);
    EXPECT_EQ(first.switchFromName, "-1");
    EXPECT_EQ(first.switchToId, 4);
    EXPECT_EQ(first.switchToName, "Flawless Medal");
    const badge::FavouriteReport later = badge::MakeFavouriteReport(UIBadeDetailData(86, {}, "5", 2, false), 4);
    EXPECT_EQ(later.newlyClaimed, 2);
    EXPECT_EQ(later.switchFromName, "Flawless Medal");
}

}  // namespace
}  // namespace lexora::testing

namespace lexora::testing {
namespace {

// The medal stars of one flight: with three, begin runs as the first lands and complete as the third does;
// with one, only complete. Every holder is gone five seconds after landing.
TEST_F(AchievementMedalsTest, AMedalFlightCallsBeginAtTheFirstLandingAndCompleteAtTheLast) {
    engine::GameObject* from = engine::GameObject::Create("From");
    from->SetPosition(engine::Vec3(300, -400, 0));
    engine::GameObject* to = engine::GameObject::Create("To");
    struct Case {
        int count;
        int begins;
    };
    for (const Case c : {Case{3, 1}, Case{1, 0}}) {
        // The callbacks hold this list by reference, so it must outlive the flight. The long wait
        // at the end of the round sees to that.
        std::vector<std::string> calls;
        AchivimentManager::FlyMedal(
            c.count, from, to, engine::Vec2(0.7f, 0.4f), true, 1.f, engine::Ease::Linear, [&] { calls.push_back("complete"); },
            [&] { calls.push_back("begin"); }, true, true);
        EXPECT_EQ(to->ChildCount(), static_cast<size_t>(c.count)) << "one holder a star";
        // Times assume 60 frames a second: 55 frames are just short of the one second a star
        // flies.
        Frames(55);  // 0.92 s: no star has landed
        EXPECT_TRUE(calls.empty());
        Frames(8);  // 1.05 s: the first star (leaving at once) has landed, the others (0.1 s apart) not yet
        const std::vector<std::string> early = c.count == 1 ? std::vector<std::string>{"complete"} : std::vector<std::string>{"begin"};
        EXPECT_EQ(calls, early) << c.count;
        // The third star leaves at 0.2 s and lands at 1.2 s, so 75 frames in total, 1.25 s, are
        // just enough.
        Frames(12);  // 1.25 s: all have landed
        std::vector<std::string> all = early;
        if (c.count > 1) all.push_back("complete");
        EXPECT_EQ(calls, all) << c.count;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "begin"), c.begins);
        // The last holder is due to go at about 6.2 s and this wait ends at 7.25 s. The next round
        // uses the same target and counts its children, so none may be left over.
        Frames(6 * 60);
        EXPECT_EQ(to->ChildCount(), 0u) << "the holders go five seconds after landing";
    }
}

}  // namespace
}  // namespace lexora::testing
