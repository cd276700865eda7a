#include "meta/passes/wheel/WheelRegistration.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "app/items/ItemGrantTable.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/driver/ScriptDriver.h"
#include "meta/passes/wheel/UIProgressRewards.h"
#include "meta/passes/wheel/WheelManager.h"
#include "meta/passes/wheel/WheelPages.h"
#include "meta/profile/ProfileApi.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UIGifPlayer.h"

namespace lexora {

namespace {

void RegisterComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<UIProgressRewardsTips>("UIProgressRewardsTips")
        .Method("Hide", &UIProgressRewardsTips::Hide);
    r.Register<UIProgressRewardsBox>("UIProgressRewardsBox");
    r.Register<UIProgressRewards>("UIProgressRewards");
    r.Register<UIWheelPropItem>("UIWheelPropItem");
    r.Register<UIWheelChipProgress>("UIWheelChipProgress");
    r.Register<UIWheel>("UIWheel")
        .Base<PageBase>();
    r.Register<UIWheelBegin>("UIWheelBegin")
        .Base<PageBase>();
    r.Register<UIWheelBuy>("UIWheelBuy")
        .Base<PageBase>();
    r.Register<UIWheelEntry>("UIWheelEntry");
}

nlohmann::ordered_json Ints(const std::vector<int>& list) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (int v : list) out.push_back(v);
    return out;
}

std::string WheelCommand(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "state") {
        std::cout << WheelStateText() << std::endl;
        return "";
    }
    if (args.size() == 2 && args[0] == "seed") {
        WheelManager::Instance()->SeedForTest(static_cast<uint32_t>(CommonMethod::TryParseInt(args[1])));
        return "";
    }
    return "usage: wheel state | wheel seed N";
}

}  // namespace

std::string WheelStateText() {
    WheelManager& m = *WheelManager::Instance();
    nlohmann::ordered_json state;
    state["stage"] = static_cast<int>(m.Stage());
    state["id"] = m.WheelId();
    state["open"] = m.IsOpenStage();
    state["buyStage"] = m.IsBuyHeadFrameChipStage();
    state["autoBegin"] = m.AutoShowBeginPage();
    state["autoBuy"] = m.AutoShowBuyPage();
    state["free"] = m.FreeCount();
    state["remain"] = m.RemainLevelFreeCount;
    state["passed"] = m.CurrentPassedLevelCount;
    state["takeFree"] = m.CurrentTakeFreePoolTimes;
    state["takeCoin"] = m.CurrentTakeCoinPoolTimes;
    state["takeAll"] = m.CurrentTakeAllPoolTimes;
    state["adSpins"] = m.TodayTakeAllPoolTimes;
    state["hadAd"] = m.HadAdVideo();
    state["boxes"] = m.RewardBoxesCurrentProgress;
    state["claimed"] = Ints(m.RewardBoxClaimedIndex);
    state["chip"] = m.ChipID();
    state["chipsLacking"] = m.ChipsLacking();
    state["price"] = m.WheelPrice();
    state["finish"] = CommonMethod::DateTimeToString(m.FinishTime(), "yyyy-MM-dd HH:mm:ss");
    UIWheel* wheel = nullptr;
    if (PageManager* pages = PageManager::Instance()) {
        for (const auto& page : pages->ActivePages()) {
            if (auto* w = dynamic_cast<UIWheel*>(page.Get())) wheel = w;
        }
    }
    if (wheel) {
        state["angle"] = wheel->WheelAngle();
        state["pointerSlot"] = UIWheel::GetCurrentIndex(wheel->WheelAngle());
        state["targetSlot"] = wheel->LastTargetSlot();
        state["turns"] = wheel->TurnsPlayed();
        state["spinning"] = wheel->Spinning();
        state["lastPrize"] = nlohmann::ordered_json::array({wheel->LastPrize().Id, wheel->LastPrize().Count});
    }
    state["inputLocks"] = InputLockManager::CurrentInstance() ? InputLockManager::CurrentInstance()->LockTimes() : 0;
    return state.dump();
}

namespace {

// The profile's frame hint asks the wheel's open stage and chip.
class WheelForProfile : public ProfileWheelApi {
public:
    bool IsOpenStage() override { return WheelManager::Instance()->IsOpenStage(); }
    int ChipID() override { return WheelManager::Instance()->ChipID(); }
};

}  // namespace

void RegisterWheel() {
    RegisterComponents();
    ProfileWheelApi::Install(std::make_shared<WheelForProfile>());
    ItemGrantTable::RegisterId(WheelManager::kFreeSpinItem, [](const ItemGrant& grant) { WheelManager::Instance()->AddLevelFreeCount(grant.count); });
    engine::ScriptDriver::AddCommand("wheel", WheelCommand);
}

void InitWheel() { WheelManager::Instance()->Init(); }

}  // namespace lexora
