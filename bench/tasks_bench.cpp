// The staged tasks' event routing on the packaged conditions and a real archive: one found word raised
// to 200 (and 5) live tasks spread over the letters (up to 26 shared triggers on the found-word event,
// the tasks of the word's letters counting and writing their records), and one grant of 10,000 coins to
// 200 (and 5) live coin tasks on one shared trigger (10,000 firings per task, one record write per task,
// all in one archive transaction). Read the CPU column; the real time adds the archive's commit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "framework/tasks/TaskManager.h"
#include "main/FeatureRegistration.h"
#include "app/core/FindWordParam.h"

namespace {

constexpr int kLetterCondition = 37;  // a found word with one of the letters
constexpr int kGoldCondition = 118;   // coins gained

// A game over a fresh archive with the data manager started; the player in the current main level.
class TaskWorld {
public:
    explicit TaskWorld(const char* name) : dir_(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(dir_);
        engine::Debug::SetConsoleEnabled(false);
        engine::EngineOptions options;
        options.dataDir = dir_.string();
        options.assetsDir = LEXORA_BUILD_ASSETS;
        engine_ = std::make_unique<engine::Engine>(options);
        lexora::RegisterFeatures();
        lexora::DataManager::Instance()->Init();
        lexora::DataManager::Player->PlayLevel = lexora::DataManager::Player->CurrentLevel;
    }
    ~TaskWorld() {
        engine_->Shutdown();
        lexora::EventDispatcher::Cleanup();
        lexora::SingletonPool::Clear();
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    lexora::TaskManager& Tasks() { return *lexora::TaskManager::Instance(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};

// The tasks' letters go round the alphabet; "CAT" counts for those of C, A and T.
void BM_FindWordToTasks(benchmark::State& state) {
    TaskWorld world("lexora-bench-tasks-word");
    const auto tasks = static_cast<int>(state.range(0));
    int counting = 0;
    for (int i = 0; i < tasks; ++i) {
        const char letter = char('A' + i % 26);
        counting += letter == 'C' || letter == 'A' || letter == 'T' ? 1 : 0;
        world.Tasks().StartTask(kLetterCondition, std::string(1, letter), "100000000");
    }
    const lexora::FindWordParam word("CAT", lexora::WordType::Answer, false, true);
    for (auto _ : state) lexora::EventDispatcher::TriggerEvent<lexora::EventKey::FindWord>(word);
    state.counters["counting"] = counting;
}
BENCHMARK(BM_FindWordToTasks)->Arg(5)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_GoldGrantToTasks(benchmark::State& state) {
    TaskWorld world("lexora-bench-tasks-gold");
    const auto tasks = static_cast<int>(state.range(0));
    for (int i = 0; i < tasks; ++i) world.Tasks().StartTask(kGoldCondition, "", "2000000000");
    for (auto _ : state) lexora::EventDispatcher::TriggerEvent<lexora::EventKey::E_GetGold>(int32_t(10000));
    state.counters["firings"] = 10000.0 * tasks;
}
BENCHMARK(BM_GoldGrantToTasks)->Arg(5)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
