// The automation driver's "mining" command.
#pragma once

namespace lexora {

void AddMiningDriverCommands();

}  // namespace lexora
