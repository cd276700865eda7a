// The portrait event's part of the game: installs its interface (PortraitApi), registers its activity
// kind, its cloud module "PortraitData", its page's components and the driver command "portrait".
#pragma once

#include <string>

namespace lexora {

void RegisterPortrait();
// The start-up tasks "PortraitManager.Init" and "BasicOutputManager.Init".
void InitPortraitManager();
void InitBasicOutput();
// What the driver's "portrait state" prints: the window, the counters, the current case's portraits
// and the open event page, as one JSON line.
std::string PortraitStateText();

}  // namespace lexora
