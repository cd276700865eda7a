#include "meta/passes/PassesRegistration.h"

#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/driver/ScriptDriver.h"
#include "meta/passes/PassesService.h"
#include "meta/passes/battlepass/BattlePassManager.h"
#include "meta/passes/battlepass/BattlePassPages.h"
#include "meta/passes/wheel/WheelRegistration.h"
#include "ui/framework/pages/InputLockManager.h"

namespace lexora {

namespace {

void RegisterComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<UIBattlePass>("UIBattlePass").Base<PageBase>().Field("remainTimeCountdown", &UIBattlePass::remainTimeCountdown);
    r.Register<UIBattlePassBegin>("UIBattlePassBegin").Base<PageBase>().Field("remainTimeCountdown", &UIBattlePassBegin::remainTimeCountdown);
    r.Register<UIBattlePassBuy>("UIBattlePassBuy")
        .Base<PageBase>()
        .Field("remainTimeCountdown", &UIBattlePassBuy::remainTimeCountdown)
        .Field("AdText", &UIBattlePassBuy::AdText);
    r.Register<UIBattlePassEntry>("UIBattlePassEntry");
}

nlohmann::ordered_json Flags(const std::vector<bool>& flags) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (bool f : flags) list.push_back(f);
    return list;
}

std::string BattlePassCommand(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "state") {
        std::cout << BattlePassStateText() << std::endl;
        return "";
    }
    return "usage: battlepass state";
}

}  // namespace

std::string BattlePassStateText() {
    BattlePassManager& m = *BattlePassManager::Instance();
    nlohmann::ordered_json state;
    state["init"] = m.IsInitSucess();
    state["battleState"] = static_cast<int>(m.BattleState());
    state["nowChapter"] = m.NowChapterId();
    state["joinState"] = static_cast<int>(m.JoinState());
    state["joinedChapter"] = m.JoinedChapterId();
    state["joinedLevel"] = m.JoinedLevelNum();
    state["count"] = m.GetCompleteLevelTotalCount();
    state["buyState"] = static_cast<int>(m.BuyState());
    state["showIcon"] = m.IsShowIcon();
    state["redPoint"] = m.HasRedPoint();
    state["freeUnlock"] = Flags(m.FreeItemIsUnlockStateList());
    state["freeClaim"] = Flags(m.FreeItemHasClaimStateList());
    state["payUnlock"] = Flags(m.PayItemIsUnlockStateList());
    state["payClaim"] = Flags(m.PayItemHasClaimStateList());
    state["shopRight"] = m.HasShopDailyRight();
    state["adRight"] = m.HasAdDailyRight();
    state["adDone"] = m.GetAdHasCompleteNum();
    state["endTime"] = CommonMethod::DateTimeToString(m.EndTime(), "yyyy-MM-dd HH:mm:ss");
    state["inputLocks"] = InputLockManager::CurrentInstance() ? InputLockManager::CurrentInstance()->LockTimes() : 0;
    return state.dump();
}

void RegisterPasses() {
    PassesApi::Install(std::make_shared<PassesService>());
    RegisterComponents();
    engine::ScriptDriver::AddCommand("battlepass", BattlePassCommand);
    RegisterWheel();
}

void InitBattlePass() { BattlePassManager::Instance()->Init(); }

}  // namespace lexora
