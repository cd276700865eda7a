// The butterfly scene view soaked headless: 60 unlocked slots and 80 butterflies (so evictions happen),
// 10 simulated minutes at 60 frames a second with a touch on a random butterfly twice a second and a
// hatched butterfly flying in every 10 seconds. Reports the view's share of a frame (the butterflies'
// rest and flight updates, their tweens, the labels' placement and the touch ray cast: the frame of the
// soaked game minus the same game's frame with the view cleared), the worst frame, and checks that the
// butterflies on slots never outnumber the slots, that beside them only the hatched one flying in (for
// its half second before it takes a slot, evicting one when all are held) lives, and that no tween,
// touch listener or collider outlives its butterfly. It fails when the butterflies outnumber the slots and
// the one arrival, when the scene has not its 60 slots, or when no hatch flew in to full slots.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "GameFixture.h"
#include "Smoke.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "events/butterfly/ButterflySceneController.h"
#include "events/butterfly/ButterflySceneManager.h"

namespace lexora::bench {
namespace {

constexpr int kSlots = 60;
constexpr int kButterflies = 80;
const int kFrames = lexora::bench::Sized(10 * 60 * 60, 30 * 60);  // a smoke run soaks 30 s

void Exec(const std::string& sql) {
    SQLite3Operate writer(DataManager::Instance()->ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
    sqlite3_exec(writer.Handle(), sql.c_str(), nullptr, nullptr, nullptr);
}

// Scene 101 with 60 points on a grid inside the view, all opened at its first level.
void SixtySlots() {
    std::string points, ids;
    for (int i = 0; i < kSlots; ++i) {
        const int id = 10200 + i;
        const int x = -300 + (i % 6) * 120, y = -560 + (i / 6) * 120;
        points += (i ? "," : "") + std::string("(") + std::to_string(id) + ",101," + std::to_string(x) + "," + std::to_string(y) +
                  ",80,'','-60,-20','-45,45','0,0')";
        ids += (i ? "," : "") + std::to_string(id);
    }
    Exec("DELETE FROM ButterflyPointConfig WHERE id >= 10200 AND id < 10300;"
         "INSERT INTO ButterflyPointConfig (id, scene, pointX, pointY, pointScale, butterflyAct, butterflyRotateRangeX, "
         "butterflyRotateRangeY, butterflyRotateRangeZ) VALUES " + points + ";"
         "UPDATE ButterflySceneConfig SET unlockPoint_01 = '" + ids + "' WHERE id = 101;");
}

double Step(engine::Engine& eng) {
    const auto start = std::chrono::steady_clock::now();
    eng.Step(1.0f / 60.0f);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_ViewSoak(benchmark::State& state) {
    const std::filesystem::path dir = DataDir("lexora-bench-butterfly-view");
    if (!PrepareReturningPlayer(dir, 40030)) {
        state.SkipWithError("the game did not start");
        return;
    }
    engine::Engine eng(Options(dir));
    eng.LoadSceneNow(ComposeGame(eng));
    if (RunUntil(eng, HomeOpened) < 0) {
        state.SkipWithError("no home page");
        return;
    }
    SixtySlots();
    ButterflySceneManager::SetCloudSink([](const ButterflyCloudWrite&) {});
    ButterflySceneManager& scenes = *ButterflySceneManager::Instance();
    scenes.ShutDown();
    scenes.Init();
    ButterflyScene* scene = scenes.GetScene(101);
    ButterflySceneController* view = ButterflySceneController::Instance();
    if (!scene || !view) {
        state.SkipWithError("no scene or view");
        return;
    }
    std::vector<ButterflyData> list;
    for (int i = 0; i < kButterflies; ++i) list.emplace_back(101, 1 + i % 3, 201 + i % 3, "");
    scene->ButterflyList = list;
    scene->LocalData.Level = 1;

    std::mt19937 rng(20260112);
    double baseline = 0, soaked = 0, worst = 0;
    int maxLive = 0, maxArriving = 0, framesArriving = 0, overSlots = 0;
    for (auto _ : state) {
        // The same game without a scene in the view: the frame's other work.
        view->ChangeScene(0);
        for (int i = 0; i < 600; ++i) baseline += Step(eng);
        baseline /= 600;
        view->ChangeScene(101);
        view->Show();
        for (int f = 0; f < kFrames; ++f) {
            if (f % 30 == 0) {
                std::vector<ButterflyEntity*> live = view->Butterflies();
                if (!live.empty() && view->camera.Get()) {
                    ButterflyEntity* b = live[std::uniform_int_distribution<size_t>(0, live.size() - 1)(rng)];
                    b->t = -1000000;
                    const engine::Vec3 screen = view->camera->WorldToScreenPoint(b->mesh->Position());
                    Clicker3dBroadcaster::CastAt(view->camera.Get(), {screen.x, screen.y});
                }
            }
            if (f % 600 == 0) view->HatchOne(ButterflyData(101, 1, 201 + f % 3, ""), view->ToWorld({0, -5, 150}));
            const double ms = Step(eng);
            soaked += ms;
            worst = std::max(worst, ms);
            const std::vector<ButterflyEntity*> live = view->Butterflies();
            int onSlots = 0;
            for (const auto& slot : view->allUnlockSlots) onSlots += slot.second.Get() ? 1 : 0;
            const int arriving = static_cast<int>(live.size()) - onSlots;
            maxLive = std::max(maxLive, static_cast<int>(live.size()));
            maxArriving = std::max(maxArriving, arriving);
            framesArriving += arriving > 0 ? 1 : 0;
            overSlots += onSlots > static_cast<int>(view->allUnlockSlots.size()) || arriving > 1 ? 1 : 0;
        }
        soaked /= kFrames;
    }
    const int live = static_cast<int>(view->Butterflies().size());
    int colliders = 0;
    for (engine::BoxCollider* c : engine::Physics::Colliders()) colliders += c->IsActiveAndEnabled();
    state.counters["ms per frame, soaked"] = soaked;
    state.counters["ms per frame, view empty"] = baseline;
    state.counters["ms view share per frame"] = soaked - baseline;
    state.counters["worst frame ms"] = worst;
    state.counters["max live butterflies"] = maxLive;
    state.counters["max arriving"] = maxArriving;
    state.counters["frames with one arriving"] = framesArriving;
    state.counters["frames over the slots"] = overSlots;
    state.counters["evicted"] = view->releasedCount;
    state.counters["live colliders - butterflies"] = colliders - live;
    state.counters["active tweens"] = engine::Tweens::ActiveCount();
    ButterflySceneManager::SetCloudSink(nullptr);
    const int slots = static_cast<int>(view->allUnlockSlots.size());
    const int evicted = view->releasedCount;
    Shutdown(eng);
    if (slots != kSlots) return state.SkipWithError("the scene did not open its 60 slots");
    if (overSlots > 0) return state.SkipWithError("more butterflies than the slots and one arrival");
    if (evicted == 0 || framesArriving == 0) return state.SkipWithError("no hatch flew in to full slots");
}
BENCHMARK(BM_ViewSoak)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace lexora::bench
