#include "meta/daily/DailyRegistration.h"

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
#include "online/sync/SyncModuleRegistry.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// The daily levels' answers; the gifts and offer packs of the same interface stay absent.
class DailyService : public DailyApi::Absent {
public:
    void RefreshUnlockInfo() override { Manager().RefreshUnlockInfo(); }
    bool Unlocked() override { return Manager().Unlocked(); }
    void CorrectCurrentPlayDate() override { Manager().CorrectCurrentPlayDate(); }
    bool TodayLevelCompleted() override { return Manager().TodayLevelCompleted(); }
    bool CurrentLevelCompleted() override { return Manager().CurrentLevelCompleted(); }
    void Play(const std::string& date) override { Manager().Play(date); }
    std::optional<engine::DateTime> PlayDate() override {
        if (Manager().CurrentPlayDateString().empty()) return std::nullopt;
        return Manager().CurrentPlayDate();
    }
    std::string CurrentPlayDateString() override { return Manager().CurrentPlayDateString(); }
    bool IsPlayTodayLevel() override { return Manager().IsPlayTodayLevel(); }
    void ShowDayCell(engine::GameObject* cell) override {
        if (!cell) return;
        auto* day = cell->GetComponentInChildren<UIDailyCalendarDay>(true);
        if (!day) {
            engine::GameObject* made = ResourcesManager::Instance()->Instantiate(UIDailyCalendarDay::kTemplate, cell, true);
            day = made ? made->GetComponent<UIDailyCalendarDay>() : nullptr;
        }
        if (day) day->SetData(UIDailyCalendarDayData(Manager().CurrentPlayDate(), DailyManager::TodayDate()), false);
    }
    void DailyLevelFinished() override { Manager().FinishDailyLevel(); }
    std::string CompletedLevelIdsText() override { return Manager().GetCompleteLevelIDs(); }
    int GetRemoteDailyThemeCount() override { return Manager().GetRemoteDailyThemeCount(); }

private:
    static DailyManager& Manager() { return *DailyManager::Instance(); }
};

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

const char* kUsage = "usage: daily state";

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

void RegisterDaily() {
    DailyApi::Install(std::make_shared<DailyService>());
    SyncModuleRegistry::RegisterDaily([] { return std::make_unique<DailySyncHelper>(); });
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<UIDailyCalendar>("UIDailyCalendar").Base<PageBase>();
    r.Register<UIDailyCalendarMonth>("UIDailyCalendarMonth");
    r.Register<UIDailyCalendarDay>("UIDailyCalendarDay");
    r.Register<UIDailyCalendarReward>("UIDailyCalendarReward");
    r.Register<UIGuideDailyLevel>("UIGuideDailyLevel").Base<PageBase>();
    engine::ScriptDriver::AddCommand("daily", DailyCommand);
}

void InitDailyManager() { DailyManager::Instance()->Init(); }

}  // namespace lexora
