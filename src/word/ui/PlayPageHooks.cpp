/*
 * Holds the play page's one shared hook table, built on first use.
 */
#include "word/ui/PlayPageHooks.h"

namespace lexora {

PlayPageHooks& PlayPageHooks::Current() {
    static PlayPageHooks hooks;
    return hooks;
}

}  // namespace lexora
