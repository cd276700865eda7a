// What other folders may ask of the lucky climb: whether it is open, the home page's entrance and the
// pop-up queue's questions (a stored climb, whether it was started, the rewards a finished climb left to
// collect and the parameters of the pages that collect them), and wearing one of its portraits. The lucky
// climb installs it from its Register function; until then it is absent and its entrance stays hidden.
#pragma once

#include "app/core/Port.h"
#include "engine/Math.h"
#include "ui/framework/pages/PageParam.h"

namespace engine {
class GameObject;
}

namespace lexora {

class LuckyClimbApi : public Port<LuckyClimbApi> {
public:
    virtual bool IsOpening() = 0;
    // A climb is stored (a damaged one is dropped first), and whether it was paid and begun.
    virtual bool CheckHasGameStateCache() = 0;
    virtual bool CachedGameStarted() = 0;
    virtual bool HasUnclaimedPropRewards() = 0;
    virtual bool HasUnclaimedChipsRewards() = 0;
    // The parameters of "UIMtLuckEventClaimRewards" (the home page's gift, bee and prop icons) and of
    // "UIMtLuckEventGetPortraits".
    virtual PageParam ClaimRewardsParams(engine::Vec3 giftIconPos, engine::Vec3 beeIconPos, engine::Vec3 propIconPos) = 0;
    virtual PageParam GetPortraitsParams() = 0;
    // The home page's entrance on that node: shown while the climb is open, with its countdown.
    virtual void RefreshEntrance(engine::GameObject* entrance) = 0;
    // Wears a portrait of the climb's album (the profile's head-icon page).
    virtual void ApplyPortrait(int portraitId) = 0;

    class Absent;
};

class LuckyClimbApi::Absent : public LuckyClimbApi {
public:
    bool IsOpening() override { return false; }
    bool CheckHasGameStateCache() override { return false; }
    bool CachedGameStarted() override { return false; }
    bool HasUnclaimedPropRewards() override { return false; }
    bool HasUnclaimedChipsRewards() override { return false; }
    PageParam ClaimRewardsParams(engine::Vec3, engine::Vec3, engine::Vec3) override { return {}; }
    PageParam GetPortraitsParams() override { return {}; }
    void RefreshEntrance(engine::GameObject*) override {}
    void ApplyPortrait(int) override {}
};

}  // namespace lexora
