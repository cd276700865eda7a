// The competitions' answers to the other folders (CompetitionApi): the championship and the crown
// seasons, the weekly contest. The exchange and the prop-consume task are not part of the game yet and
// answer as absent.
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
    bool IsBadgeTournament() override;
    std::string ScoreTaskDesc() override;
    // The unbanked points of the level; for the level just won, the points it banked until the
    // level-complete view has shown them.
    int LocalScore(int level) override;
    void ResetCurrentLevelScore() override;
    void OnLogin(const ChampUserInfo& info, const UnClaimedReward& reward) override;
    std::optional<SeasonCrown> CurSeasonData() override;
    std::shared_ptr<engine::Sprite> GetSmallCrownIcon(int season, int crownLevel) override;
    engine::GameObject* GetCrownIcon(int season, int crownLevel) override;
    bool IsWeeklyContestAvailable() override;
    bool IsNewWeek() override;
    bool IsFinished() override;
    void AddWeeklyScore(int score) override;
    void ClearWeeklyRemoteData() override;
};

}  // namespace lexora
