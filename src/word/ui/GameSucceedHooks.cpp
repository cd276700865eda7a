/*
 * Holds one shared table of hooks, built on first use.
 */
#include "word/ui/GameSucceedHooks.h"

namespace lexora {

GameSucceedHooks& GameSucceedHooks::Current() {
    static GameSucceedHooks hooks;
    return hooks;
}

}  // namespace lexora
