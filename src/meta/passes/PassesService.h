// The passes' answers to the rest of the game. The battle pass, the lucky wheel and the treasure chest
// answer their parts; the mini pass is not part of the game yet and answers as absent.
#pragma once

#include "engine/Object.h"
#include "meta/passes/PassesApi.h"

namespace lexora {

class UIPersonalTreasureChest;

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

    bool HasTreasureChest() override;
    bool TreasureChestOpen() override;
    bool TreasureChestRewardDue() override;
    void RefreshTreasureChest(engine::GameObject* chest, bool needRefreshConfig, bool isFromGameSucceed, bool handleProgress) override;
    engine::Routine SettleTreasureChest() override;
    engine::Routine FlyNewRewardToSlider() override;
    void SettleTreasureChestAtOnce() override;

private:
    // The chest's widget in the level-complete view, once it was refreshed there.
    engine::Handle<UIPersonalTreasureChest> mSucceedChest;
};

}  // namespace lexora
