// The weekly contest against the loopback server: the first weekly request joins and runs the week; won
// levels add a point to the own row and send the progress only when it changed, and nothing after the
// week's end; the end is signalled once while the weekly board is chosen; place 2 claims once, place 5
// continues into the next week, and a claim killed at every kind of moment pays once; a join ending in
// the past or refused, a lost progress update and a damaged room copy; the end time beyond 2038.
#include <gtest/gtest.h>

#include "LeaderboardFixture.h"
#include "meta/competition/LeaderboardRequests.h"
#include "app/core/Callback.h"
#include "app/helpers/LocalLanguage.h"
#include "meta/competition/LeaderboardRequests.h"
#include "data/archive/UPlayerPrefs.h"
#include "support/KillSweep.h"
#include "ui/framework/messages/Toast.h"

namespace lexora::testing {
namespace {

class WeeklyContestTest : public LeaderboardTest {
protected:
    static constexpr int64_t kWeekEnd = T0 + 3 * kDay;

    WeeklyContestTest() {
        Player().CurrentLevel = 40040;
        server.Boards().SetWeek(101, 7, kWeekEnd);
        Weekly().SetRewardConfigsForTest({Reward(1, 1, "10010", "300"), Reward(2, 2, "10010&10002", "200&1"), Reward(3, 3, "10010", "100")});
    }

