/*
 * Holds two class-wide integers, each zero until code assigns it.
 */
#pragma once

namespace lexora {

class Board {
public:
    static inline int lastScore = 0;
    static inline int shown = 0;
};

}  // namespace lexora
