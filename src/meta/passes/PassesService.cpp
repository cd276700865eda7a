#include "meta/passes/PassesService.h"

#include "meta/passes/battlepass/BattlePassManager.h"
#include "meta/passes/battlepass/BattlePassPages.h"
#include "meta/passes/wheel/WheelManager.h"
#include "meta/passes/wheel/WheelPages.h"

namespace lexora {

namespace {
BattlePassManager& Manager() { return *BattlePassManager::Instance(); }
}  // namespace

bool PassesService::IsInitSucess() { return Manager().IsInitSucess(); }

bool PassesService::IsShowBeginPage() { return Manager().IsShowBeginPage(); }

void PassesService::Check() { Manager().Check(); }

void PassesService::RefreshBattlePassEntrance(engine::GameObject* entrance, std::function<void()> onCountdownEnd) {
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

void PassesService::RefreshWheelEntrance(engine::GameObject* entrance, std::function<void()> onCountdownEnd) {
    if (UIWheelEntry* entry = UIWheelEntry::On(entrance)) entry->Refresh(std::move(onCountdownEnd));
}

bool PassesService::AutoShowBeginPage() { return WheelManager::Instance()->AutoShowBeginPage(); }

bool PassesService::AutoShowBuyPage() { return WheelManager::Instance()->AutoShowBuyPage(); }

}  // namespace lexora
