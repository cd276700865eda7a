// The block piece generator, measured over seeded bot games (each figure is printed on its own line
// beside the benchmark's counters):
//
// 1. Simulators side by side: 10,000 games of the bot on randomly dealt rounds; at every round both
//    simulators answer every question the generator asks of the board (fits, erase positions, erase
//    counts, the fill-up pick); placements looked at per second for each and their ratio (goal: the
//    bit board 20 times the cell board or more). Any difference fails the benchmark.
// 2. The generator's cost per round by the type chosen, over 1,000 bot games per mode (and a late
//    phase of the endless mode, where must-die rounds occur): p50, p99 and max (goal: p99 under 1 ms,
//    max under 8 ms).
// 3. The must-die and riddle searches on adversarial boards (30 to 45 filled cells, near-full lines):
//    time and inner trials.
// 4. Building the placement tables: time and memory (goal: under 20 ms and 4 MB).
// Times are the thread's CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <tuple>
#include <utility>

#include "Smoke.h"
#include "app/core/EventDispatcher.h"
#include "engine/Debug.h"
#include "minigames/block/generator/PuzzleGenerator.h"
#include "support/BlockGeneratorBot.h"

namespace {

using namespace lexora;
using namespace lexora::block;
using namespace lexora::block::testing;

// The bot games and boards measured (a smoke run plays a few).
const uint32_t kSimulatorGames = lexora::bench::Sized(10000u, 20u);
const uint32_t kGeneratorGames = lexora::bench::Sized(1000u, 5u);
const int kAdversarialBoards = lexora::bench::Sized(2000, 20);
// The calling thread's CPU time: the figures hold on a loaded machine, where wall time also counts the
// time other processes held the core.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    // Reads the CPU time of the calling thread alone, so two readings compare only within one
    // thread, and time spent asleep or blocked is not counted. The seconds are widened to 64 bits
    // before the multiplication, which keeps the nanosecond product from overflowing.
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

// Keeps the fraction, so 1,500 ns gives 1.5, and steps shorter than a microsecond do not round to
// 0.
double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Loads the shape catalogue that the benchmarks share. The order matters: the pool is read from
// PuzzleDataManager, so Init must have run first.
struct Catalogue {
    Catalogue() {
        engine::Debug::SetConsoleEnabled(false);
        EventDispatcher::Cleanup();
        PuzzleDataManager::Init(PackagedShapeRows(LEXORA_SOURCE_DIR));
        pool = PuzzleDataManager::GetUnlockedPuzzles(true);
    }
    std::vector<PuzzlePtr> pool;
};

// Built on the first call and kept for the whole process. Code that reads
// PuzzleDataManager::AllPuzzles() must have called this before, since the constructor is what
// fills the manager here.
Catalogue& Shapes() {
    static Catalogue catalogue;
    return catalogue;
}

struct Percentiles {
    double p50 = 0, p99 = 0, max = 0;
    size_t n = 0;
};
// Takes its own copy because it sorts. The percentiles are plain picks without interpolation: of
// 200 values p50 is v[100] and p99 is v[198]; of 4 values p50 is v[2], the upper of the two middle
// ones. An empty list gives zeros.
Percentiles Of(std::vector<double> v) {
    Percentiles p;
    p.n = v.size();
    if (v.empty()) return p;
    std::sort(v.begin(), v.end());
    p.p50 = v[v.size() / 2];
    p.p99 = v[std::min(v.size() - 1, v.size() * 99 / 100)];
    p.max = v.back();
    return p;
}

void SimulatorsSideBySide(benchmark::State& state) {
    const auto& pool = Shapes().pool;
    const std::vector<int64_t> ids = FillIds(pool);
    const WeightParam weights = WeightParam::FromList({-3, -3, -5, -10, 20});
    BitSim bit(PuzzleDataManager::AllPuzzles());
    CellSim cell(PuzzleDataManager::AllPuzzles());
    for (auto _ : state) {
        Clock::duration bitTime{}, cellTime{};
        int64_t enumerated = 0, boards = 0;
        std::string failure;
        for (uint32_t seed = 1; seed <= kSimulatorGames && failure.empty(); ++seed) {
            BotGame game(seed, GameModeType::Normal);
            // A separate stream for the dealt pieces, seeded from the game's seed with some bits
            // flipped, so a seed named in a failure deals the same rounds again.
            std::mt19937 deal(seed ^ 0x9e3779b9u);
            // The cap of 200 rounds ends games that the bot would otherwise keep alive for very
            // long.
            while (!game.over && game.input.round < 200) {
                // Three readings split the round: c0 to c1 is the cell board, c1 to c2 the bit
                // board. Loading the board counts for both; comparing the surveys and playing the
                // round fall outside.
                const auto c0 = Clock::now();
                cell.Load(game.board, 0);
                const BoardSurvey slow = Survey(cell, pool, ids, weights);
                const auto c1 = Clock::now();
                bit.Load(game.board, game.board.Bits());
                const BoardSurvey fast = Survey(bit, pool, ids, weights);
                const auto c2 = Clock::now();
                cellTime += c1 - c0;
                bitTime += c2 - c1;
                enumerated += fast.enumerated;
                ++boards;
                // Must come before game.Play: the board still is the one both surveys saw, so
                // CompareSimulators can look for the difference on it. The break leaves this game,
                // and the non-empty failure then ends the loop over the seeds.
                if (!(fast == slow)) {
                    failure = "seed " + std::to_string(seed) + " round " + std::to_string(game.input.round) + ": " +
                              CompareSimulators(bit, cell, game.board, pool, weights);
                    break;
                }
                std::vector<PuzzlePtr> pieces;
                // Picks with repetition, so one round may offer the same shape two or three times.
                for (int k = 0; k < 3; ++k) pieces.push_back(pool[deal() % pool.size()]);
                game.Play(pieces);
            }
        }
        // Leaves before any rate is published, so a run with a difference shows the error and no
        // speed figures.
        if (!failure.empty()) {
            state.SkipWithError(("the simulators differ: " + failure).c_str());
            return;
        }
        // Both rates divide the same placement count, taken from the bit board's survey, so the
        // ratio comes down to cell time over bit time. With 1,000,000 placements in 0.01 s and
        // 0.25 s the rates are 1e8 and 4e6 per second, and the ratio is 25.
        const double bitRate = static_cast<double>(enumerated) / (Us(bitTime) / 1e6);
        const double cellRate = static_cast<double>(enumerated) / (Us(cellTime) / 1e6);
        state.counters["boards"] = static_cast<double>(boards);
        state.counters["bit_placements_per_s"] = bitRate;
        state.counters["cell_placements_per_s"] = cellRate;
        state.counters["ratio"] = bitRate / cellRate;
        std::printf("simulators: %lld boards of %u games, %lld placements; bit %.3g/s, cell %.3g/s, ratio %.1f (goal 20)\n",
                    static_cast<long long>(boards), kSimulatorGames, static_cast<long long>(enumerated), bitRate, cellRate, bitRate / cellRate);
    }
}
// One iteration is the whole experiment. The useful figures come from the counters and the printed
// line, while the framework's own time also covers the bot's play and the comparisons.
BENCHMARK(SimulatorsSideBySide)->Iterations(1)->Unit(benchmark::kSecond);

void GeneratorPerRound(benchmark::State& state) {
    const auto& pool = Shapes().pool;
    struct Setting {
        const char* name;
        GameModeType mode;
        int32_t rebirthScore;
    };
    // The last setting is the Normal mode again and differs only in its rebirthScore, which is
    // copied into the input of each game.
    const Setting settings[] = {{"Normal", GameModeType::Normal, 0},
                                {"Journey_AchieveScore", GameModeType::Journey_AchieveScore, 0},
                                {"Journey_CollectProp", GameModeType::Journey_CollectProp, 0},
                                {"Normal, late phase", GameModeType::Normal, 3000}};
    for (auto _ : state) {
        double worstP99 = 0, worstMax = 0;
        for (const Setting& setting : settings) {
            // A new generator for each setting, but one for all its seeds. That is why Seed,
            // SetPlayingLevel and OnStartGame run again before each game.
            PuzzleGenerator generator;
            generator.Init(PuzzleDataManager::AllPuzzles(), pool, PackagedLikeRules());
            generator.Core().SetDebugLines(false);
            std::map<GenerateBType, std::vector<double>> byType;
            std::vector<double> all;
            for (uint32_t seed = 1; seed <= kGeneratorGames; ++seed) {
                generator.Seed(seed);
                // Only the journey modes get a level hardness. The optional is spelled out because
                // nullopt and a bare BlockLevelHardness have no common type for the conditional.
                generator.SetPlayingLevel(setting.mode == GameModeType::Normal ? std::nullopt
                                                                              : std::optional<BlockLevelHardness>(BlockLevelHardness{{80.f}}));
                generator.OnStartGame(setting.mode, true, 1);
                BotGame game(seed, setting.mode);
                game.input.rebirthScore = setting.rebirthScore;
                while (!game.over && game.input.round < 300) {
                    // Only the choice of the pieces is timed; the bookkeeping and the bot's move
                    // come after the second reading.
                    const auto t0 = Clock::now();
                    const auto pieces = generator.GetNextRoundPuzzles(game.input);
                    const double us = Us(Clock::now() - t0);
                    // LastRound describes the call just made, so it is read before the next one.
                    // Each time goes into both lists, hence the round counts of the types add up
                    // to the total.
                    byType[generator.LastRound().startType].push_back(us);
                    all.push_back(us);
                    game.Play(pieces);
                }
            }
            const Percentiles total = Of(all);
            // The worst setting's p99, not the p99 of all rounds pooled: 300, 450, 280 and 700 us
            // give 700. A slow setting cannot hide behind the faster ones.
            worstP99 = std::max(worstP99, total.p99);
            worstMax = std::max(worstMax, total.max);
            std::printf("generator per round, %s: %zu rounds, p50 %.1f us, p99 %.1f us, max %.1f us\n", setting.name, total.n, total.p50,
                        total.p99, total.max);
            for (const auto& [type, times] : byType) {
                const Percentiles p = Of(times);
                std::printf("  %-16s %7zu rounds  p50 %8.1f us  p99 %8.1f us  max %8.1f us\n", GenerateBTypeName(type), p.n, p.p50, p.p99,
                            p.max);
            }
        }
        state.counters["worst_p99_us"] = worstP99;
        state.counters["worst_max_us"] = worstMax;
    }
}
BENCHMARK(GeneratorPerRound)->Iterations(1)->Unit(benchmark::kSecond);

void HostileSearchesOnAdversarialBoards(benchmark::State& state) {
    const auto& pool = Shapes().pool;
    // The generator core is driven directly, so both searches run on each board whether or not a
    // game would have chosen them.
    PuzzleGeneratorD<BitSim> gen(PuzzleDataManager::AllPuzzles());
    gen.SetPool(pool);
    gen.SetRules(PackagedLikeRules());
    gen.SetDebugLines(false);
    SimulateChessboardData board;
    board.Init();
    // Lives outside the loop and is lent to each round by pointer. Its state carries on from
    // search to search, so changing the order or number of searches can change later results.
    std::mt19937 random(17);
    for (auto _ : state) {
        std::vector<double> mustDieUs, riddleUs, mustDieTrials, riddleTrials;
        int mustDieFound = 0, riddleFound = 0, boards = 0;
        for (uint64_t b : AdversarialBoards(23, kAdversarialBoards)) {
            ++boards;
            std::array<std::array<int, 8>, 8> grid{};
            // Bit i goes to first index i % 8 and second index i / 8: bit 10 sets grid[2][1].
            for (int i = 0; i < 64; ++i) grid[static_cast<size_t>(i % 8)][static_cast<size_t>(i / 8)] = (b >> i) & 1 ? 1 : 0;
            board.CopyChessboardData(grid);
            GenerateRoundInput input;
            input.board = &board;
            input.random = &random;
            input.currentScore = 30000;
            // Starts the round outside the timer, so only the search itself is measured.
            gen.BeginRound(input);
            auto t0 = Clock::now();
            mustDieFound += gen.MustDieGetPuzzles() ? 1 : 0;
            mustDieUs.push_back(Us(Clock::now() - t0));
            mustDieTrials.push_back(static_cast<double>(gen.LastRound().trials));
            // A new round on the same board for the second search. The must-die trials have to be
            // read above this line, as LastRound is about to describe another round.
            gen.BeginRound(input);
            t0 = Clock::now();
            riddleFound += gen.RiddleGetPuzzlesHard() ? 1 : 0;
            riddleUs.push_back(Us(Clock::now() - t0));
            riddleTrials.push_back(static_cast<double>(gen.LastRound().trials));
        }
        // The vectors go in by pointer to avoid copies. Both tuples must have exactly the same
        // type, or the braced list does not compile.
        for (const auto& [name, us, trials, found] :
             {std::tuple{"must-die", &mustDieUs, &mustDieTrials, mustDieFound}, std::tuple{"riddle", &riddleUs, &riddleTrials, riddleFound}}) {
            const Percentiles t = Of(*us);
            const Percentiles n = Of(*trials);
            std::printf("%s on %d adversarial boards (%d sets found): p50 %.1f us, p99 %.1f us, max %.1f us; trials p50 %.0f, p99 %.0f, max %.0f\n",
                        name, boards, found, t.p50, t.p99, t.max, n.p50, n.p99, n.max);
            state.counters[std::string(name) + "_max_us"] = t.max;
            state.counters[std::string(name) + "_max_trials"] = n.max;
        }
    }
}
BENCHMARK(HostileSearchesOnAdversarialBoards)->Iterations(1)->Unit(benchmark::kSecond);

void PlacementTables(benchmark::State& state) {
    // The comma expression calls Shapes() first, so the catalogue is loaded before the reference
    // to its shapes is taken.
    const std::vector<PuzzlePtr>& all = (Shapes(), PuzzleDataManager::AllPuzzles());
    size_t bytes = 0;
    int32_t placements = 0;
    for (auto _ : state) {
        // Each iteration builds the tables anew and destroys them at its end, so the reported time
        // holds both.
        SimulateData data(all);
        bytes = data.MemoryBytes();
        placements = data.PlacementCount();
        benchmark::DoNotOptimize(data.Blocks().data());
    }
    state.counters["placements"] = placements;
    state.counters["bytes"] = static_cast<double>(bytes);
    static bool printed = false;
    // The framework may call this function several times while it settles on an iteration count;
    // the static flag keeps the line to one print.
    if (!std::exchange(printed, true)) std::printf("placement tables: %d placements of %zu shapes, %zu bytes (goal: under 20 ms and 4 MB)\n", placements, all.size(), bytes);
}
BENCHMARK(PlacementTables)->Unit(benchmark::kMicrosecond);

// One trial board's score under the packaged weights.
void ScoreOnePlacement(benchmark::State& state) {
    // The inner parentheses make the comma an operator: Shapes() runs first and only the shape
    // list is passed. Without them it would be a separate constructor argument.
    SimulateData data((Shapes(), PuzzleDataManager::AllPuzzles()), WeightParam::FromList({-3, -3, -5, -10, 20}));
    std::mt19937_64 r(5);
    std::vector<uint64_t> boards(256);
    // The AND of two random words sets each bit with a chance of 1 in 4, about 16 filled cells of
    // 64.
    for (uint64_t& b : boards) b = r() & r();
    size_t i = 0;
    // The mask walks the 256 boards in a circle (index 255 is followed by 0). It relies on the
    // size being a power of two, so change both together.
    for (auto _ : state) benchmark::DoNotOptimize(data.Score(boards[i++ & 255]));
}
BENCHMARK(ScoreOnePlacement);

}  // namespace
