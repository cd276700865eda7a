// The weekly contest: the player joins a server room for one contest week ("joinWeeklyGame"), every won
// level that is not a daily level adds a point to the local copy of the room and sends the progress
// ("updateWeeklyGameV2"), the room is fetched when the leaderboard page shows it ("getWeeklyGameRoom"),
// and at the end of the week the places 1 to 3 claim the reward of WeeklyRankingRewardConfig
// ("getWeeklyGameReward") before the next week is joined.
//
// The state lives in player preferences: the contest and room ids (-1 none), the week's end (64-bit
// seconds since 1970), whether the player closed the week (true until the first join) and whether its
// reward is settled (1 until the first join).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/MonoSingleton.h"
#include "data/records/SyncBase.h"
#include "engine/Routine.h"
#include "meta/competition/RankListData.h"

namespace lexora {

class WeeklyRankingRewardConfig : public SyncBase {
    LEXORA_SYNC_RECORD(WeeklyRankingRewardConfig)
public:
    int32_t Id = 0;
    int32_t rank = 0;  // 1-based place
    std::string rewardIDs;     // "&"-separated item ids
    std::string rewardCounts;  // "&"-separated counts
};
LEXORA_SYNC_COLUMNS(WeeklyRankingRewardConfig, SyncColumn::Of(0, "Id", &WeeklyRankingRewardConfig::Id),
                    SyncColumn::Of(1, "rank", &WeeklyRankingRewardConfig::rank),
                    SyncColumn::Of(2, "rewardIDs", &WeeklyRankingRewardConfig::rewardIDs),
                    SyncColumn::Of(3, "rewardCounts", &WeeklyRankingRewardConfig::rewardCounts))

class WeeklyRankManager : public MonoSingleton<WeeklyRankManager> {
public:
    static constexpr const char* kChampionshipId = "WeeklyChampionshipID";
    static constexpr const char* kRoomId = "WeeklyRoomID";
    static constexpr const char* kEndTime = "WeeklyChampionshipEndTime";
    static constexpr const char* kIsFinished = "WeeklyChampionshipIsFinished";
    static constexpr const char* kRewardStatus = "WeeklyChampionshipRewardStatus";
    // The archive's note of a reward request sent and not yet paid ("championship id/room id").
    static constexpr const char* kClaimInFlight = "WeeklyRewardInFlight";
    static constexpr const char* kUpdateData = "WeeklyChampionshipUpdateData";
    static constexpr const char* kSource = "weeklycontest";
    static constexpr int kTimeoutSeconds = 3;
    static constexpr int kNetworkText = 70070;
    static constexpr int kJoinedEndedText = 70486;
    static constexpr int kJoinFailedText = 70487;
    static constexpr int kRewardedText = 70488;

    enum class UpdateFlag { Progress = 0, LevelFromElsewhere = 1, ClearRemote = 2 };

    // The player's own row of the weekly board (set when the board is filled).
    std::optional<PersonalRankItemData> SelfRankData;

    // Listens to level rises, reads the reward table and fetches the room.
    void Init();
    void OnDestroy() override;
    // Every 5 s: the end of the week is signalled once while the weekly board is the one chosen.
    void OnTimer();
    void AddWeeklyScore(int score);
    bool NeedJoinNewWeek() const;
    engine::Routine JoinNewWeekTask();
    engine::Routine DownloadRankDataTask();
    engine::Routine updateWeeklyDataTask(UpdateFlag flag);
    void GetWeeklyChampionshipReward();
    engine::Routine GetWeeklyChampionshipRewardTask();
    void ClearRemoteData();
    std::vector<std::pair<int, int>> GetRankRewardData(int rank) const;

    bool IsNewWeek() const;
    bool notDurOpen() const;
    bool IsWeeklyContestAvailable() const;
    int isReward() const;

    int CurChampionshipId() const;
    int curRoomId() const;
    int64_t EndTime() const;  // seconds since 1970
    bool IsFinished() const;
    int RewardStatus() const;
    void SetCurChampionshipId(int id);
    void SetCurRoomId(int id);
    void SetEndTime(int64_t seconds);
    void SetIsFinished(bool finished);
    void SetRewardStatus(int status);
    bool IsNoticed() const { return isNoticed; }
    const std::vector<WeeklyRankingRewardConfig>& RewardConfigs() const { return rankingRewardConfigs; }
    // For tests: the reward table without the configuration database.
    void SetRewardConfigsForTest(std::vector<WeeklyRankingRewardConfig> rows) { rankingRewardConfigs = std::move(rows); }

private:
    engine::Routine StartTask();
    void OnMaxMainLevelChange(bool fromCloud, bool fromCompensation);
    // Warns about ids that differ from the reply's and takes its end time.
    template <class Reply>
    void checkLocalInfo(const Reply& reply, const char* typeName);
    void getWeeklyRankReward(int place);
    void ShowToast(int textId) const;
    // The progress (id, room, main, endless) of a progress update now, and whether the server already
    // acknowledged it or it is on its way.
    std::array<int, 4> CurrentProgress() const;
    bool ProgressSentOrPending(const std::array<int, 4>& progress);
    // The stored room, parsed again only when its stored text is not the one last read or written here;
    // false when there is none (a damaged one is dropped and fetched again).
    bool LoadRoom();
    // The room's text made of its frame and its rows' texts, stored.
    void StoreRoom();
    static bool HigherScore(const WeeklyRankEntry& l, const WeeklyRankEntry& r);

    bool isNoticed = false;
    bool listening_ = false;
    // The progress (id, room, main, endless) of the update on its way: several won levels in a row send
    // it once.
    std::optional<std::array<int, 4>> pendingProgress_;
    // The stored room as last read or written here, with its text: a won level parses the room again
    // only when something else has stored another. Its text is kept as the frame around the rows
    // (roomHead_, roomTail_) and one text per row, in the room's order.
    std::string roomText_;
    std::shared_ptr<SCGetWeeklyRankList> room_;
    std::string roomHead_, roomTail_;
    std::vector<std::string> roomRows_;
    bool roomFramed_ = false;
    bool roomSorted_ = false;
    // Where the player's row was last seen in the room (a guess, checked before use).
    size_t ownIndex_ = 0;
    // The weekly board's version after this manager last filled it from the room (0: none): while it is
    // unchanged a won level only moves the own row on it.
    uint64_t boardVersion_ = 0;
    // The last acknowledged progress update, read from its stored text (none while that text is empty).
    std::string lastUpdateText_;
    std::optional<std::array<int, 4>> lastUpdate_;
    std::vector<WeeklyRankingRewardConfig> rankingRewardConfigs;
};

}  // namespace lexora
