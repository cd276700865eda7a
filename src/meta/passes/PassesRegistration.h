// The passes' part of the game: installs their interface (PassesApi), registers the battle pass and
// treasure chest pages' components and the driver commands "battlepass" and "chest", the lucky wheel's
// part (WheelRegistration.h), and the mini pass's activity kind, cloud module "MiniBpData", views and the
// driver command "minipass".
#pragma once

#include <string>

namespace lexora {

void RegisterPasses();
// Puts back what RegisterPasses set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterPasses();
// The start-up task "BattlePassManager.Init".
void InitBattlePass();
// The start-up task "MiniBPManager.Init" (before the activity scheduler starts).
void InitMiniPass();
// What the driver's "minipass state" prints: the pass, its tokens and claims, the entries shown and the
// open pass page, as one JSON line.
std::string MiniPassStateText();
// The start-up task "PersonalTreasureChestManager.Init".
void InitPersonalTreasureChest();
// What the driver's "battlepass state" prints: the season, the join, the count, the flags, the paid
// track and the daily rights, as one JSON line.
std::string BattlePassStateText();
// What the driver's "chest state" prints: the open state, the chest id, the stored stage and length,
// the stages, the last level's snapshot, the widget of the level-complete view (its bar and the reward
// pages it opened) and the input lock count, as one JSON line.
std::string TreasureChestStateText();

}  // namespace lexora
