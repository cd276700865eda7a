// The battle pass page's list build with 50 slots on both tracks and an owned theme in every paid slot
// (each read of the paid list rebuilds it with its ownership look-ups): the model built once per page
// build, as the page does, beside the paid list read again for every slot.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <string>

#include "app/core/FinishLevelParam.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/time/TimeUtils.h"
#include "ArchiveFixture.h"
#include "data/archive/PlayerData.h"
#include "meta/passes/battlepass/BattlePassListModel.h"
#include "meta/passes/battlepass/BattlePassManager.h"

namespace lexora::bench {
namespace {

constexpr int kSlots = 50;

class OwnedTheme : public ThemeCatalog {
public:
    bool IsThemeID(int id) const override { return id == 7; }
    std::vector<int> OwnedThemes() const override { return {1, 7}; }
};

// A season of 50 slots and its two tracks, the player joined, bought and half way through.
struct PassFixture {
    ArchiveFixture archive{"battlepass", Wiring::Features};
    PassFixture() {
        ThemeCatalog::Install(std::make_shared<OwnedTheme>());
        std::string counts, free, paid;
        for (int i = 0; i < kSlots; ++i) {
            counts += (i ? "&" : "") + std::string("1");
            free += (i ? "_" : "") + std::string("10010,") + std::to_string(10 + i) + "&10003,1";
            paid += (i ? "_" : "") + std::string("10010,") + std::to_string(100 + i) + "&7,1&10002,2";
        }
        const std::string sql = "DELETE FROM BattlePassConfig; DELETE FROM BattlePassRewardConfig;"
                                "INSERT INTO BattlePassConfig VALUES(1, '2026/1/1 00:00:00', '2026/2/1 00:00:00', 40005, 0, '" + counts +
                                "', 50, 3, '');"
                                "INSERT INTO BattlePassRewardConfig VALUES(1, '', '0,99999', '-1', '-1', '-1', '" + free + "', '', '', '', 1);"
                                "INSERT INTO BattlePassRewardConfig VALUES(2, 'p', '999,1000,1001,1002,1003,1004', '-1', '-1', '7', '" + paid +
                                "', '', '', '10010,200', 2);";
        sqlite3* db = nullptr;
        sqlite3_open(DataManager::Instance()->ConfigSQLite3Operate->Path().c_str(), &db);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        TimeUtils::UpdateTimeStamp(engine::DateTime(2026, 1, 12, 10, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixMilliseconds());
        DataManager::Player->CurrentLevel = 40010;
        DataManager::Player->PlayLevel = 40010;
        BattlePassManager& m = *BattlePassManager::Instance();
        m.Init();
        m.Check();
        for (int i = 0; i < kSlots / 2; ++i) m.OnLevelSuccess(FinishLevelParam());
        m.CheckLevelPass();
        m.CompletePurchase(m.PurchaseChapter());
        for (int i = 0; i < kSlots / 4; ++i) m.Claim(i, BattlePassSide::Paid);
    }
};

void BM_PageModelOneRead(benchmark::State& state) {
    PassFixture fixture;
    const BattlePassManager& m = *BattlePassManager::Instance();
    size_t cells = 0;
    for (auto _ : state) {
        BattlePassListModel model = BattlePassListModel::Build(m);
        cells = model.cells.size();
        benchmark::DoNotOptimize(model);
    }
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_PageModelOneRead)->Unit(benchmark::kMicrosecond);

// The paid list read once for every slot while the cells are built.
void BM_PageModelReadPerSlot(benchmark::State& state) {
    PassFixture fixture;
    const BattlePassManager& m = *BattlePassManager::Instance();
    for (auto _ : state) {
        std::vector<std::vector<PropLocalData>> paid;
        const size_t slots = m.FreeItemsList()->size();
        for (size_t i = 0; i < slots; ++i) paid.push_back(BattlePassManager::SlotItems((*m.PayItemsList())[i]));
        benchmark::DoNotOptimize(paid);
    }
}
BENCHMARK(BM_PageModelReadPerSlot)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lexora::bench
