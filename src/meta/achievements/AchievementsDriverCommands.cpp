/*
 * Gives the automation driver a text command that reads the achievement manager and can claim a
 * stage of one task. A successful call prints a JSON line to standard output and returns an empty
 * string; a returned text is the usage line or the reason for a failure. The JSON snapshot comes
 * from a public function, so it can also be taken without the driver. The snapshot copes with an
 * absent manager, while a claim needs one that has started.
 */
#include "meta/achievements/AchievementsDriverCommands.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/records/MedalOwned.h"
#include "engine/driver/ScriptDriver.h"
#include "meta/achievements/AchievementsRegistration.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/AchivimentTask.h"

namespace lexora {

namespace {

// The JSON type keeps insertion order, so the keys print in the order assigned here. The task must
// already have its progress record, because the counters are read through it.
nlohmann::ordered_json TaskJson(const AchivimentTaskBase& task) {
    nlohmann::ordered_json t;
    t["id"] = task.Id();
    t["type"] = static_cast<int>(task.GetType());
    t["stage"] = task.CurStage();
    t["totalStage"] = task.TotalStage();
    t["complete"] = task.Progress->CompleteNum;
    t["rewarded"] = task.Progress->RewardedNum;
    t["loginDays"] = task.Progress->LoginDays;
    nlohmann::ordered_json progress = nlohmann::ordered_json::array();
    for (const AchivimentProgress& p : task.GetProgress()) {
        progress.push_back({{"kind", static_cast<int>(p.Type)}, {"cur", p.Cur}, {"total", p.Total}});
    }
    t["progress"] = progress;
    // The cast drops any fraction, so 90.7 seconds left is written as 90.
    t["countDown"] = static_cast<int64_t>(task.GetCountDown(false).TotalSeconds());
    return t;
}

// The automation driver's "achievements": "state" prints the manager as JSON; "claim ID [2]" pays the
// task's next unpaid stage (doubled with 2) and prints the stage paid.
std::string AchievementsCommand(const std::vector<std::string>& args) {
    const std::string usage = "usage: achievements state | achievements claim ID [MULTIPLE]";
    if (args.empty()) return usage;
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    if (args[0] == "state") {
        std::cout << AchievementsStateText() << std::endl;
        return "";
    }
    if (args[0] == "claim" && args.size() >= 2) {
        // This test sits in the claim branch alone, so "state" still answers before start-up.
        if (!m || !m->IsSuccessStartUp()) return "achievements claim: the achievements have not started";
        const int id = CommonMethod::TryParseInt(args[1]);
        // The multiple is held at 1 or more: "0" and "-3" both give 1, as does leaving the
        // argument out.
        const int multiple = args.size() >= 3 ? std::max(1, CommonMethod::TryParseInt(args[2])) : 1;
        // Asked before paying, so that an id without an active task gets its own message instead
        // of "nothing to claim".
        if (!m->GetAchivimentTask(id)) return "achievements claim: no active task " + args[1];
        const int stage = m->DoReward(id, multiple);
        if (stage < 0) return "achievements claim: task " + args[1] + " has nothing to claim";
        std::cout << nlohmann::ordered_json{{"claimed", id}, {"stage", stage}}.dump() << std::endl;
        return "";
    }
    return usage;
}

}  // namespace

std::string AchievementsStateText() {
    nlohmann::ordered_json state;
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    // Without a manager this is false, the manager's numbers below are 0 and both lists are empty
    // arrays. The guide and day values are read from the saved preferences, so they are reported
    // either way.
    state["achievements"] = m && m->IsSuccessStartUp();
    state["guide"] = UPlayerPrefs::GetInt(AchivimentManager::kGuideKey, 0);
    state["currentDay"] = UPlayerPrefs::GetString(AchivimentManager::kDayKey, "");
    state["shown"] = CommonMethod::IsShowAchiviment();
    state["limitTimeState"] = m ? static_cast<int>(m->GetCurLimitTimeState()) : 0;
    state["loginDays"] = m ? m->GetAchivimentLoginDays() : 0;
    state["medalPoints"] = m ? m->MedalOwnedPoint() : 0;
    nlohmann::ordered_json medals = nlohmann::ordered_json::array();
    nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
    if (m) {
        for (const MedalOwned& medal : m->GetOwnMedals()) medals.push_back({{"id", medal.Id}, {"count", medal.Count}, {"extral", medal.Extral}});
        for (int id : m->ActiveTaskIds()) {
            // An id that no longer leads to a task is left out, since TaskJson takes a reference
            // and cannot be given null.
            if (AchivimentTaskBase* task = m->GetAchivimentTask(id)) tasks.push_back(TaskJson(*task));
        }
    }
    state["medals"] = medals;
    state["tasks"] = tasks;
    return state.dump();
}

void AddAchievementsDriverCommands() { engine::ScriptDriver::AddCommand("achievements", AchievementsCommand); }

}  // namespace lexora
