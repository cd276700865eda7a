// The game's frame without drawing while the level-complete view settles a won main level: the
// tournament stars and the trail flying into the championship entry and the level's shells flying
// into the mini-pass entry, the sliders and the next-level button. Each settlement runs from its start
// to its end; the frames between are what is measured.
#include <benchmark/benchmark.h>

#include "PlayPageFixture.h"
#include "data/archive/ArchiveUtility.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/LevelOutputData.h"
#include "word/MapData.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/passes/PassesApi.h"
#include "word/ui/UiGameMenu.h"
#include "word/ui/UiGameSucceed.h"

namespace {

using namespace lexora;

constexpr int kShells = 12;

// A running championship the player joined.
struct JoinedChampionship : CompetitionApi::Absent {
    bool IsSystemOpened() override { return true; }
    bool IsOnProgressing() override { return true; }
    bool IsJoined() override { return true; }
};

// A free mini pass collecting the level's shells.
struct CollectingMiniPass : PassesApi::Absent {
    bool MiniPassFlyCollectItems() override { return true; }
};

class SucceedBench {
public:
    SucceedBench() : game_("succeed", 240) {
        // A running championship the player joined, and a free mini pass collecting the level's shells.
        CompetitionApi::Install(std::make_shared<JoinedChampionship>());
        PassesApi::Install(std::make_shared<CollectingMiniPass>());
    }

    void Step() { game_.Step(); }
    bool Settling() const { return settle_.IsRunning(); }

    // The level in play was won: its shells are counted and the win sequence runs the view.
    void Win() {
        GameSceneController* scene = GameSceneController::Instance();
        MapData& map = *scene->CurrentLevelData->MapData;
        map.LevelOutputData = std::make_shared<LevelOutputData>(map, CellCollectType::Shell, 1);
        LevelOutputArchiveCache shells;
        shells.OutputTotalCount = kShells;
        shells.OutputCollectedCount = kShells;
        shells.CellCollectType = static_cast<int>(CellCollectType::Shell);
        map.LevelOutputData->ApplyArchive(shells);
        UiGameMenu* page = game_.Page();
        settle_ = page->StartRoutine(page->GameSucceed(true));
    }

private:
    bench::PlayPageFixture game_;
    engine::RoutineHandle settle_;
};

void BM_SettlementFrame(benchmark::State& state) {
    SucceedBench bench;
    int64_t frames = 0;
    int64_t settlements = 0;
    for (auto _ : state) {
        if (!bench.Settling()) {
            state.PauseTiming();
            bench.Win();
            ++settlements;
            state.ResumeTiming();
        }
        bench.Step();
        ++frames;
    }
    state.counters["frames_per_settlement"] = settlements ? static_cast<double>(frames) / static_cast<double>(settlements) : 0;
}
BENCHMARK(BM_SettlementFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
