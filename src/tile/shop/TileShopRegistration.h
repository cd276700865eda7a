// The tile prop pages' components, for the template loader.
#pragma once

namespace lexora {

void RegisterTileShop();

}  // namespace lexora
