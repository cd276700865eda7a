// The one draw rule of level-map generation, on the engine's random source.
#pragma once

namespace lexora::LevelMapRandom {

// draw(a, b): a value from a to b - 1 when a < b; a when a == b; from b + 1 to a when a > b.
int Draw(int a, int b);
// True with the chance numerator / denominator, drawn as draw(0, denominator) < numerator.
bool Chance(int numerator, int denominator);

}  // namespace lexora::LevelMapRandom
