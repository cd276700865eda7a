// The jam puzzle's path finding and map build on random terrains of 8 x 8, 16 x 16 and 32 x 32 cells
// (70 % of the cells walkable, 40 % of those holding a figure): one FindPath from a random walkable cell (with
// its p50 and p99 over the run), the same search by the reference lists, and a whole map build. And one
// frame of the driver with the game's own figures: ten walking out at once and the tray placing and
// shifting them (the map replayed and the ten tapped again once they are in).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "minigames/jam/JamFieldView.h"
#include "minigames/jam/JamGrid.h"
#include "minigames/jam/JamItems.h"
#include "minigames/jam/JamManager.h"
#include "minigames/jam/JamMap.h"
#include "minigames/jam/JamScene.h"
#include <filesystem>
#include "minigames/jam/JamKinds.h"

namespace {

using namespace lexora::jam;

class Figure : public VirusItem {
public:
    void OnStateChanged(VirusState) override {}
    void AssignColor(int c, int) override { virusColor = c; }
    void DoPath() override {}
    void Unlock() override {}
    void Undo() override {}
    bool IsUndoing() const override { return false; }
    void DoPlace(Slot*) override {}
    void DoReplace(int) override {}
    void OnItemClick() override {}
};

struct RandomMap {
    MapData map;
    GridConfig terrain;
};

RandomMap MakeMap(int size, uint32_t seed) {
    std::mt19937 random(seed);
    RandomMap m;
    m.map.gridSize = size;
    m.terrain.uniqueColorsCount = 5;
    for (int i = 0; i < size * size; ++i) {
        const bool walkable = random() % 100 < 70;
        m.terrain.cellInfo.push_back({i, walkable});
        if (walkable && i != 0 && random() % 100 < 40) m.map.items.push_back({"Figure", i, 1, 0, 0, 2, 0});
    }
    return m;
}

std::unique_ptr<JamGrid> Build(const RandomMap& m, std::shared_ptr<TerrainPool> pool, std::mt19937* random) {
    auto grid = std::make_unique<JamGrid>(m.map, std::move(pool), std::make_shared<JamClock>(), random);
    grid->Construct(m.terrain);
    return grid;
}

void RegisterFigure() {
    JamKinds::RegisterItem("Figure", [](const MapItem&, JamGrid&) -> std::unique_ptr<TileItem> { return std::make_unique<Figure>(); });
}

// The searches of play start on the terrain's walkable cells (free, or under a figure).
std::vector<int> Starts(const JamGrid& grid) {
    std::vector<int> cells;
    for (const TerrainTile* t : grid.WalkableTiles()) cells.push_back(t->index);
    return cells;
}

void Percentiles(benchmark::State& state, std::vector<double>& ns, const std::string& prefix = "") {
    if (ns.empty()) return;
    std::sort(ns.begin(), ns.end());
    state.counters[prefix + "p50_ns"] = ns[ns.size() / 2];
    state.counters[prefix + "p99_ns"] = ns[std::min(ns.size() - 1, ns.size() * 99 / 100)];
}

void BM_JamFindPath(benchmark::State& state) {
    RegisterFigure();
    const int size = static_cast<int>(state.range(0));
    std::mt19937 random(1);
    auto pool = std::make_shared<TerrainPool>();
    auto grid = Build(MakeMap(size, 42), pool, &random);
    const std::vector<int> cells = Starts(*grid);
    std::vector<int> route;
    std::vector<double> ns, routed;
    ns.reserve(1 << 20);
    routed.reserve(1 << 20);
    int found = 0;
    for (auto _ : state) {
        const int start = cells[random() % cells.size()];
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = grid->FindPath(start, route);
        const auto t1 = std::chrono::steady_clock::now();
        const double took = std::chrono::duration<double, std::nano>(t1 - t0).count();
        if (ns.size() < ns.capacity()) ns.push_back(took);
        if (ok && routed.size() < routed.capacity()) routed.push_back(took);
        found += ok ? 1 : 0;
        benchmark::DoNotOptimize(route.data());
    }
    Percentiles(state, ns);
    // The searches that found a way out (the longer ones).
    Percentiles(state, routed, "routed_");
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_JamFindPath)->Arg(8)->Arg(16)->Arg(32);

// The same searches by the reference lists (open and finished lists scanned linearly).
void BM_JamFindPathReference(benchmark::State& state) {
    RegisterFigure();
    const int size = static_cast<int>(state.range(0));
    std::mt19937 random(1);
    auto grid = Build(MakeMap(size, 42), std::make_shared<TerrainPool>(), &random);
    const std::vector<int> cells = Starts(*grid);
    std::vector<double> ns;
    ns.reserve(1 << 18);
    for (auto _ : state) {
        const int start = cells[random() % cells.size()];
        const auto t0 = std::chrono::steady_clock::now();
        auto route = LiteralFindPath(*grid, start);
        const auto t1 = std::chrono::steady_clock::now();
        if (ns.size() < ns.capacity()) ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        benchmark::DoNotOptimize(route);
    }
    Percentiles(state, ns);
}
BENCHMARK(BM_JamFindPathReference)->Arg(8)->Arg(16)->Arg(32);

// A whole map build: terrain from the pool, items, the per-cell route check, the colour deal.
void BM_JamMapBuild(benchmark::State& state) {
    RegisterFigure();
    const int size = static_cast<int>(state.range(0));
    const RandomMap m = MakeMap(size, 7);
    std::mt19937 random(3);
    auto pool = std::make_shared<TerrainPool>();
    for (auto _ : state) {
        auto grid = Build(m, pool, &random);
        benchmark::DoNotOptimize(grid.get());
    }
}
BENCHMARK(BM_JamMapBuild)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One frame of the driver (range 0) or of the driver and the page's drawing of the field (range 1).
void BM_JamFrameTenWalking(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "lexora-bench-jam-frame";
    engine::EngineOptions options;
    options.dataDir = dir.string();
    engine::Engine eng(options);
    JamKinds::Clear();
    RegisterJamKinds();
    // Ten figures side by side on the far row of a 16 x 16 field, five colours dealt in triples.
    MapData map;
    map.gridSize = 16;
    for (int i = 0; i < 10; ++i) map.items.push_back({"Figure", 16 + i, 1, 0, 0, 2, 0});
    GridConfig terrain;
    terrain.uniqueColorsCount = 5;
    for (int i = 0; i < 256; ++i) terrain.cellInfo.push_back({i, true});
    JamManager* manager = JamManager::GetSingleton();
    manager->SetScreenSize(1080, 2400);
    auto host = std::make_shared<lexora::JamTriggerEvents>();
    const std::string mapText = map.ToJson(), terrainText = terrain.ToJson();
    host->JamLoadLevelFunc = [mapText](int, engine::GameObject* parent) {
        engine::GameObject* level = engine::GameObject::Create("Level", parent);
        level->AddComponent<JamMap>()->map = engine::Json::parse(mapText);
        return level;
    };
    host->JamLoadResourceFunc = [terrainText](int, lexora::JamTriggerEvents::ResType) { return terrainText; };
    manager->RegisterJamTriggerEvents(host);
    BuildJamScene();
    eng.RunFrames(1, 1.0f / 60);
    manager->StartGame({1});
    JamFieldView* view = nullptr;
    if (state.range(0) == 1) {
        engine::GameObject* node = engine::CreateUINode("Field");
        view = node->AddComponent<JamFieldView>();
    }
    constexpr float kFrame = 1.0f / 60;
    int left = 0, walking = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            manager->Replay();
            for (int i = 0; i < 10; ++i) {
                if (VirusItem* f = manager->FigureAt(16 + i)) f->OnItemClick();
            }
            left = 150;
            state.ResumeTiming();
        }
        manager->Update(kFrame);
        if (view) view->Redraw();
        --left;
        if (left == 145) {
            walking = 0;
            for (VirusItem* f : manager->JamGridMono()->Figures()) walking += f->State() == VirusState::Moving ? 1 : 0;
        }
    }
    // How many of the ten were walking five frames into a round (a check that the frame measured them).
    state.counters["walking"] = walking;
}
BENCHMARK(BM_JamFrameTenWalking)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
