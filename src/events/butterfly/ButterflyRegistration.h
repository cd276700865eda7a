// Registers the butterfly collection with the game: its interface, its season kind with the activity
// scheduler, its cloud module, its play-page counter component and its driver command.
#pragma once

namespace lexora {

void RegisterButterfly();
// The start-up task "ButterflySceneManager.Init".
void InitButterflyScenes();

}  // namespace lexora
