// The benchmarks' smoke run: with LEXORA_BENCH_SMOKE set in the environment (the test build's `bench`
// tests set it), every case runs once at its smallest size, to show that it runs to its end and that its
// self-checks hold. A smoke run's figures mean nothing.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace lexora::bench {

inline bool Smoke() {
    static const bool smoke = [] {
        const char* value = std::getenv("LEXORA_BENCH_SMOKE");
        return value && *value && *value != '0';
    }();
    return smoke;
}

// A size (a count of items, rounds, iterations) as measured, or the small one of a smoke run.
template <class T>
T Sized(T measured, T small) {
    return Smoke() ? small : measured;
}

// A case's fixed iteration count: one in a smoke run.
inline int64_t FixedIterations(int64_t measured) { return Sized<int64_t>(measured, 1); }

// A case's own minimum measuring time in seconds (it overrides --benchmark_min_time): next to none in a
// smoke run.
inline double OwnMinTime(double seconds) { return Sized(seconds, 1e-9); }

}  // namespace lexora::bench
