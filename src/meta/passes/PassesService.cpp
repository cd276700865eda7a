/*
 * Forwards the rest of the game's questions about the passes to the singletons that own the state,
 * and to the widgets found on a given entrance object. Two things are kept here between calls. One
 * is the reward list of the last mini pass payment, filled by MiniPassPayForReward and emptied by
 * MiniPassRewards. The other is a handle to the chest widget of the level-complete view:
 * RefreshTreasureChest sets it when isFromGameSucceed is true, and the settle and fly calls work
 * on it, so that refresh has to come first.
 */
#include "meta/passes/PassesService.h"

#include "meta/passes/battlepass/BattlePassManager.h"
#include "meta/passes/battlepass/BattlePassPages.h"
#include "meta/passes/minipass/MiniBPManager.h"
#include "meta/passes/minipass/MiniBPViews.h"
#include "meta/passes/chest/PersonalTreasureChestManager.h"
#include "meta/passes/chest/UIPersonalTreasureChest.h"
#include "meta/passes/wheel/WheelManager.h"
#include "meta/passes/wheel/WheelPages.h"

namespace lexora {

namespace {
BattlePassManager& Manager() { return *BattlePassManager::Instance(); }
MiniBPManager& Mini() { return *MiniBPManager::Instance(); }
PersonalTreasureChestManager& Chest() { return *PersonalTreasureChestManager::Instance(); }
}  // namespace

bool PassesService::IsInitSucess() { return Manager().IsInitSucess(); }

bool PassesService::IsShowBeginPage() { return Manager().IsShowBeginPage(); }

void PassesService::Check() { Manager().Check(); }

void PassesService::RefreshBattlePassEntrance(engine::GameObject* entrance, std::function<void()> onCountdownEnd) {
    // When no entry is found on the entrance, the callback is dropped without being called.
    if (UIBattlePassEntry* entry = UIBattlePassEntry::On(entrance)) entry->Refresh(std::move(onCountdownEnd));
}

bool PassesService::TakeBattlePassPurchase(const std::string& productId) { return Manager().TakePurchase(productId); }

bool PassesService::HasShopDailyRight() { return Manager().HasShopDailyRight(); }

void PassesService::ConsumeShopDailyRight() { Manager().ConsumeDailyRight(BattlePassConsume::E_Shop); }

bool PassesService::HasAdDailyRight() { return Manager().HasAdDailyRight(); }

int PassesService::BattlePassVideoCoins() { return Manager().BattlePassVideoCoins(); }

void PassesService::ConsumeAdDailyRight() { Manager().ConsumeAdDailyRight(); }

int PassesService::BattlePassAdTargetNum() { return Manager().BattlePassAdTargetNum(); }

int PassesService::AdHasCompleteNum() { return Manager().GetAdHasCompleteNum(); }

// --- Mini battle pass ---

bool PassesService::MiniPassIsOpening() { return Mini().IsOpening(); }

bool PassesService::MiniPassIsInSettle() { return Mini().IsInSettle(); }

bool PassesService::MiniPassIsCanSettle() { return Mini().IsCanSettle(); }

int PassesService::MiniPassActivityID() { return Mini().ActivityID(); }

bool PassesService::MiniPassCollecting() { return Mini().IsInCollecting(0); }

int PassesService::MiniPassOutputCount(int levelId, int answers) { return Mini().GetOutputCount(levelId, answers); }

bool PassesService::MiniPassUncollectedRewards() { return Mini().CheckUncollectedRewardCount(Mini().TokenCount()) > 0; }

bool PassesService::MiniPassPaid() { return Mini().IsPayedForReward(); }

bool PassesService::MiniPassFlyCollectItems() { return Mini().SucceedNeedFlyCollectItem(); }

void PassesService::RefreshMiniPassEntrance(engine::GameObject* entrance, bool immediately, bool showOldData) {
    if (UIMiniBP_Entry* entry = UIMiniBP_Entry::On(entrance)) entry->Refresh(immediately, showOldData);
}

std::shared_ptr<engine::Sprite> PassesService::MiniPassCollectItemSprite() {
    MiniBPManager& m = Mini();
    // Outside the opening and settle phases, or while the atlas check fails, there is no sprite,
    // so callers must expect null.
    if ((!m.IsOpening() && !m.IsInSettle()) || !m.IsAtalsVaild()) return nullptr;
    return m.GetCollectItemSprite();
}

PageParam PassesService::MiniPassParams(int openType) {
    UIMiniBPParam param;
    // 1 maps to FirstOpen, 2 to Settle, and every other number, 0 included, to None.
    param.openType = openType == 1 ? UIMiniBPOpenType::FirstOpen : openType == 2 ? UIMiniBPOpenType::Settle : UIMiniBPOpenType::None;
    return param;
}

std::string PassesService::MiniPassRewardProductId() { return Mini().PurchaseProductId(); }

void PassesService::MiniPassPayForReward(const std::string& productId) {
    // Read before PayForReward runs, so the list is that of the pass being paid for, whatever the
    // payment changes in the manager.
    std::vector<PropLocalData> rewards = Mini().PurchaseRewards();
    // A refused payment leaves nothing behind, not even the rewards of an earlier payment that
    // were not fetched yet.
    paidRewards_.reset();
    if (Mini().PayForReward(productId)) paidRewards_ = std::move(rewards);
}

std::vector<PropLocalData> PassesService::MiniPassRewards() {
    // Hands the rewards out once: a second call, or one without a recorded payment, gets an empty
    // list.
    std::vector<PropLocalData> rewards = paidRewards_.value_or(std::vector<PropLocalData>{});
    paidRewards_.reset();
    return rewards;
}

// --- Personal treasure chest ------------------------------------------------------------------------------

bool PassesService::HasTreasureChest() { return Chest().inited(); }

bool PassesService::TreasureChestOpen() { return Chest().CurrentChestState() == PersonalTreasureChestState::Open; }

bool PassesService::TreasureChestRewardDue() {
    PersonalTreasureChestManager& chest = Chest();
    // A stage filled by the level answers at once, without refreshing the chest's state.
    if (UIPersonalTreasureChest::LevelFilledStage()) return true;
    // The order matters: RefreshState runs only while the slider state is Open, and IsNeedWindow
    // is asked only after the refresh returned true.
    return chest.sliderState == PersonalTreasureChestState::Open && chest.RefreshState() && chest.IsNeedWindow();
}

void PassesService::RefreshTreasureChest(engine::GameObject* chest, bool needRefreshConfig, bool isFromGameSucceed, bool handleProgress) {
    UIPersonalTreasureChest* widget = UIPersonalTreasureChest::On(chest);
    if (!widget) return;
    // Refreshes from other views leave the handle alone, so it keeps pointing to the widget of the
    // level-complete view.
    if (isFromGameSucceed) mSucceedChest = widget;
    widget->Refresh(needRefreshConfig, isFromGameSucceed, handleProgress);
}

engine::Routine PassesService::SettleTreasureChest() {
    // With no widget behind the handle the routine ends at once, so a caller can await it in
    // either case.
    if (UIPersonalTreasureChest* widget = mSucceedChest.Get()) co_await widget->SettleInSucceed();
}

engine::Routine PassesService::FlyNewRewardToSlider() {
    if (UIPersonalTreasureChest* widget = mSucceedChest.Get()) co_await widget->FlyNewRewardToSlider();
}

void PassesService::SettleTreasureChestAtOnce() {
    if (UIPersonalTreasureChest* widget = mSucceedChest.Get()) widget->HandleUIImmediately();
}
void PassesService::RefreshWheelEntrance(engine::GameObject* entrance, std::function<void()> onCountdownEnd) {
    if (UIWheelEntry* entry = UIWheelEntry::On(entrance)) entry->Refresh(std::move(onCountdownEnd));
}

bool PassesService::AutoShowBeginPage() { return WheelManager::Instance()->AutoShowBeginPage(); }

bool PassesService::AutoShowBuyPage() { return WheelManager::Instance()->AutoShowBuyPage(); }

}  // namespace lexora
