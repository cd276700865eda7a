/*
 * Draws whole numbers between bounds given in either order.
 */
#include "word/LevelMapRandom.h"

#include "engine/Random.h"

namespace lexora::LevelMapRandom {

int Draw(int a, int b) {
    if (a < b) return engine::Random::Range(a, b);
    if (a == b) return a;
    // Draw(5, 2) becomes Range(3, 6), so 5 can come up and 2 cannot.
    return engine::Random::Range(b + 1, a + 1);
}

bool Chance(int numerator, int denominator) { return Draw(0, denominator) < numerator; }

}  // namespace lexora::LevelMapRandom
