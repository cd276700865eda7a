// The tile deal generator beside the plain list-walking form the tests keep: pyramids of 60, 150, 300 and
// 450 tiles (two 5-high towers, 20 % deck tiles in stacks), curves flat 0 / 0.5 / 1, a ramp and a
// sawtooth, M 0, 8 and 14, seeds 1 to 1000 in turn.
//
// Deal/...: a whole OnRandom on a new generator (cover graph, deal, colouring); its counters give the
// median and 99th percentile of the phases in milliseconds (init_*, deal_*, colour_*), the fallback
// rate and the row fidelity (share of triples dealt at the row the curve asked for).
// Naive/...: the same deals by the plain form, for the ratio.
// Quality/...: over seeds 1..1000 at one size: fallback rate, row fidelity, replay-check violations and
// whether a second run gives the same cards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "Smoke.h"
#include "engine/anim/AnimationCurve.h"
#include "tile/deal/DealFixtures.h"
#include "tile/deal/NaiveDeal.h"
#include "tile/deal/StrictGenerateNew.h"

namespace {

using namespace lexora::deal;
using Clock = std::chrono::steady_clock;

// The ids are the second benchmark argument and must keep step with kCurveNames. Any id outside 0
// to 3 gives the sawtooth: three climbs from 0 to 1, each dropping back within a hundredth of the
// range.
engine::AnimationCurve CurveOf(int id) {
    switch (id) {
        case 0: return engine::AnimationCurve::Constant(0, 1, 0);
        case 1: return engine::AnimationCurve::Constant(0, 1, 0.5f);
        case 2: return engine::AnimationCurve::Constant(0, 1, 1);
        case 3: return engine::AnimationCurve::Linear(0, 0, 1, 1);
        default:
            return engine::AnimationCurve({{0, 0, 3, 3}, {0.33f, 1, 3, -3}, {0.34f, 0, 3, 3}, {0.66f, 1, 3, -3}, {0.67f, 0, 3, 3}, {1, 1, 3, 3}});
    }
}
// Indexed by the curve id without a bounds check, so a new curve needs a name here as well as a
// case in CurveOf.
const char* kCurveNames[] = {"flat0", "flat0.5", "flat1", "ramp", "sawtooth"};

std::vector<DealPosition> LayoutOf(int tiles) { return fixture::Layout({tiles, 0.2, 2, 5}); }

// A floating-point count keeps the fraction: 1500 microseconds become 1.5, not 1.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes its list by value because it sorts it. The result is an element of the list, never an
// average of two: with 4 values, q = 0.5 picks index 2, the upper of the middle pair. The clamp
// keeps q = 1 inside the list, and an empty list gives 0.
double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// Compares position by position over the shorter list: {1, 2, 3} against {1, 2, 4, 5} gives 2 of
// 3. With nothing to compare the result is 1, so an empty record counts as a full match.
double Fidelity(const std::vector<int>& hards, const std::vector<int>& asked) {
    const size_t n = std::min(hards.size(), asked.size());
    if (n == 0) return 1;
    size_t same = 0;
    for (size_t i = 0; i < n; ++i) same += hards[i] == asked[i] ? 1 : 0;
    return static_cast<double>(same) / static_cast<double>(n);
}

void Deal(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    const engine::AnimationCurve curve = CurveOf(static_cast<int>(state.range(1)));
    const int m = static_cast<int>(state.range(2));
    const std::vector<DealPosition> positions = LayoutOf(tiles);
    std::mt19937 engine;
    std::vector<double> init, deal, colour;
    int seed = 0, fellBack = 0;
    double fidelity = 0;
    for (auto _ : state) {
        // Runs 1, 2, up to 1000 and then back to 1, since 1000 % 1000 + 1 is 1.
        seed = seed % 1000 + 1;
        const auto t0 = Clock::now();
        StrictGenerateNew gen(positions, &curve);
        gen.SetRandom(DealRandom(engine));
        gen.SetLogging(false);
        // The engine is shared by all passes, so it is seeded anew before Init. Otherwise a deal
        // would depend on how many numbers the earlier passes drew.
        engine.seed(static_cast<uint32_t>(seed));
        gen.Init();
        const auto t1 = Clock::now();
        const bool ok = gen.DoRandom();
        const auto t2 = Clock::now();
        // Colouring applies to a successful deal with M above 0. In other passes the phase is
        // close to zero but is still recorded, which pulls colour_med down when fallbacks are
        // frequent.
        if (ok && m > 0) gen.Mod14(m);
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(gen.Cards().data());
        init.push_back(Ms(t1 - t0));
        deal.push_back(Ms(t2 - t1));
        colour.push_back(Ms(t3 - t2));
        fellBack += ok ? 0 : 1;
        // Failed deals are added too, so the mean printed below is over all runs and not just over
        // the successful ones.
        fidelity += Fidelity(gen.RecordHards(), gen.RecordOffsetHard());
    }
    const double runs = static_cast<double>(init.size());
    state.counters["init_med"] = Quantile(init, 0.5);
    state.counters["init_p99"] = Quantile(init, 0.99);
    state.counters["deal_med"] = Quantile(deal, 0.5);
    state.counters["deal_p99"] = Quantile(deal, 0.99);
    state.counters["colour_med"] = Quantile(colour, 0.5);
    state.counters["fallback"] = fellBack / runs;
    state.counters["fidelity"] = fidelity / runs;
    // kIsRate makes the library divide the count by the measured time.
    state.counters["deals/s"] = benchmark::Counter(runs, benchmark::Counter::kIsRate);
    state.SetLabel(kCurveNames[state.range(1)]);
}

// One generator per layout, dealt again and again (the cover graph is built once).
void Redeal(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    const engine::AnimationCurve curve = CurveOf(static_cast<int>(state.range(1)));
    const std::vector<DealPosition> positions = LayoutOf(tiles);
    std::mt19937 engine;
    // Built before the loop, so its construction is not timed. Each pass sets a new seed and runs
    // the whole OnRandom, with M set once for all of them.
    StrictGenerateNew gen(positions, &curve);
    gen.SetRandom(DealRandom(engine));
    gen.SetLogging(false);
    gen.SetM14(static_cast<int>(state.range(2)));
    int seed = 0;
    for (auto _ : state) {
        seed = seed % 1000 + 1;
        gen.SetSeed(seed);
        benchmark::DoNotOptimize(gen.OnRandom().cards.data());
    }
    state.counters["deals/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(kCurveNames[state.range(1)]);
}

void Naive(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    const engine::AnimationCurve curve = CurveOf(static_cast<int>(state.range(1)));
    const int m = static_cast<int>(state.range(2));
    const std::vector<DealPosition> positions = LayoutOf(tiles);
    // The plain form takes finished rows instead of a curve. They are worked out once here,
    // outside both timed phases.
    const std::vector<int> rows = StrictGenerateNew::RowsFromCurve(tiles, &curve);
    std::mt19937 engine;
    std::vector<double> init, deal;
    int seed = 0;
    for (auto _ : state) {
        seed = seed % 1000 + 1;
        const auto t0 = Clock::now();
        naive::NaiveDeal ref(positions, rows, DealRandom(engine));
        engine.seed(static_cast<uint32_t>(seed));
        ref.M_Card = 1;
        ref.Init();
        const auto t1 = Clock::now();
        const bool ok = ref.DoRandom();
        // Colouring falls inside the deal phase here, while Deal times it apart. Compare this
        // deal_med with deal_med and colour_med of Deal together.
        if (ok && m > 0) ref.Mod14(m);
        const auto t2 = Clock::now();
        init.push_back(Ms(t1 - t0));
        deal.push_back(Ms(t2 - t1));
    }
    state.counters["init_med"] = Quantile(init, 0.5);
    state.counters["deal_med"] = Quantile(deal, 0.5);
    state.counters["deals/s"] = benchmark::Counter(static_cast<double>(init.size()), benchmark::Counter::kIsRate);
    state.SetLabel(kCurveNames[state.range(1)]);
}

// One iteration is the whole study of 1000 seeds, so its time is that of the full sweep and the
// counters describe that one sweep.
void Quality(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    const engine::AnimationCurve curve = CurveOf(static_cast<int>(state.range(1)));
    const std::vector<DealPosition> positions = LayoutOf(tiles);
    for (auto _ : state) {
        int fellBack = 0, violations = 0, unequal = 0;
        double fidelity = 0;
        for (int seed = 1; seed <= 1000; ++seed) {
            // A new engine and generator for each seed, so no result depends on the seeds before
            // it.
            std::mt19937 engine;
            StrictGenerateNew gen(positions, &curve);
            gen.SetRandom(DealRandom(engine));
            gen.SetLogging(false);
            gen.SetSeed(seed);
            gen.SetM14(0);
            const DealResult r = gen.OnRandom();
            fidelity += Fidelity(gen.RecordHards(), gen.RecordOffsetHard());
            if (r.fellBack) {
                ++fellBack;
            } else {
                // The replay reads the generator's recorded nodes, so it has to come before the
                // second OnRandom below. A negative result or a hand above kHandLimit counts as a
                // violation; fallback deals are not replayed.
                const int largest = fixture::ReplayLargestHand(positions, gen.RecordNodes(), r.cards);
                if (largest < 0 || largest > StrictGenerateNew::kHandLimit) ++violations;
            }
            // The same generator runs again without another SetSeed, and its cards must equal
            // those kept in r.
            if (gen.OnRandom().cards != r.cards) ++unequal;
        }
        state.counters["fallback"] = fellBack / 1000.0;
        state.counters["fidelity"] = fidelity / 1000.0;
        state.counters["violations"] = violations;
        state.counters["rerun_unequal"] = unequal;
    }
    state.SetLabel(kCurveNames[state.range(1)]);
}

// Seven runs per size: all five curves at M 14, then the ramp alone at M 0 and 8. That makes 28 in
// all.
void DealArgs(benchmark::internal::Benchmark* b) {
    for (int tiles : {60, 150, 300, 450}) {
        for (int curve = 0; curve < 5; ++curve) b->Args({tiles, curve, 14});
        for (int m : {0, 8}) b->Args({tiles, 3, m});
    }
}

// Every combination here is also in DealArgs, so each plain run has a partner to form the ratio
// with.
void NaiveArgs(benchmark::internal::Benchmark* b) {
    for (int tiles : {60, 150, 300, 450}) {
        for (int curve : {1, 3, 4}) b->Args({tiles, curve, 14});
    }
}

BENCHMARK(Deal)->Apply(DealArgs)->Unit(benchmark::kMillisecond)->MinTime(lexora::bench::OwnMinTime(0.3));
BENCHMARK(Redeal)->Args({150, 1, 14})->Args({150, 3, 14})->Args({300, 3, 14})->Unit(benchmark::kMillisecond)->MinTime(lexora::bench::OwnMinTime(0.3));
BENCHMARK(Naive)->Apply(NaiveArgs)->Unit(benchmark::kMillisecond)->MinTime(lexora::bench::OwnMinTime(0.3));
// A single iteration is fixed because the body already loops over its 1000 seeds.
BENCHMARK(Quality)->Args({150, 1})->Args({150, 3})->Args({150, 4})->Args({300, 3})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
