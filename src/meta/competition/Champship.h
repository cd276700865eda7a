// One championship of the server's schedule: its state on server time, the points the player earns in
// levels not yet won (shared preference "ChampionLevelScoreRecords"), the banked total of won levels
// (archive row "ChampionshipRecord"), the room membership, the upload of the banked total, the room
// ranking, the award and its claim. Owned by the ChampionshipManager; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/ListenerLifetime.h"
#include "data/archive/ArchiveRecords.h"
#include "meta/competition/ChampionshipRecord.h"
#include "framework/net/ServerMessages.h"

namespace lexora {

enum class ChampionshipType { WeekendTournament = 0, BadgeTournament = 1, WeekTournament = 2, UnKnow = 1000 };
enum class ChampionshipState { UnKnow = 0, OnPreparing = 1, OnProgressing = 2, OnEnding = 3 };
enum class ChampionshipUserState { Prepare = 0, JoinChampSuccess = 1, RequiringReward = 2, PendingReward = 3, RewardSuccess = 4 };

const char* ChampionshipTypeName(int chamFly);

// Points earned in one level of one championship, not yet banked.
struct ScoreInLevel {
    int champId = 0;
    int score = 0;
    int level = 0;
    int isLevelFinished = 0;
    bool operator==(const ScoreInLevel&) const = default;
};

// The shared list of unbanked points: a JSON array in the preference "ChampionLevelScoreRecords".
class ChampionLevelScoreRecords {
public:
    static constexpr const char* Key = "ChampionLevelScoreRecords";
    static constexpr size_t kMaxElements = 20;
    // A missing value is empty; a damaged one is empty too, with a log line.
    static std::vector<ScoreInLevel> Load();
    static void Save(const std::vector<ScoreInLevel>& records);
};

// The join condition of a championship type.
class ChampionshipLogicBase {
public:
    virtual ~ChampionshipLogicBase() = default;
    virtual bool IsCompleteJoinCondition() const { return false; }
};

class Champship : public ListenerLifetime, public std::enable_shared_from_this<Champship> {
public:
    // Uploads stop for good on these codes: the player is not (or no longer) in this championship.
    static bool StopsUploads(int resultCode);
    static constexpr int64_t kFirstUploadBackoffMs = 5000;
    static constexpr int64_t kMaxUploadBackoffMs = 300000;

    // A new championship from the row; loads its stored state and takes its first state at nowMs.
    static std::shared_ptr<Champship> Create(const ChampionshipConfig& config, int64_t nowMs);
    ~Champship() override;

    const ChampionshipConfig& Config() const { return config_; }
    ChampionshipState State() const { return champState_; }
    ChampionshipUserState UserState() const { return userState_; }
    const ChampUserInfo& User() const { return user_; }
    const UnClaimedReward& UnClaimed() const { return unClaimed_; }
    const std::vector<ChampRankEntry>& RankList() const { return rankList_; }
    const std::vector<ScoreInLevel>& ScoreRecords() const { return scoreRecords_; }
    const std::string& ScoreTaskDesc() const { return scoreTaskDesc_; }
    int CurRoomQuality() const { return curRoomQuality_; }
    bool IsUploadingScore() const { return isUploadingScore_; }
    bool UploadsStopped() const { return uploadsStopped_; }
    bool HasJoinLogic() const { return logic_ != nullptr; }

    ChampionshipState GetState(int64_t nowMs) const;
    void UpdateState(int64_t nowMs);
    // Ended and nothing left to claim.
    bool IsCompleted() const;

    int FinishedLevelTotalScore() const { return static_cast<int>(record_.FinishedLevelTotalScore); }
    int LocalScore(int level) const;
    bool HaveUnClaimedReward() const;
    bool HaveCurChampionUnclaimedReward() const;
    int64_t LeftSeconds2Ending(int64_t nowSeconds) const;

    // The login's membership and reward.
    void UserEnter(const ChampUserInfo& user);
    void SetUnclaimReward(const UnClaimedReward& reward);

    // The score task's points: one for each firing the trigger hands over.
    void OnScore(int32_t count);
    void OnEnterLevel(int level, bool boardUntouched);
    void OnLevelSuccess();
    void CheckSignUp();
    // The upload of the banked total while the server is behind (every tick).
    void UploadScoreTask(int64_t nowMs);
    void RequireRankList(std::function<void(const std::vector<ChampRankEntry>&)> callback);
    void RequireCurChampAwardAndRank();
    // The claim: true once the server confirms it (code 0, or 1005 "already claimed" for a reward this
    // device still holds); grants crown points and items only the first time.
    void DoReward(std::function<void(bool granted, std::vector<PropLocalData> items, int gainId)> callback);
    bool ClaimInFlight() const { return claimInFlight_; }

    // Leaves the trigger framework and drops the work in flight: the object is being replaced.
    void Retire();

private:
    explicit Champship(const ChampionshipConfig& config);
    // Grants a claimed reward's crown points and items (inside the caller's archive transaction).
    static std::vector<PropLocalData> PayClaim(const UnClaimedReward& reward, int gainId);
    // At login: a noted claim the server recorded is paid, one it did not record is dropped.
    void SettleClaimNote();
    void Load();
    void StartStep();
    void EndStep();
    void RegisterTrigger();
    void UnregisterTrigger();
    void ClearExpiredChampionScoreRecord();
    void SaveScoreRecord();
    void AddFinishedLevelScore(int64_t score);
    void SaveRecord();
    template <class Request>
    void Send(const char* endpoint, Request request, std::function<void(const std::string&)> onReply,
              std::function<void(const std::string&)> onError);

    ChampionshipConfig config_;
    ChampionshipState champState_ = ChampionshipState::UnKnow;
    ChampionshipUserState userState_ = ChampionshipUserState::Prepare;
    std::unique_ptr<ChampionshipLogicBase> logic_;
    ChampUserInfo user_;
    UnClaimedReward unClaimed_;
    std::vector<ChampRankEntry> rankList_;
    bool isUploadingScore_ = false;
    bool uploadsStopped_ = false;
    int64_t nextUploadMs_ = 0;
    int64_t uploadBackoffMs_ = 0;
    bool claimInFlight_ = false;
    bool triggerRegistered_ = false;
    bool retired_ = false;
    std::vector<ScoreInLevel> scoreRecords_;
    ChampionshipRecord record_;
    std::string scoreTaskDesc_;
    int curRoomQuality_ = 0;
};

}  // namespace lexora
