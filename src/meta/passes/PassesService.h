// The passes' answers to the rest of the game. The battle pass, the mini pass, the lucky wheel and the
// treasure chest answer their parts.
#pragma once

#include <optional>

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
    std::optional<std::vector<PropLocalData>> paidRewards_;
    // The chest's widget in the level-complete view, once it was refreshed there.
    engine::Handle<UIPersonalTreasureChest> mSucceedChest;
};

}  // namespace lexora
