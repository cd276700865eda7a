// The achievements with 200 active tasks spread over the condition kinds, on a file archive: the page
// list of the tasks (its sort keys computed once per sort) beside the same sort whose comparator asks
// every task again at each comparison, the entry button's newest mission (kept between task changes, and
// sorted anew each time), and a 20-word level replayed into the tasks (each word a FindWord,
// then FinishLevel), per event.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ArchiveFixture.h"
#include "Smoke.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "app/time/TimeUtils.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "meta/achievements/AchivimentManager.h"

namespace lexora::bench {
namespace {

// 200 timed rows of the week of 2026-01-12: word kinds, level kinds and prop uses in turn, and stage
// durations that differ, so the countdowns and progress ratios differ.
void WriteRows() {
    SQLite3Operate writer(DataManager::Instance()->ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
    writer.Exec("DELETE FROM AchievementConfig");
    for (int i = 0; i < 200; ++i) {
        AchievementConfig row;
        row.Id = 5000 + i;
        row.missionTitle = "73011";
        row.missionDescription = "73111";
        row.startTime = "2026-01-12 00:00:00";
        row.endTime = "2026-01-19 00:00:00";
        const int hours = 1 + i % 23;
        row.duration = std::to_string(hours) + ":00:00;23:00:00;23:00:00";
        row.PropReward = "[10010,5];[10010,5];[10010,5]";
        row.BadgeReward = 2;
        row.BadgeAmount = "1;1;1";
        switch (i % 10) {
            case 0: row.valideWord = "50;60;70"; break;
            case 1: row.bonusWord = "50;60;70"; break;
            case 2: row.lenthWord = "4,50;4,60;4,70"; break;
            case 3: row.initialLetter = "ABCDEFGHIJKLM,50;A,60;A,70"; break;
            case 4: row.includeLetter = "AEIOU,50;A,60;A,70"; break;
            case 5: row.horizonWord = "50;60;70"; break;
            case 6: row.reverseWord = "50;60;70"; break;
            case 7: row.zeroFault = "50;60;70"; break;
            case 8: row.newLevel = "1,50;1,60;1,70"; break;
            default: row.usedHint = "50;60;70"; break;
        }
        writer.InsertT(row);
    }
}

struct Started {
    ArchiveFixture fixture;
    explicit Started(const char* name) : fixture(name, Wiring::Features) {
        TimeUtils::UpdateTimeStamp(engine::DateTime(2026, 1, 12, 10, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
        DataManager::Player->CurrentLevel = 40021;
        DataManager::Player->PlayLevel = 40021;
        UPlayerPrefs::SetInt(AchivimentManager::kGuideKey, 2);
        WriteRows();
        AchivimentManager::Instance()->Init();
        // Some progress, so the ratios differ.
        for (int w = 0; w < 7; ++w) AchivimentManager::Instance()->CheckWord("CATS", w % 2 == 0, w % 3 == 0, w % 4 == 0);
    }
};

void BM_PageListOf200Tasks(benchmark::State& state) {
    Started s("achievements-list");
    AchivimentManager& m = *AchivimentManager::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(m.GetAchivimentTaskList2(TaskType::Task_Unknow));
    state.counters["tasks"] = static_cast<double>(m.ActiveTaskIds().size());
}
BENCHMARK(BM_PageListOf200Tasks)->Unit(benchmark::kMicrosecond);

// The same order with the comparator asking the tasks at every comparison.
void BM_PageListOf200TasksKeysInTheComparator(benchmark::State& state) {
    Started s("achievements-list-comparator");
    AchivimentManager& m = *AchivimentManager::Instance();
    const std::vector<int>& fresh = m.NewOpenedTaskList();
    for (auto _ : state) {
        std::vector<AchivimentTaskBase*> list;
        for (int id : m.ActiveTaskIds()) {
            AchivimentTaskBase* t = m.GetAchivimentTask(id);
            if (t->IsFinished() || !t->CheckOutDate()) list.push_back(t);
        }
        std::stable_sort(list.begin(), list.end(), [&fresh](AchivimentTaskBase* a, AchivimentTaskBase* b) {
            if (a->IsHaveUnclaimReward() != b->IsHaveUnclaimReward()) return a->IsHaveUnclaimReward();
            if (a->IsFinished() != b->IsFinished()) return a->IsFinished();
            const bool na = std::find(fresh.begin(), fresh.end(), a->Id()) != fresh.end();
            const bool nb = std::find(fresh.begin(), fresh.end(), b->Id()) != fresh.end();
            if (na != nb) return na;
            if (a->IsTimeLimit() != b->IsTimeLimit()) return a->IsTimeLimit();
            const int64_t ca = a->GetCountDown(false).ticks, cb = b->GetCountDown(false).ticks;
            if (ca != cb) return ca < cb;
            return a->GetProgress().front().Percentage() > b->GetProgress().front().Percentage();
        });
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_PageListOf200TasksKeysInTheComparator)->Unit(benchmark::kMicrosecond);

// The entry button's question, four times a second for its countdown: the newest timed mission, kept
// between task changes; beside it the same answer sorted anew at each call.
void BM_EntryNewestMissionOf200Tasks(benchmark::State& state) {
    Started s("achievements-entry");
    AchivimentManager& m = *AchivimentManager::Instance();
    engine::TimeSpan left;
    for (auto _ : state) benchmark::DoNotOptimize(m.GetNewestEntryAchivimentInfo(left));
}
BENCHMARK(BM_EntryNewestMissionOf200Tasks)->Unit(benchmark::kMicrosecond);

void BM_EntryNewestMissionOf200TasksSortedEachTime(benchmark::State& state) {
    Started s("achievements-entry-sorted");
    AchivimentManager& m = *AchivimentManager::Instance();
    for (auto _ : state) {
        const std::vector<AchivimentTaskBase*> list = m.GetAchivimentTaskList2(TaskType::Task_LimitTime);
        benchmark::DoNotOptimize(list.empty() ? 0 : list.front()->Id());
    }
}
BENCHMARK(BM_EntryNewestMissionOf200TasksSortedEachTime)->Unit(benchmark::kMicrosecond);

void BM_TwentyWordLevelInto200Tasks(benchmark::State& state) {
    Started s("achievements-replay");
    std::vector<double> events;
    for (auto _ : state) {
        for (int w = 0; w < 20; ++w) {
            const auto t0 = std::chrono::steady_clock::now();
            EventDispatcher::TriggerEvent<EventKey::FindWord>(FindWordParam(w % 5 == 0 ? "BEAST" : "CATS", w % 4 == 0 ? WordType::Bonus : WordType::Answer,
                                                                            w % 3 == 0, w % 2 == 0));
            events.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        const auto t0 = std::chrono::steady_clock::now();
        EventDispatcher::TriggerEvent<EventKey::FinishLevel>(FinishLevelParam{});
        events.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(events.begin(), events.end());
    state.counters["p50 ms per event"] = events[events.size() / 2];
    state.counters["p99 ms per event"] = events[events.size() * 99 / 100];
}
BENCHMARK(BM_TwentyWordLevelInto200Tasks)->Unit(benchmark::kMillisecond)->Iterations(lexora::bench::FixedIterations(5));

}  // namespace
}  // namespace lexora::bench
