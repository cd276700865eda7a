/*
 * Defines the class-wide members that the header only declares, and registers some state with
 * WatchState during static initialisation.
 */
#include "word/Board.h"

#include "app/core/ClassState.h"

namespace lexora {

std::string Board::pending;
const char* const Board::kTitle = "Board";

int Board::Count() {
    static int calls = 0;
    return ++calls;
}

namespace {
int gRounds = 0;
const char* const kLabel = "rounds";
// The comma operator runs the calls in order; kListed keeps the final true.
const bool kListed = (WatchState("Board::lastScore", Board::lastScore), WatchStateBy("Board::onCleared listener", [] { return !Board::onCleared; }),
                      WatchState("Board::Cell::made", Board::Cell::made), true);
}  // namespace

}  // namespace lexora
