// The home feature's part of the game: the top bar, the home page's tutorial positions, the home page a
// returning player enters and the activity scheduler's 5-second check.
#pragma once

namespace lexora {

void RegisterHome();

}  // namespace lexora
