// The info page's part of the game: the sub-tab framework's badge tab (function 10), the info page
// "UIInfoNew", the badge case pages "UIBadgeCase" and "UIBadgeCaseNew", and the driver's "info" command.
#pragma once

#include <string>

namespace lexora {

void RegisterInfo();
// The driver's "info state" line: the open info page with its tabs and the badge case views.
std::string InfoStateText();

}  // namespace lexora
