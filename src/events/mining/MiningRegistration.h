// The mining event's part of the game: installs its interface (MiningApi) and registers its activity
// kind, its page's components and the driver command "mining".
#pragma once

namespace lexora {

void RegisterMining();
// The start-up task "MiningGameManager.Init" (before the activity scheduler's first check).
void InitMiningGame();

}  // namespace lexora
