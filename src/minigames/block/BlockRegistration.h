// The block puzzle's wiring, called from the composition root: its page component and the driver's
// "block" command.
#pragma once

namespace lexora::block {

void RegisterBlock();

}  // namespace lexora::block
