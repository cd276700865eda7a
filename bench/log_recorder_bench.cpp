// Main-thread cost of one error reaching the log recorder (the entry queued; the file write happens
// later on the file worker), with the queue at its bound so the oldest entry is given up each time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "analytics/RecordLogManager.h"
#include "app/core/SingletonPool.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

void BM_LogOneError(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "lexora-bench-logrecorder";
    std::filesystem::remove_all(dir);
    engine::EngineOptions options;
    options.dataDir = dir.string();
    engine::Engine eng(options);
    engine::Debug::SetConsoleEnabled(false);
    engine::Component* host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
    lexora::RecordLogManager::Instance()->Init(host);
    const std::string message = "NullReferenceException: Object reference not set to an instance of an object";
    const std::string trace = "at UiGame.OnClick () [0x00012] in UiGame.cs:120\nat Button.Press ()";
    for (auto _ : state) engine::Debug::Write(engine::LogType::Error, message, trace);
    state.counters["queued"] = static_cast<double>(lexora::RecordLogManager::Instance()->QueueLength());
    lexora::SingletonPool::Clear();
    engine::Debug::SetConsoleEnabled(true);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LogOneError);

}  // namespace
