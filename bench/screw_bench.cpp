// The screw puzzle's view: a tap (one point query and the covered-screw test on Box2D) among 50 boards
// on eight layers, and a physics step with 50 hinged boards swinging.
#include <benchmark/benchmark.h>

#include <cmath>

#include "tile/modes/screw/Physics2D.h"
#include "tile/modes/screw/TapResolver.h"

namespace {

using lexora::screw::MakeBox2DPhysics;
using lexora::screw::Physics2D;
using lexora::screw::TapBoard;
using lexora::screw::TapResolver;
using engine::Vec2;

std::vector<std::vector<Vec2>> Bar() { return {{{-1.2f, -0.3f}, {1.2f, -0.3f}, {1.2f, 0.3f}, {-1.2f, 0.3f}}}; }

// 50 bars of two screws each, five columns by ten rows, overlapping their neighbours, layers 0 to 7.
struct Boards {
    std::unique_ptr<Physics2D> physics = MakeBox2DPhysics();
    TapResolver tap{physics.get()};
    std::vector<Vec2> screws;
    explicit Boards(bool hang) {
        std::vector<TapBoard> boards;
        std::vector<Vec2> local;
        std::vector<int> of;
        for (int i = 0; i < 50; ++i) {
            const Vec2 at{-3.6f + 1.8f * static_cast<float>(i % 5), -4.0f + 0.8f * static_cast<float>(i / 5)};
            const int body = physics->AddBoard(Bar(), at, static_cast<float>((i * 37) % 40) - 20, i % 8);
            boards.push_back({body, i % 8, 2 * i, 2});
            for (float x : {-0.9f, 0.9f}) {
                local.push_back({x, 0});
                of.push_back(i);
            }
            if (hang) physics->Hang(body, {0.9f, 0});
        }
        tap.Reset(boards, local, of);
        for (int s = 0; s < tap.ScrewCount(); ++s) screws.push_back(tap.ScrewWorld(s));
    }
};

void BM_ScrewTap(benchmark::State& state) {
    Boards b(false);
    size_t i = 0;
    for (auto _ : state) {
        const Vec2 p = b.screws[i++ % b.screws.size()];
        benchmark::DoNotOptimize(b.tap.Resolve({p.x + 0.05f, p.y}, false));
    }
}
BENCHMARK(BM_ScrewTap)->Unit(benchmark::kMicrosecond);

// The first second after 50 boards start to hang (before any comes to rest): the time per step.
void BM_ScrewPhysicsStep50Hinged(benchmark::State& state) {
    constexpr int kSteps = 60;
    for (auto _ : state) {
        state.PauseTiming();
        Boards b(true);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) b.physics->Step();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
    state.counters["us_per_step"] = benchmark::Counter(static_cast<double>(state.iterations() * kSteps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScrewPhysicsStep50Hinged)->Unit(benchmark::kMillisecond);

}  // namespace
