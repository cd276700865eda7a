/*
 * Answers the driver's "daily" command by printing the state of the daily levels as JSON. The
 * manager's state is the base, and the calendar and guide pages add their details only while they
 * are active. A reader therefore has to check calendarOpen or guideOpen before using the other
 * keys of that page.
 */
#include "meta/daily/DailyDriverCommands.h"

#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/driver/ScriptDriver.h"
#include "meta/daily/DailyManager.h"
#include "meta/daily/DailyRegistration.h"
#include "meta/daily/UIDailyCalendar.h"
#include "meta/daily/UIGuideDailyLevel.h"
#include "ui/framework/pages/OpenPage.h"

namespace lexora {

namespace {

const char* const kUsage = "usage: daily state";

std::string DailyCommand(const std::vector<std::string>& args) {
    // This check must come first, since args[0] does not exist in an empty list.
    if (args.empty()) return kUsage;
    if (args[0] == "state") {
        std::cout << DailyStateText() << std::endl;
        // The JSON has already gone to standard output, so the returned text stays empty.
        return "";
    }
    return kUsage;
}

}  // namespace

std::string DailyStateText() {
    nlohmann::ordered_json state = DailyManager::Instance()->StateJson();
    UIDailyCalendar* calendar = ActivePageOf<UIDailyCalendar>();
    state["calendarOpen"] = calendar != nullptr;
    if (calendar) {
        state["months"] = calendar->MonthCount();
        state["monthIndex"] = calendar->CurrentIndex();
        state["selected"] = DailyManager::GetDateStringByDateTime(calendar->SelectedData());
        state["next"] = calendar->NextShown();
        state["play"] = calendar->PlayShown();
        state["cost"] = calendar->CostShown();
    }
    UIGuideDailyLevel* guide = ActivePageOf<UIGuideDailyLevel>();
    state["guideOpen"] = guide != nullptr;
    if (guide) {
        state["guideTip"] = guide->ShownTip();
        state["guideStep"] = guide->CurrentStep();
    }
    return state.dump();
}

void AddDailyDriverCommands() { engine::ScriptDriver::AddCommand("daily", DailyCommand); }

}  // namespace lexora
