// The automation driver's "killtrial" command, which the kill trials of tests/killtrials script the game
// with (see its README): it sets a player's state up, presses a button only when it shows, marks the
// window the trials kill in and prints the one line a trial is judged by.
#pragma once

namespace lexora {

void RegisterKillTrialCommand();

}  // namespace lexora
