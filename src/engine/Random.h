// The process-wide random generator: unseeded by default, reseedable for reproducible runs.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max] (both ends included).
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();
    static std::mt19937& Generator();

    // The same draws from another generator (a seeded one handed to a feature).
    static int Range(std::mt19937& generator, int min, int max);
    static float Value(std::mt19937& generator);
};

}  // namespace engine
