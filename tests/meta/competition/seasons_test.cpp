// The crown seasons over the packaged tables: crown levels and cups of a point total, the season check
// on server time and reachability, crediting (also between seasons and before start-up), completion
// into cups, and the cloud module.
#include <gtest/gtest.h>

#include "CompetitionFixture.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemGrantTable.h"
#include "engine/GameObject.h"
#include "meta/competition/TourSeasonSyncHelper.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "platform/Reachability.h"
#include "support/KillSweep.h"

using namespace lexora;
using lexora::testing::CompetitionTest;

namespace {

class SeasonsTest : public CompetitionTest {
protected:
    // Season 3 of the packaged table: 2026-12-29 to 2027-01-26, UTC.
    static constexpr int kSeason = 3;
    static constexpr int64_t kSeasonEnd = 1'800'000'000'000 + 11 * 86'400'000 - 8 * 3'600'000;  // 2027-01-26 00:00
    const TournamentSeasonData& Cur() { return *Seasons().CurSeasonData(); }
};

TEST_F(SeasonsTest, CrownLevelsCupsAndThresholdsFollowCrownConfig) {
    // Thresholds 0, 20, 50, 90, 140, 200, 270, 350, 440, 540, 650; cups 0..10.
    struct Case {
        int points, level, cups;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 0},     {19, 0, 0},    {20, 1, 1},    {49, 1, 1},   {50, 2, 2},
                                           {649, 9, 9},   {650, 10, 10}, {654, 10, 10}, {655, 10, 11}, {662, 10, 12},
                                           {-5, 0, 0}}) {
        EXPECT_EQ(Seasons().CrownPoint2CrownLevel(c.points), c.level) << c.points;
        EXPECT_EQ(Seasons().GetCupByPoint(c.points), c.cups) << c.points;
    }
    EXPECT_EQ(Seasons().GetCrownPoint(0), 0);
    EXPECT_EQ(Seasons().GetCrownPoint(3), 90);
    EXPECT_EQ(Seasons().GetCrownPoint(11), TournamentSeasonManager::kNoThreshold);
    EXPECT_EQ(Seasons().GetMaxCrownLevel(), 10);
    int cur = 0, next = 0;
    Seasons().GetCrownPointOfNeighbouringLevel(0, cur, next);
    EXPECT_EQ(std::make_pair(cur, next), std::make_pair(0, 20));
    Seasons().GetCrownPointOfNeighbouringLevel(10, cur, next);
    EXPECT_EQ(std::make_pair(cur, next), std::make_pair(650, TournamentSeasonManager::kNoThreshold));
    Seasons().GetCrownPointOfNeighbouringLevel(12, cur, next);
    EXPECT_EQ(std::make_pair(cur, next), std::make_pair(TournamentSeasonManager::kNoThreshold, TournamentSeasonManager::kNoThreshold));
    EXPECT_EQ(TournamentSeasonManager::FormatTimeStr(T0, T0 + 86'400'000), "2027-01-15-2027-01-16");
    EXPECT_EQ(TournamentSeasonManager::FormateId(12), "ID_12");
    EXPECT_EQ(TournamentSeasonManager::ParseSeasonTime("2027/01/01"), INT64_MIN);
    // The common crown art of every level.
    InitTournamentSeasons();
    for (int level : {0, 5, 10}) {
        EXPECT_TRUE(Seasons().GetSmallCrownIcon(kSeason, level)) << level;
        engine::GameObject* crown = Seasons().GetCrownIcon(kSeason, level, nullptr);
        ASSERT_TRUE(crown) << level;
        EXPECT_TRUE(crown->FindChild("Image")) << level;
    }
    EXPECT_FALSE(Seasons().GetSmallCrownIcon(kSeason, 11));
}

TEST_F(SeasonsTest, TheSeasonCheckEndsAndStartsSeasonsOnlyWhileReachable) {
    // Offline at start-up: nothing starts; the current season is computed, not stored.
    platform::Reachability::notReachable = true;
    InitTournamentSeasons();
    EXPECT_TRUE(Seasons().SeasonHistory().empty());
    ASSERT_TRUE(Seasons().CurSeasonData());
    EXPECT_EQ(Cur().SeasonId, 4) << "the next coming season";
    EXPECT_EQ(Cur().SeasonState, static_cast<int>(SeasonState::CommingSoon));
    // Online: the running season starts, one per check.
    platform::Reachability::notReachable = false;
    Seasons().Check();
    ASSERT_EQ(Seasons().SeasonHistory().size(), 1u);
    EXPECT_EQ(Cur().SeasonId, kSeason);
    EXPECT_EQ(Cur().SeasonState, static_cast<int>(SeasonState::Running));
    EXPECT_TRUE(Seasons().NewSeasonPrompt) << "the player has unlocked the seasons";
    Seasons().Check();
    EXPECT_EQ(Seasons().SeasonHistory().size(), 1u);
    // Its end passes while offline: it keeps running.
    SetTime(kSeasonEnd + 1000);
    platform::Reachability::notReachable = true;
    Seasons().Check();
    EXPECT_EQ(Cur().SeasonState, static_cast<int>(SeasonState::Running));
    // Online again: it ends, and the next one starts in the same check.
    platform::Reachability::notReachable = false;
    Seasons().Check();
    ASSERT_EQ(Seasons().SeasonHistory().size(), 2u);
    EXPECT_EQ(Seasons().SeasonHistory()[0].SeasonState, static_cast<int>(SeasonState::End));
    EXPECT_EQ(Cur().SeasonId, kSeason + 1);
    ASSERT_TRUE(Seasons().GetPendingCompleteSeasonData());
    EXPECT_EQ(Seasons().GetPendingCompleteSeasonData()->SeasonId, kSeason);
}

