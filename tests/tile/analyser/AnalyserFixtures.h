// Layouts for the analyser's tests and benchmark: deal generator outputs on the deal tests' pyramids
// (with towers and deck stacks), in floor order so every covering tile has the larger index, and small
// hand-laid boards.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "../deal/DealFixtures.h"
#include "engine/anim/AnimationCurve.h"
#include "tile/deal/AIHard2.h"
#include "tile/deal/StrictGenerateNew.h"
#include "tile/engine2d/TileGeometry.h"

namespace lexora::deal::fixture {

struct DealtLayout {
    std::string name;
    std::vector<AnalyserNode> nodes;
};

// A dealt layout of the shape, along a flat curve at `level` (0 easiest, 1 hardest), coloured onto m
// faces (0: one kind per triple).
inline DealtLayout Dealt(const LayoutShape& shape, float level, int m, int seed) {
    std::vector<DealPosition> positions = Layout(shape);
    const engine::AnimationCurve curve = engine::AnimationCurve::Constant(0, 1, level);
    std::mt19937 engine(static_cast<uint32_t>(seed));
    StrictGenerateNew gen(positions, &curve);
    gen.SetRandom(DealRandom(engine));
    gen.SetSeed(seed);
    gen.SetM14(m);
    gen.SetLogging(false);
    const DealResult r = gen.OnRandom();
    DealtLayout out;
    out.name = std::to_string(shape.tiles) + " tiles, curve " + std::to_string(level) + ", " + std::to_string(m) + " faces, seed " +
               std::to_string(seed);
    if (!r.ok) return out;
    for (size_t i = 0; i < positions.size(); ++i) {
        out.nodes.push_back({positions[i].z == 1, positions[i].x, positions[i].y, r.cards[i]});
    }
    return out;
}

// The 100 generator layouts of 90 to 300 tiles: curves 0, 0.5 and 1, 0, 8 or 14 faces, some with deck
// stacks and towers.
inline std::vector<DealtLayout> GeneratorLayouts(int count = 100) {
    std::vector<DealtLayout> out;
    const float curves[] = {0.0f, 0.5f, 1.0f};
    const int faces[] = {0, 8, 14};
    for (int k = 0; k < count; ++k) {
        LayoutShape shape;
        shape.tiles = 90 + 3 * ((k * 37) % 71);  // 90 .. 300
        shape.darkShare = k % 4 == 1 ? 0.1 : 0.0;
        shape.towers = k % 5 == 2 ? 2 : 0;
        shape.towerHeight = 3;
        out.push_back(Dealt(shape, curves[k % 3], faces[(k / 3) % 3], 1000 + k));
    }
    return out;
}

inline AnalyserNode Tile(int x, int y, int floor, int card, bool look = true) { return {look, TileUtils::V2ToId(x, y), floor, card}; }

}  // namespace lexora::deal::fixture
