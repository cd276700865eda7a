// The endless gift's and the offer packs' part of the game: installs their interface (OffersApi), the
// page's components ("UIEndlessGift" and its step view) and the driver command "offers".
#pragma once

#include <string>

namespace lexora {

void RegisterOffers();
// Puts back what RegisterOffers set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterOffers();
// The start-up tasks "HolidayPackManager.Init", "IceBreakManager.Init", "LoopPackManager.Init" and
// "EndlessGiftManager.Init".
void InitHolidayPacks();
void InitIceBreak();
void InitLoopPacks();
void InitEndlessGift();
// What the driver's "offers state" prints, as one JSON line.
std::string OffersStateText();

}  // namespace lexora
