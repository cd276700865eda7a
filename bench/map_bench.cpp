// The chapter map over 60 chapter groups (300 chapters of ten levels, the packaged ones first)
// for a player in chapter 26: one frame while the list is flung from end to end and back (120 frames
// each way), and one frame with the list at rest. Read the CPU column; the difference is the scrolling
// and the recycling of the group cells.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameFixture.h"
#include "data/archive/DataManager.h"
#include "engine/Debug.h"
#include "engine/ui/ScrollRect.h"
#include "home/UIMap.h"
#include "ui/framework/pages/PageManager.h"

namespace {

using namespace lexora::bench;

constexpr int kChapters = 300;

// Rewrites the chapter rows of the working copy of the configuration database: kChapters chapters of
// ten levels, the packaged ones first.
bool WriteChapters() {
    auto config = lexora::DataManager::Instance()->ConfigSQLite3Operate;
    if (!config) return false;
    lexora::SQLite3Operate writer(config->Path(), lexora::SQLite3OpenFlags::ReadWrite);
    if (!writer.IsOpen() || !writer.Exec("BEGIN") || !writer.Exec("DELETE FROM ChapterConfig")) return false;
    for (int id = 1; id <= kChapters; ++id) {
        if (!writer.Exec("INSERT INTO ChapterConfig (Id, ChapterId, RewardIds, RewardNums, GroupId, LevelCount, StartLevelId) "
                         "VALUES (?, ?, '', '', 0, 10, ?)",
                         {lexora::Value(id), lexora::Value(id), lexora::Value(40000 + 10 * (id - 1))})) {
            return false;
        }
    }
    return writer.Exec("COMMIT");
}

// The game on its home page with the map opened over the extra chapters.
struct OpenMap {
    std::unique_ptr<engine::Engine> eng;
    lexora::UIMap* map = nullptr;

    explicit OpenMap(const char* dirName) {
        const std::filesystem::path dir = DataDir(dirName);
        if (!PrepareReturningPlayer(dir, 40255)) return;
        eng = std::make_unique<engine::Engine>(Options(dir));
        eng->LoadSceneNow(lexora::ComposeGame(*eng));
        if (RunUntil(*eng, HomeOpened) < 0 || !WriteChapters()) return;
        auto* page = dynamic_cast<lexora::UIMap*>(lexora::PageManager::Instance()->OpenUI(lexora::UIMap::kPageName));
        for (int i = 0; i < 120; ++i) eng->Step(1.0f / 60.0f);  // past the opening
        if (page && page->isOpened && page->chapterOpenCount == kChapters / 5) map = page;
    }
    ~OpenMap() {
        if (eng) Shutdown(*eng);
    }
};

void BM_MapFrameWhileFlung(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    OpenMap open("lexora-bench-map-fling");
    if (!open.map) {
        state.SkipWithError("the map did not open over the extra chapters");
        return;
    }
    engine::ScrollRect* scroll = open.map->scrollRect.Get();
    int frame = 0;
    for (auto _ : state) {
        // Down over 120 frames, then up over 120.
        const int f = frame++ % 240;
        scroll->SetVerticalNormalizedPosition(f < 120 ? 1 - static_cast<float>(f) / 120 : static_cast<float>(f - 120) / 120);
        open.eng->Step(1.0f / 60.0f);
    }
    state.counters["cells"] = static_cast<double>(open.map->chapterShowing.size());
}
BENCHMARK(BM_MapFrameWhileFlung)->Unit(benchmark::kMicrosecond);

void BM_MapFrameAtRest(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    OpenMap open("lexora-bench-map-rest");
    if (!open.map) {
        state.SkipWithError("the map did not open over the extra chapters");
        return;
    }
    for (auto _ : state) open.eng->Step(1.0f / 60.0f);
}
BENCHMARK(BM_MapFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
