// The online feature's part of the game: the server's start-up configuration and the launch screen's
// notice box.
#pragma once

namespace lexora {

void RegisterOnline();

}  // namespace lexora
