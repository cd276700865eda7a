// The 2D tile boards: the cover graph and draw order of a 300-tile board (after every shuffle, magnet
// or revive), a board lookup in a downloaded set of 500 boards (at every level opening; the first one
// after a start lists the set), and the save of a 300-tile board (after every move).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "GameFixture.h"
#include "TileBoardFixture.h"
#include "data/remote/NetResources.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include <fstream>
#include "tile/TileGameLevelMapLoadUtility.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/BlockCreate.h"
#include "tile/engine2d/TileBoardSave.h"
#include "tile/engine2d/TileCoverGraph.h"
#include "tile/engine2d/TileGeometry.h"

namespace {

using namespace lexora::bench;
namespace fs = std::filesystem;


using TileGame = EnteredGame;

// The page start and the building of the board stay outside the loop, so a pass times just the two
// calls on tiles that already exist. SortBlocks gets the same vector that DoAction filled through
// host.blocks.
void BM_TileCoverGraphAndDrawOrder300(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    TileGame game("lexora-bench-tile-order");
    if (!game.ready) return state.SkipWithError("the game did not start");
    std::vector<lexora::BaseBlock*> blocks;
    lexora::TileBoardHost host;
    host.showRoot = engine::GameObject::Create("BoardRoot");
    host.blocks = &blocks;
    lexora::BlockCreate builder(&host, Board300(), 0, 1, 0);
    builder.Init(true, false, false);
    builder.DoAction(false);
    // A board that came out short would still run and report a flattering time, so the count is
    // checked before anything is measured.
    if (blocks.size() != 300) return state.SkipWithError("the board was not built");
    for (auto _ : state) {
        builder.SortBlocks(blocks);
        builder.BlockSortOrder();
    }
    state.counters["tiles"] = static_cast<double>(blocks.size());
}
BENCHMARK(BM_TileCoverGraphAndDrawOrder300)->Unit(benchmark::kMicrosecond);

// The same board's records alone: the cover graph and the draw order without views.
void BM_TileOrderRecords300(benchmark::State& state) {
    lexora::TileBoardHost host;
    lexora::BlockCreate builder(&host, Board300(), 0, 1, 0);
    builder.Init(true, false, false);
    // A copy taken once, before timing starts: the builder's own list stays as Init left it, and
    // the copying is not part of the result.
    std::vector<lexora::CreateData> records = builder.createBlocksSort;
    for (auto _ : state) {
        lexora::BlockCreate::OrderRecords(records);
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_TileOrderRecords300)->Unit(benchmark::kMicrosecond);

void BM_TileCoverGraphBuild300(benchmark::State& state) {
    auto board = Board300();
    std::vector<lexora::TileCoverGraph::Tile> tiles;
    // Tiles go in by board order, so tile i of the graph is block i of the board.
    for (size_t i = 0; i < board->blocks.size(); ++i) tiles.push_back({board->PosIdOf(i), board->blocks[i].floor});
    lexora::TileCoverGraph graph;
    for (auto _ : state) {
        graph.Build(tiles);
        benchmark::DoNotOptimize(graph.Size());
    }
}
BENCHMARK(BM_TileCoverGraphBuild300)->Unit(benchmark::kMicrosecond);

// A downloaded set of 500 boards of 150 tiles each, in use (as an install leaves it).
struct Set500 : TileGame {
    // The base constructor starts the game first. If that fails, ready stays false and no board
    // file is written.
    explicit Set500(const char* name) : TileGame(name) {
        if (!ready) return;
        const fs::path folder = lexora::TileGameLevelMapLoadUtility::SetFolder();
        fs::create_directories(folder);
        for (int id = 1; id <= 500; ++id) {
            lexora::DataAsset a;
            // Ten rows of fifteen tiles on floor 1, two units apart so that none overlap: i = 17
            // lands at (2, 4). Three tiles in a row share a card: i = 57 to 59 get 19 and i = 60
            // starts again at 0. That makes 50 triples, so cards 0 to 9 appear in three of them
            // and 10 to 19 in two.
            for (int i = 0; i < 150; ++i) a.blocks.push_back({true, 2 * (i / 15), 2 * (i % 15), 1, (i / 3) % 20});
            a.levels.emplace_back();
            // The stream is a temporary, so each file is flushed and closed at the end of this
            // statement, before the set is looked up below.
            std::ofstream(folder / (std::to_string(id) + ".json")) << lexora::SerializeDataAsset(a);
        }
        lexora::NetResources::SetLocalResourceName(lexora::ResourceID::TileGameLevelMap, "set500.zip");
        // Any listing made before the files existed has to go before the load below. That load
        // proves the set usable through its last board and, as the first after the reset, also
        // takes the cost of listing the folder.
        lexora::TileGameLevelMapLoadUtility::ForgetIndex();
        ready = lexora::TileGameLevelMapLoadUtility::LoadLevelMapData(500) != nullptr;
    }
};

void BM_TileBoardLookupIn500(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    Set500 set("lexora-bench-tile-lookup");
    if (!set.ready) return state.SkipWithError("the set was not installed");
    std::mt19937 rng(7);
    for (auto _ : state) {
        // The remainder is 0 to 499, so the ids run from 1 to 500 and match the file names. The
        // set's constructor has already done a first lookup, so no pass here pays for it.
        auto board = lexora::TileGameLevelMapLoadUtility::LoadLevelMapData(1 + static_cast<int>(rng() % 500));
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_TileBoardLookupIn500)->Unit(benchmark::kMicrosecond);

void BM_TileBoardFirstLookupAfterAStart(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    Set500 set("lexora-bench-tile-first-lookup");
    if (!set.ready) return state.SkipWithError("the set was not installed");
    // The same seed as in the plain lookup gives the same sequence of ids, so the gap between the
    // two results comes from the forgotten index.
    std::mt19937 rng(7);
    for (auto _ : state) {
        lexora::TileGameLevelMapLoadUtility::ForgetIndex();  // a new start: the set's folder is listed again
        auto board = lexora::TileGameLevelMapLoadUtility::LoadLevelMapData(1 + static_cast<int>(rng() % 500));
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_TileBoardFirstLookupAfterAStart)->Unit(benchmark::kMicrosecond);

void BM_TileSaveSerialise300(benchmark::State& state) {
    std::vector<lexora::CacheBlockData> blocks;
    // Made-up records that need neither a game nor a builder. The last one, i = 299, holds 19, 5,
    // 299, the id of cell (2, 27), and 27 as a float. No two records share a cell, because i % 11
    // and i / 11 together identify i.
    for (int i = 0; i < 300; ++i) blocks.push_back({i % 20, 1 + i % 5, i, lexora::TileUtils::V2ToId(i % 11, i / 11), true, float(i / 11), false});
    for (auto _ : state) benchmark::DoNotOptimize(lexora::SerializeCacheBlocks(blocks));
}
BENCHMARK(BM_TileSaveSerialise300)->Unit(benchmark::kMicrosecond);

void BM_TileSaveBoard300(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    TileGame game("lexora-bench-tile-save");
    if (!game.ready) return state.SkipWithError("the game did not start");
    std::vector<lexora::BaseBlock*> blocks;
    lexora::TileBoardHost host;
    lexora::TileBoardSave save;
    // The builder gets a pointer to the save, which is declared first and so outlives it. Init
    // alone is enough for this run: no DoAction, no views.
    lexora::BlockCreate builder(&host, Board300(), 0, 1, 0, &save);
    builder.Init(true, false, false);
    for (auto _ : state) benchmark::DoNotOptimize(builder.SaveBlockDataArchive());
}
BENCHMARK(BM_TileSaveBoard300)->Unit(benchmark::kMicrosecond);

}  // namespace
