// The lucky wheel's part of the game: its pages' and widgets' components, the grant of item 5000001
// (free spins), and the driver command "wheel" ("wheel state" prints the manager's and the open wheel
// page's state as one JSON line; "wheel seed N" seeds the draws).
#pragma once

#include <string>

namespace lexora {

void RegisterWheel();
// The start-up task "WheelManager.Init".
void InitWheel();
std::string WheelStateText();

}  // namespace lexora
