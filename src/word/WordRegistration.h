// The word game's part of the game: the level start of a new player, the level-complete view's
// tutorial positions, the interstitial of a return to the app, and what the player record tells the
// endless mode and the level report.
#pragma once

namespace lexora {

void RegisterWord();

}  // namespace lexora
