/*
 * Turns draws of a Mersenne Twister, either the one shared instance, seeded from the random device
 * on first use, or one the caller passes in, into integers and floats.
 */
#include "engine/Random.h"

namespace engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) { return Range(Generator(), min, max); }

int Random::Range(std::mt19937& generator, int min, int max) {
    if (max <= min) return min;
    // The distribution includes its upper bound, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(generator);
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    float t = Value();
    return min + (max - min) * t;
}

float Random::Value() { return Value(Generator()); }

float Random::Value(std::mt19937& generator) {
    // 24 random bits mapped onto [0, 1] inclusive.
    uint32_t bits = generator() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

}  // namespace engine
