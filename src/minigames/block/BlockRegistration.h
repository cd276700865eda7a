// The block puzzle's wiring, called from the composition root: its page component, the driver's
// "block" command and its engine for the tile activity's play mode 4.
#pragma once

namespace lexora::block {

void RegisterBlock();

}  // namespace lexora::block