TEST_F(SeasonsTest, CreditingRaisesTheLevelAndWaitsWhenNoSeasonCanTakeIt) {
    // Before start-up the points wait.
    EXPECT_EQ(Seasons().DoRewardCrownPoint(30, false), 0);
    EXPECT_EQ(Seasons().PendingCrownPoints(), 30);
    InitTournamentSeasons();
    EXPECT_EQ(Seasons().PendingCrownPoints(), 0);
    EXPECT_EQ(Cur().CrownPoint, 30);
    EXPECT_EQ(Cur().CrownLevel, 1);
    EXPECT_EQ(Seasons().CrownUpgradeDataCache().rewardedCrownPoint, 0) << "a queued credit counts as compensation";
    // An item grant of crown points credits the season: 30 + 25 = 55, level 2.
    CommonMethod::AddItem({.id = 10006, .count = 25, .from = PropFrom::Unknown});
    EXPECT_EQ(Cur().CrownPoint, 55);
    EXPECT_EQ(Seasons().CrownUpgradeDataCache().rewardedCrownPoint, 25);
    EXPECT_EQ(Seasons().CrownUpgradeDataCache().levelDiff, 1);
    EXPECT_EQ(Seasons().DoRewardCrownPoint(40, true), 1);
    EXPECT_EQ(Seasons().CrownUpgradeDataCache().rewardedCrownPoint, 25) << "compensation leaves the cache";
    EXPECT_EQ(Seasons().DoRewardCrownPoint(0, false), 0);
    auto stored = Archive().LocalSQLite3Operate->SelectTbyId<TournamentSeasonData>(Value(kSeason));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->CrownPoint, 95);

    // The season ended with no newer one started: points still go to it.
    // (Every later season row is moved away, so none starts.)
    SetTime(kSeasonEnd + 1000);
    ChangeConfig("DELETE FROM SeasonConfig WHERE Id > 3 AND Id < 41");
    ChangeConfig("UPDATE SeasonConfig SET StartTime = '2090-01-01 00:00:00' WHERE Id = 41");
    Seasons().Load();
    Seasons().Check();
    ASSERT_EQ(Cur().SeasonId, kSeason);
    ASSERT_EQ(Cur().SeasonState, static_cast<int>(SeasonState::End));
    Seasons().DoRewardCrownPoint(5, false);
    EXPECT_EQ(Cur().CrownPoint, 100);
    // Completed: its cups join the lifetime total, and between seasons points wait for the next one.
    EXPECT_EQ(Seasons().DoCompleteSeason(), 3);
    EXPECT_EQ(UPlayerPrefs::GetInt(TournamentSeasonManager::TotalCrownCountKey, 0), 3);
    EXPECT_EQ(account->userBase.back(), std::make_pair(std::string("CrownCup"), std::string("3")));
    ASSERT_TRUE(Seasons().CurSeasonData());
    EXPECT_EQ(Cur().SeasonState, static_cast<int>(SeasonState::CommingSoon));
    EXPECT_EQ(Seasons().DoRewardCrownPoint(12, false), 0);
    EXPECT_EQ(Seasons().PendingCrownPoints(), 12);
    EXPECT_EQ(Seasons().DoCompleteSeason(), 0);
    EXPECT_EQ(UPlayerPrefs::GetInt(TournamentSeasonManager::TotalCrownCountKey, 0), 3);
    // The next season starts: the waiting points go to it.
    SetTime(TournamentSeasonManager::ParseSeasonTime("2090-01-01 00:00:00") + 1000);
    Seasons().Check();
    Seasons().DoRewardCrownPoint(1, false);
    EXPECT_EQ(Cur().SeasonId, 41);
    EXPECT_EQ(Cur().CrownPoint, 1);
    EXPECT_EQ(Seasons().PendingCrownPoints(), 12);
    Seasons().Init();
    EXPECT_EQ(Cur().CrownPoint, 13);
    EXPECT_EQ(Seasons().PendingCrownPoints(), 0);
}

