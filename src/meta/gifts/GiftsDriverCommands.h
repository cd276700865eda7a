// The automation driver's "gifts" command.
#pragma once

namespace lexora {

void AddGiftsDriverCommands();

}  // namespace lexora
