// The board tests' fixture, built into this folder's test program too: the play page's tests play
// levels on the same board.
#include "../BoardFixture.cpp"
