// The championship without its server: the reward texts, the choice of the active row, the state on
// server time with its start and end steps, and the points earned, dropped and banked.
#include <gtest/gtest.h>

#include "CompetitionFixture.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FindWordParam.h"
#include "meta/competition/ChampionshipRewards.h"

using namespace lexora;
using lexora::testing::CompetitionTest;

namespace {

std::string Items(const std::vector<PropLocalData>& items) {
    std::string out;
    for (const PropLocalData& p : items) out += (out.empty() ? "" : ",") + std::to_string(p.Id) + "x" + std::to_string(p.Count);
    return out;
}

TEST(ChampionshipRewardsTest, AwardTablesCrownPointsAndOwnAwards) {
    const std::string table = "10010_100,10002_99|10010_100,10002_99*10001_100,10002_99|10001_100,10002_99";
    const std::string twoBlocks = "10010_100|10010_50*10001_7";
    struct Case {
        const char* name;
        std::string award;
        int quality, rank;
        std::string items;
    };
    const std::vector<Case> cases = {
        {"quality 0 rank 1", table, 0, 1, "10010x100,10002x99"},
        {"quality 1 rank 2", table, 1, 2, "10001x100,10002x99"},
        {"rank beyond the block", twoBlocks, 1, 2, ""},
        {"same rank in the first block", twoBlocks, 0, 2, "10010x50"},
        {"quality beyond the blocks", table, 2, 1, ""},
        {"rank 0", table, 0, 0, ""},
        {"negative rank", table, 0, -3, ""},
        {"id without count skipped", "10010,10002_3", 0, 1, "10002x3"},
        {"count not a number", "10010_x", 0, 1, "10010x0"},
        {"empty table", "", 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Items(ChampionshipRewards::Rank2PropRewards(c.award, c.quality, c.rank)), c.items);
    }
    EXPECT_EQ(ChampionshipRewards::GetRewards(table, 0, 1), (std::map<int, int>{{10002, 99}, {10010, 100}}));

    struct Points {
        std::string text;
        int rank, points;
    };
    for (const Points& p : std::vector<Points>{{"50_40_30", 1, 50}, {"50_40_30", 3, 30}, {"50_40_30", 4, 0}, {"50_40_30", 0, 0},
                                               {"", 1, 0}, {"50_x", 2, 0}}) {
        EXPECT_EQ(ChampionshipRewards::Rank2VictoryPointReward(p.text, p.rank), p.points) << p.text << " rank " << p.rank;
    }
    EXPECT_EQ(Items(ChampionshipRewards::OwnAward("10010_100,10002,10003_2")), "10010x100,10003x2");
    EXPECT_EQ(ChampionshipRewards::CoinsOf(ChampionshipRewards::OwnAward("10002_1,10010_70,10010_5")), 70);
}

TEST_F(CompetitionTest, ChooseActiveChampTable) {
    auto row = [](int id, int64_t start, int64_t end) { return Config(id, start, end); };
    const int64_t now = T0;
    struct Case {
        const char* name;
        std::vector<ChampionshipConfig> confs;
        int chosen;  // 0: none
    };
    const std::vector<Case> cases = {
        {"running", {row(1, now - 3 * kDay, now - kDay), row(2, now - 10, now + 10), row(3, now + kDay, now + 2 * kDay)}, 2},
        {"none running: the last ended", {row(1, now - 5 * kDay, now - 4 * kDay), row(2, now - 3 * kDay, now - kDay), row(3, now + kDay, now + 2 * kDay)}, 2},
        {"all in the future: the first", {row(4, now + kDay, now + 2 * kDay), row(5, now + 3 * kDay, now + 4 * kDay)}, 4},
        {"end equal to now is neither running nor ended", {row(6, now - kDay, now), row(7, now + kDay, now + 2 * kDay)}, 6},
        {"empty schedule", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChampionshipConfig* chosen = ChampionshipManager::ChooseActiveChamp(c.confs, now);
        EXPECT_EQ(chosen ? chosen->chamId : 0, c.chosen);
    }
    // The manager keeps its schedule sorted by start.
    Manager().SetSchedule({row(9, now + kDay, now + 2 * kDay), row(8, now - kDay, now + kDay)});
    EXPECT_EQ(Manager().Schedule().front().chamId, 8);
}

TEST_F(CompetitionTest, StartAndEndStepsFollowTheServerClock) {
    std::vector<std::string> seen;
    auto listen = [&](EventKey key, const char* name) {
        EventDispatcher::AddEventListener(key, Callback<>::Make([&seen, name] { seen.push_back(name); }));
    };
    listen(EventKey::E_TourStateChanged, "state");
    listen(EventKey::E_TourCreate, "create");
    int propTask = 0;
    EventDispatcher::AddEventListener(EventKey::E_StartPropConsumeTask,
                                      Callback<ChampionshipConfig>::Make([&propTask](const ChampionshipConfig& c) { propTask = c.itemTask; }));
    // A championship that starts in an hour: preparing, no points.
    server.Cloud().Service().Game().SetChampionships(nlohmann::json::array({Row(kChamId, T0 + 3'600'000, T0 + kDay)}));
    StartUp();
    Login();
    ASSERT_TRUE(Champ());
    EXPECT_EQ(Champ()->State(), ChampionshipState::OnPreparing);
    EXPECT_EQ(seen, (std::vector<std::string>{"state", "create"}));
    Champ()->OnScore(1);
    EXPECT_EQ(Manager().LocalScore(40020), 0);

    // The clock passes the start: the prop task starts and points count.
    SetTime(T0 + 3'600'000);
    Tick();
    EXPECT_EQ(Champ()->State(), ChampionshipState::OnProgressing);
    EXPECT_EQ(propTask, 1);
    EXPECT_EQ(seen.back(), "state");
    Champ()->OnScore(1);
    EXPECT_EQ(Manager().LocalScore(40020), 1);
    // With 30 s left points count; at the end, before the tick has moved the state, they do not.
    SetTime(T0 + kDay - 30'000);
    Champ()->OnScore(1);
    EXPECT_EQ(Manager().LocalScore(40020), 2);
    SetTime(T0 + kDay);
    Champ()->OnScore(1);
    EXPECT_EQ(Manager().LocalScore(40020), 2);
    // The end, outside a room: no award request.
    SetTime(T0 + kDay);
    Tick();
    EXPECT_EQ(Champ()->State(), ChampionshipState::OnEnding);
    EXPECT_EQ(Count("awardAndRank"), 0u);
    Champ()->OnScore(1);
    EXPECT_EQ(Manager().LocalScore(40020), 2);

    // A championship created after its end takes neither step.
    propTask = 0;
    auto late = Champship::Create(Config(11, T0 - 2 * kDay, T0 - kDay), T0);
    EXPECT_EQ(late->State(), ChampionshipState::OnEnding);
    EXPECT_EQ(propTask, 0);
}

TEST_F(CompetitionTest, PointsAreDroppedOnAFreshStartAndBankedByAnyWonLevel) {
    StartUp();
    Login();
    ASSERT_TRUE(Champ());
    ASSERT_EQ(Champ()->State(), ChampionshipState::OnProgressing);
    for (int i = 0; i < 3; ++i) Champ()->OnScore(1);
    EXPECT_EQ(Manager().LocalScore(40020), 3);
    // Resumed (an answer already found): kept; afresh: dropped.
    Champ()->OnEnterLevel(40020, false);
    EXPECT_EQ(Manager().LocalScore(40020), 3);
    Champ()->OnEnterLevel(40020, true);
    EXPECT_EQ(Manager().LocalScore(40020), 0);
    EXPECT_EQ(ChampionLevelScoreRecords::Load().size(), 0u);

    // Points in two levels; a daily level won banks both.
    Champ()->OnScore(1);
    Player().PlayLevel = 100001;
    Champ()->OnScore(1);
    Champ()->OnScore(1);
    std::vector<int> banked;
    EventDispatcher::AddEventListener(EventKey::E_ChampionGetScore, Callback<int32_t>::Make([&banked](int32_t s) { banked.push_back(s); }));
    Manager().OnLevelSuccess(FinishLevelParam());
    EXPECT_EQ(Champ()->FinishedLevelTotalScore(), 3);
    EXPECT_EQ(banked, (std::vector<int>{1, 2}));
    EXPECT_EQ(Manager().PlayLevelScore, 2);
    EXPECT_TRUE(Champ()->ScoreRecords().empty());
    auto stored = Archive().LocalSQLite3Operate->SelectTbyId<ChampionshipRecord>(Value(kChamId));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->FinishedLevelTotalScore, 3);
    // The level-complete view shows the level's points until it has played them.
    EXPECT_EQ(CompetitionApi::Current().LocalScore(100001), 2);
    CompetitionApi::Current().ResetCurrentLevelScore();
    EXPECT_EQ(CompetitionApi::Current().LocalScore(100001), 0);
}

TEST_F(CompetitionTest, MoreThanTwentyLevelsEvictOneFinishedElementOfAnotherLevel) {
    // 20 stored elements of this championship; the third is marked finished.
    std::vector<ScoreInLevel> records;
    for (int i = 0; i < 20; ++i) records.push_back({kChamId, 1, 41000 + i, i == 2 ? 1 : 0});
    ChampionLevelScoreRecords::Save(records);
    StartUp();
    Login();
    ASSERT_TRUE(Champ());
    Champ()->OnScore(1);
    ASSERT_EQ(Champ()->ScoreRecords().size(), 20u);
    EXPECT_EQ(Champ()->ScoreRecords()[2].level, 41003);
    EXPECT_EQ(Champ()->ScoreRecords().back().level, 40020);
    // No finished element left to evict: the list grows.
    Player().PlayLevel = 40021;
    Champ()->OnScore(1);
    EXPECT_EQ(Champ()->ScoreRecords().size(), 21u);
}

TEST_F(CompetitionTest, ADamagedScoreListStartsEmpty) {
    UPlayerPrefs::SetString(ChampionLevelScoreRecords::Key, "[{\"champId\":7,");
    EXPECT_TRUE(ChampionLevelScoreRecords::Load().empty());
    StartUp();
    Login();
    ASSERT_TRUE(Champ());
    Champ()->OnScore(1);
    EXPECT_EQ(Manager().LocalScore(40020), 1);
}

TEST_F(CompetitionTest, AReplacedChampionshipNoLongerCountsTriggerPoints) {
    Player().PlayLevel = Player().CurrentLevel;  // a new main level: the trigger's level mode
    StartUp();
    Login();
    ASSERT_TRUE(Champ());
    auto fire = [] {
        FindWordParam word;
        word.wordType = WordType::Answer;
        EventDispatcher::TriggerEvent<EventKey::FindWord>(word);
    };
    fire();
    ASSERT_EQ(Manager().LocalScore(40040), 1) << "the score task's trigger counts an answer";
    // A later login replaces the running championship with a new object of the same row.
    Login();
    fire();
    EXPECT_EQ(Manager().LocalScore(40040), 2);
    EXPECT_EQ(ChampionLevelScoreRecords::Load().front().score, 2);
}

TEST_F(CompetitionTest, ATriggerThatFiresSeveralTimesAtOnceScoresEachFiring) {
    // A championship scored on coins gained: 50 coins are 50 firings, then 30 more.
    nlohmann::json coins = Row(kChamId, T0 - kDay, T0 + kDay);
    coins["scoreTaskType"] = "118";
    server.Cloud().Service().Game().SetChampionships(nlohmann::json::array({coins}));
    StartUp();
    Login();
    ASSERT_TRUE(Champ());
    ASSERT_EQ(Champ()->State(), ChampionshipState::OnProgressing);
    int announced = 0;
    EventDispatcher::AddEventListener(EventKey::E_TourGetSore, Callback<>::Make([&announced] { ++announced; }));
    EventDispatcher::TriggerEvent<EventKey::E_GetGold>(50);
    EXPECT_EQ(Manager().LocalScore(40020), 50);
    EventDispatcher::TriggerEvent<EventKey::E_GetGold>(30);
    EXPECT_EQ(Manager().LocalScore(40020), 80);
    EXPECT_EQ(announced, 2) << "one score event per firing batch";
    EXPECT_EQ(ChampionLevelScoreRecords::Load().front().score, 80);
    // A direct call with no firing counts nothing.
    Champ()->OnScore(0);
    EXPECT_EQ(Manager().LocalScore(40020), 80);
}

}  // namespace
