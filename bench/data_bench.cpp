// Data layer costs: the word check against the lexicon, opening every database at start-up, the start-up
// checks of the working copies and of the archive, one archive backup, and one save of the player record.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "ArchiveFixture.h"
#include "app/core/SingletonPool.h"
#include "data/archive/ArchiveBackup.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Factory.h"

namespace {

struct DataFixture : lexora::bench::ArchiveFixture {
    DataFixture() : ArchiveFixture("data") {}
};

// 100,000 lookups of random words (half in the lexicon, half not) through one prepared statement.
void BM_LexiconLookup100k(benchmark::State& state) {
    DataFixture f;
    auto& lexicon = *lexora::DataManager::Instance()->LexiconSQLite3Operate;
    std::vector<std::string> words;
    {
        auto rows = lexicon.SelectObject("Word", "Lexicon", {"Word"}, {"LIKE"}, {lexora::Value(std::string("%"))}, {});
        std::mt19937 rng(1);
        for (int i = 0; i < 100000; ++i) {
            std::string w = std::get<std::string>((*rows)[rng() % rows->size()][0]);
            if (i % 2) w += "Q";
            words.push_back(w);
        }
    }
    auto query = lexicon.Prepare("SELECT 1 FROM Lexicon WHERE Word = ?");
    for (auto _ : state) {
        int found = 0;
        for (const auto& w : words) found += query.Exists({lexora::Value(w)});
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words.size()));
}
BENCHMARK(BM_LexiconLookup100k)->Unit(benchmark::kMillisecond);

// DataManager.Init on a later start: every working copy checked against its packaged MD5, the archive
// opened and the player record, the catalogue and the chests loaded.
void BM_OpenAllDatabases(benchmark::State& state) {
    DataFixture f;
    for (auto _ : state) {
        state.PauseTiming();  // the quit's backup is measured below
        lexora::DataManager::Instance()->CloseDb();
        lexora::SingletonPool::Clear();
        state.ResumeTiming();
        lexora::DataManager::Instance()->Init();
    }
}
BENCHMARK(BM_OpenAllDatabases)->Unit(benchmark::kMillisecond);

const std::vector<std::string> kWorkingCopies = {"Static.db", "LevelConfig.db", "EndlessLevelConfig.db", "ADConfig.db",
                                                 "Lexicon.db"};

// The start-up check of every working copy (its MD5 against the packaged one) and the open. Arg 1: the
// kept digests, as at every later start; arg 0: each copy read and hashed again (a changed file).
void BM_WorkingCopyChecks(benchmark::State& state) {
    DataFixture f;
    for (const auto& name : kWorkingCopies) lexora::SQLite3Factory::OpenToRead(name, true);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            state.PauseTiming();
            for (const auto& name : kWorkingCopies) {
                std::string key = lexora::SQLite3Factory::VersionKey(name);
                lexora::UPlayerPrefs::DeleteKey(key.substr(0, key.size() - 7) + "_Md5Stat");
            }
            state.ResumeTiming();
        }
        for (const auto& name : kWorkingCopies) benchmark::DoNotOptimize(lexora::SQLite3Factory::OpenToRead(name, true));
    }
}
BENCHMARK(BM_WorkingCopyChecks)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The start-up check of the archive: opened read-write, PRAGMA quick_check and the player row.
void BM_ArchiveCheck(benchmark::State& state) {
    DataFixture f;
    const std::string path = lexora::DataManager::ArchivePath();
    for (auto _ : state) benchmark::DoNotOptimize(lexora::ArchiveBackup::Open(path));
}
BENCHMARK(BM_ArchiveCheck)->Unit(benchmark::kMillisecond);

// One backup of the archive: SQLite's online backup into a temporary file, checked, flushed and renamed.
void BM_ArchiveBackup(benchmark::State& state) {
    DataFixture f;
    auto& archive = *lexora::DataManager::Instance()->LocalSQLite3Operate;
    const std::string backup = lexora::ArchiveBackup::BackupPath(lexora::DataManager::ArchivePath());
    for (auto _ : state) benchmark::DoNotOptimize(lexora::ArchiveBackup::Write(archive, backup));
}
BENCHMARK(BM_ArchiveBackup)->Unit(benchmark::kMillisecond);

// One save of the player record (an update by key, flushed to disk).
void BM_WritePlayerRecord(benchmark::State& state) {
    DataFixture f;
    auto* data = lexora::DataManager::Instance();
    int i = 0;
    for (auto _ : state) {
        lexora::DataManager::Player->ExtraWordCount = ++i;
        data->UpdatePlayerData();
    }
}
BENCHMARK(BM_WritePlayerRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
