// One won level's handler chain on a file-backed archive: FinishLevel reaches the achievement routing,
// the battle pass (count and record), the task framework's counting task and the treasure chest, which
// fills a stage and pays it (grant, report rows, preferences) on every level measured, followed by the
// player record's pass check; then the level-complete view opens (its Init, the chest's widget refreshed
// for the won level) and its first frame runs, which commits the level's writes. The goal: under 5 ms.
#include <benchmark/benchmark.h>

#include "PlayPageFixture.h"
#include "Smoke.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FinishLevelParam.h"
#include "app/time/TimeUtils.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "framework/tasks/TaskManager.h"
#include "meta/achievements/AchievementsRegistration.h"
#include "meta/passes/battlepass/BattlePassManager.h"
#include "meta/passes/chest/PersonalTreasureChestManager.h"
#include "word/ui/UiGameMenu.h"

namespace {

using namespace lexora;

class ChainBench {
public:
    ChainBench() : game_("chest-chain", 240) {
        TimeUtils::UpdateTimeStamp(engine::DateTime(2026, 3, 10, 10, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
        DataManager::Player->CurrentLevel = 40110;
        TaskManager::Instance()->Init();
        InitAchievements();
        BattlePassManager::Instance()->Init();
        BattlePassManager::Instance()->Check();
        PersonalTreasureChestManager::Instance()->Init();
        PersonalTreasureChestManager::Instance()->RefreshState();
    }

    // Two levels of stage 1 are won: the next one fills it. The chest and its counting task are put back
    // to that state together (the task stops counting at the sum of the stages), and the level played is
    // the player's current main level, the kind the chest's task counts (a replayed old level is not).
    void Arm() {
        PersonalTreasureChestManager& chest = *PersonalTreasureChestManager::Instance();
        chest.LoadChestSyncData(PersonalTreasureChestSyncData(chest.CurrentId(), 1, 2));
        DataManager::Player->PlayLevel = DataManager::Player->CurrentLevel;
        game_.Step();
    }
    void WinAndOpen() {
        EventDispatcher::TriggerEvent<EventKey::FinishLevel>(FinishLevelParam());
        DataManager::Player->CurrentLevelFinished();
        UiGameMenu* page = game_.Page();
        page->StopAllRoutines();
        page->StartRoutine(page->GameSucceed(true));
        game_.Step();
    }
    int Progress() const { return PersonalTreasureChestManager::Instance()->CurrentProgress(); }

private:
    bench::PlayPageFixture game_;
};

void BM_WonLevelChainAndFirstFrame(benchmark::State& state) {
    ChainBench bench;
    int paid = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Arm();
        state.ResumeTiming();
        bench.WinAndOpen();
        paid += bench.Progress() == 2 ? 1 : 0;
    }
    state.counters["stage_paid_share"] = state.iterations() ? static_cast<double>(paid) / static_cast<double>(state.iterations()) : 0;
    if (paid != static_cast<int>(state.iterations())) state.SkipWithError("a won level did not fill and pay the chest's stage");
}
BENCHMARK(BM_WonLevelChainAndFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(lexora::bench::FixedIterations(200));

}  // namespace
