/*
 * Holds the one shared AdvertHooks set, created on first use with empty slots.
 */
#include "ads/AdvertHooks.h"

namespace lexora {

AdvertHooks& AdvertHooks::Current() {
    static AdvertHooks hooks;
    return hooks;
}

}  // namespace lexora
