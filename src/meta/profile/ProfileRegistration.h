// The profile feature's part of the game: the themes (the theme catalogue, theme items, themed texts)
// and the launch screen's retry page.
#pragma once

namespace lexora {

void RegisterProfile();

}  // namespace lexora
