/*
 * Answers the automation driver's questions about the battle pass, the mini pass and the treasure
 * chest. A command function looks at its first argument, prints one line of JSON to standard
 * output and returns an empty string; a call it cannot carry out returns a message instead. The
 * JSON comes from the three state text functions, which read the singleton managers and, for the
 * mini pass and the chest, also the views present at that moment. Setting the mini pass's tokens
 * is the one command here that calls a setter.
 */
#include "meta/passes/PassesDriverCommands.h"

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/driver/ScriptDriver.h"
#include "meta/passes/PassesRegistration.h"
#include "meta/passes/battlepass/BattlePassManager.h"
#include "meta/passes/chest/PersonalTreasureChestManager.h"
#include "meta/passes/chest/UIPersonalTreasureChest.h"
#include "meta/passes/minipass/MiniBPManager.h"
#include "meta/passes/minipass/MiniBPViews.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/OpenPage.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/AnimatedSlider.h"

namespace lexora {

namespace {

// Starts from an explicit array so that an empty list prints as [] and not as null; the position
// in the array is the item's index.
nlohmann::ordered_json Flags(const std::vector<bool>& flags) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (bool f : flags) list.push_back(f);
    return list;
}

std::string BattlePassCommand(const std::vector<std::string>& args) {
    // The empty check must come first, because args[0] may not be read from an empty list. Words
    // after "state" are ignored.
    if (!args.empty() && args[0] == "state") {
        // std::endl also flushes, so a process reading the output gets the line at once.
        std::cout << BattlePassStateText() << std::endl;
        return "";
    }
    return "usage: battlepass state";
}

const char* const kMiniPassUsage = "usage: minipass state | minipass tokens N";

// The driver's "minipass": "state" prints MiniPassStateText; "tokens N" sets the current pass's total.
std::string MiniPassCommand(const std::vector<std::string>& args) {
    if (args.empty()) return kMiniPassUsage;
    if (args[0] == "state") {
        std::cout << MiniPassStateText() << std::endl;
        return "";
    }
    // "tokens" without a number falls through to the usage text.
    if (args[0] == "tokens" && args.size() >= 2) {
        MiniBPManager& m = *MiniBPManager::Instance();
        // Without a current activity the total is left untouched and the driver gets this message.
        if (!m.Activity()) return "minipass tokens: no pass is current";
        m.SetTokenCount(CommonMethod::TryParseInt(args[1]));
        return "";
    }
    return kMiniPassUsage;
}

std::string ChestCommand(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "state") {
        std::cout << TreasureChestStateText() << std::endl;
        return "";
    }
    return "usage: chest state";
}

// The level-complete view's chest widget, when the play page has one.
UIPersonalTreasureChest* SucceedChest() {
    // The path must follow the object names of the play page's hierarchy exactly. When it finds
    // nothing the result is null, and the chest's state text then simply has no "succeedView".
    engine::GameObject* host = engine::ScriptDriver::FindPath("UIRoot/PageRoot/UIGameMenu/Panel/SucceedRoot/UIGameSucceed/Panel/Entries/PersonalTreasureChest");
    return host ? host->GetComponent<UIPersonalTreasureChest>() : nullptr;
}

}  // namespace

