// The word game's part of the game: its configuration tables and its answers to the other folders
// (WordGameApi).
#pragma once

namespace lexora {

void RegisterWord();

}  // namespace lexora
