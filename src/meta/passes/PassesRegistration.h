// The passes' part of the game: installs their interface (PassesApi), registers the battle pass pages'
// components and the driver command "battlepass", and the mini pass's activity kind, cloud module "MiniBpData",
// views and the driver command "minipass".
#pragma once

#include <string>

namespace lexora {

void RegisterPasses();
// The start-up task "BattlePassManager.Init".
void InitBattlePass();
// The start-up task "MiniBPManager.Init" (before the activity scheduler starts).
void InitMiniPass();
// What the driver's "minipass state" prints: the pass, its tokens and claims, the entries shown and the
// open pass page, as one JSON line.
std::string MiniPassStateText();
// What the driver's "battlepass state" prints: the season, the join, the count, the flags, the paid
// track and the daily rights, as one JSON line.
std::string BattlePassStateText();

}  // namespace lexora
