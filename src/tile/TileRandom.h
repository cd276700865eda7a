// The tile activity's seeded generator: the same seed gives the same draws on every build and machine
// (the standard library's distributions differ between implementations, so they are not used). A
// PCG32 generator (XSH RR output, stream 54 as in the generator's reference demo) with an unbiased
// reduction to a range.
#pragma once

#include <cstdint>

namespace lexora {

class TileRandom {
public:
    explicit TileRandom(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed) {
        state_ = 0;
        Next();
        state_ += seed;
        Next();
    }

    // The next 32 random bits.
    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, bound); 0 when bound is 0. Draws again while the value lies in the uneven tail.
    uint32_t Below(uint32_t bound) {
        if (bound == 0) return 0;
        const uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            const uint32_t r = Next();
            if (r >= threshold) return r % bound;
        }
    }

    // Uniform in [min, max] (both included); min when max < min.
    int Range(int min, int max) {
        if (max <= min) return min;
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min + 1);
        return static_cast<int>(static_cast<int64_t>(min) + Below(span));
    }

private:
    static constexpr uint64_t kIncrement = (54ULL << 1u) | 1u;
    uint64_t state_ = 0;
};

}  // namespace lexora
