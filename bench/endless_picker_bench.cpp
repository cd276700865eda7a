// The endless level picker over a large endless database (8 difficulties x 50 themes x 30 levels, its
// keys indexed as in the packaged databases):
// the first pick of a run (the pools are built) and a pick with 5,000 levels already picked, each with
// the stored picks written back to the archive as the game does, and the draw alone.
#include <benchmark/benchmark.h>

#include <string>

#include "ArchiveFixture.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"
#include "word/EndlessLevelManager.h"
#include "word/WordGameConfigs.h"

namespace {

using namespace lexora;

constexpr int kDifficulties = 8, kThemes = 50, kLevelsPerEntry = 30;

int LevelId(int theme, int difficulty, int i) { return 9000000 + (theme * kDifficulties + difficulty - 1) * kLevelsPerEntry + i + 1; }

struct PickerFixture : bench::ArchiveFixture {
    PickerFixture() : ArchiveFixture("endless") {
        auto db = std::make_shared<SQLite3Operate>(":memory:", SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
        db->CreateTable<ThemeGeneratedLevelsConfig>(true);
        db->CreateTable<EndlessLevelDifficultyCurve>(true);
        db->CreateTable<ThemeNames>(true);
        db->CreateTable<LevelConfig>(true);
        // The keys indexed, as in the packaged databases.
        db->Exec("CREATE INDEX ThemeGeneratedLevelsConfigKey ON ThemeGeneratedLevelsConfig(ThemeID)");
        db->Exec("CREATE INDEX EndlessLevelDifficultyCurveKey ON EndlessLevelDifficultyCurve(Id)");
        db->Exec("CREATE INDEX ThemeNamesKey ON ThemeNames(ThemeID)");
        db->Exec("CREATE INDEX LevelConfigKey ON LevelConfig(Id)");
        for (int id = 0; id < 100; ++id) {
            EndlessLevelDifficultyCurve row;
            row.Id = id;
            row.Difficulty = id % kDifficulties + 1;
            db->InsertT(row);
        }
        for (int theme = 0; theme < kThemes; ++theme) {
            ThemeGeneratedLevelsConfig row;
            row.ThemeID = theme;
            for (int d = 1; d <= kDifficulties; ++d) {
                std::vector<int> ids;
                for (int i = 0; i < kLevelsPerEntry; ++i) {
                    ids.push_back(LevelId(theme, d, i));
                    LevelConfig level;
                    level.Id = ids.back();
                    level.Theme = std::to_string(theme);
                    db->InsertT(level);
                }
                if (d > 1) row.LevelsInfo += '&';
                row.LevelsInfo += std::to_string(d) + "|" + CommonMethod::ListToString(ids, ',') + "|" + std::to_string(theme % 5 + 1);
            }
            db->InsertT(row);
            ThemeNames names;
            names.ThemeID = theme;
            names.TextIDs = std::to_string(theme);
            db->InsertT(names);
        }
        DataManager::Instance()->EndlessLevelSQL = db;
    }
    // 5,000 picked levels (the first 12 or 13 of every entry), no theme held back.
    static std::string FiveThousandPicked() {
        std::vector<int> ids;
        for (int theme = 0; theme < kThemes; ++theme) {
            for (int d = 1; d <= kDifficulties; ++d) {
                for (int i = 0; i < kLevelsPerEntry && static_cast<int>(ids.size()) < 5000; ++i) {
                    if (i < 12 || (i == 12 && (theme + d) % 2 == 0)) ids.push_back(LevelId(theme, d, i));
                }
            }
        }
        return CommonMethod::ListToString(ids, '&');
    }
};

// The first pick of a run: the stored picks read, the pools built, one level drawn and stored.
void BM_EndlessFirstGetLevel(benchmark::State& state) {
    PickerFixture f;
    EndlessLevelManager* picker = EndlessLevelManager::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        picker->SetCurrentPlayLevel(0);
        DataManager::Instance()->SetString("EndlessPickedThemes", "");
        DataManager::Instance()->SetString("EndlessPickedLevels", "");
        picker->Init();
        picker->Dispose();
        picker = EndlessLevelManager::Instance();
        state.ResumeTiming();
        benchmark::DoNotOptimize(picker->GetLevel());
    }
}
BENCHMARK(BM_EndlessFirstGetLevel)->Unit(benchmark::kMillisecond);

// A pick with 5,000 levels picked before, its stored picks written back.
void BM_EndlessGetLevel5000Picked(benchmark::State& state) {
    PickerFixture f;
    const std::string picked = PickerFixture::FiveThousandPicked();
    EndlessLevelManager* picker = EndlessLevelManager::Instance();
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (count % 100 == 0) {
            DataManager::Instance()->SetString("EndlessPickedThemes", "");
            DataManager::Instance()->SetString("EndlessPickedLevels", picked);
            picker->Init();
        }
        picker->SetCurrentPlayLevel(0);
        DataManager::Player->EndlessLevelIndex = count++;
        state.ResumeTiming();
        benchmark::DoNotOptimize(picker->GetLevel());
    }
    state.counters["picked"] = static_cast<double>(picker->PickedLevels().size());
}
BENCHMARK(BM_EndlessGetLevel5000Picked)->Unit(benchmark::kMicrosecond);

// The draw alone (hold-backs refreshed, weights summed, a level drawn) with 5,000 levels picked.
void BM_EndlessPickLevel5000Picked(benchmark::State& state) {
    PickerFixture f;
    DataManager::Instance()->SetString("EndlessPickedLevels", PickerFixture::FiveThousandPicked());
    EndlessLevelManager* picker = EndlessLevelManager::Instance();
    picker->Init();
    LevelsPool pool = picker->Pools().at(1);
    for (auto _ : state) benchmark::DoNotOptimize(picker->PickLevel(pool));
}
BENCHMARK(BM_EndlessPickLevel5000Picked)->Unit(benchmark::kMicrosecond);

}  // namespace
