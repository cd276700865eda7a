// The championship against the game server on loopback: the join once its rule holds, the upload only
// while the server is behind (retried after transient failures, stopped for good on the codes that say
// the player is not in the championship), the ranking of the room, the award at the end and its claim
// (also killed at every kind of moment), and the session credential the server checks.
#include <gtest/gtest.h>

#include "CompetitionFixture.h"
#include "app/core/EventDispatcher.h"
#include "meta/competition/ChampionshipRewards.h"
#include "platform/NativeBridge.h"
#include "support/KillSweep.h"

using namespace lexora;
using lexora::testing::CompetitionTest;
using Fault = lexora::testing::LoopbackGameServer::Fault;

namespace {

class ChampionshipServerTest : public CompetitionTest {
protected:
    // Started, logged in and seated in a room with the banked points (120 lead the room).
    void Join(int points = 3) {
        StartUp();
        Login();
        ASSERT_TRUE(Champ());
        WinLevel(points);
        ASSERT_TRUE(RunUntil([] { return Manager().HaveJoinChampion(); }));
    }
    nlohmann::json LastBody(const std::string& endpoint) const {
        auto requests = server.RequestsTo("/api/" + endpoint);
        return requests.empty() ? nlohmann::json() : nlohmann::json::parse(requests.back().body, nullptr, false);
    }
};

TEST_F(ChampionshipServerTest, JoinsOnceItsRuleHoldsAndUploadsOnlyWhileTheServerIsBehind) {
    StartUp();
    EXPECT_EQ(Manager().Schedule().size(), 1u);
    Login();
    ASSERT_TRUE(Champ());
    EXPECT_TRUE(Manager().IsChampLogin());
    // No banked points: a won level does not join.
    Manager().OnLevelSuccess(FinishLevelParam());
    Settle();
    EXPECT_EQ(Count("enterGroup"), 0u);
    WinLevel(3);
    ASSERT_TRUE(RunUntil([] { return Manager().HaveJoinChampion(); }));
    EXPECT_EQ(Count("enterGroup"), 1u);
    EXPECT_EQ(LastBody("enterGroup")["score"], 3);
    EXPECT_EQ(Champ()->UserState(), ChampionshipUserState::JoinChampSuccess);
    EXPECT_EQ(Champ()->User().score, 3);
    // The server holds what was banked: no upload.
    for (int i = 0; i < 5; ++i) Tick();
    Settle();
    EXPECT_EQ(Count("uploadScore"), 0u);
    // Two more points banked: one upload of the total, then nothing more.
    WinLevel(2);
    Settle();
    EXPECT_EQ(Count("enterGroup"), 1u);
    Tick();
    ASSERT_TRUE(RunUntil([] { return Champ()->User().score == 5; }));
    for (int i = 0; i < 5; ++i) Tick();
    Settle();
    EXPECT_EQ(Count("uploadScore"), 1u);
    EXPECT_EQ(LastBody("uploadScore")["score"], 5);
    EXPECT_EQ(LastBody("uploadScore")["roomId"], Champ()->User().roomId);
    EXPECT_GT(Champ()->User().rank, 0);
}

TEST_F(ChampionshipServerTest, TransientUploadFailuresRetryAfterABackOffAndStopCodesEndUploads) {
    Join();
    WinLevel(2);
    struct Case {
        const char* name;
        Fault fault;
        int code;
    };
    // Each transient failure waits longer before the next try.
    int64_t now = T0;
    int64_t wait = Champship::kFirstUploadBackoffMs;
    for (const Case& c : std::vector<Case>{{"server error code", Fault::Code, 1},
                                           {"overloaded", Fault::Code, 2},
                                           {"connection closed", Fault::Close, 0},
                                           {"not JSON", Fault::NotJson, 0}}) {
        SCOPED_TRACE(c.name);
        server.Script("uploadScore", c.fault, c.code);
        const size_t before = Count("uploadScore");
        Manager().Tick(now);
        ASSERT_TRUE(RunUntil([] { return !Champ()->IsUploadingScore(); }));
        EXPECT_EQ(Count("uploadScore"), before + 1);
        EXPECT_EQ(Champ()->User().score, 3);
        Manager().Tick(now + wait - 1000);
        Settle();
        EXPECT_EQ(Count("uploadScore"), before + 1) << "no try inside the back-off";
        now += wait;
        wait = std::min(wait * 2, Champship::kMaxUploadBackoffMs);
    }
    // The next try goes through.
    Manager().Tick(now);
    ASSERT_TRUE(RunUntil([] { return Champ()->User().score == 5; }));

    // "Not in this championship" stops uploads for this object.
    for (int code : {1003, 1004, 1006, 1007}) {
        SCOPED_TRACE(code);
        Login();  // a new object of the same membership
        ASSERT_TRUE(Champ());
        WinLevel(1);
        Settle();
        server.Script("uploadScore", Fault::Code, code);
        const size_t before = Count("uploadScore");
        Manager().Tick(now);
        ASSERT_TRUE(RunUntil([] { return Champ()->UploadsStopped(); }));
        for (int i = 1; i < 4; ++i) Manager().Tick(now + i * Champship::kMaxUploadBackoffMs);
        Settle();
        EXPECT_EQ(Count("uploadScore"), before + 1);
    }
}

TEST_F(ChampionshipServerTest, TheRankingRenumbersByScoreAndFindsThePlayer) {
    Join();
    std::vector<ChampRankEntry> rowsSeen;
    bool answered = false;
    Manager().RequireRankList([&](const std::vector<ChampRankEntry>& rows) {
        rowsSeen = rows;
        answered = true;
    });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    ASSERT_EQ(rowsSeen.size(), 50u);
    const std::string me = platform::NativeBridge::GetUserId();
    int own = 0;
    for (size_t i = 0; i < rowsSeen.size(); ++i) {
        EXPECT_EQ(rowsSeen[i].rankNo, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GE(rowsSeen[i - 1].score, rowsSeen[i].score);
        }
        if (rowsSeen[i].uuid.value_or("") == me) own = rowsSeen[i].rankNo;
    }
    ASSERT_GT(own, 0);
    EXPECT_EQ(Manager().RankNo(), own);
    EXPECT_EQ(Manager().PeopleCountInRoom(), 50);

    // Failures give an empty list and never leave a caller waiting.
    for (Fault fault : {Fault::Close, Fault::NotJson}) {
        server.Script("getRankList", fault);
        answered = false;
        Manager().RequireRankList([&](const std::vector<ChampRankEntry>& rows) {
            rowsSeen = rows;
            answered = true;
        });
        ASSERT_TRUE(RunUntil([&] { return answered; }));
        EXPECT_TRUE(rowsSeen.empty());
    }
}

TEST_F(ChampionshipServerTest, TheEndFetchesTheAwardAndItsClaimGrantsOnce) {
    Join(120);
    std::vector<std::pair<int, int>> finishes;
    EventDispatcher::AddEventListener(EventKey::E_TourFinish,
                                      Callback<int32_t, int32_t>::Make([&](int32_t s, int32_t r) { finishes.emplace_back(s, r); }));
    const int coins = Player().GetBalance();
    SetTime(T0 + kDay);
    Tick();
    EXPECT_EQ(Champ()->State(), ChampionshipState::OnEnding);
    ASSERT_TRUE(RunUntil([] { return Manager().HaveUnClaimedReward(); }));
    EXPECT_EQ(Count("awardAndRank"), 1u);
    EXPECT_EQ(Champ()->UserState(), ChampionshipUserState::PendingReward);
    EXPECT_EQ(Champ()->UnClaimed().rank, 1);
    EXPECT_EQ(Champ()->UnClaimed().award.value_or(""), "10010_100,10002_2");
    EXPECT_EQ(Manager().GetUnClaimedWinPoint(), 50);
    const int crownBefore = Seasons().CurSeasonData()->CrownPoint;

    std::optional<bool> result;
    Manager().DoReward([&](bool ok) { result = ok; });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_EQ(Champ()->User().isReward, 1);
    EXPECT_FALSE(Manager().HaveUnClaimedReward());
    EXPECT_EQ(Seasons().CurSeasonData()->CrownPoint, crownBefore + 50);
    EXPECT_EQ(Seasons().CurSeasonData()->CrownLevel, Seasons().CrownPoint2CrownLevel(crownBefore + 50));
    EXPECT_EQ(Player().GetBalance(), coins + 100);
    EXPECT_EQ(finishes, (std::vector<std::pair<int, int>>{{120, 1}}));
    EXPECT_EQ(UPlayerPrefs::GetInt("TournamentHighestScore", 0), 120);
    EXPECT_NE(std::find(account->userBase.begin(), account->userBase.end(), std::make_pair(std::string("TourHighestScore"), std::string("120"))),
              account->userBase.end());
    EXPECT_EQ(rows->tournamentEnd, (std::vector<std::string>{"7 " + std::to_string(Champ()->User().roomId) + " 1 120 WeekendTournament"}));
    ASSERT_FALSE(rows->seasonCrown.empty());
    EXPECT_EQ(rows->seasonCrown.back().substr(rows->seasonCrown.back().find(' ') + 1, 2), "50");
    // The second claim finds nothing to claim.
    result.reset();
    Manager().DoReward([&](bool ok) { result = ok; });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_EQ(Count("award"), 1u);
    EXPECT_EQ(Seasons().CurSeasonData()->CrownPoint, crownBefore + 50);
    EXPECT_EQ(Player().GetBalance(), coins + 100);
}

TEST_F(ChampionshipServerTest, AClaimWhoseReplyWasLostCountsAsClaimedOnTheServersHaveGotReward) {
    Join(120);
    SetTime(T0 + kDay);
    Tick();
    ASSERT_TRUE(RunUntil([] { return Manager().HaveUnClaimedReward(); }));
    // A claim that never came back: the connection closed, nothing granted.
    server.Script("award", Fault::Close);
    std::optional<bool> result;
    Manager().DoReward([&](bool ok) { result = ok; });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_TRUE(Manager().HaveUnClaimedReward());
    // The same claim reaches the server, whose reply is lost on the way back.
    CSDoReward lost;
    lost.chamId = kChamId;
    lost.sessionToken = account->token;
    bool delivered = false;
    NetworkMsgHelper::SendMsg(ConfigData::NewFunctionURL("award"), lost, [&](const std::string&) { delivered = true; }, nullptr, 0);
    ASSERT_TRUE(RunUntil([&] { return delivered; }));
    // The next claim hears "already claimed" (1005): granted here once.
    const int crownBefore = Seasons().CurSeasonData()->CrownPoint;
    const int coins = Player().GetBalance();
    result.reset();
    Manager().DoReward([&](bool ok) { result = ok; });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_FALSE(Manager().HaveUnClaimedReward());
    EXPECT_EQ(Seasons().CurSeasonData()->CrownPoint, crownBefore + 50);
    EXPECT_EQ(Player().GetBalance(), coins + 100);
    // Other failures leave the reward to claim.
    Login();
    EXPECT_FALSE(Manager().HaveUnClaimedReward()) << "the server reports it claimed";
}

// A game that ended while its claim was on the way: the next login pays a claim the server recorded
// (and reports claimed) once, and offers again one it never received.
class ChampionshipCutClaimTest : public ChampionshipServerTest {
protected:
    void RestartAndLogin() {
        RestartGame();
        Player().CurrentLevel = 40040;
        Player().PlayLevel = 40020;
        SetTime(T0 + kDay);
        RegisterCompetition();
        StartUp();
        Login();
    }
    void CutClaim(bool recorded) {
        Join(120);
        SetTime(T0 + kDay);
        Tick();
        ASSERT_TRUE(RunUntil([] { return Manager().HaveUnClaimedReward(); }));
        const int crownBefore = Seasons().CurSeasonData()->CrownPoint;
        const int coins = Player().GetBalance();
        // The claim's request goes (its reply never comes back), and the game ends.
        server.Script("award", Fault::Close);
        std::optional<bool> result;
        Manager().DoReward([&](bool ok) { result = ok; });
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
        if (recorded) {
            CSDoReward reached;
            reached.chamId = kChamId;
            reached.sessionToken = account->token;
            bool delivered = false;
            NetworkMsgHelper::SendMsg(ConfigData::NewFunctionURL("award"), reached, [&](const std::string&) { delivered = true; }, nullptr, 0);
            ASSERT_TRUE(RunUntil([&] { return delivered; }));
        }
        EXPECT_EQ(Player().GetBalance(), coins);
        RestartAndLogin();
        if (recorded) {
            EXPECT_FALSE(Manager().HaveUnClaimedReward());
            EXPECT_EQ(Player().GetBalance(), coins + 100);
            EXPECT_EQ(Seasons().CurSeasonData()->CrownPoint, crownBefore + 50);
        } else {
            EXPECT_EQ(Player().GetBalance(), coins) << "nothing paid while the reward waits on the server";
            ASSERT_TRUE(Manager().HaveUnClaimedReward());
            result.reset();
            Manager().DoReward([&](bool ok) { result = ok; });
            ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
            EXPECT_TRUE(*result);
            EXPECT_EQ(Player().GetBalance(), coins + 100);
        }
        // Another start and login pays nothing more.
        RestartAndLogin();
        EXPECT_EQ(Player().GetBalance(), coins + 100);
        EXPECT_FALSE(Manager().HaveUnClaimedReward());
    }
};

TEST_F(ChampionshipCutClaimTest, AClaimTheServerRecordedBeforeTheGameEndedIsPaidAtTheNextLoginOnce) { CutClaim(true); }

TEST_F(ChampionshipCutClaimTest, AClaimThatNeverReachedTheServerIsOfferedAgainAndPaidOnce) { CutClaim(false); }

TEST_F(ChampionshipServerTest, TheServerRefusesStateChangesWithoutTheSessionToken) {
    StartUp();
    Login();
    ASSERT_TRUE(Champ());
    const std::string token = account->token;
    ASSERT_EQ(token.size(), 64u);
    account->token = "";
    WinLevel(3);
    Settle();
    EXPECT_EQ(Count("enterGroup"), 1u);
    EXPECT_FALSE(Manager().HaveJoinChampion());
    account->token = std::string(64, 'a');
    WinLevel(0);
    Settle();
    EXPECT_FALSE(Manager().HaveJoinChampion());
    account->token = token;
    WinLevel(0);
    ASSERT_TRUE(RunUntil([] { return Manager().HaveJoinChampion(); }));
    // Request bodies carry the credential, never another player's device id.
    EXPECT_EQ(LastBody("enterGroup")["sessionToken"], token);
}

TEST_F(ChampionshipServerTest, AKillAfterBankingUploadsAtTheNextStart) {
    Join();
    WinLevel(4);  // banked, not uploaded (no tick ran)
    EXPECT_EQ(Champ()->FinishedLevelTotalScore(), 7);
    EXPECT_EQ(Count("uploadScore"), 0u);
    // The game is killed and started again over the same data.
    RestartGame();
    Player().CurrentLevel = 40040;
    Player().PlayLevel = 40020;
    SetTime(T0);
    RegisterCompetition();
    StartUp();
    Login();
    ASSERT_TRUE(Champ());
    EXPECT_EQ(Champ()->FinishedLevelTotalScore(), 7);
    EXPECT_EQ(Champ()->User().score, 3);
    Tick();
    ASSERT_TRUE(RunUntil([] { return Champ()->User().score == 7; }));
    EXPECT_EQ(LastBody("uploadScore")["score"], 7);
}

// The claim of an ended championship's rank reward, killed at every kind of moment: before the request,
// after the server recorded it and before the grant, inside the grant, after it. The server keeps what
// the killed game's request did; the next start's login reports the reward claimed or still to claim,
// pays a recorded claim the game noted and did not grant, and the player claims what is offered.
class ChampionshipRewardKillTest : public lexora::testing::KillSweepTest<ChampionshipServerTest> {
protected:
    // A start after the championship ended: the schedule and the login that reports its reward.
    void StartEnded() {
        Player().CurrentLevel = 40040;
        Player().PlayLevel = 40020;
        SetTime(T0 + kDay);
        RegisterCompetition();
        StartUp();
        Login();
    }
    void Claim() {
        std::optional<bool> result;
        Manager().DoReward([&](bool ok) { result = ok; });
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    }
    int Crown() { return Seasons().CurSeasonData()->CrownPoint; }
};

TEST_F(ChampionshipRewardKillTest, AnEndedChampionshipsRewardIsPaidOnceWhereverItsClaimIsKilled) {
    Join(120);  // first of the room: 100 coins, 2 hints and 50 crown points
    SetTime(T0 + kDay);
    Tick();
    ASSERT_TRUE(RunUntil([] { return Manager().HaveUnClaimedReward(); }));
    const std::string self = platform::NativeBridge::GetUserId();
    const int coins = Player().GetBalance(), hints = Player().GetPropCount(10002), crown = Crown();
    Sweep({"championship-reward", [this] { StartEnded(); }, [this] { Claim(); },
           [this] {
               StartEnded();
               // The rank page offers what the login reports unclaimed.
               if (Manager().HaveUnClaimedReward()) Claim();
               EXPECT_FALSE(Manager().HaveUnClaimedReward());
           },
           [&] {
               const int paid = (Player().GetBalance() - coins) + (Player().GetPropCount(10002) - hints) + (Crown() - crown);
               return lexora::testing::KillTally{server.ChampionshipClaimed(kChamId, self) ? 100 + 2 + 50 : 0, paid};
           },
           [&] { server.SetChampionshipClaimed(kChamId, self, false); }});
}

}  // namespace
