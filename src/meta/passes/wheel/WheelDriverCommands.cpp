/*
 * Lets an automation script look into the wheel and fix its random draws. The command either
 * prints a JSON snapshot or reseeds the manager's generator; the snapshot reads the manager's
 * present fields and, while the wheel page is active, the page's spin state as well. It does not
 * refresh the manager first, so it shows what the last refresh, spin or claim left behind.
 */
#include "meta/passes/wheel/WheelDriverCommands.h"

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/driver/ScriptDriver.h"
#include "meta/passes/wheel/WheelManager.h"
#include "meta/passes/wheel/WheelPages.h"
#include "meta/passes/wheel/WheelRegistration.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/OpenPage.h"

namespace lexora {

namespace {

nlohmann::ordered_json Ints(const std::vector<int>& list) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (int v : list) out.push_back(v);
    return out;
}

std::string WheelCommand(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "state") {
        // The snapshot goes to standard output as one line and is flushed by endl, so a reader
        // waiting on the stream gets it at once.
        std::cout << WheelStateText() << std::endl;
        return "";
    }
    if (args.size() == 2 && args[0] == "seed") {
        // Seeding before a spin makes its draw repeatable, given the same remaining pool weights;
        // an earlier draw from the same generator shifts the results that follow.
        WheelManager::Instance()->SeedForTest(static_cast<uint32_t>(CommonMethod::TryParseInt(args[1])));
        return "";
    }
    return "usage: wheel state | wheel seed N";
}

}  // namespace

std::string WheelStateText() {
    WheelManager& m = *WheelManager::Instance();
    // An ordered object keeps the keys in the order they are set here, so two snapshots can be
    // compared as text.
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
    // These keys are present only while the wheel page is active; a script must not expect them
    // otherwise.
    if (UIWheel* wheel = ActivePageOf<UIWheel>()) {
        state["angle"] = wheel->WheelAngle();
        // The slot worked out from the wheel's present angle, next to targetSlot, so a script can
        // compare where the wheel stands with where it was sent.
        state["pointerSlot"] = UIWheel::GetCurrentIndex(wheel->WheelAngle());
        state["targetSlot"] = wheel->LastTargetSlot();
        state["turns"] = wheel->TurnsPlayed();
        state["spinning"] = wheel->Spinning();
        state["lastPrize"] = nlohmann::ordered_json::array({wheel->LastPrize().Id, wheel->LastPrize().Count});
    }
    state["inputLocks"] = InputLockManager::CurrentInstance() ? InputLockManager::CurrentInstance()->LockTimes() : 0;
    return state.dump();
}

void AddWheelDriverCommands() { engine::ScriptDriver::AddCommand("wheel", WheelCommand); }

}  // namespace lexora
