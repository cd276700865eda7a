/*
 * Builds the shared feature set on the first call, with every pointer null until a feature
 * installs its answers.
 */
#include "home/HomeFeatures.h"

namespace lexora {

HomeFeatures& HomeFeatures::Current() {
    static HomeFeatures features;
    return features;
}

}  // namespace lexora
