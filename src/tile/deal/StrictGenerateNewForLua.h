// The deal generator as the game's scripts see it: the global StrictGenerateNewForLua with
// new(positions, curve, seed, M) (also StrictGenerateNewForLua(positions, curve, seed, M)), whose object
// answers :OnRandom(), :OnRefresh(cards) and :GetSeed().
//
// positions: a list of {cell, layer, z} (or {x = cell, y = layer, z = ...}); z = 1 is a face-up tile,
// anything else a deck tile. curve: nil (every triple at the hardest row) or a list of keys {time, value}
// or {time, value, inTangent, outTangent}, evaluated as the engine's curves are (cubic Hermite; a key
// without tangents takes the slopes of the straight lines to its neighbours, so a curve of two-value
// keys runs straight between them). seed: -1 takes whole seconds of game time at each use. M: the face
// count of the colouring, 0 or less for the raw triple numbers.
//
// Everything is checked before use (see StrictGenerateNew::Validate; a key count, a sane M, whole
// numbers where whole numbers are due), and every failure is raised as a script error.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "tile/deal/StrictGenerateNew.h"

namespace lexora {

class LuaEnv;

namespace deal {

class StrictGenerateNewForLua {
public:
    static constexpr int kMaxFaces = 1000;
    static constexpr int kMaxCurveKeys = 256;

    // Throws std::invalid_argument for a layout or M it refuses.
    StrictGenerateNewForLua(std::vector<DealPosition> inV3, const std::optional<engine::AnimationCurve>& curve, int seed, int M);

    // Throw std::runtime_error when the deal fails.
    std::vector<int> OnRandom();
    std::vector<int> OnRefresh(const std::vector<int>& cards);
    int GetSeed() const { return strictGenerateNew->Seed(); }

    StrictGenerateNew& Generator() { return *strictGenerateNew; }

    // Puts the StrictGenerateNewForLua table into a script environment.
    static void InstallBinding(LuaEnv& env);

private:
    std::unique_ptr<StrictGenerateNew> strictGenerateNew;
};

}  // namespace deal
}  // namespace lexora
