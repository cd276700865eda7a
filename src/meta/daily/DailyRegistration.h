// The daily levels' part of the game: installs the daily interface (DailyApi), the cloud module
// "DailyData", the calendar and tutorial pages' components and the driver command "daily".
#pragma once

#include <string>

namespace lexora {

void RegisterDaily();
// Puts back what RegisterDaily set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterDaily();
// The start-up task "DailyManager.Init" (after "ThemeManager.Init").
void InitDailyManager();
// What the driver's "daily state" prints: the daily state and the open calendar, as one JSON line.
std::string DailyStateText();

}  // namespace lexora
