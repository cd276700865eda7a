// The chapter map, the tutorials and their overlays, and the tile level replay pop-up: their pages and
// components in the template registry (called from RegisterHome).
#pragma once

namespace lexora {

void RegisterMapAndGuides();

}  // namespace lexora
