// The word game's part of the game: its configuration tables and its answers to the other folders
// (WordGameApi).
#pragma once

namespace lexora {

void RegisterWord();
// Undoes RegisterWord and puts the word game's class-wide state back as at start: no answers to the other
// folders, no shuffle tuning source, the session's swipe and level counters at 0. Joins the one reset
// (Registrations::ResetAll) when RegisterWord runs.
void UnregisterWord();

}  // namespace lexora
