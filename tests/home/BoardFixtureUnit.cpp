// The board tests' fixture, built into this folder's test program too: the map and the tutorials run
// on the whole game, with its play page and board.
#include "../word/BoardFixture.cpp"
