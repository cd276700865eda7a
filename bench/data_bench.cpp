// Data layer costs: the word check against the lexicon, opening every database at start-up, and one
// save of the player record.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "ArchiveFixture.h"
#include "data/archive/DataManager.h"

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
        lexora::DataManager::Instance()->CloseDb();
        lexora::SingletonPool::Clear();
        lexora::DataManager::Instance()->Init();
    }
}
BENCHMARK(BM_OpenAllDatabases)->Unit(benchmark::kMillisecond);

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
