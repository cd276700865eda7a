// The automation driver's "cards" command.
#pragma once

namespace lexora {

void AddCardDriverCommands();

}  // namespace lexora
