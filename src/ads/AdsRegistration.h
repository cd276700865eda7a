// The adverts feature's part of the game: the launch screen's tracking-permission panel.
#pragma once

namespace lexora {

void RegisterAds();

}  // namespace lexora
