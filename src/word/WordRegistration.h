// The word game's part of the game: its configuration tables and its answers to the other folders
// (WordGameApi).
#pragma once

namespace lexora {

void RegisterWord();
// Undoes RegisterWord and puts the word game's class-wide state back as at start: no answers to the other
// folders, no shuffle tuning source, the session's swipe, shop and level counters at 0, no scene loaded
// (one of the resets of Registrations::ResetAll, from the composition root's table).
void UnregisterWord();

}  // namespace lexora
