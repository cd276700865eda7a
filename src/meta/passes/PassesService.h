// The passes' answers to the rest of the game. The battle pass and the lucky wheel answer their parts;
// the mini pass and the treasure chest are not part of the game yet and answer as absent.
#pragma once

#include "meta/passes/PassesApi.h"

namespace lexora {

class PassesService : public PassesApi::Absent {
public:
    bool IsInitSucess() override;
    bool IsShowBeginPage() override;
    void Check() override;
    void RefreshBattlePassEntrance(engine::GameObject* entrance, std::function<void()> onCountdownEnd) override;
    bool TakeBattlePassPurchase(const std::string& productId) override;
    bool HasShopDailyRight() override;
    void ConsumeShopDailyRight() override;
    bool HasAdDailyRight() override;
    int BattlePassVideoCoins() override;
    void ConsumeAdDailyRight() override;
    int BattlePassAdTargetNum() override;
    int AdHasCompleteNum() override;
    void RefreshWheelEntrance(engine::GameObject* entrance, std::function<void()> onCountdownEnd) override;
    bool AutoShowBeginPage() override;
    bool AutoShowBuyPage() override;
};

}  // namespace lexora
