// The home feature's part of the game: the top bar, the home page's tutorial positions and the home
// page a returning player enters.
#pragma once

namespace lexora {

void RegisterHome();

}  // namespace lexora
