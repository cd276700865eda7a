// The mini pass page's ladder build with 30 stages over claim records of 1,000 entries each (older passes'
// entries still in them): every row made from its template and drawn (its bar, state, lock and claim
// queries), with the manager's parsed records served from its cache (one read per build), beside the
// same build with the stored texts read and parsed again for every row. And the pass page ("UIMiniBP")
// built on the composed game with its packaged pass open (nine stages): opened, then closed and
// destroyed, again and again; the build (the page made from its template, its rows made and drawn) with
// its pictures still decoded from the earlier opening (goal: at most 5 ms), beside the first opening's
// build, which decoded them. It fails when the page did not open with its
// rows and its background picture, or when a warm build decoded pictures again.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <string>

#include <nlohmann/json.hpp>

#include <chrono>

#include "ArchiveFixture.h"
#include "GameFixture.h"
#include "Smoke.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/Image.h"
#include "ui/framework/pages/PageManager.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimeUtils.h"
#include "data/archive/PlayerData.h"
#include "engine/GameObject.h"
#include "meta/passes/minipass/MiniBPManager.h"
#include "meta/passes/minipass/MiniBPViews.h"

namespace lexora::bench {
namespace {

constexpr int kStages = 30;
constexpr int kPass = 900;

// The benchmarks' pass: open from 2027-02-01 to 2027-02-07 12:00, shown with its paid row.
void OpenThePass(MiniBPManager& m) {
    MiniBPOpenConfig row;
    row.id = kPass;
    row.startTime = "2027/02/01 00:00:00";
    row.endTime = "2027/02/07 12:00:00";
    row.uiTheme = "MiniBP_Beach";
    row.isPayShow = 1;
    row.RewardType = 1;
    row.payShowCondition = "-1";
    auto activity = std::make_shared<MiniBPActivity>(row);
    activity->Time = TimeComponent(row.startTime, row.endTime, 0);
    activity->ActiveType = ActiveType::Opening;
    m.activityOpenEvent(activity);
}

struct PassFixture {
    ArchiveFixture archive{"minipass", Wiring::Features};
    engine::GameObject* root = nullptr;
    PassFixture() {
        ResourcesManager::Instance()->Init(10);
        std::string need, basic, pay;
        for (int k = 0; k < kStages; ++k) {
            need += (k ? "," : "") + std::to_string(5 * (k + 1));
            basic += (k ? ";" : "") + std::string("10010,") + std::to_string(10 + k);
            pay += (k ? ";" : "") + std::string("10002,") + std::to_string(1 + k % 3);
        }
        const std::string sql = "DELETE FROM MiniBPRewardConfig; INSERT INTO MiniBPRewardConfig VALUES(1, 'com.lexora.minipass', '" + need +
                                "', '" + basic + "', '" + pay + "', '10010,500&10002,3');";
        sqlite3* db = nullptr;
        sqlite3_open(DataManager::Instance()->ConfigSQLite3Operate->Path().c_str(), &db);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        TimeUtils::UpdateTimeStamp(engine::DateTime(2027, 2, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
        DataManager::Player->CurrentLevel = 40100;
        MiniBPManager& m = *MiniBPManager::Instance();
        m.Init();
        OpenThePass(m);
        // 1,000 entries of the older passes in each claim record, the first half of this pass claimed.
        nlohmann::json basicRecord = nlohmann::json::array(), payRecord = nlohmann::json::array(), tokens = nlohmann::json::object();
        for (int e = 0; e < 1000 - kStages / 2; ++e) {
            basicRecord.push_back((1 + e / 10) * 10000 + 1 + e % 10);
            payRecord.push_back((1 + e / 10) * 10000 + 1 + e % 10);
        }
        for (int k = 1; k <= kStages / 2; ++k) {
            basicRecord.push_back(kPass * 10000 + k);
            payRecord.push_back(kPass * 10000 + k);
        }
        for (int p = 1; p < kPass; p += 3) tokens[std::to_string(p)] = p;
        tokens[std::to_string(kPass)] = 5 * kStages * 2 / 3;
        DataManager& data = *DataManager::Instance();
        data.SetString(MiniBPManager::kBasicRecordKey, basicRecord.dump());
        data.SetString(MiniBPManager::kPayRecordKey, payRecord.dump());
        data.SetString(MiniBPManager::kTokenCountKey, tokens.dump());
        data.SetString(MiniBPManager::kPayedRecordKey, R"({"900":"com.lexora.minipass"})");
        m.DropCache();
        root = engine::GameObject::Create("Ladder");
    }
};

// The ladder as the page builds it: rows 1 to n-1 and the final row, each drawn.
int BuildLadder(PassFixture& f, bool cached) {
    MiniBPManager& m = *MiniBPManager::Instance();
    const std::vector<MiniBP_ProgressItemData> rows = MiniBPRowData(m.GetRewardConfigs());
    int open = 0;
    for (const MiniBP_ProgressItemData& data : rows) {
        if (!cached) m.DropCache();
        engine::GameObject* instance = ResourcesManager::Instance()->Instantiate(MiniBP_ProgressItem::kTemplate, f.root, false);
        MiniBP_ProgressItem* row = MiniBP_ProgressItem::On(instance);
        if (!cached) m.DropCache();
        row->SetData(data);
        open += row->GetItemState() == MiniBP_ProgressItemState::Complete ? 1 : 0;
    }
    if (!cached) m.DropCache();
    open += m.CheckUncollectedRewardCount(m.TokenCount());
    for (engine::GameObject* child : f.root->Children()) engine::DestroyImmediate(child);
    return open;
}

void BM_LadderBuildCached(benchmark::State& state) {
    PassFixture f;
    const int reads = MiniBPManager::Instance()->RecordReads();
    int builds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildLadder(f, true));
        MiniBPManager::Instance()->DropCache();  // one read per page build, as after a write
        ++builds;
    }
    state.counters["stages"] = kStages;
    state.counters["readsPerBuild"] = static_cast<double>(MiniBPManager::Instance()->RecordReads() - reads) / std::max(builds, 1);
}
BENCHMARK(BM_LadderBuildCached)->Unit(benchmark::kMicrosecond);

// The stored texts read and parsed again for every row, as a manager without its cache would (it would
// read them for every query, several per row).
void BM_LadderBuildReparsed(benchmark::State& state) {
    PassFixture f;
    for (auto _ : state) benchmark::DoNotOptimize(BuildLadder(f, false));
    state.counters["stages"] = kStages;
}
BENCHMARK(BM_LadderBuildReparsed)->Unit(benchmark::kMicrosecond);


// The pass page opened and closed on the composed game; the time of each build (OpenUI: the page made,
// woken and filled).
void BM_PassPageBuildWarmPictures(benchmark::State& state) {
    const std::filesystem::path dir = DataDir("lexora-bench-minipass-page");
    if (!PrepareReturningPlayer(dir, 40100)) return state.SkipWithError("no returning player");
    engine::Engine eng(Options(dir));
    eng.Virtual()->SetUtcNow(engine::DateTime(2027, 2, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    eng.LoadSceneNow(ComposeGame(eng));
    if (RunUntil(eng, HomeOpened) < 0) {
        Shutdown(eng);
        return state.SkipWithError("no home page");
    }
    OpenThePass(*MiniBPManager::Instance());
    engine::AssetStore& assets = engine::AssetStore::Get();
    PageManager& pages = *PageManager::Instance();
    const auto open = [&]() -> UIMiniBP* {
        auto* page = dynamic_cast<UIMiniBP*>(pages.OpenUI("UIMiniBP", UIMiniBPParam{UIMiniBPOpenType::None}));
        return page;
    };
    const auto close = [&](UIMiniBP* page) {
        engine::Handle<UIMiniBP> handle(page);
        pages.ClosePage(page);
        RunUntil(eng, [&] { return !handle.Get(); });
        return !handle.Get();
    };
    // The first opening decodes the pictures.
    const size_t keptBefore = assets.TextureCacheBytes();
    const auto c0 = std::chrono::steady_clock::now();
    UIMiniBP* first = open();
    const double firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - c0).count();
    if (!first || first->ProgressItems().empty() || !close(first)) {
        Shutdown(eng);
        return state.SkipWithError("the pass page did not open with its rows, or did not close");
    }
    double total = 0, worst = 0;
    size_t rows = 0;
    int builds = 0;
    bool pictures = true, decodedAgain = false;
    for (auto _ : state) {
        const size_t kept = assets.TextureCacheBytes();
        const auto t0 = std::chrono::steady_clock::now();
        UIMiniBP* page = open();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        total += ms;
        worst = std::max(worst, ms);
        ++builds;
        if (!page) {
            state.ResumeTiming();
            Shutdown(eng);
            return state.SkipWithError("the pass page did not open");
        }
        rows = page->ProgressItems().size();
        engine::GameObject* bg = page->gameObject()->FindChild("Panel/Bg");
        auto* background = bg ? bg->GetComponent<engine::Image>() : nullptr;
        pictures = pictures && background && background->sprite() && background->sprite()->HasPixels();
        if (assets.TextureCacheBytes() != kept) decodedAgain = true;
        const bool closed = close(page);
        state.ResumeTiming();
        if (!closed) {
            Shutdown(eng);
            return state.SkipWithError("the pass page did not close");
        }
    }
    state.counters["first build ms"] = firstMs;
    state.counters["first build decoded KB"] = static_cast<double>(assets.TextureCacheBytes() - keptBefore) / 1024.0;
    state.counters["build ms"] = builds ? total / builds : 0;
    state.counters["worst build ms"] = worst;
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["goal ms"] = 5;
    Shutdown(eng);
    std::filesystem::remove_all(dir);
    if (rows == 0 || !pictures) return state.SkipWithError("the pass page opened without its rows or its pictures");
    if (decodedAgain) return state.SkipWithError("a build with warm pictures decoded pictures again");
}
BENCHMARK(BM_PassPageBuildWarmPictures)->Unit(benchmark::kMillisecond)->Iterations(lexora::bench::FixedIterations(30));

}  // namespace
}  // namespace lexora::bench