    static WeeklyRankingRewardConfig Reward(int id, int rank, const std::string& ids, const std::string& counts) {
        WeeklyRankingRewardConfig row;
        row.Id = id;
        row.rank = rank;
        row.rewardIDs = ids;
        row.rewardCounts = counts;
        return row;
    }
    bool OpenWeekly() { return Await(Boards().DownloadRankData(RankType::Weekly)); }
    int OwnScore() {
        RankListData& board = Boards().GetRankListData(RankType::Weekly);
        return board.dataSelf ? board.dataSelf->maxValue : -1;
    }
    bool Toasted(int textId) {
        Toast* toast = Toast::CurrentInstance();
        if (!toast) return false;
        const std::string text = LocalLanguage::Instance()->Item(textId);
        if (toast->Showing() && toast->Showing()->message == text) return true;
        for (const ToastInfo& info : toast->Queued()) {
            if (info.message == text) return true;
        }
        return false;
    }
};

TEST_F(WeeklyContestTest, TheFirstRequestJoinsTheWeekAndWonLevelsCountUntilItsEnd) {
    server.Boards().AddWeeklyPlayer("p1", "Ann", 9);
    server.Boards().AddWeeklyPlayer("p2", "Bob", 4);
    ASSERT_TRUE(Weekly().IsFinished());
    ASSERT_EQ(Weekly().RewardStatus(), 1);
    ASSERT_TRUE(Weekly().NeedJoinNewWeek());
    ASSERT_TRUE(OpenWeekly());
    EXPECT_EQ(Count("joinWeeklyGame"), 1u);
    EXPECT_EQ(Weekly().CurChampionshipId(), 101);
    EXPECT_EQ(Weekly().curRoomId(), 7);
    EXPECT_EQ(Weekly().EndTime(), kWeekEnd / 1000);
    EXPECT_FALSE(Weekly().IsFinished());
    EXPECT_EQ(Weekly().RewardStatus(), 0);
    EXPECT_EQ(boardRows->tournamentEnter, std::vector<std::string>{"101 7 1 0 weeklycontest"});
    EXPECT_EQ(Count("updateWeeklyGameV2"), 1u) << "the first room download sends the progress";
    EXPECT_EQ(Count("getWeeklyGameRoom"), 1u);
    ASSERT_TRUE(Weekly().SelfRankData);
    EXPECT_EQ(Weekly().SelfRankData->rank, 3);
    EXPECT_EQ(OwnScore(), 0);

    // A won level without a level change: one point, no progress update.
    Weekly().AddWeeklyScore(1);
    Drain();
    EXPECT_EQ(OwnScore(), 1);
    EXPECT_EQ(Count("updateWeeklyGameV2"), 1u);
    // A new main level: the point and the progress.
    Player().CurrentLevel = 40041;
    for (int i = 0; i < 4; ++i) Weekly().AddWeeklyScore(1);
    Drain();
    EXPECT_EQ(OwnScore(), 5);
    EXPECT_EQ(Count("updateWeeklyGameV2"), 2u);
    EXPECT_EQ(LastBody("updateWeeklyGameV2").value("main", 0), 40041);
    EXPECT_EQ(Boards().GetRankListData(RankType::Weekly).dataList->front().uuid, "p1");
    EXPECT_EQ(Weekly().SelfRankData->rank, 2) << "the stored room is re-sorted";
    // A room stored since (a download, say) is the one the next point counts on.
    std::optional<SCGetWeeklyRankList> stored = FromJson<SCGetWeeklyRankList>(UPlayerPrefs::GetString("WeeklyRankDatas", ""));
    ASSERT_TRUE(stored);
    for (WeeklyRankEntry& row : stored->rankList) row.score += 10;
    UPlayerPrefs::SetString("WeeklyRankDatas", ToJson(*stored));
    Weekly().AddWeeklyScore(1);
    EXPECT_EQ(OwnScore(), 16);
    EXPECT_EQ(Weekly().SelfRankData->rank, 2);

    // The end of the week: nothing more is counted or sent.
    SetTime(kWeekEnd + 1000);
    EXPECT_TRUE(Weekly().IsNewWeek());
    Player().CurrentLevel = 40042;
    Weekly().AddWeeklyScore(1);
    Drain();
    EXPECT_EQ(OwnScore(), 16);
    EXPECT_EQ(Count("updateWeeklyGameV2"), 2u);
}

// Won levels keep the stored room and the weekly board exactly as sorting, storing and applying the
// whole room at every level would: rooms sorted or in the server's order, with ties around the player,
// without the player, and a board cleared or replaced between levels.
TEST_F(WeeklyContestTest, WonLevelsKeepTheRoomAndBoardAsAWholeResortWould) {
    ASSERT_TRUE(OpenWeekly());
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> rows;  // "me" is the player
        int levels;
    };
    const std::vector<Case> cases = {
        {"ties above and below", {{"a", 9}, {"b", 6}, {"c", 6}, {"me", 5}, {"d", 5}, {"e", 5}, {"f", 1}}, 6},
        {"a leader far ahead", {{"a", 90}, {"b", 6}, {"me", 5}, {"c", 5}}, 5},
        {"server's order", {{"a", 1}, {"me", 2}, {"b", 7}, {"c", 2}, {"d", 0}}, 4},
        {"player first", {{"me", 3}, {"a", 3}, {"b", 2}}, 3},
        {"player last", {{"a", 2}, {"b", 2}, {"me", 0}}, 5},
        {"without the player", {{"a", 4}, {"b", 9}, {"c", 1}}, 2},
        {"the player alone", {{"me", 0}}, 2},
    };
    const auto room = [&](const Case& c) {
        SCGetWeeklyRankList reply;
        reply.id = 101;
        reply.roomId = 7;
        reply.end = kWeekEnd;
        for (const auto& [uuid, score] : c.rows) {
            WeeklyRankEntry row;
            row.uuid = uuid == "me" ? self : uuid;
            row.name = "Name \"" + uuid + "\"";
            row.iconId = 101601;
            row.score = score;
            reply.rankList.push_back(row);
        }
        return reply;
    };
    for (const Case& c : cases) {
        SCGetWeeklyRankList expected = room(c);
        UPlayerPrefs::SetString("WeeklyRankDatas", ToJson(expected));
        for (int level = 0; level < c.levels; ++level) {
            if (level == 2) Boards().ClearRankListData(RankType::Weekly);
            if (level == 3) {
                // A board filled from another room that holds the player at the same place.
                SCGetWeeklyRankList other = expected;
                for (WeeklyRankEntry& row : other.rankList) row.name = "someone else";
                Boards().ApplyWeekly(other);
            }
            Player().CurrentLevel = 40040 + level;  // a room without the player shows the player's level
            Weekly().AddWeeklyScore(1);
            for (WeeklyRankEntry& row : expected.rankList) {
                if (row.uuid == self) ++row.score;
            }
            std::stable_sort(expected.rankList.begin(), expected.rankList.end(),
                             [](const WeeklyRankEntry& l, const WeeklyRankEntry& r) { return l.score > r.score; });
            EXPECT_EQ(UPlayerPrefs::GetString("WeeklyRankDatas", ""), ToJson(expected)) << c.name << " level " << level;
            RankListData reference(RankType::Weekly);
            reference.SetData(expected, Boards().OwnRow());
            const RankListData& board = Boards().GetRankListData(RankType::Weekly);
            ASSERT_TRUE(board.dataList) << c.name;
            ASSERT_EQ(board.dataList->size(), reference.dataList->size()) << c.name << " level " << level;
            for (size_t i = 0; i < board.dataList->size(); ++i) {
                const PersonalRankItemData& got = (*board.dataList)[i];
                const PersonalRankItemData& want = (*reference.dataList)[i];
                EXPECT_EQ(std::tie(got.uuid, got.rank, got.maxValue, got.name), std::tie(want.uuid, want.rank, want.maxValue, want.name))
                    << c.name << " level " << level << " row " << i;
            }
            ASSERT_TRUE(Weekly().SelfRankData) << c.name;
            EXPECT_EQ(std::tie(Weekly().SelfRankData->rank, Weekly().SelfRankData->maxValue),
                      std::tie(reference.dataSelf->rank, reference.dataSelf->maxValue))
                << c.name << " level " << level;
        }
    }
}

TEST_F(WeeklyContestTest, TheJoinTheUpdatesTheClaimAndTheUploadCarryTheLoginsSessionWhichIsNeitherKeptNorLogged) {
    account->token = "session-1";
    server.Boards().AddWeeklyPlayer(self, "", 5);
    ASSERT_TRUE(OpenWeekly());
    Player().CurrentLevel = 40041;
    Weekly().AddWeeklyScore(1);
    Drain();
    SetTime(kWeekEnd + 1000);
    Weekly().SetIsFinished(true);
    ASSERT_TRUE(Await(Weekly().GetWeeklyChampionshipRewardTask()));
    Boards().UploadData();
    ASSERT_TRUE(RunUntil([&] { return Count("uploadDataByType") >= 1; }));
    for (const char* endpoint : {"joinWeeklyGame", "updateWeeklyGameV2", "getWeeklyGameReward", "uploadDataByType"}) {
        const auto requests = server.RequestsTo(std::string("/api/") + endpoint);
        ASSERT_FALSE(requests.empty()) << endpoint;
        for (const auto& request : requests) EXPECT_EQ(nlohmann::json::parse(request.body).value("sessionToken", ""), "session-1") << endpoint;
    }
    EXPECT_EQ(Count("updateWeeklyGameV2"), 2u);
    const std::string kept = UPlayerPrefs::GetString("WeeklyChampionshipUpdateData", "");
    EXPECT_NE(kept.find("40041"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("session-1"), std::string::npos) << "the kept progress has no credential";
    EXPECT_EQ(RedactIds(R"({"uuid":"dev","sessionToken":"session-1"})").find("session-1"), std::string::npos);
}

TEST_F(WeeklyContestTest, TheEndOfTheWeekIsSignalledOnceAndOnlyWhileTheWeeklyBoardIsChosen) {
    ASSERT_TRUE(OpenWeekly());
    int refreshes = 0;
    EventDispatcher::AddEventListener(EventKey::E_RefreshRankList, Callback<>::Make([&refreshes] { ++refreshes; }));
    Weekly().OnTimer();
    SetTime(kWeekEnd + 1000);
    Boards().CurrentRankType = RankType::Level_Global;
    Weekly().OnTimer();
    EXPECT_EQ(refreshes, 0);
    Boards().CurrentRankType = RankType::Weekly;
    for (int i = 0; i < 3; ++i) Weekly().OnTimer();
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(Weekly().IsNoticed());
}

TEST_F(WeeklyContestTest, PlaceTwoClaimsItsRewardOnceAndPlaceFiveContinuesIntoTheNextWeek) {
    server.Boards().AddWeeklyPlayer("p1", "Ann", 9);
    server.Boards().AddWeeklyPlayer(self, "", 5);
    server.Boards().AddWeeklyPlayer("p2", "Bob", 4);
    ASSERT_TRUE(OpenWeekly());
    ASSERT_EQ(Weekly().isReward(), 2);
    SetTime(kWeekEnd + 1000);
    ASSERT_TRUE(OpenWeekly());
    EXPECT_FALSE(Weekly().NeedJoinNewWeek()) << "the week is over but not closed";
    EXPECT_EQ(Count("joinWeeklyGame"), 1u);

    // The claim button closes the week and claims place 2.
    const int coins = Player().GetBalance();
    Weekly().SetIsFinished(true);
    ASSERT_TRUE(Await(Weekly().GetWeeklyChampionshipRewardTask()));
    EXPECT_EQ(Player().GetBalance(), coins + 200);
    EXPECT_EQ(Weekly().RewardStatus(), 1);
    EXPECT_EQ(boardRows->tournamentEnd, std::vector<std::string>{"101 7 2 5 weeklycontest"});
    // A second claim: the server handed it out already; nothing more is granted and the week stays settled.
    ASSERT_TRUE(Await(Weekly().GetWeeklyChampionshipRewardTask()));
    EXPECT_EQ(Player().GetBalance(), coins + 200);
    EXPECT_EQ(Weekly().RewardStatus(), 1);

    // The next week: joined at the next weekly request.
    ASSERT_TRUE(Weekly().NeedJoinNewWeek());
    server.Boards().SetWeek(102, 8, kWeekEnd + 7 * kDay);
    for (int i = 0; i < 3; ++i) server.Boards().AddWeeklyPlayer("q" + std::to_string(i), "Q", 10 + i);
    ASSERT_TRUE(OpenWeekly());
    EXPECT_EQ(Weekly().CurChampionshipId(), 102);
    EXPECT_FALSE(Weekly().IsFinished());
    EXPECT_EQ(Weekly().RewardStatus(), 0);

    // Place 5 after that week: the continue button closes the week without a claim.
    SetTime(kWeekEnd + 7 * kDay + 1000);
    ASSERT_TRUE(OpenWeekly());
    ASSERT_TRUE(Weekly().SelfRankData);
    EXPECT_EQ(Weekly().SelfRankData->rank, 5);
    EXPECT_EQ(Weekly().isReward(), 0);
    const size_t claims = Count("getWeeklyGameReward");
    Weekly().SetIsFinished(true);
    Weekly().SetRewardStatus(1);
    server.Boards().SetWeek(103, 9, kWeekEnd + 14 * kDay);
    ASSERT_TRUE(OpenWeekly());
    EXPECT_EQ(Weekly().CurChampionshipId(), 103);
    EXPECT_EQ(Count("getWeeklyGameReward"), claims);
}

// A request the server handed the reward to whose answer never came back (the game ended first): its
// note stays, and the next request's "handed out before" pays the reward once.
TEST_F(WeeklyContestTest, ARewardHandedOutToARequestWhoseGrantNeverCameIsPaidOnceAtTheNextRequest) {
    server.Boards().AddWeeklyPlayer("p1", "Ann", 9);
    server.Boards().AddWeeklyPlayer(self, "", 5);
    ASSERT_TRUE(OpenWeekly());
    SetTime(kWeekEnd + 1000);
    ASSERT_TRUE(OpenWeekly());
    const int coins = Player().GetBalance();
    // The earlier request as the game sent it, noted; its answer is dropped.
    Archive().SetString(WeeklyRankManager::kClaimInFlight,
                        std::to_string(Weekly().CurChampionshipId()) + "/" + std::to_string(Weekly().curRoomId()));
    CSGetWeeklyChampionshipReward request;
    request.id = Weekly().CurChampionshipId();
    request.roomId = Weekly().curRoomId();
    std::shared_ptr<ServerAnswer> lost = PostToGameServer("getWeeklyGameReward", ToJson(request), 5);
    ASSERT_TRUE(Await(WaitForAnswer(lost)));
    ASSERT_TRUE(lost->delivered);
    EXPECT_EQ(Player().GetBalance(), coins);
    Weekly().SetIsFinished(true);
    ASSERT_TRUE(Await(Weekly().GetWeeklyChampionshipRewardTask()));
    EXPECT_EQ(Player().GetBalance(), coins + 200);
    EXPECT_EQ(Archive().GetString(WeeklyRankManager::kClaimInFlight, "x"), "");
    // Asked again: handed out before, and paid here already.
    ASSERT_TRUE(Await(Weekly().GetWeeklyChampionshipRewardTask()));
    EXPECT_EQ(Player().GetBalance(), coins + 200);
    EXPECT_EQ(Weekly().RewardStatus(), 1);
}

TEST_F(WeeklyContestTest, AJoinEndingInThePastStaysClosedAndARefusedJoinLeavesThePlayerWithoutAContest) {
    // A refused join: the ids stay -1 (not the reply's 0) and the next request joins again.
    server.Script("joinWeeklyGame", LoopbackGameServer::Fault::Code, 1006);
    ASSERT_TRUE(OpenWeekly());
    EXPECT_EQ(Weekly().CurChampionshipId(), -1);
    EXPECT_EQ(Weekly().curRoomId(), -1);
    EXPECT_EQ(Weekly().EndTime(), 0);
    EXPECT_TRUE(Weekly().IsFinished());
    EXPECT_TRUE(Toasted(WeeklyRankManager::kJoinFailedText));
    EXPECT_EQ(Count("getWeeklyGameRoom"), 0u);
    EXPECT_EQ(boardRows->tournamentEnter, std::vector<std::string>{"-1 -1 0 0 weeklycontest"});

    // A week that is already over: joined, but the player stays closed until a later join.
    server.Boards().SetWeek(101, 7, T0 - 1000);
    ASSERT_TRUE(OpenWeekly());
    EXPECT_EQ(Count("joinWeeklyGame"), 2u);
    EXPECT_EQ(Weekly().CurChampionshipId(), 101);
    EXPECT_TRUE(Weekly().IsFinished());
    EXPECT_TRUE(Toasted(WeeklyRankManager::kJoinedEndedText));
    EXPECT_TRUE(Weekly().NeedJoinNewWeek());
    Weekly().AddWeeklyScore(1);
    Drain();
    EXPECT_EQ(Count("updateWeeklyGameV2"), 0u);

    // A week ending after 2038 keeps its end.
    const int64_t late = 2'240'000'000'000;  // 2040-12-27
    server.Boards().SetWeek(104, 5, late);
    ASSERT_TRUE(OpenWeekly());
    EXPECT_EQ(Weekly().EndTime(), late / 1000);
    EXPECT_FALSE(Weekly().IsFinished());
}

TEST_F(WeeklyContestTest, ALostProgressUpdateIsSentAgainAndADamagedRoomCopyIsFetchedAgain) {
    ASSERT_TRUE(OpenWeekly());
    ASSERT_EQ(Count("updateWeeklyGameV2"), 1u);
    // The last level of the week is won; its update meets a closed connection.
    Player().CurrentLevel = 40041;
    server.Script("updateWeeklyGameV2", LoopbackGameServer::Fault::Close);
    Weekly().AddWeeklyScore(1);
    Drain();
    ASSERT_EQ(Count("updateWeeklyGameV2"), 2u);
    EXPECT_EQ(OwnScore(), 1);
    // The next room download sends the same progress again, and the server counts it.
    ASSERT_TRUE(OpenWeekly());
    EXPECT_EQ(Count("updateWeeklyGameV2"), 3u);
    EXPECT_EQ(LastBody("updateWeeklyGameV2").value("main", 0), 40041);
    EXPECT_EQ(server.Boards().WeeklyScore(self), 1);
    // Once acknowledged it is not repeated.
    ASSERT_TRUE(OpenWeekly());
    EXPECT_EQ(Count("updateWeeklyGameV2"), 3u);

    // A damaged copy of the room: dropped with a line, and the room is fetched again.
    const size_t rooms = Count("getWeeklyGameRoom");
    UPlayerPrefs::SetString("WeeklyRankDatas", "{\"rankList\": [");
    Weekly().AddWeeklyScore(1);
    Drain();
    EXPECT_EQ(Count("getWeeklyGameRoom"), rooms + 1);
    EXPECT_TRUE(FromJson<SCGetWeeklyRankList>(UPlayerPrefs::GetString("WeeklyRankDatas", "")).has_value());

    // The data deletion (and the local archive kept over the cloud one) clears the entry: flag 2, sent
    // even though nothing changed.
    const size_t updates = Count("updateWeeklyGameV2");
    CompetitionApi::Current().ClearWeeklyRemoteData();
    Drain();
    ASSERT_EQ(Count("updateWeeklyGameV2"), updates + 1);
    EXPECT_EQ(LastBody("updateWeeklyGameV2").value("flag", -1), 2);

    // A server that forgot the player: the next weekly request joins again.
    server.Boards().SetUpdateForgets(true);
    Player().CurrentLevel = 40042;
    Weekly().AddWeeklyScore(1);
    Drain();
    EXPECT_EQ(Weekly().CurChampionshipId(), -1);
    EXPECT_TRUE(Weekly().NeedJoinNewWeek());
}

// The claim of a week's place-2 reward, killed at every kind of moment: before the request, after the
// server handed the reward out and before the grant, inside the grant, after it. The server keeps what
// the killed game's request did; after the next start the leaderboard page shows the ended week's claim
// button while the player is in places 1 to 3, and the player presses it (also after a settled claim).
class WeeklyRewardKillTest : public KillSweepTest<WeeklyContestTest> {
protected:
    // A start after the week ended: the reward table, and the weekly board the page opens on.
    void StartEnded() {
        Player().CurrentLevel = 40040;
        SetTime(kWeekEnd + 1000);
        Weekly().SetRewardConfigsForTest({Reward(1, 1, "10010", "300"), Reward(2, 2, "10010&10002", "200&1"), Reward(3, 3, "10010", "100")});
        ASSERT_TRUE(OpenWeekly());
    }
    // The claim button: the week closed and its reward asked.
    void Claim() {
        Weekly().SetIsFinished(true);
        ASSERT_TRUE(Await(Weekly().GetWeeklyChampionshipRewardTask()));
    }
};

TEST_F(WeeklyRewardKillTest, APlacesWeeklyRewardIsPaidOnceWhereverItsClaimIsKilled) {
    server.Boards().AddWeeklyPlayer("p1", "Ann", 9);
    server.Boards().AddWeeklyPlayer(self, "", 5);
    server.Boards().AddWeeklyPlayer("p2", "Bob", 4);
    ASSERT_TRUE(OpenWeekly());
    StartEnded();
    ASSERT_EQ(Weekly().isReward(), 2);
    ASSERT_EQ(Weekly().RewardStatus(), 0);
    const int coins = Player().GetBalance(), hints = Player().GetPropCount(10002);
    Sweep({"weekly-contest-reward", [this] { StartEnded(); }, [this] { Claim(); },
           [this] {
               StartEnded();
               if (Weekly().IsNewWeek() && Weekly().isReward() > 0) Claim();
               EXPECT_EQ(Weekly().RewardStatus(), 1);
           },
           [&] {
               const int paid = (Player().GetBalance() - coins) + (Player().GetPropCount(10002) - hints);
               return KillTally{server.Boards().WeeklyRewarded(self) ? 200 + 1 : 0, paid};
           },
           [&] { server.Boards().SetWeeklyRewarded(self, false); }});
}

}  // namespace
}  // namespace lexora::testing
