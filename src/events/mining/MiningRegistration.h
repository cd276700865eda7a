// The mining event's part of the game: installs its interface (MiningApi) and registers its activity
// kind, its page's components and the driver command "mining".
#pragma once

#include <string>

namespace lexora {

void RegisterMining();
// Puts back what RegisterMining set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterMining();
// The start-up task "MiningGameManager.Init" (before the activity scheduler's first check).
void InitMiningGame();
// What the driver's "mining state" prints: the event, its board, the open board page's plate and the
// input lock count, as one JSON line.
std::string MiningStateText();

}  // namespace lexora
