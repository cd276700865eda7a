// What other folders may ask of the battle passes, the mini battle pass, the lucky wheel and the personal
// treasure chest: their entrances and pop-ups on the home page and the level-complete view, the shells
// the mini pass lays on word levels, the passes' purchases and daily shop and advert rights. The passes
// install it from their Register function; until then they are absent.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Port.h"
#include "data/archive/ArchiveRecords.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageParam.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace lexora {

class PassesApi : public Port<PassesApi> {
public:
    // --- Battle pass ---
    virtual bool IsInitSucess() = 0;
    virtual bool IsShowBeginPage() = 0;
    virtual void Check() = 0;
    virtual void RefreshBattlePassEntrance(engine::GameObject* entrance, std::function<void()> onCountdownEnd) = 0;
    // A battle-pass purchase the store delivered without a page waiting for it: the pass is marked bought
    // and true; false while the pass cannot take it (the purchase then stays with the store).
    virtual bool TakeBattlePassPurchase(const std::string& productId) = 0;
    // The daily shop right (the shop's extra coins): open; spent.
    virtual bool HasShopDailyRight() = 0;
    virtual void ConsumeShopDailyRight() = 0;
    // The daily advert right: open; the coins one such video pays; used up; the video series' target and
    // the videos of it watched.
    virtual bool HasAdDailyRight() = 0;
    virtual int BattlePassVideoCoins() = 0;
    virtual void ConsumeAdDailyRight() = 0;
    virtual int BattlePassAdTargetNum() = 0;
    virtual int AdHasCompleteNum() = 0;

    // --- Mini battle pass ---
    virtual bool MiniPassIsOpening() = 0;
    virtual bool MiniPassIsInSettle() = 0;
    virtual bool MiniPassIsCanSettle() = 0;
    virtual int MiniPassActivityID() = 0;
    // Laying shells on new main and endless levels now; how many in a level of that many answers.
    virtual bool MiniPassCollecting() = 0;
    virtual int MiniPassOutputCount(int levelId, int answers) = 0;
    // Rewards of the tokens held are still to collect; the paid track is bought.
    virtual bool MiniPassUncollectedRewards() = 0;
    virtual bool MiniPassPaid() = 0;
    // The level's shells are to fly into the level-complete view's entry.
    virtual bool MiniPassFlyCollectItems() = 0;
    virtual void RefreshMiniPassEntrance(engine::GameObject* entrance, bool immediately, bool showOldData) = 0;
    // The pass's token picture for shells while it is open or settling and its pictures are loaded.
    virtual std::shared_ptr<engine::Sprite> MiniPassCollectItemSprite() = 0;
    // The parameter of "UIMiniBP" with the open type (1 first open, 2 settle).
    virtual PageParam MiniPassParams(int openType) = 0;
    // The product of the paid track, recording its payment, and the rewards of the track.
    virtual std::string MiniPassRewardProductId() = 0;
    virtual void MiniPassPayForReward(const std::string& productId) = 0;
    virtual std::vector<PropLocalData> MiniPassRewards() = 0;

    // --- Lucky wheel ---
    virtual void RefreshWheelEntrance(engine::GameObject* entrance, std::function<void()> onCountdownEnd) = 0;
    virtual bool AutoShowBeginPage() = 0;
    virtual bool AutoShowBuyPage() = 0;

    // --- Personal treasure chest ---
    // The chest is part of the game; it is in its open state; the won level brought it a reward, or a new
    // chest waits for its description window.
    virtual bool HasTreasureChest() = 0;
    virtual bool TreasureChestOpen() = 0;
    virtual bool TreasureChestRewardDue() = 0;
    // Refreshes the chest's entry (the state first when asked), as seen from the level-complete view or not.
    virtual void RefreshTreasureChest(engine::GameObject* chest, bool needRefreshConfig, bool isFromGameSucceed,
                                      bool handleProgress) = 0;
    // The chest's own settlement after a new main level; the flight of a new reward into its slider; the
    // skip button's end state.
    virtual engine::Routine SettleTreasureChest() = 0;
    virtual engine::Routine FlyNewRewardToSlider() = 0;
    virtual void SettleTreasureChestAtOnce() = 0;

    class Absent;
};

class PassesApi::Absent : public PassesApi {
public:
    bool IsInitSucess() override { return false; }
    bool IsShowBeginPage() override { return false; }
    void Check() override {}
    void RefreshBattlePassEntrance(engine::GameObject*, std::function<void()>) override {}
    bool TakeBattlePassPurchase(const std::string&) override { return false; }
    bool HasShopDailyRight() override { return false; }
    void ConsumeShopDailyRight() override {}
    bool HasAdDailyRight() override { return false; }
    int BattlePassVideoCoins() override { return 0; }
    void ConsumeAdDailyRight() override {}
    int BattlePassAdTargetNum() override { return 0; }
    int AdHasCompleteNum() override { return 0; }
    bool MiniPassIsOpening() override { return false; }
    bool MiniPassIsInSettle() override { return false; }
    bool MiniPassIsCanSettle() override { return false; }
    int MiniPassActivityID() override { return 0; }
    bool MiniPassCollecting() override { return false; }
    int MiniPassOutputCount(int, int) override { return 0; }
    bool MiniPassUncollectedRewards() override { return false; }
    bool MiniPassPaid() override { return false; }
    bool MiniPassFlyCollectItems() override { return false; }
    void RefreshMiniPassEntrance(engine::GameObject*, bool, bool) override {}
    std::shared_ptr<engine::Sprite> MiniPassCollectItemSprite() override { return nullptr; }
    PageParam MiniPassParams(int) override { return {}; }
    std::string MiniPassRewardProductId() override { return ""; }
    void MiniPassPayForReward(const std::string&) override {}
    std::vector<PropLocalData> MiniPassRewards() override { return {}; }
    void RefreshWheelEntrance(engine::GameObject*, std::function<void()>) override {}
    bool AutoShowBeginPage() override { return false; }
    bool AutoShowBuyPage() override { return false; }
    bool HasTreasureChest() override { return false; }
    bool TreasureChestOpen() override { return false; }
    bool TreasureChestRewardDue() override { return false; }
    void RefreshTreasureChest(engine::GameObject*, bool, bool, bool) override {}
    engine::Routine SettleTreasureChest() override { return {}; }
    engine::Routine FlyNewRewardToSlider() override { return {}; }
    void SettleTreasureChestAtOnce() override {}
};

}  // namespace lexora
