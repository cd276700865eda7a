// The home gifts' part of the game: installs the gifts interface (GiftsApi) and the return reward's
// record, the pages' components ("DailyReward", "UIWelcomeGift", "UICompensateGift") and the driver
// command "gifts".
#pragma once

#include <string>

namespace lexora {

void RegisterGifts();
// Puts back what RegisterGifts set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterGifts();
// The start-up task "ReturnRewardManager.Init": the return reward's manager, and a sign-in gift whose
// grant the end of the game cut.
void InitReturnReward();
// The start-up task "CompensateManager.Init": the held compensation and the server's answer.
void InitCompensate();
// What the driver's "gifts state" prints, as one JSON line.
std::string GiftsStateText();

}  // namespace lexora