TEST_F(SeasonsTest, TheCloudModuleWritesOneSeasonAndReplacesAllOnChoosingTheCloud) {
    FirebaseSyncManager* sync = FirebaseSyncManager::Instance();
    InitTournamentSeasons();
    Seasons().DoRewardCrownPoint(20, false);
    bool found = false;
    for (const UploadData& d : sync->uploadQueue()) {
        if (d.key == "TournamentSeasonData/Seasons/ID_3") found = d.data == nlohmann::json({{"SeasonId", 3}, {"CrownLevel", 1}, {"CrownPoint", 20}, {"SeasonState", 1}});
    }
    EXPECT_TRUE(found);
    TourSeasonSyncHelper helper;
    EXPECT_EQ(helper.GetLocalSyncData(),
              nlohmann::json({{"Seasons", {{"ID_3", {{"SeasonId", 3}, {"CrownLevel", 1}, {"CrownPoint", 20}, {"SeasonState", 1}}}}}}));

    // The cloud's record with season 12 (ended) and 3: both replace the local records.
    const nlohmann::json cloud = {{"Seasons",
                                   {{"ID_12", {{"SeasonId", 12}, {"CrownLevel", 2}, {"CrownPoint", 60}, {"SeasonState", 2}}},
                                    {"ID_3", {{"SeasonId", 3}, {"CrownLevel", 4}, {"CrownPoint", 150}, {"SeasonState", 1}}}}}};
    helper.OnRetrievalRemoteData(&cloud);
    helper.OnComfirmUseRemoteData();
    EXPECT_EQ(UPlayerPrefs::GetInt(TournamentSeasonManager::GuideTourSeasonKey, 0), 1);
    EXPECT_EQ(Seasons().SeasonHistory().size(), 2u);
    EXPECT_TRUE(Seasons().IsStartUpSuccess());
    EXPECT_EQ(Seasons().GetSeasonLocalRecord(3).CrownPoint, 150);

    // A cloud record without seasons clears them and leaves the guide flag.
    UPlayerPrefs::SetInt(TournamentSeasonManager::GuideTourSeasonKey, 0);
    const nlohmann::json empty = nlohmann::json::object();
    helper.OnRetrievalRemoteData(&empty);
    helper.OnComfirmUseRemoteData();
    EXPECT_EQ(UPlayerPrefs::GetInt(TournamentSeasonManager::GuideTourSeasonKey, 0), 0);
    // The check starts the running season again, fresh.
    ASSERT_EQ(Seasons().SeasonHistory().size(), 1u);
    EXPECT_EQ(Cur().CrownPoint, 0);
}

}  // namespace

namespace {

class SeasonKillTest : public lexora::testing::KillSweepTest<SeasonsTest> {
protected:
    // A start after season 3 ended with no newer one started (every later season row moved away).
    void StartEnded() {
        SetTime(kSeasonEnd + 1000);
        InitTournamentSeasons();
        Seasons().Check();
    }
    bool Completed() {
        auto stored = Archive().LocalSQLite3Operate->SelectTbyId<TournamentSeasonData>(Value(kSeason));
        return stored && stored->SeasonState == static_cast<int>(SeasonState::Complete);
    }
};

// The completion of an ended season (100 points: 3 cups), killed at every kind of moment: the season
// marked complete and its cups in the lifetime total go together, and after the next start the player
// completes what is still ended, so the total holds the season's cups exactly once.
TEST_F(SeasonKillTest, AnEndedSeasonsCupsAreCountedOnceWhereverTheCompletionIsKilled) {
    InitTournamentSeasons();
    Seasons().DoRewardCrownPoint(100, false);
    ChangeConfig("DELETE FROM SeasonConfig WHERE Id > 3 AND Id < 41");
    ChangeConfig("UPDATE SeasonConfig SET StartTime = '2090-01-01 00:00:00' WHERE Id = 41");
    StartEnded();
    ASSERT_EQ(Cur().SeasonState, static_cast<int>(SeasonState::End));
    ASSERT_EQ(UPlayerPrefs::GetInt(TournamentSeasonManager::TotalCrownCountKey, 0), 0);
    Sweep({"season-complete", [this] { StartEnded(); }, [] { Seasons().DoCompleteSeason(); },
           [this] {
               StartEnded();
               // The season page completes what has ended.
               Seasons().DoCompleteSeason();
           },
           [this] {
               return lexora::testing::KillTally{Completed() ? 3 : 0, UPlayerPrefs::GetInt(TournamentSeasonManager::TotalCrownCountKey, 0)};
           }});
}

}  // namespace
