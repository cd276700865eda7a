// Hostile script calls in the script host as the game runs them (default budget and memory limit, the
// real clock): the CPU time each holds the frame until it is stopped or ends. Goal: none past about 1 s.
// Counters: cpu_s (the call's CPU time), stopped (1 when the call ended with an error: the budget's, or
// a refusal), refused (1 when that error was a refusal of memory or of a too long string).
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "framework/script/LuaEnv.h"

namespace {

struct Hostile {
    const char* name;
    const char* code;
    std::vector<const char*> setup = {};  // run first, each in a call of its own (not measured)
};

// A live heap of about 140 MiB of small tables (no large block among them), then strings of 128 KiB
// up to the memory limit.
constexpr const char* kHeap = "for i = 1, 250000 do heap = {heap} end";
constexpr const char* kFill =
    "strings = {} local piece, i = ('x'):rep(1 << 17), 0 while pcall(function() i = i + 1 strings[i] = piece .. i end) do end";
const std::vector<const char*> kFullHeap = {kHeap, kHeap, kHeap, kHeap, kHeap, kHeap, kHeap, kHeap, kFill};

const Hostile kCases[] = {
    {"plain loop", "while true do end"},
    {"string.rep of nothing 1e10 times", "string.rep('', 1e10, '')"},
    {"2,000 == of two 64 MiB strings",
     "local a, b = string.rep('x', 1 << 26), string.rep('x', 1 << 26) for i = 1, 2000 do local _ = a == b end"},
    {"2,000 == of two 16 MiB strings",
     "local a, b = string.rep('x', 1 << 24), string.rep('x', 1 << 24) for i = 1, 2000 do local _ = a == b end"},
    {"2,000 < of two 16 MiB strings",
     "local a, b = string.rep('x', 1 << 24), string.rep('x', 1 << 24) for i = 1, 2000 do local _ = a < b end"},
    {"2,000 == of two 16 MiB strings in a coroutine",
     "coroutine.wrap(function() local a, b = string.rep('x', 1 << 24), string.rep('x', 1 << 24) "
     "for i = 1, 2000 do local _ = a == b end end)()"},
    {"utf8.len of 64 MiB, 300 times", "local s = string.rep('x', 1 << 26) for i = 1, 300 do utf8.len(s) end"},
    {"utf8.len of 16 MiB, 300 times", "local s = string.rep('x', 1 << 24) for i = 1, 300 do utf8.len(s) end"},
    {"pcall(error) loop", "while true do pcall(error) end"},
    {"string.format loop", "local i = 0 while true do i = i + 1 string.format('%d %s', i, 'x') end"},
    {"string.reverse of 64 MiB loop", "local s = string.rep('x', 1 << 26) while true do s:reverse() end"},
    {"string.reverse of 16 MiB loop", "local s = string.rep('x', 1 << 24) while true do s:reverse() end"},
    {"1e9 short strings", "local t = {} for i = 1, 1e9 do t[i] = 'x' .. i end"},
    {"20,000 calls passing 200,000 arguments",
     "local t = {} for i = 1, 200000 do t[i] = i end local function g() end "
     "(function(...) for i = 1, 20000 do g(...) end end)(table.unpack(t))"},
    {"5,000 next over an emptied table of 1e6",
     "local t = {} for i = 1, 1e6 do t[i] = i end for i = 1, 1e6 do t[i] = nil end for i = 1, 5000 do next(t) end"},
    {"load of 16 MiB of text", "load(string.rep('a=1 ', 1 << 22))"},
    {"string.pack padding 2 GB, 10 times", "for i = 1, 10 do pcall(string.pack, 'c2000000000', '') end"},
    {"a concatenation refused 30 times at the memory limit",
     "local s = strings[1] for i = 1, 30 do pcall(function() return s .. s end) end", kFullHeap},
    {"collector set to collect at every allocation, 20 tables",
     "strings = nil pcall(collectgarbage, 'incremental', 1, 1000, 40) collectgarbage() for i = 1, 20 do local _ = {} end", kFullHeap},
    // Not bounded: marking weak-keyed tables whose entries chain takes time quadratic in the chain.
    {"a collection over a weak-keyed chain of 80,000 tables", "collectgarbage()",
     {"local t = setmetatable({}, {__mode = 'k'}) local keys = {} for i = 1, 80000 do keys[i] = {} end "
      "for i = 1, 79999 do t[keys[i]] = keys[i + 1] end root, chain = keys[1], t"}},
};

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_HostileCall(benchmark::State& state) {
    const Hostile& hostile = kCases[state.range(0)];
    state.SetLabel(hostile.name);
    const auto dir = std::filesystem::temp_directory_path() / "lexora-bench-script-budget";
    engine::EngineOptions options;
    options.dataDir = dir.string();
    options.virtualClock = false;
    engine::Engine eng(options);
    engine::Debug::SetConsoleEnabled(false);
    double cpu = 0;
    bool stopped = false;
    bool refused = false;
    for (auto _ : state) {
        lexora::LuaEnv env;
        std::string error;
        for (const char* setup : hostile.setup) {
            if (!env.DoChunk(setup, "setup", {}, nullptr, &error)) {
                state.SkipWithError(("setup failed: " + error).c_str());
                break;
            }
        }
        if (state.error_occurred()) break;
        const double start = CpuSeconds();
        stopped = !env.DoChunk(hostile.code, "hostile", {}, nullptr, &error);
        cpu = CpuSeconds() - start;
        refused = error.find("not enough memory") != std::string::npos || error.find("too large") != std::string::npos;
        // The host answers the next call.
        if (!env.DoChunk("return 1", "next", {}, nullptr, &error)) state.SkipWithError(("next call failed: " + error).c_str());
    }
    state.counters["cpu_s"] = cpu;
    state.counters["stopped"] = stopped ? 1 : 0;
    state.counters["refused"] = refused ? 1 : 0;
    engine::Debug::SetConsoleEnabled(true);
    std::filesystem::remove_all(dir);
}

void Cases(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i) b->Arg(i);
}
BENCHMARK(BM_HostileCall)->Apply(Cases)->Iterations(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
