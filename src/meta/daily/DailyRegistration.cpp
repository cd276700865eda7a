/*
 * Wires the daily levels into the game by handing factories and component types to shared
 * registries, so that other code reaches them through DailyApi, the sync registry and component
 * names. Registration does not touch the manager's data; InitDailyManager is a separate step that
 * initialises it.
 */
#include "meta/daily/DailyRegistration.h"

#include "meta/daily/DailyService.h"

#include <memory>

#include "app/resources/ResourcesManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "meta/daily/DailyApi.h"
#include "meta/daily/DailyClock.h"
#include "meta/daily/DailyDriverCommands.h"
#include "meta/daily/DailyManager.h"
#include "meta/daily/DailySyncHelper.h"
#include "meta/daily/UIDailyCalendar.h"
#include "meta/daily/UIGuideDailyLevel.h"
#include "framework/sync/SyncModuleRegistry.h"

namespace lexora {

void UnregisterDaily() {
}

void RegisterDaily() {
    DailyApi::Install(std::make_shared<DailyService>());
    // The registry receives a factory, not a helper, so a DailySyncHelper exists once the lambda
    // is called.
    SyncModuleRegistry::RegisterDaily([] { return std::make_unique<DailySyncHelper>(); });
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    // Both pages name PageBase as their base, while the calendar's inner parts are registered as
    // plain components.
    r.Register<UIDailyCalendar>("UIDailyCalendar").Base<PageBase>();
    r.Register<UIDailyCalendarMonth>("UIDailyCalendarMonth");
    r.Register<UIDailyCalendarDay>("UIDailyCalendarDay");
    r.Register<UIDailyCalendarReward>("UIDailyCalendarReward");
    r.Register<UIDailyCalendarScrollView>("UIDailyCalendarScrollView");
    r.Register<UIGuideDailyLevel>("UIGuideDailyLevel").Base<PageBase>();
    AddDailyDriverCommands();
}

void InitDailyManager() { DailyManager::Instance()->Init(); }

}  // namespace lexora
