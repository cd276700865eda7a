// The solo-reward track beside the championship: a score in the archive's key-value table
// ("TournamentSoloRewardsScore") and reward boxes at the scores of TournamentSoloRewardsConfig. Nothing
// in the game adds steps, shows the track or grants its boxes: the manager answers which box is due and
// which are ahead, and the level-complete view keeps the track hidden.
#pragma once

#include <memory>
#include <vector>

#include "app/core/Singleton.h"
#include "meta/competition/PropTaskConfigs.h"

namespace lexora {

class TournamentSoloRewardsManager : public Singleton<TournamentSoloRewardsManager> {
public:
    static constexpr const char* kScoreKey = "TournamentSoloRewardsScore";

    void Dispose() override;
    // Start-up task: MaxScore now and at every configuration reload.
    void Init();
    void OnLoadedOnlineDb() { ComputeMaxScore(); }

    int MaxScore() const { return maxScore_; }
    int CurrentScore() const;
    bool ClaimedAllRewards() const { return CurrentScore() >= maxScore_; }
    bool TournamentIsOpening() const;
    void AddScore();
    void Reset();
    // The first row whose levelCount equals the score; the rows above the score, in stored order.
    std::shared_ptr<TournamentSoloRewardsConfig> GetCurrentGift() const;
    std::vector<std::shared_ptr<TournamentSoloRewardsConfig>> GetTheRestGifts() const;
    static std::vector<std::shared_ptr<TournamentSoloRewardsConfig>> Rows();

private:
    void ComputeMaxScore();
    int maxScore_ = 1;
    bool listening_ = false;
};

}  // namespace lexora
