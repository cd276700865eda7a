// The lucky climb's part of the game: installs its interface (LuckyClimbApi), registers its activity
// kind, its pages' components and the driver command "luckyclimb".
#pragma once

#include <string>

namespace lexora {

void RegisterLuckyClimb();
// Puts back what RegisterLuckyClimb set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterLuckyClimb();
// The start-up task "MtLuckEventManager.Init" (before the activity scheduler's first check).
void InitLuckyClimb();
// What the driver's "luckyclimb state" prints, as one JSON line.
std::string LuckyClimbStateText();

}  // namespace lexora
