/*
 * Lets an automation script play the festival and read its condition without going through the
 * pages. One handler picks the action from its first word and calls the same managers for it that
 * hold the festival's data. Actions answer with an empty string when done or a short text when
 * they could not be carried out, while the state word prints a JSON line to standard output. A
 * script can therefore run an action, then ask for the state and compare the numbers.
 */
#include "events/festival/FestivalDriverCommands.h"

#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "engine/driver/ScriptDriver.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalGameInfo.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalTaskManager.h"
#include "events/festival/UIBingoShop.h"
#include "events/festival/UICheckInReward.h"
#include "framework/tasks/TaskBase.h"

namespace lexora {

namespace {

constexpr const char* kFestivalUsage =
    "usage: festival state | join | tokens N | spin MAGNIFICATION | exchange | checkin | finish PLACEMENT | claim PLACEMENT";

// The automation driver's "festival state": the held festival, the joined list and the bingo record;
// the other words make the steps the pages make: a join, tokens handed out, a spin press, a coin exchange, the day's
// check-in, a task's count reached (as its events would count it) and a task's claim.
std::string FestivalCommand(const std::vector<std::string>& args) {
    // The first argument is the action word itself, without "festival" before it.
    if (args.empty()) return kFestivalUsage;
    if (args[0] == "join") {
        FestivalGameManager::Instance()->JoinGame();
        return "";
    }
    // The argument count is part of the test, so "tokens" without a number matches no branch and
    // ends at the usage text further down.
    if (args[0] == "tokens" && args.size() == 2) {
        // Tokens handed to the player, as a shop pack hands them.
        BingoGameDataManager::Instance()->GainToken(FestivalGameManager::Instance()->EventTokenId(), CommonMethod::TryParseInt(args[1]));
        return "";
    }
    if (args[0] == "spin" && args.size() == 2) {
        const int magnification = CommonMethod::TryParseInt(args[1]);
        // An empty result from SpinPress means that no spin took place, and it is turned into a
        // message so that a script notices.
        return BingoGameDataManager::Instance()->SpinPress(magnification).empty() ? "festival spin: no spin was made" : "";
    }
    if (args[0] == "exchange") return CoinExchangeToken() == CoinExchangeResult::Exchanged ? "" : "festival exchange: refused";
    if (args[0] == "checkin") return UICheckInReward::Collect().empty() ? "festival checkin: nothing taken" : "";
    if (args[0] == "finish" && args.size() == 2) {
        TaskBase* task = FestivalTaskManager::Instance()->GetTaskByPlacementId(CommonMethod::TryParseInt(args[1]));
        // The task pointer is tested before use because a placement may hold no task.
        if (!task) return "festival finish: placement " + args[1] + " holds no task";
        // Passes the whole target of the current stage as the event's amount, so the script need
        // not know how far the task has come.
        task->OnEventTriggered(task->CurrentStageMax());
        return "";
    }
    if (args[0] == "claim" && args.size() == 2) {
        // Only a claim that returns more than 0 counts as paid.
        return FestivalTaskManager::Instance()->ClaimTask(CommonMethod::TryParseInt(args[1])) > 0 ? "" : "festival claim: nothing paid";
    }
    // Catches unknown words as well as known ones with the wrong number of arguments; past this
    // line the word is "state".
    if (args[0] != "state") return kFestivalUsage;
    // ordered_json keeps the keys in the order they are added, so the printed line has a stable
    // layout.
    nlohmann::ordered_json state;
    FestivalOpenManager* open = FestivalOpenManager::Instance();
    BingoGameDataManager* bingo = BingoGameDataManager::Instance();
    // With no activity held there is nothing to ask for an id, and 0 is written.
    state["festivalId"] = open->Activity() ? open->Activity()->Id() : 0;
    state["canJoin"] = open->CanJoin();
    state["joinedAndNotEnd"] = open->IsJoinedAndNotEnd();
    nlohmann::ordered_json joined = nlohmann::ordered_json::array();
    for (const FestivalGameInfo& info : FestivalOpenManager::JoinedList()) joined.push_back(info.FestivalId);
    state["joined"] = joined;
    state["accomplishLevel"] = bingo->GetAccomplishLevel();
    // Tokens held, consumed and exchanged are all asked for the same event token id, so the three
    // figures can be compared with each other.
    state["tokens"] = bingo->GetTokenHold(FestivalGameManager::Instance()->EventTokenId());
    state["spins"] = bingo->GetTotalSpinCount();
    state["consumed"] = bingo->GetTokenConsume(FestivalGameManager::Instance()->EventTokenId());
    state["exchanges"] = bingo->GetExchangeCount(FestivalGameManager::Instance()->EventTokenId());
    state["checkedInToday"] = !UICheckInReward::CanGetCheckInReward();
    state["checkInDays"] = DataManager::Instance()->GetIntOrPrefs(UICheckInReward::kTotalRegisterKey, 0);
    FestivalTaskManager* tasks = FestivalTaskManager::Instance();
    state["tasksOpen"] = tasks->festivalTaskIsOpen;
    state["placements"] = PlacementsToJson(tasks->Placements());
    state["finishedTasks"] = tasks->GetCompleteTaskCount();
    // Claims made: each adds a stage to its placement, which the next task takes over.
    int claims = 0;
    // Empty placement entries add nothing. Stages of 2, 0 and 1 give 3 claims.
    for (const auto& p : tasks->Placements()) claims += p ? p->stage : 0;
    state["taskClaims"] = claims;
    int settled = 0;
    // Counts only festivals in the joined list, so the figure can't exceed the length of "joined".
    for (const FestivalGameInfo& info : FestivalOpenManager::JoinedList()) settled += bingo->IsFestivalSettled(info.FestivalId) ? 1 : 0;
    state["settled"] = settled;
    // dump() without an indent writes the whole state on one line, and endl flushes it so that a
    // reading script isn't left waiting on a buffer.
    std::cout << state.dump() << std::endl;
    return "";
}

}  // namespace

// The handler is local to this source, so this registration is how the driver gets to it.
void AddFestivalDriverCommands() { engine::ScriptDriver::AddCommand("festival", FestivalCommand); }

}  // namespace lexora
