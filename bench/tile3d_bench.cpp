// The 3D tile pile with 300 tiles: one fixed physics step while the pile tumbles after the scatter
// push, the simulated time until every tile lies still after the push, and one camera ray cast against
// the settled pile. Each on Bullet (0) and on the deterministic stand-in (1).
// Targets: a step under 3 ms, settling in under 2 s of simulated time, a ray cast under 50 µs. A pile
// that never rests fails, and so does one with a tile stopped in the air (woken after the rest, no tile
// may fall).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Smoke.h"
#include "tile/modes/tile3d/Physics3D.h"
#include "tile/modes/tile3d/Tile3dFraming.h"
#include "tile/modes/tile3d/Tile3dLevelData.h"

namespace {

using namespace lexora::tile3d;
using engine::Quat;
using engine::Vec3;

constexpr int kTiles = 300;
const Vec3 kHalf{0.45f, 0.15f, 0.45f};

struct Pile {
    std::unique_ptr<Physics3D> physics;
    std::vector<int> tiles;
};

// 300 tiles over the 5 x 5 floor in layers, switched on, pushed as a level's start pushes them.
Pile MakePile(bool standIn) {
    Pile pile{standIn ? MakeStandInPhysics() : MakePhysics(), {}};
    AddPileWalls(*pile.physics, -2.8f);
    std::mt19937 random(7);
    for (int i = 0; i < kTiles; ++i) {
        const int layer = i / 25, cell = i % 25;
        const Vec3 p{-2.0f + static_cast<float>(cell % 5), 0.2f + 0.35f * static_cast<float>(layer), -2.0f + static_cast<float>(cell / 5)};
        const int body = pile.physics->AddBox(p, kHalf, 18, true);
        pile.physics->SetEnabled(body, true);
        pile.tiles.push_back(body);
    }
    for (int body : pile.tiles) {
        const float a = static_cast<float>(random() % 45), b = static_cast<float>(random() % 360);
        pile.physics->ApplyImpulse(body, (Quat::Euler({a, b, 0}) * Vec3(0, 1, 0)) * 10.0f);
    }
    return pile;
}

int Moving(const Pile& pile) {
    int n = 0;
    for (int body : pile.tiles) n += pile.physics->Resting(body) ? 0 : 1;
    return n;
}

void BM_PileStep300(benchmark::State& state) {
    Pile pile = MakePile(state.range(0) == 1);
    int steps = 0;
    for (auto _ : state) {
        if (steps == 180) {
            state.PauseTiming();
            pile = MakePile(state.range(0) == 1);
            steps = 0;
            state.ResumeTiming();
        }
        pile.physics->Step();
        ++steps;
    }
    state.SetLabel(state.range(0) == 1 ? "stand-in" : PhysicsName());
}
BENCHMARK(BM_PileStep300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PileSettleAfterPush300(benchmark::State& state) {
    double all = 0, most = 0;
    float woken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Pile pile = MakePile(state.range(0) == 1);
        state.ResumeTiming();
        // At most 20 s: from when nine tiles in ten rest, and all do, for half a second on end (a tile at
        // the top of its flight is still for a moment).
        constexpr int kHold = 30;
        int steps = 0, ninetyFrom = -1, allFrom = -1, ninety = 0;
        for (; steps < 1200; ++steps) {
            pile.physics->Step();
            const int moving = Moving(pile);
            ninetyFrom = moving <= kTiles / 10 ? (ninetyFrom < 0 ? steps : ninetyFrom) : -1;
            allFrom = moving == 0 ? (allFrom < 0 ? steps : allFrom) : -1;
            if (ninety == 0 && ninetyFrom >= 0 && steps - ninetyFrom >= kHold) ninety = ninetyFrom + 1;
            if (allFrom >= 0 && steps - allFrom >= kHold) break;
        }
        if (allFrom < 0) return state.SkipWithError("the pile did not come to rest within 20 s");
        steps = allFrom + 1;
        all = steps * Physics3D::kStep;
        most = ninety * Physics3D::kStep;
        state.PauseTiming();
        // Every tile woken: a tile that lay still in the air only because it slept falls now.
        std::vector<Vec3> lay;
        for (int body : pile.tiles) lay.push_back(pile.physics->Pose(body).position);
        for (int body : pile.tiles) pile.physics->SetFrozen(body, false);
        for (int i = 0; i < 60; ++i) pile.physics->Step();
        for (size_t i = 0; i < lay.size(); ++i) woken = std::max(woken, lay[i].y - pile.physics->Pose(pile.tiles[i]).position.y);
        state.ResumeTiming();
    }
    if (woken > 0.5f) {
        const std::string why = "a tile lay in the air: woken, it fell " + std::to_string(woken) + " m";
        return state.SkipWithError(why.c_str());
    }
    state.counters["all_rest_s"] = all;
    state.counters["goal_s"] = 2;
    state.counters["woken_fall_m"] = woken;
    state.counters["ninety_pct_rest_s"] = most;
    state.SetLabel(state.range(0) == 1 ? "stand-in" : PhysicsName());
}
BENCHMARK(BM_PileSettleAfterPush300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(lexora::bench::FixedIterations(3));

void BM_CameraRayCast300(benchmark::State& state) {
    Pile pile = MakePile(state.range(0) == 1);
    for (int i = 0; i < 600; ++i) pile.physics->Step();
    OrthoCamera camera;
    camera.orthographicSize = 5.4667f;
    camera.position = Vec3(0, 0, 0) - camera.Forward() * 30;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(-300, 300), y(-250, 300);
    int hits = 0;
    for (auto _ : state) {
        const Ray ray = camera.ScreenPointToRay({x(random), y(random)});
        const auto hit = pile.physics->RayCast(ray.origin, ray.direction, 9999, 0x40000);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetLabel(state.range(0) == 1 ? "stand-in" : PhysicsName());
}
BENCHMARK(BM_CameraRayCast300)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
