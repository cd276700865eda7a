// The passes' part of the game: installs their interface (PassesApi), registers the battle pass pages'
// components and the driver command "battlepass", and the lucky wheel's part (WheelRegistration.h).
#pragma once

#include <string>

namespace lexora {

void RegisterPasses();
// The start-up task "BattlePassManager.Init".
void InitBattlePass();
// What the driver's "battlepass state" prints: the season, the join, the count, the flags, the paid
// track and the daily rights, as one JSON line.
std::string BattlePassStateText();

}  // namespace lexora
