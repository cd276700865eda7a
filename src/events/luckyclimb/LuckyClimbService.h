// The lucky climb's answers to the other folders (LuckyClimbApi).
#pragma once

#include "events/luckyclimb/LuckyClimbApi.h"

namespace lexora {

// Implements LuckyClimbApi without any data of its own. The climb's state stays in the manager, so
// replacing the installed instance loses nothing, and new state belongs there and not in this
// class.
class LuckyClimbService : public LuckyClimbApi {
public:
    bool IsOpening() override;
    bool CheckHasGameStateCache() override;
    bool CachedGameStarted() override;
    bool HasUnclaimedPropRewards() override;
    bool HasUnclaimedChipsRewards() override;
    PageParam ClaimRewardsParams(engine::Vec3 giftIconPos, engine::Vec3 beeIconPos, engine::Vec3 propIconPos) override;
    PageParam GetPortraitsParams() override;
    void RefreshEntrance(engine::GameObject* entrance) override;
    void ApplyPortrait(int portraitId) override;
};

}  // namespace lexora
