// The automation driver's "wheel" command.
#pragma once

namespace lexora {

void AddWheelDriverCommands();

}  // namespace lexora
