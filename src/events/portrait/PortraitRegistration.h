// The portrait collections' part of the game: installs their interface (PortraitApi), registers the
// event's activity kind, the cloud modules "PortraitData" and "PortraitMiniGameData", the pages'
// components and the driver command "portrait".
#pragma once

#include <string>

namespace lexora {

void RegisterPortrait();
// Puts back what RegisterPortrait set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterPortrait();
// The tile activity's copy: its item kind (Acorn_Mini_Game), its cloud module "PortraitMiniGameData" and
// its place behind the mini_Game pages (part of RegisterPortrait).
void RegisterPortraitMiniGame();
// The start-up tasks "PortraitManager.Init", "PortraitMiniGameManager.Init" and "BasicOutputManager.Init".
void InitPortraitManager();
void InitPortraitMiniGameManager();
void InitBasicOutput();
// What the driver's "portrait state" prints: the window, the counters, the current case's portraits
// and the open event page, as one JSON line.
std::string PortraitStateText();

}  // namespace lexora
