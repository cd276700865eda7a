// The competitions' answers to the other folders (CompetitionApi): the championship, the crown seasons,
// the prop exchange, the prop-consume task and the weekly contest. A manager not started yet answers as
// absent.
#pragma once

#include "meta/competition/CompetitionApi.h"

namespace lexora {

class CompetitionService : public CompetitionApi::Absent {
public:
    void GetChampionConfig() override;
    void CheckSignUp() override;
    bool IsChampLogin() override;
    bool IsSystemOpened() override;
    bool IsOnProgressing() override;
    bool IsShowChampion() override;
    bool IsJoined() override;
    bool HaveUnClaimedReward() override;
    int64_t GetLeftTime2Ending() override;
    bool HaveCurChampionUnclaimedReward() override;
    bool IsBadgeTournament() override;
    std::string ScoreTaskDesc() override;
    // The unbanked points of the level; for the level just won, the points it banked until the
    // level-complete view has shown them.
    int LocalScore(int level) override;
    void ResetCurrentLevelScore() override;
    void RefreshChampionshipEntrance(engine::GameObject* entrance) override;
    PageParam TourInfoParams(bool isWeekly) override;
    void OnLogin(const ChampUserInfo& info, const UnClaimedReward& reward) override;
    std::optional<SeasonCrown> CurSeasonData() override;
    int DoRewardCrownPoint(int crownPoint, bool isCompensate) override;
    std::shared_ptr<engine::Sprite> GetSmallCrownIcon(int season, int crownLevel) override;
    engine::GameObject* GetCrownIcon(int season, int crownLevel) override;

    bool TrigerTourEndExchange() override;
    void ClearTourEndExchange() override;
    bool ExchangeOpen() override;
    int ExchangeLeftSeconds() override;
    bool ExchangeJustOpened() override;
    void ClearExchangeJustOpened() override;

    bool IsViewPropTaskBtn() override;
    bool CanUIHomeShowUIPropTask() override;
    void ClearOldCurrentStageId() override;
    bool PropTaskComplete() override;
    std::optional<int> PropTaskProp() override;
    bool PropTaskReceivingAward() override;
    void SetPropTaskReceivingAward(bool receiving) override;
    void InitConsumePropSlider(engine::GameObject* slider) override;

    bool IsWeeklyContestAvailable() override;
    bool IsNewWeek() override;
    bool IsFinished() override;
    void AddWeeklyScore(int score) override;
    void ClearWeeklyRemoteData() override;
};

}  // namespace lexora
