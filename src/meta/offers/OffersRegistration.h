// The endless gift's and the offer packs' part of the game: installs their interface (OffersApi), the
// page's components ("UIEndlessGift" and its step view) and the driver command "offers".
#pragma once

#include <string>

namespace lexora {

void RegisterOffers();
// The start-up tasks "HolidayPackManager.Init", "IceBreakManager.Init", "LoopPackManager.Init" and
// "EndlessGiftManager.Init".
void InitHolidayPacks();
void InitIceBreak();
void InitLoopPacks();
void InitEndlessGift();
// What the driver's "offers state" prints, as one JSON line.
std::string OffersStateText();

}  // namespace lexora
