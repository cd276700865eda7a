// The festival's part of the game: installs its interface (FestivalApi) and registers its activity
// kind, the festival token's item kind, its pages, its two cloud modules and the driver command
// "festival".
#pragma once

namespace lexora {

void RegisterFestival();
// Puts back what RegisterFestival set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterFestival();
// The start-up tasks "BingoConfigManager.Init", "FestivalSettleManager.Init", "FestivalTaskManager.Init"
// and "FestivalOpenManager.Init"; the festival tasks' 5 s tick.
void InitBingoConfig();
void InitFestivalSettle();
void InitFestivalTasks();
void InitFestivalOpen();
void TickFestivalTasks();

}  // namespace lexora
