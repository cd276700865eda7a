// Registers the butterfly collection with the game: its interface, its season kind with the activity
// scheduler, its cloud module, its play-page counter component and its driver command.
#pragma once

namespace lexora {

void RegisterButterfly();
// Puts back what RegisterButterfly set up and the feature's class-wide state (one of the resets of
// Registrations::ResetAll, from the composition root's table).
void UnregisterButterfly();
// The start-up task "ButterflySceneManager.Init".
void InitButterflyScenes();

}  // namespace lexora
