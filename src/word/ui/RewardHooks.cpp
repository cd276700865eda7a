/*
 * Hands every caller the same hook set, built on first use.
 */
#include "word/ui/RewardHooks.h"

namespace lexora {

RewardHooks& RewardHooks::Current() {
    static RewardHooks hooks;
    return hooks;
}

}  // namespace lexora
