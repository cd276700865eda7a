// The portrait collections: the start-up merge of a 500-entry catalogue with 40 cases (tables read,
// stored record parsed and merged) for the word-game event alone and for all three albums (the event's,
// the tile activity's copy's and the lucky climb's), one save of a 500-entry record (serialized and
// written to the preferences), and the saves one box of 10 acorns makes.
#include <benchmark/benchmark.h>

#include <string>

#include "ArchiveFixture.h"
#include "app/time/TimeUtils.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "events/luckyclimb/MtLuckEventManager.h"
#include "events/portrait/PortraitManager.h"
#include "events/portrait/tileactivity/PortraitMiniGameManager.h"

namespace lexora::bench {
namespace {

// 40 cases of 12 portraits and a special (520 avatars) in the working configuration copy: cases 16 and 17
// of kind 2 (the tile activity's copy), case 30 of kind 3 (the lucky climb), the others of kind 1.
int KindOfCase(int c) { return c == 16 || c == 17 ? 2 : c == 30 ? 3 : 1; }

void BigCatalogue() {
    // The configuration is opened read-only: a writer of its own on the working copy.
    SQLite3Operate db(DataManager::Instance()->ConfigSQLite3Operate->Path(), SQLite3OpenFlags::ReadWrite);
    db.Exec("DELETE FROM PortraitConfig");
    db.Exec("DELETE FROM PortraitCaseConfig");
    for (int c = 1; c <= 40; ++c) {
        std::string ids;
        for (int n = 1; n <= 13; ++n) {
            const int id = 100000 + c * 100 + n;
            const bool special = n == 13;
            db.Exec("INSERT INTO PortraitConfig VALUES (?, ?, ?, ?, ?, 0, 20030)",
                    {Value(id), Value(id + 300000), Value(special ? 1 : 3), Value(KindOfCase(c)), Value(special ? -1 : 1 + (n - 1) / 3)});
            ids += (n > 1 ? "," : "") + std::to_string(id);
        }
        db.Exec("INSERT INTO PortraitCaseConfig (Id, EventNameId, PatternType, AvatarID, CanShow) VALUES (?, 71101, 'Pattern7', ?, 1)",
                {Value(c), Value("{" + ids + "}")});
    }
}

void Prepare() {
    TimeUtils::UpdateTimeStamp(engine::DateTime(2026, 1, 12, 10, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
    DataManager::Player->CurrentLevel = 40040;
    BigCatalogue();
    PortraitManager& m = *PortraitManager::Instance();
    m.Init();
    m.SavePortraitArchiveCache();  // a stored record of every entry
}

void BM_StartupMerge(benchmark::State& state) {
    ArchiveFixture fixture("portrait-merge", Wiring::Features);
    Prepare();
    PortraitManager& m = *PortraitManager::Instance();
    for (auto _ : state) m.InitData();
    state.counters["entries"] = static_cast<double>(m.Record().PortraitList.size());
}
BENCHMARK(BM_StartupMerge)->Unit(benchmark::kMillisecond);

// The cold start's merges of the three albums, each over a stored record of all its entries.
void BM_StartupMergeAllAlbums(benchmark::State& state) {
    ArchiveFixture fixture("portrait-merge-all", Wiring::Features);
    Prepare();
    PortraitMiniGameManager& tile = *PortraitMiniGameManager::Instance();
    tile.Init();
    tile.SavePortraitArchiveCache();
    MtLuckEventManager& climb = *MtLuckEventManager::Instance();
    climb.Init();
    PortraitManager& m = *PortraitManager::Instance();
    for (auto _ : state) {
        m.InitData();
        tile.InitData();
        climb.InitPortraitData();
    }
    state.counters["entries"] =
        static_cast<double>(m.Record().PortraitList.size() + tile.Record().PortraitList.size() + climb.Album().PortraitList.size());
}
BENCHMARK(BM_StartupMergeAllAlbums)->Unit(benchmark::kMillisecond);

void BM_SaveRecord(benchmark::State& state) {
    ArchiveFixture fixture("portrait-save", Wiring::Features);
    Prepare();
    PortraitManager& m = *PortraitManager::Instance();
    for (auto _ : state) m.SavePortraitArchiveCache();
    state.counters["entries"] = static_cast<double>(m.Record().PortraitList.size());

    // The saves of boxes of 10 acorns on the running window's case.
    PortraitOpenConfig row;
    row.id = 1;
    row.startTime = "2026/01/05 00:00:00";
    row.endTime = "2026/01/19 12:00:00";
    row.sceneId = 7;
    auto activity = std::make_shared<PortraitActivity>(row);
    activity->Time = TimeComponent(row.startTime, row.endTime, 0);
    activity->ActiveType = ActiveType::Opening;
    m.OnOpenActivity(activity);
    m.MutableRecord().AcornCount = 200;
    const int before = m.SaveCount();
    int boxes = 0;
    while (m.GetChipNormal()) ++boxes;
    state.counters["saves per box"] = boxes ? static_cast<double>(m.SaveCount() - before) / boxes : 0;
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexora::bench
