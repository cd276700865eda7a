/*
 * Answers the automation driver's command and builds the JSON snapshot of the event. Progress
 * comes from MiningGameManager, while the plate, the bubbles and the taps need the board page to
 * be the active one. Queries write their result to standard output and return an empty string; a
 * non-empty return is the usage line or the reason nothing was done. Reading is not passive:
 * asking the manager for the current layout may create and store a board.
 */
#include "events/mining/MiningDriverCommands.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Selectable.h"
#include "events/mining/MiningBoardViews.h"
#include "events/mining/MiningGameManager.h"
#include "events/mining/MiningLayout.h"
#include "events/mining/MiningRegistration.h"
#include "events/mining/UIMiningBoard.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/OpenPage.h"

namespace lexora {

namespace {

// The automation driver's "mining": "state" prints the event and its board as JSON; "dig ROW COL"
// taps that cell of the open board page; "candy N" names the cells of candy N ("row,col row,col").
std::string MiningCommand(const std::vector<std::string>& args) {
    MiningGameManager& m = *MiningGameManager::Instance();
    if (args.empty()) return "usage: mining state | mining dig ROW COL | mining candy N";
    if (args[0] == "state") {
        std::cout << MiningStateText() << std::endl;
        return "";
    }
    if (args[0] == "candy" && args.size() >= 2) {
        std::shared_ptr<MiningLayout> layout = m.GetCurrentLayout();
        const int id = CommonMethod::TryParseInt(args[1]);
        // Candies are numbered from 1, so candy 3 is candys[2]; the range check has to come before
        // that index.
        if (!layout || id < 1 || id > layout->TotalCandysCount()) return "mining candy: no candy " + args[1];
        std::string cells;
        for (const auto& row : layout->candys[static_cast<size_t>(id - 1)].Cells) {
            // Flattens the candy's rows into one line: cells (2,3) and (2,4) come out as "2,3
            // 2,4".
            for (const Pos2DInt& p : row) cells += (cells.empty() ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
        }
        std::cout << cells << std::endl;
        return "";
    }
    if (args[0] == "dig" && args.size() >= 3) {
        UIMiningBoard* board = ActivePageOf<UIMiningBoard>();
        if (!board) return "mining dig: the board page is not open";
        MiningCell* cell = board->CellAt(CommonMethod::TryParseInt(args[1]), CommonMethod::TryParseInt(args[2]));
        if (!cell || !cell->btn) return "mining dig: no standing cell at " + args[1] + "," + args[2];
        // A tap during an input lock is refused with a message. When there is no lock manager,
        // input counts as unlocked.
        if (InputLockManager* locks = InputLockManager::CurrentInstance(); locks && locks->IsLocked()) return "mining dig: input is locked";
        // Presses the cell's button instead of calling the manager's BreakOneCell, so the button's
        // own listeners run. The empty return only says that the press was sent.
        cell->btn->Press();
        return "";
    }
    return "usage: mining state | mining dig ROW COL | mining candy N";
}

}  // namespace

std::string MiningStateText() {
    MiningGameManager& m = *MiningGameManager::Instance();
    nlohmann::ordered_json state;
    state["activityId"] = m.Activity_Id();
    state["running"] = m.ActivityIsRunning();
    state["stage"] = m.Stage();
    state["lollipops"] = m.LollipopCount();
    nlohmann::ordered_json boxes = nlohmann::ordered_json::array();
    int unlockedBoxes = 0, claimedBoxes = 0;
    for (const auto& [unlocked, claimed] : m.RewardClaimDetails()) {
        // Two bools become a JSON array, so an unlocked but unclaimed box reads [true,false] and
        // adds one to boxesUnlocked and none to boxesClaimed.
        boxes.push_back({unlocked, claimed});
        unlockedBoxes += unlocked ? 1 : 0;
        claimedBoxes += claimed ? 1 : 0;
    }
    state["boxes"] = boxes;
    state["boxesUnlocked"] = unlockedBoxes;
    state["boxesClaimed"] = claimedBoxes;
    // Without a layout these five keys are absent rather than zero, so a reader must test for
    // them.
    if (std::shared_ptr<MiningLayout> layout = m.GetCurrentLayout()) {
        state["layoutStage"] = layout->stage;
        state["size"] = layout->Size();
        state["candies"] = layout->TotalCandysCount();
        state["found"] = static_cast<int>(layout->GetFoundCandys().size());
        state["broken"] = layout->GetBrokenCellCount();
    }
    state["inputLocks"] = InputLockManager::CurrentInstance() ? InputLockManager::CurrentInstance()->LockTimes() : 0;
    UIMiningBoard* board = ActivePageOf<UIMiningBoard>();
    state["boardOpen"] = board != nullptr;
    if (board) {
        state["inSequence"] = board->InStageSequence();
        MiningCandyPlate* plate = board->topPanelStage ? board->topPanelStage->CandyPlate() : nullptr;
        nlohmann::ordered_json slots = nlohmann::ordered_json::array();
        if (plate) {
            for (const auto& slot : plate->candys) {
                // Empty handles are skipped, so an entry's index in the array can be lower than
                // its slot's index in candys.
                if (slot) slots.push_back({{"type", slot->type}, {"id", slot->id}, {"shown", slot->Shown()}});
            }
        }
        state["plate"] = slots;
        // Each reward box's bubble: open (settled) and its x beside the box.
        nlohmann::ordered_json bubbles = nlohmann::ordered_json::array();
        if (MiningRewardSlider* slider = board->rewardSlider.Get()) {
            // Box ids start at 1 and a missing box still gets an entry (closed, x 0), so entry n-1
            // always describes box n.
            for (int n = 1; n <= MiningGameManager::MaxStage; ++n) {
                MiningRewardBox* box = slider->Box(n);
                engine::GameObject* bubble = box ? box->bubble.Get() : nullptr;
                bubbles.push_back({{"open", box && box->BubbleOpen()}, {"x", bubble ? bubble->LocalPosition().x : 0.f}});
            }
        }
        state["bubbles"] = bubbles;
    }
    return state.dump();
}

void AddMiningDriverCommands() { engine::ScriptDriver::AddCommand("mining", MiningCommand); }

}  // namespace lexora
