// The automation driver's "butterfly" command.
#pragma once

namespace lexora {

void AddButterflyDriverCommands();

}  // namespace lexora
