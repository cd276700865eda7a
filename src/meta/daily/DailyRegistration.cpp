#include "meta/daily/DailyRegistration.h"

#include "meta/daily/DailyService.h"

#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/resources/ResourcesManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/driver/ScriptDriver.h"
#include "meta/daily/DailyApi.h"
#include "meta/daily/DailyClock.h"
#include "meta/daily/DailyManager.h"
#include "meta/daily/DailySyncHelper.h"
#include "meta/daily/UIDailyCalendar.h"
#include "meta/daily/UIGuideDailyLevel.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

UIDailyCalendar* OpenCalendar() {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return nullptr;
    for (const auto& page : pages->ActivePages()) {
        if (auto* calendar = dynamic_cast<UIDailyCalendar*>(page.Get())) return calendar;
    }
    return nullptr;
}

UIGuideDailyLevel* OpenGuide() {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return nullptr;
    for (const auto& page : pages->ActivePages()) {
        if (auto* guide = dynamic_cast<UIGuideDailyLevel*>(page.Get())) return guide;
    }
    return nullptr;
}

const char* const kUsage = "usage: daily state";

std::string DailyCommand(const std::vector<std::string>& args) {
    if (args.empty()) return kUsage;
    if (args[0] == "state") {
        std::cout << DailyStateText() << std::endl;
        return "";
    }
    return kUsage;
}

}  // namespace

std::string DailyStateText() {
    nlohmann::ordered_json state = DailyManager::Instance()->StateJson();
    UIDailyCalendar* calendar = OpenCalendar();
    state["calendarOpen"] = calendar != nullptr;
    if (calendar) {
        state["months"] = calendar->MonthCount();
        state["monthIndex"] = calendar->CurrentIndex();
        state["selected"] = DailyManager::GetDateStringByDateTime(calendar->SelectedData());
        state["next"] = calendar->NextShown();
        state["play"] = calendar->PlayShown();
        state["cost"] = calendar->CostShown();
    }
    UIGuideDailyLevel* guide = OpenGuide();
    state["guideOpen"] = guide != nullptr;
    if (guide) {
        state["guideTip"] = guide->ShownTip();
        state["guideStep"] = guide->CurrentStep();
    }
    return state.dump();
}

void UnregisterDaily() {
}

void RegisterDaily() {
    DailyApi::Install(std::make_shared<DailyService>());
    SyncModuleRegistry::RegisterDaily([] { return std::make_unique<DailySyncHelper>(); });
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<UIDailyCalendar>("UIDailyCalendar").Base<PageBase>();
    r.Register<UIDailyCalendarMonth>("UIDailyCalendarMonth");
    r.Register<UIDailyCalendarDay>("UIDailyCalendarDay");
    r.Register<UIDailyCalendarReward>("UIDailyCalendarReward");
    r.Register<UIDailyCalendarScrollView>("UIDailyCalendarScrollView");
    r.Register<UIGuideDailyLevel>("UIGuideDailyLevel").Base<PageBase>();
    engine::ScriptDriver::AddCommand("daily", DailyCommand);
}

void InitDailyManager() { DailyManager::Instance()->Init(); }

}  // namespace lexora