// The ordered JSON type keeps the keys in the order they are assigned here, so moving a line
// changes the printed text.
std::string MiniPassStateText() {
    MiniBPManager& m = *MiniBPManager::Instance();
    nlohmann::ordered_json s;
    s["configOpen"] = m.IsConfigOpen();
    s["opening"] = m.IsOpening();
    s["settle"] = m.IsInSettle();
    s["canSettle"] = m.IsCanSettle();
    s["id"] = m.ActivityID();
    s["tokens"] = m.TokenCount();
    s["max"] = m.MaxTokenCount();
    s["stages"] = static_cast<int>(m.GetRewardConfigs().size());
    // Despite its key this is the result of the uncollected reward check for the tokens held now;
    // whether the pass is open stands under "opening".
    s["open"] = m.CheckUncollectedRewardCount(m.TokenCount());
    s["payActive"] = m.IsPayRewardActive();
    s["payed"] = m.IsPayedForReward();
    s["atlas"] = m.IsAtalsVaild();
    s["claimed"] = m.GetRewardClaimStage();
    s["claimedStages"] = m.GetTotalRewardClaimStage();
    s["lastCount"] = UIMiniBP_Entry::lastCount;
    // 0 stands both for no lock held and for no lock manager present.
    s["inputLocks"] = InputLockManager::CurrentInstance() ? InputLockManager::CurrentInstance()->LockTimes() : 0;
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    if (PageManager* pages = PageManager::CurrentInstance()) {
        for (const auto& open : pages->ActivePages()) {
            // The list holds handles, and one whose page is gone yields null and is skipped.
            PageBase* p = open.Get();
            if (!p) continue;
            if (auto* entry = p->gameObject()->GetComponentInChildren<UIMiniBP_Entry>(true)) {
                // Each inner pair starts with a string, so the braces build an object, not an
                // array of arrays. The bar is rounded to thousandths to keep the output steady:
                // 0.66667 becomes 667 / 1000.
                entries.push_back({{"page", p->PageName()},
                                   {"shown", entry->gameObject()->ActiveInHierarchy()},
                                   {"bar", std::round(entry->BarValue() * 1000) / 1000},
                                   {"redPoint", entry->RedPointText()},
                                   {"climbing", entry->Climbing()}});
            }
            // "payPage" appears only while such a page is among the active ones, so a reader must
            // allow for the key's absence.
            if (auto* pay = dynamic_cast<UIMiniBP_PayForReward*>(p)) {
                s["payPage"] = {{"price", pay->PayButtonText()}, {"purchasing", pay->IsPurchasing()}};
            }
        }
    }
    s["entries"] = entries;
    // Like "payPage", "page" is left out when no UIMiniBP page is active.
    if (UIMiniBP* page = ActivePageOf<UIMiniBP>()) s["page"] = page->StateJson();
    return s.dump();
}

// The state enums are printed as their integer values, so renumbering an enumerator changes what a
// script reads.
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
    // Free and paid items each give two lists, unlocked and claimed, to be read side by side: the
    // same index in both is the same item.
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

std::string TreasureChestStateText() {
    PersonalTreasureChestManager& m = *PersonalTreasureChestManager::Instance();
    nlohmann::ordered_json state;
    state["init"] = m.inited();
    state["open"] = m.CurrentChestState() == PersonalTreasureChestState::Open;
    // The config pointer can be null, and 0 then stands for no config.
    state["configId"] = m.currentConfig() ? m.currentConfig()->ID : 0;
    state["id"] = m.CurrentId();
    state["progress"] = m.CurrentProgress();
    state["length"] = m.CurrentProgressLength();
    state["taskId"] = m.TaskId();
    state["completed"] = m.HasCompleted();
    nlohmann::ordered_json stages = nlohmann::ordered_json::array();
    for (const MissionAmountToRewardsData& stage : m.GetTotalMissonAmountTorewardsData()) {
        nlohmann::ordered_json one;
        one["amount"] = stage.missionAmount;
        one["icon"] = stage.chestIcon;
        one["gainId"] = stage.gainId;
        stages.push_back(one);
    }
    state["stages"] = stages;
    // These four are the manager's slider fields, read directly and apart from "progress" and
    // "length" above, so a script can compare the two sets.
    state["sliderProgress"] = m.sliderProgress;
    state["sliderLength"] = m.sliderProgressLength;
    state["sliderRemain"] = m.sliderRemainProgressLength;
    state["sliderAmount"] = m.sliderAmount;
    state["endTime"] = CommonMethod::DateTimeToString(m.FinishTime(), "yyyy-MM-dd HH:mm:ss");
    if (UIPersonalTreasureChest* widget = SucceedChest()) {
        nlohmann::ordered_json view;
        view["shown"] = widget->gameObject()->ActiveInHierarchy();
        view["type"] = static_cast<int>(widget->currentChestType);
        view["pages"] = widget->rewardPagesOpened;
        // A widget without an AnimatedSlider below it still reports the other values; only "bar"
        // and "total" are left out.
        if (auto* bar = widget->gameObject()->GetComponentInChildren<AnimatedSlider>(true)) {
            view["bar"] = bar->CurrentTarget();
            view["total"] = bar->TotalValue();
        }
        state["succeedView"] = view;
    }
    state["inputLocks"] = InputLockManager::CurrentInstance() ? InputLockManager::CurrentInstance()->LockTimes() : 0;
    return state.dump();
}

// The names must stay the same as the first words of the usage texts above, for example
// "battlepass" in "battlepass state".
void AddPassesDriverCommands() {
    engine::ScriptDriver::AddCommand("battlepass", BattlePassCommand);
    engine::ScriptDriver::AddCommand("minipass", MiniPassCommand);
    engine::ScriptDriver::AddCommand("chest", ChestCommand);
}

}  // namespace lexora
