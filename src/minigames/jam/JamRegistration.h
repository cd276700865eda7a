// The jam puzzle's wiring, called from the composition root: the map component of the templates, the
// scene "Jam", the driver's "jam" command and the engine of the tile activity's play mode 5.
#pragma once

namespace lexora::jam {

void RegisterJam();

}  // namespace lexora::jam
