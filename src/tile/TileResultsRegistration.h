// The tile activity's result and continue pages: their components, the pop-ups of the continue host
// page "UITileSlotFull" and the driver's "tileresult" command. Called from RegisterTile.
#pragma once

namespace lexora {

void RegisterTileResults();

}  // namespace lexora
