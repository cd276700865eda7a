// The championship: the server's schedule (sorted by start), exactly one active championship chosen
// from it, the 0.1 s tick that moves its state on server time and uploads its banked total, the login
// that restores the player's membership and reward, and the claim. Every page and feature asks the
// manager; without an active championship each query answers its "none" value. Main thread only.
//
// The tick runs from a frame callback of the timer clock that counts elapsed time in whole
// microseconds (64-bit), one tick per 0.1 s passed; it touches no storage unless something changed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/core/FinishLevelParam.h"
#include "app/core/Singleton.h"
#include "meta/competition/Champship.h"

namespace lexora {

class ChampionshipManager : public Singleton<ChampionshipManager> {
public:
    static constexpr int64_t kTickUs = 100000;
    static constexpr int kSwitchTicks = 50;  // the switch check runs every 5 s of ticks

    ChampionshipManager();
    void Dispose() override;

    // Start-up task: the schedule, the level events and the tick.
    void Init();
    bool Initialised() const { return listening_; }
    void GetChampionConfig();
    // The schedule directly (tests, and the home page's retry through GetChampionConfig).
    void SetSchedule(std::vector<ChampionshipConfig> confs);
    const std::vector<ChampionshipConfig>& Schedule() const { return confs_; }

    void OnLogin(const ChampUserInfo& user, const UnClaimedReward& reward);
    bool IsChampLogin() const { return isChampLogin_; }

    // One tick at the server time in milliseconds.
    void Tick(int64_t nowMs);
    // The frame callback: elapsed seconds of game time.
    void OnFrame(float deltaSeconds);

    void OnLevelSuccess(const FinishLevelParam& param);
    void OnEnterLevel();
    void CheckSignUp();
    void DoReward(std::function<void(bool)> callback);
    void RequireRankList(std::function<void(const std::vector<ChampRankEntry>&)> callback);

    // The choice of the active row: running, else the last ended, else the first; none for an empty
    // schedule.
    static const ChampionshipConfig* ChooseActiveChamp(const std::vector<ChampionshipConfig>& confs, int64_t nowMs);
    void TrySwitchActiveChamp();

    // "TournamentHighestScore" = max(stored, score), mirrored to the cloud's "TourHighestScore".
    static void RecordHighScoreOnEnd(int score);

    // --- Queries ---
    Champship* GetActiveChampship() const { return active_.get(); }
    int UnLockLevel() const { return unLockLevel_; }
    bool IsSystemUnlock() const;
    bool IsSystemOpened() const { return active_ && IsSystemUnlock(); }
    bool IsOnProgressing() const { return active_ && active_->State() == ChampionshipState::OnProgressing; }
    bool IsShowChampion() const;
    int64_t GetLeftTime2Ending() const;
    int64_t GetHoldEntryCountDown() const;
    bool HaveJoinChampion() const { return active_ && active_->User().roomId > 0; }
    bool HaveUnClaimedReward() const { return active_ && active_->HaveUnClaimedReward(); }
    bool HaveClaimedCurChampionReward() const { return active_ && active_->User().isReward == 1; }
    bool HaveCurChampionUnclaimedReward() const { return active_ && active_->HaveCurChampionUnclaimedReward(); }
    ChampionshipType GetChampionshipType() const;
    int ChampId() const { return active_ ? active_->Config().chamId : 0; }
    int ChampRoomId() const { return active_ ? active_->User().roomId : 0; }
    int RankNo() const { return active_ ? active_->User().rank : 0; }
    int ServerScore() const { return active_ ? static_cast<int>(active_->User().score) : 0; }
    int LocalScore(int level) const { return active_ ? active_->LocalScore(level) : 0; }
    int PeopleCountInRoom() const;
    std::vector<ChampRankEntry> RankList() const { return active_ ? active_->RankList() : std::vector<ChampRankEntry>{}; }
    std::string ScoreTaskDesc() const { return active_ ? active_->ScoreTaskDesc() : ""; }
    std::vector<PropLocalData> GetUnClaimedPropReward() const;
    int GetUnClaimedCoinNum() const;
    int GetUnClaimedWinPoint() const { return active_ ? active_->UnClaimed().winPointReward : 0; }
    std::vector<PropLocalData> Rank2PropRewards(int rank) const;
    std::map<int, int> GetRewards(int rank) const;
    int Rank2VictoryPointReward(int rank) const;
    int Rank2CoinReward(int rank) const;
    void RecordCurrentLevelScore();
    // The points of the level just won, for the level-complete view (0 once it has shown them).
    int PlayLevelScore = 0;
    int PlayLevelScoreLevel = 0;

private:
    void SetCurActiveChamp(std::shared_ptr<Champship> champ);
    std::shared_ptr<Champship> CreateChampship(const ChampionshipConfig& conf);
    void ReportOnCreate();
    static int64_t NowMs();

    std::vector<ChampionshipConfig> confs_;
    std::shared_ptr<Champship> active_;
    int unLockLevel_ = 0;
    bool isChampLogin_ = false;
    bool listening_ = false;
    int64_t elapsedUs_ = 0;
    int ticksSinceSwitch_ = 0;
};

}  // namespace lexora
