// Layouts and checks shared by the deal generator's tests and benchmark: pyramids (floor k holds
// (W - k) x (H - k) tiles at half offsets), face-up towers beside them and deck stacks below, and the
// replay checker, which plays a deal triple by triple in dealing order and reports the largest hand it
// needed (it builds its own cover test from the cells, independent of the generator).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "tile/deal/StrictGenerateNew.h"
#include "tile/engine2d/TileGeometry.h"

namespace lexora::deal::fixture {

struct LayoutShape {
    int tiles = 60;        // total, a multiple of 3
    double darkShare = 0;  // share of deck tiles, in stacks below the pyramid
    int towers = 0;        // face-up towers of towerHeight beside the pyramid
    int towerHeight = 5;
};

// A pyramid of at least `light` tiles, the top floors trimmed to the count.
inline std::vector<DealPosition> Pyramid(int light, int width, int height) {
    std::vector<DealPosition> out;
    for (int k = 0; static_cast<int>(out.size()) < light; ++k) {
        if (width - k <= 0 || height - k <= 0) {
            // Past the apex: widen and start again.
            return Pyramid(light, width + 1, height + 1);
        }
        for (int j = 0; j < height - k && static_cast<int>(out.size()) < light; ++j) {
            for (int i = 0; i < width - k && static_cast<int>(out.size()) < light; ++i) {
                out.push_back({TileUtils::V2ToId(2 * i + k, 2 * j + k), k, 1});
            }
        }
    }
    return out;
}

inline std::vector<DealPosition> Layout(const LayoutShape& shape, int width = 0) {
    const int dark = static_cast<int>(shape.tiles * shape.darkShare);
    const int tower = shape.towers * shape.towerHeight;
    const int light = shape.tiles - dark - tower;
    if (width <= 0) width = std::max(3, static_cast<int>(std::sqrt(light * 0.55)) + 1);
    const int height = std::max(3, std::min(40, width + 1));
    std::vector<DealPosition> out = Pyramid(light, width, height);
    for (int t = 0; t < shape.towers; ++t) {
        const int x = -4 - 3 * (t % 10), y = 3 * (t / 10);
        for (int k = 0; k < shape.towerHeight; ++k) out.push_back({TileUtils::V2ToId(x, y), k, 1});
    }
    const int stacks = dark == 0 ? 0 : std::max(1, dark / 6);
    for (int s = 0; s < stacks; ++s) {
        const int h = dark / stacks + (s < dark % stacks ? 1 : 0);
        const int x = 3 * (s % 16), y = -4 - 3 * (s / 16);
        for (int k = 0; k < h; ++k) out.push_back({TileUtils::V2ToId(x, y), k, 0});
    }
    return out;
}

// A random layout of 3 to maxTiles tiles (a multiple of 3): a pyramid of random proportions, maybe towers,
// maybe deck stacks, in a shuffled input order.
inline std::vector<DealPosition> RandomLayout(std::mt19937& rng, int maxTiles) {
    auto draw = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    LayoutShape shape;
    shape.tiles = 3 * draw(1, maxTiles / 3);
    shape.darkShare = draw(0, 2) == 0 ? 0.0 : draw(0, 30) / 100.0;
    shape.towerHeight = draw(2, 5);
    shape.towers = draw(0, 2) == 0 ? std::min(3, shape.tiles / (3 * shape.towerHeight)) : 0;
    std::vector<DealPosition> out = Layout(shape, draw(2, 8));
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

// Plays the dealt tiles triple by triple: each tile of the triple still on the layout first sends the
// tiles lying on it into the hand, then joins it; a full triple leaves. The largest hand needed, or -1
// when the deal is not in whole triples of one card or a tile repeats.
inline int ReplayLargestHand(const std::vector<DealPosition>& positions, const std::vector<int>& order, const std::vector<int>& cards) {
    const size_t n = positions.size();
    if (order.size() != n || n % 3 != 0) return -1;
    std::vector<int> state(n, 0);  // 0 layout, 1 hand, 2 gone
    int hand = 0, largest = 0;
    auto covers = [&](size_t upper, size_t lower) {
        return positions[upper].y > positions[lower].y && TileUtils::Collide(positions[upper].x, positions[lower].x);
    };
    // Tiles on `lower`, transitively, still on the layout.
    auto lift = [&](size_t lower) {
        std::vector<size_t> stack{lower};
        std::vector<char> seen(n, 0);
        while (!stack.empty()) {
            const size_t at = stack.back();
            stack.pop_back();
            for (size_t u = 0; u < n; ++u) {
                if (state[u] == 0 && !seen[u] && covers(u, at)) {
                    seen[u] = 1;
                    state[u] = 1;
                    largest = std::max(largest, ++hand);
                    stack.push_back(u);
                }
            }
        }
    };
    for (size_t t = 0; t < n / 3; ++t) {
        for (size_t k = 0; k < 3; ++k) {
            const int tile = order[3 * t + k];
            if (tile < 0 || static_cast<size_t>(tile) >= n || state[static_cast<size_t>(tile)] == 2) return -1;
            if (cards[static_cast<size_t>(tile)] != cards[static_cast<size_t>(order[3 * t])]) return -1;
            if (state[static_cast<size_t>(tile)] == 0) {
                lift(static_cast<size_t>(tile));
                state[static_cast<size_t>(tile)] = 1;
                largest = std::max(largest, ++hand);
            }
        }
        for (size_t k = 0; k < 3; ++k) state[static_cast<size_t>(order[3 * t + k])] = 2;
        hand -= 3;
    }
    return largest;
}

}  // namespace lexora::deal::fixture
