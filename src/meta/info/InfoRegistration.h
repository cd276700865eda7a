// The info page's part of the game: the sub-tab framework's badge tab (function 10), the info page
// "UIInfoNew", the badge case pages "UIBadgeCase" and "UIBadgeCaseNew", and the driver's "info" command.
#pragma once

#include <string>

namespace lexora {

void RegisterInfo();
// Puts back what RegisterInfo set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterInfo();
// The driver's "info state" line: the open info page with its tabs and the badge case views.
std::string InfoStateText();

}  // namespace lexora
