// The daily levels: the cloud record of three years of days (1,100 completed days from 1 January 2023)
// replacing the local archive with the month-theme check, with the count of the themes that record
// gives; and a frame of the calendar of 36 months while it scrolls from month to month.
#include <benchmark/benchmark.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "ArchiveFixture.h"
#include "GameFixture.h"
#include "Smoke.h"
#include "app/time/TimeUtils.h"
#include "data/archive/PlayerData.h"
#include "meta/daily/DailyManager.h"
#include "meta/daily/DailySyncHelper.h"
#include "meta/daily/UIDailyCalendar.h"
#include "meta/profile/ThemeManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::bench {
namespace {

// Times two separate paths through the daily levels. The first hands a generated JSON record
// straight to the managers on a bench archive; the record is built before the timed loop, so only
// the hand-over, the theme count and the replacement are measured. The second boots the whole game
// on a prepared data folder, opens the calendar page and steps frames by hand. Once its engine
// exists, each way out of that run goes through Shutdown.
nlohmann::json ThreeYears() {
    nlohmann::json record = {{"PlayDate", "01/04/2026"}, {"UnlockDate", "01/01/2023"}, {"RandomIndex", 1},
                             {"AppearedLevel", "100007&100008"}, {"IsPay", false}, {"Dates", nlohmann::json::object()}};
    engine::DateTime day(2023, 1, 1);
    // Day i takes level 100001 + i % 366, so day 365 has 100366 and day 366 starts again at
    // 100001. The last day, i = 1099, falls on 01/04/2026, the PlayDate above and the day before
    // the bench's clock.
    for (int i = 0; i < 1100; ++i, day = day.AddDays(1)) {
        const std::string date = DailyManager::GetDateStringByDateTime(day);
        record["Dates"][DailySyncData::DateKey(date)] = date + "&" + std::to_string(100001 + i % 366) + "&1";
    }
    return record;
}

void BM_CloudReplaceThreeYears(benchmark::State& state) {
    ArchiveFixture fixture("daily-cloud", Wiring::Features);
    TimeUtils::UpdateTimeStamp(engine::DateTime(2026, 1, 5, 10, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
    DataManager::Player->CurrentLevel = 40013;
    ThemeManager::Instance()->Init();
    DailyManager& daily = *DailyManager::Instance();
    daily.Init();
    const nlohmann::json record = ThreeYears();
    int themes = 0;
    for (auto _ : state) {
        // The record is handed over again in every round, and its themes are counted before
        // UseRemoteData replaces the local days with it.
        daily.KeepRemoteRecord(&record);
        themes = daily.GetRemoteDailyThemeCount();
        benchmark::DoNotOptimize(daily.UseRemoteData());
    }
    state.counters["days"] = static_cast<double>(daily.DaysLocalData.size());
    state.counters["themes"] = themes;
}
BENCHMARK(BM_CloudReplaceThreeYears)->Unit(benchmark::kMillisecond)->Iterations(lexora::bench::FixedIterations(20));

void BM_CalendarFrameWhileScrolling(benchmark::State& state) {
    const std::filesystem::path dir = DataDir("lexora-bench-daily-calendar");
    if (!PrepareReturningPlayer(dir, 40013)) {
        state.SkipWithError("no returning player");
        return;
    }
    {
        // January 2023 to December 2025 gives the 36 months checked below. The edit comes before
        // the engine is created so that the game loads these dates, and the block ends the archive
        // handle's life first.
        SQLite3Operate archive((dir / "Dynamic.db").string(), SQLite3OpenFlags::ReadWrite);
        archive.Exec("UPDATE DailyLevelLocalData SET UnlockDate = '01/15/2023', CurrentPlayDate = '12/15/2025'");
    }
    engine::Engine eng(Options(dir));
    eng.Virtual()->SetUtcNow(engine::DateTime(2025, 12, 15, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    eng.LoadSceneNow(ComposeGame(eng));
    if (RunUntil(eng, HomeOpened) < 0) {
        state.SkipWithError("no home page");
        Shutdown(eng);
        return;
    }
    auto* calendar = dynamic_cast<UIDailyCalendar*>(PageManager::Instance()->OpenUI("DailyCalendar"));
    // A null calendar, from a failed cast, keeps this condition false; the check below then ends
    // the run.
    RunUntil(eng, [&] { return calendar && calendar->isOpened; });
    if (!calendar || calendar->MonthCount() < 36) {
        state.SkipWithError("the calendar has fewer than 36 months");
        Shutdown(eng);
        return;
    }
    // Scrolling starts towards older months and turns at either end. From index 35 of 36, for
    // example, 35 rounds back reach index 0 and the next one goes forward.
    bool back = true;
    double worst = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        // Each round scrolls one month (0.35 s = 21 frames) and times its frames.
        if (calendar->CurrentIndex() == 0) back = false;
        if (calendar->CurrentIndex() == calendar->MonthCount() - 1) back = true;
        back ? calendar->SelectPrevCell() : calendar->SelectNextCell();
        // One frame more than the scroll's 21 (0.35 s at 60 frames a second), so a scroll has
        // ended before the next round selects a month.
        for (int f = 0; f < 22; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            eng.Step(1.0f / 60.0f);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
        }
    }
    state.counters["months"] = calendar->MonthCount();
    state.counters["worst frame ms"] = worst;
    state.counters["mean frame ms"] = frames ? total / frames : 0;
    Shutdown(eng);
}
BENCHMARK(BM_CalendarFrameWhileScrolling)->Unit(benchmark::kMillisecond)->Iterations(lexora::bench::FixedIterations(40));

}  // namespace
}  // namespace lexora::bench
