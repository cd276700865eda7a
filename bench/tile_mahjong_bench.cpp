// The mahjong pair mode's dealing: one re-deal of a 200-tile board, and a level's opening on it (up to
// 20 re-deals, each followed by the free-pair check), on plain records and through the board's views;
// the free-pair check alone (after every pair).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "GameFixture.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/BlockCreate.h"
#include "tile/engine2d/MahjongDeal.h"
#include "tile/engine2d/TileCoverGraph.h"
#include "tile/engine2d/TileGameMajiangRule.h"
#include "tile/engine2d/TileGeometry.h"

namespace {

using namespace lexora::bench;
namespace fs = std::filesystem;

// A pyramid of 200 tiles on five half-offset floors, every two of one kind.
std::shared_ptr<const lexora::DataAsset> Board200() {
    auto a = std::make_shared<lexora::DataAsset>();
    int n = 0;
    for (int f = 0; f < 5 && n < 200; ++f) {
        for (int j = 0; j < 9 - f && n < 200; ++j) {
            for (int i = 0; i < 11 - f && n < 200; ++i, ++n) a->blocks.push_back({true, f + 2 * j, f + 2 * i, f + 1, (n / 2) % 20});
        }
    }
    a->levels.emplace_back();
    return a;
}

// The board as the dealer sees it: cells, floors, transitive covers.
std::vector<lexora::MahjongDeal::Tile> Records200() {
    const auto board = Board200();
    std::vector<lexora::TileCoverGraph::Tile> cells;
    std::vector<lexora::MahjongDeal::Tile> tiles;
    for (size_t i = 0; i < board->blocks.size(); ++i) {
        const int posId = board->PosIdOf(i);
        cells.push_back({posId, board->blocks[i].floor});
        lexora::MahjongDeal::Tile t;
        t.floor = board->blocks[i].floor;
        t.cell = lexora::TileUtils::IdToV2(posId);
        t.card = board->blocks[i].card;
        tiles.push_back(t);
    }
    lexora::TileCoverGraph graph;
    graph.Build(cells);
    for (int i = 0; i < graph.Size(); ++i) {
        for (int upper : graph.AllAbove(i)) {
            tiles[static_cast<size_t>(i)].presets.push_back(upper);
            tiles[static_cast<size_t>(upper)].children.push_back(i);
        }
    }
    return tiles;
}

// The free-pair check on records: the free tiles' faces, one of them twice.
bool HasFreePair(const std::vector<lexora::MahjongDeal::Tile>& tiles) {
    std::vector<lexora::MahjongCellIndex::Tile> cells;
    cells.reserve(tiles.size());
    for (const auto& t : tiles) cells.push_back({t.floor, t.cell});
    lexora::MahjongCellIndex index;
    index.Build(cells);
    std::vector<int> seen(64, 0);
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i].presets.empty() || index.HemmedIn(static_cast<int>(i), [](int) { return true; })) continue;
        if (++seen[static_cast<size_t>(tiles[i].card) % 64] >= 2) return true;
    }
    return false;
}

void BM_MahjongReDeal200(benchmark::State& state) {
    const auto tiles = Records200();
    engine::Random::InitState(7);
    const auto order = state.range(0) ? lexora::MahjongDeal::Order::CoversAndSides : lexora::MahjongDeal::Order::Covers;
    int refused = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<lexora::MahjongDeal::Tile> copy = tiles;
        state.ResumeTiming();
        refused += lexora::MahjongDeal::ReDeal(copy, order) ? 0 : 1;
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["tiles"] = static_cast<double>(tiles.size());
    state.counters["refused"] = refused;
}
BENCHMARK(BM_MahjongReDeal200)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MahjongOpening200With20ReDeals(benchmark::State& state) {
    const auto tiles = Records200();
    engine::Random::InitState(11);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<lexora::MahjongDeal::Tile> copy = tiles;
        state.ResumeTiming();
        // The worst case of an opening: every one of the 20 re-deals is checked.
        for (int i = 0; i < 20; ++i) {
            lexora::MahjongDeal::ReDeal(copy, lexora::MahjongDeal::Order::CoversAndSides);
            benchmark::DoNotOptimize(HasFreePair(copy));
        }
    }
    state.counters["tiles"] = static_cast<double>(tiles.size());
}
BENCHMARK(BM_MahjongOpening200With20ReDeals)->Unit(benchmark::kMicrosecond);

using TileGame = EnteredGame;

// Through the views, as the rule runs it at a level's opening: 20 re-deals of the board's views (faces
// and the builder's records follow) and 20 free-pair checks.
void BM_MahjongViewsOpening200With20ReDeals(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    TileGame game("lexora-bench-tile-mahjong");
    if (!game.ready) return state.SkipWithError("the game did not start");
    std::vector<lexora::BaseBlock*> blocks;
    lexora::TileBoardHost host;
    host.showRoot = engine::GameObject::Create("BoardRoot");
    host.blocks = &blocks;
    host.playMode = 2;
    lexora::BlockCreate builder(&host, Board200(), 0, 1, 1);
    builder.Init(true, false, false);
    builder.DoAction(false);
    if (blocks.size() != 200) return state.SkipWithError("the board was not built");
    size_t free = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            lexora::TileGameMajiangRule::ReDealBoard(&builder, blocks, true);
            free += lexora::TileGameMajiangRule::FreeTiles(blocks).size();
        }
    }
    benchmark::DoNotOptimize(free);
    state.counters["tiles"] = static_cast<double>(blocks.size());
}
BENCHMARK(BM_MahjongViewsOpening200With20ReDeals)->Unit(benchmark::kMicrosecond);

void BM_MahjongFreePairCheck200(benchmark::State& state) {
    const auto tiles = Records200();
    for (auto _ : state) benchmark::DoNotOptimize(HasFreePair(tiles));
    state.counters["tiles"] = static_cast<double>(tiles.size());
}
BENCHMARK(BM_MahjongFreePairCheck200)->Unit(benchmark::kMicrosecond);

}  // namespace
