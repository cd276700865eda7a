// The tile difficulty analyser beside its plain reference form (tests/tile/analyser) on the same 100
// generator layouts of 90 to 300 tiles (curves 0, 0.5 and 1; 0, 8 or 14 faces; some with deck stacks and
// towers), at the full budget of 30000 backtracks:
//   Analyser/FewBacktracks/{fast,plain}  the layouts solved with fewer than 100 backtracks; the plain run
//                                         checks lists 1, 3 and 4 bit for bit against the fast one
//   Analyser/FullBudget/{fast,plain}      the layouts whose search spends the whole budget
//   Analyser/Play/...                     the fast form with the visual error count, bombs, the shield at
//                                         pick 3, and the variants with magic cards
// Counters: rated = triples rated per ms (those that can fit the slot bar), fresh_share = the share of
// those rated anew (the others are taken over from the parent level, their cards untouched), listed = remaining triples
// per ms (every triple the search's levels hold), slowest_ms = the slowest layout, levels = levels
// entered per second, solved = the share of layouts solved.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstring>

#include "Smoke.h"
#include "tile/analyser/AnalyserFixtures.h"
#include "tile/analyser/NaiveAnalyser.h"

namespace lexora::deal {
namespace {

// Milliseconds of this thread's CPU time: the figures hold on a shared, loaded machine too.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Rated {
    AnalyserInputs in;
    AnalyserResult result;
    int backtracks = 0;
};

// The layouts with their fast results, split by how much of the budget they need.
struct Sets {
    std::vector<Rated> few, full, all;
};

const Sets& Layouts() {
    static const Sets sets = [] {
        Sets s;
        // A smoke run rates a few layouts only.
        for (const fixture::DealtLayout& layout : fixture::GeneratorLayouts(lexora::bench::Sized(100, 4))) {
            Rated r;
            r.in.levelName = layout.name;
            r.in.nodes = layout.nodes;
            AIHard2 fast(r.in);
            r.result = fast.startCalcula();
            r.backtracks = fast.BACKTIME();
            s.all.push_back(r);
            if (fast.BACKTIME() < 100) {
                s.few.push_back(r);
            } else if (fast.BACKTIME() >= AIHard2::kBudgetUnit) {
                s.full.push_back(r);
            }
        }
        return s;
    }();
    return sets;
}

bool Same(const AnalyserResult& a, const AnalyserResult& b) {
    auto bits = [](const std::vector<float>& x, const std::vector<float>& y) {
        return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0);
    };
    return bits(a.hards, b.hards) && bits(a.hands, b.hands) && a.order == b.order;
}

void RunFast(benchmark::State& state, const std::vector<Rated>& set, const std::function<void(AnalyserInputs&)>& setUp) {
    int64_t rated = 0, fresh = 0, listed = 0, levels = 0, solved = 0, layouts = 0;
    double slowest = 0, totalMs = 0;
    for (auto _ : state) {
        for (const Rated& r : set) {
            AnalyserInputs in = r.in;
            if (setUp) setUp(in);
            const double start = CpuMs();
            AIHard2 fast(std::move(in));
            const AnalyserResult result = fast.startCalcula();
            const double ms = CpuMs() - start;
            benchmark::DoNotOptimize(result.order.data());
            slowest = std::max(slowest, ms);
            totalMs += ms;
            rated += fast.Ratings();
            fresh += fast.FreshRatings();
            listed += fast.Listed();
            levels += fast.Levels();
            solved += result.hards.size() == static_cast<size_t>(fast.NodeNum() / 3) ? 1 : 0;
            ++layouts;
        }
    }
    state.counters["rated_per_ms"] = static_cast<double>(rated) / totalMs;
    state.counters["fresh_share"] = static_cast<double>(fresh) / static_cast<double>(std::max<int64_t>(rated, 1));
    state.counters["listed_per_ms"] = static_cast<double>(listed) / totalMs;
    state.counters["levels_per_s"] = static_cast<double>(levels) / totalMs * 1000;
    state.counters["slowest_ms"] = slowest;
    state.counters["ms_per_layout"] = totalMs / static_cast<double>(layouts);
    state.counters["solved"] = static_cast<double>(solved) / static_cast<double>(layouts);
    state.counters["layouts"] = static_cast<double>(set.size());
}

void RunPlain(benchmark::State& state, const std::vector<Rated>& set) {
    double totalMs = 0, slowest = 0;
    int64_t layouts = 0;
    for (auto _ : state) {
        for (const Rated& r : set) {
            const double start = CpuMs();
            naive::NaiveAIHard2 plain(r.in);
            const AnalyserResult result = plain.startCalcula();
            const double ms = CpuMs() - start;
            totalMs += ms;
            slowest = std::max(slowest, ms);
            ++layouts;
            if (!Same(result, r.result)) {
                state.SkipWithError(("different lists on " + r.in.levelName).c_str());
                return;
            }
        }
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["ms_per_layout"] = totalMs / static_cast<double>(layouts);
    state.counters["layouts"] = static_cast<double>(set.size());
}

void FewFast(benchmark::State& state) { RunFast(state, Layouts().few, nullptr); }
void FewPlain(benchmark::State& state) { RunPlain(state, Layouts().few); }
void FullFast(benchmark::State& state) { RunFast(state, Layouts().full, nullptr); }
void FullPlain(benchmark::State& state) { RunPlain(state, Layouts().full); }
void AllFast(benchmark::State& state) { RunFast(state, Layouts().all, nullptr); }

void VisualErrors(benchmark::State& state) {
    RunFast(state, Layouts().all, [](AnalyserInputs& in) { in.calcuVisualError = true; });
}
void Bombs(benchmark::State& state) {
    RunFast(state, Layouts().all, [](AnalyserInputs& in) {
        in.specialMode = 2;
        const int n = static_cast<int>(in.nodes.size());
        in.specials = {n / 4, n / 2, n - 1};
    });
}
void Shield(benchmark::State& state) {
    RunFast(state, Layouts().all, [](AnalyserInputs& in) { in.shieldPos = 3; });
}
void Magic(benchmark::State& state) {
    RunFast(state, Layouts().all, [](AnalyserInputs& in) {
        in.winNum = {1, 1, 1};
        in.colorAndMagicInfo = {{}, {4.0f, static_cast<float>(in.nodes.size() / 3)}};
    });
}

BENCHMARK(FewFast)->Name("Analyser/FewBacktracks/fast")->Unit(benchmark::kMillisecond);
BENCHMARK(FewPlain)->Name("Analyser/FewBacktracks/plain")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(FullFast)->Name("Analyser/FullBudget/fast")->Unit(benchmark::kMillisecond);
BENCHMARK(FullPlain)->Name("Analyser/FullBudget/plain")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AllFast)->Name("Analyser/All/fast")->Unit(benchmark::kMillisecond);
BENCHMARK(VisualErrors)->Name("Analyser/Play/visual_errors")->Unit(benchmark::kMillisecond);
BENCHMARK(Bombs)->Name("Analyser/Play/bombs")->Unit(benchmark::kMillisecond);
BENCHMARK(Shield)->Name("Analyser/Play/shield_at_3")->Unit(benchmark::kMillisecond);
BENCHMARK(Magic)->Name("Analyser/Play/variants_and_magic")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexora::deal
