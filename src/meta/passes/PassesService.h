// The passes' answers to the rest of the game. The battle pass and the mini pass answer their parts; the
// wheel and the treasure chest are not part of the game yet and answer as absent.
#pragma once

#include <optional>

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

    bool MiniPassIsOpening() override;
    bool MiniPassIsInSettle() override;
    bool MiniPassIsCanSettle() override;
    int MiniPassActivityID() override;
    bool MiniPassCollecting() override;
    int MiniPassOutputCount(int levelId, int answers) override;
    bool MiniPassUncollectedRewards() override;
    bool MiniPassPaid() override;
    bool MiniPassFlyCollectItems() override;
    void RefreshMiniPassEntrance(engine::GameObject* entrance, bool immediately, bool showOldData) override;
    std::shared_ptr<engine::Sprite> MiniPassCollectItemSprite() override;
    PageParam MiniPassParams(int openType) override;
    // The paid track the shop takes: the pending purchase's pass, else the current pass; the rewards are
    // those of the pass the last payment was recorded for.
    std::string MiniPassRewardProductId() override;
    void MiniPassPayForReward(const std::string& productId) override;
    std::vector<PropLocalData> MiniPassRewards() override;

private:
    std::optional<std::vector<PropLocalData>> paidRewards_;
};

}  // namespace lexora
