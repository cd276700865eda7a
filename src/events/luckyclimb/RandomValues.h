// A weighted pool of the lucky climb: each distinct value with its weight, kept in the order the values
// were first added (draws and reports depend on that order), and the sum of the weights. A draw takes
// one number r (0 <= r < total) from the engine's shared generator and returns the first value whose
// weight span [b, b + w) holds r; a weight of 0 stays in the pool and is never drawn. An empty pool, or
// one whose weights are all 0, fails the draw with "Random string pool is invaild!".
#pragma once

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace lexora::luckyclimb {

class MtLuckPoolError : public std::runtime_error {
public:
    MtLuckPoolError() : std::runtime_error("Random string pool is invaild!") {}
};

template <class T>
class RandomValues {
public:
    int totalWeights = 0;
    std::vector<std::pair<T, int>> randomPool;

    void AddValueToPool(const T& s, int weight) {
        totalWeights += weight;
        for (auto& [value, w] : randomPool) {
            if (value == s) {
                w += weight;
                return;
            }
        }
        randomPool.emplace_back(s, weight);
    }

    void RemoveValue(const T& s) {
        for (auto it = randomPool.begin(); it != randomPool.end(); ++it) {
            if (it->first == s) {
                totalWeights -= it->second;
                randomPool.erase(it);
                return;
            }
        }
    }

    void Clear() {
        totalWeights = 0;
        randomPool.clear();
    }

    bool Contains(const T& s) const {
        for (const auto& entry : randomPool) {
            if (entry.first == s) return true;
        }
        return false;
    }

    // The value whose span holds r.
    const T& ValueAt(int r) const {
        int b = 0;
        for (const auto& [value, w] : randomPool) {
            if (b <= r && r < b + w) return value;
            b += w;
        }
        throw MtLuckPoolError();
    }

    T GetRandomValue() const {
        int r = totalWeights > 0 ? engine::Random::Range(0, totalWeights) : 0;
        // The number passes through a float, as the engine's draw does (exact below 2^24).
        r = static_cast<int>(std::floor(static_cast<float>(r)));
        return ValueAt(r);
    }
};

}  // namespace lexora::luckyclimb
