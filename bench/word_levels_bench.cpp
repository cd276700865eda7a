// Level maps of the default data set: replay of each main level's packaged layout and random
// generation of its board, each over 10,000 runs, with mean and 99th-percentile time per run,
// generation attempts, the share of failed (isBad) boards, and answers laid per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Smoke.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "word/MapData.h"
#include "word/WordGameData.h"

namespace {

using namespace lexora;

// One level as both benchmarks use it: the config its maps are built from, and the packaged layout
// text, which stays empty when the data set holds none for the level.
struct ShippedLevel {
    std::shared_ptr<LevelMapConfigInfos> infos;
    std::string layout;
};

// Joins two sources: the rows of the level database and the merged layout files, each file parsed
// once and kept in texts for the other levels that share it. A failed select gives an empty list,
// so no per-level benchmark is registered.
std::vector<ShippedLevel> LoadLevels() {
    std::vector<ShippedLevel> levels;
    SQLite3Operate db(std::string(LEXORA_BUILD_ASSETS) + "/LevelConfig.db", SQLite3OpenFlags::ReadOnly);
    auto rows = db.SelectArrayT<LevelConfig>();
    if (!rows) return levels;
    std::map<int, nlohmann::json> texts;
    for (const auto& r : *rows) {
        if (r->Id >= 100001) continue;
        // Each merged file covers 100 level ids counted from 1: ids 1 to 100 give 0, 101 gives 1,
        // 250 gives 2.
        int n = (r->LevelId - 1) / 100;
        if (!texts.count(n)) {
            std::ifstream in(std::string(LEXORA_BUILD_ASSETS) + "/Bundles/LevelMapData_English/LevelDataMerge/" +
                             std::to_string(n) + ".json");
            std::stringstream ss;
            ss << in.rdbuf();
            // Exceptions are off, so a missing or malformed file becomes a discarded value instead
            // of ending the program before main. It is cached too, so the file is not read again
            // for the next level.
            texts[n] = nlohmann::json::parse(ss.str(), nullptr, false);
        }
        const auto& t = texts[n];
        // The object and key checks must come first: operator[] on a const json does not insert a
        // missing key, and reading one is undefined.
        std::string layout = t.is_object() && t.contains(std::to_string(r->LevelId)) ? t[std::to_string(r->LevelId)].get<std::string>() : "";
        levels.push_back({std::make_shared<LevelMapConfigInfos>(WordGameData::RowOf(*r)), layout});
    }
    return levels;
}

// Sorts the caller's samples in place, so it runs once the loop is over and their run order no
// longer matters. With no samples the mean, percentile and shares are 0 rather than a division by
// zero.
void Report(benchmark::State& state, std::vector<double>& micros, double answers, double bad, double attempts) {
    std::sort(micros.begin(), micros.end());
    double sum = 0;
    for (double m : micros) sum += m;
    const double mean = micros.empty() ? 0 : sum / static_cast<double>(micros.size());
    // The index rounds down: 10,000 samples read micros[9900], 50 samples read micros[49].
    const double p99 = micros.empty() ? 0 : micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["mean_us"] = mean;
    state.counters["p99_us"] = p99;
    // The library divides this by the benchmark's own measured time, which also covers the seeding
    // and bookkeeping around each run, unlike the mean and percentile above.
    state.counters["answers_per_s"] = benchmark::Counter(answers, benchmark::Counter::kIsRate);
    state.counters["isBad_share"] = micros.empty() ? 0 : bad / static_cast<double>(micros.size());
    state.counters["attempts"] = micros.empty() ? 0 : attempts / static_cast<double>(micros.size());
}

// Times one construction of a map per iteration; make is a callable returning the MapData, so
// replay and generation share the same measuring code.
template <class Make>
void Run(benchmark::State& state, const ShippedLevel& level, Make make) {
    std::vector<double> micros;
    micros.reserve(10000);
    double answers = 0, bad = 0, attempts = 0;
    uint32_t seed = 0;
    for (auto _ : state) {
        // Seeds count up from 0 outside the timed span, so run i of every level starts from the
        // same random state and results can be repeated.
        engine::Random::InitState(seed++);
        auto t0 = std::chrono::steady_clock::now();
        MapData map = make();
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(map.cellsData.data());
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        answers += static_cast<double>(level.infos->wordsCount);
        bad += map.isBad() ? 1 : 0;
        // Read on every run, so the map must still own a builder after construction, for a
        // replayed layout too.
        attempts += map.builder->Attempts();
    }
    Report(state, micros, answers, bad, attempts);
    state.SetLabel("level " + std::to_string(level.infos->levelNumber) + ", " +
                   std::to_string(level.infos->wordsCount) + " answers, " +
                   std::to_string(level.infos->levelConfig.MaxCols) + " columns");
}

// The initializer does the work: it registers the benchmarks during static initialization, before
// main runs them.
const bool registered = [] {
    engine::Debug::SetConsoleEnabled(false);
    // Static and const because the registered lambdas keep references to its elements and run long
    // after this initializer has returned.
    static const std::vector<ShippedLevel> levels = LoadLevels();
    for (const auto& level : levels) {
        const std::string n = std::to_string(level.infos->levelNumber);
        benchmark::RegisterBenchmark(("BM_Replay/level:" + n).c_str(), [&level](benchmark::State& s) {
            Run(s, level, [&] { return MapData(level.infos, level.layout); });
        })->Iterations(lexora::bench::FixedIterations(10000))->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Generate/level:" + n).c_str(), [&level](benchmark::State& s) {
            Run(s, level, [&] { return MapData(level.infos, std::string()); });
        })->Iterations(lexora::bench::FixedIterations(10000))->Unit(benchmark::kMicrosecond);
    }
    // The largest board the game allows: 20 answers on 10 columns, six of them in the free stage.
    static const ShippedLevel largest = [] {
        LevelMapRow row;
        row.Id = 40000;
        row.LevelId = 1;
        row.AnswerNum = 3;
        row.FreeNum = 6;
        row.ReverseRate = 50;
        row.FreeReverseRate = 50;
        row.MaxCols = 10;
        const char* words[] = {"MOUNTAIN", "NATION", "MANTIS", "AMOUNT", "UNION", "MINT", "TOMB", "AUNT", "TUNA", "MOAN",
                               "UNIT", "OMIT", "TAIN", "MAIN", "NOUN", "ANT", "OAT", "NUT", "TAN", "MAT"};
        for (int i = 0; i < 20; ++i) row.Words[static_cast<size_t>(i)] = words[i];
        return ShippedLevel{std::make_shared<LevelMapConfigInfos>(row), ""};
    }();
    benchmark::RegisterBenchmark("BM_Generate/20answers10columns", [](benchmark::State& s) {
        // No capture is needed for largest, since it has static storage.
        Run(s, largest, [&] { return MapData(largest.infos, std::string()); });
    })->Iterations(lexora::bench::FixedIterations(10000))->Unit(benchmark::kMicrosecond);
    // A shuffle of the answers still to find: every level with its first third found.
    benchmark::RegisterBenchmark("BM_ShuffleAllLevels", [](benchmark::State& s) {
        std::vector<MapData> maps;
        for (const auto& level : levels) {
            maps.emplace_back(level.infos, level.layout);
            auto& remain = maps.back().remainAnswers;
            // The third rounds down: of 20 answers 6 are dropped and 14 stay, of 2 none is
            // dropped.
            remain.erase(remain.begin(), remain.begin() + static_cast<long>(remain.size() / 3));
        }
        std::vector<double> micros;
        double answers = 0, bad = 0, attempts = 0;
        uint32_t seed = 0;
        size_t k = 0;
        for (auto _ : s) {
            // Takes the maps in turn and shuffles them in place, so a later round starts from the
            // board the earlier one left.
            MapData& map = maps[k++ % maps.size()];
            engine::Random::InitState(seed++);
            auto t0 = std::chrono::steady_clock::now();
            // The seed was already raised above: the first run seeds with 0 but passes 1, and
            // later runs pass 2, 3, 0, 1 and so on.
            bool ok = map.Shuffle(static_cast<int>(seed % 4));
            auto t1 = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            answers += static_cast<double>(map.remainAnswers.size());
            bad += ok ? 0 : 1;
            attempts += map.builder->Attempts();
        }
        Report(s, micros, answers, bad, attempts);
    })->Iterations(lexora::bench::FixedIterations(10000))->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
