// Cost of one engine frame: 2,000 objects with update hooks and 300 running routines.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace {

// Fills a scene with components that do almost nothing, so the time measured is mostly the
// engine's own work of calling update hooks and resuming routines. Spinner gives every object a
// hook; Ticker supplies one routine that resumes each frame and one that mostly sleeps.
class Spinner : public engine::Component {
public:
    void Update() override { angle += engine::Time::DeltaTime(); }
    float angle = 0;
};

class Ticker : public engine::Component {
public:
    engine::Routine Tick() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    engine::Routine Wait() {
        for (;;) co_await engine::WaitSeconds(0.1f);
    }
    int ticks = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "lexora-bench-frame";
    engine::EngineOptions options;
    options.dataDir = dir.string();
    engine::Engine eng(options);
    for (int i = 0; i < 2000; ++i) {
        // Every tenth object is a root, 200 in all; the others go under the group that Find
        // returns.
        engine::GameObject* parent = i % 10 == 0 ? nullptr : engine::GameObject::Find("group");
        engine::GameObject* go = engine::GameObject::Create(i % 10 == 0 ? "group" : "item", parent);
        go->AddComponent<Spinner>();
        if (i < 300) {
            auto* t = go->AddComponent<Ticker>();
            // Odd objects tick every frame and even ones wait 0.1 s, about six steps: 150 routines
            // of each kind.
            t->StartRoutine(i % 2 ? t->Tick() : t->Wait());
        }
    }
    // Two frames run first to keep start-up work out of the timing.
    eng.RunFrames(2);
    for (auto _ : state) eng.Step(1.0f / 60.0f);
    state.SetLabel("2000 objects, 300 routines");
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
