// The archive tables of the features, in the order the archive upgrade makes them.
#include "main/FeatureRegistration.h"

#include "data/archive/ArchiveRegistry.h"
#include "data/archive/DataManager.h"
#include "events/butterfly/ButterflySceneLocalData.h"
#include "data/records/BingoGameData.h"
#include "data/records/BingoGameTempData.h"
#include "events/festival/BingoGlobalData.h"
#include "data/records/MedalOwned.h"
#include "meta/achievements/PlayerAchivimentData.h"
#include "meta/competition/ChampionshipRecord.h"
#include "data/records/PlayerPropTaskData.h"
#include "meta/competition/TournamentSeasonData.h"
#include "meta/daily/DailyLevelDayLocalData.h"
#include "meta/daily/DailyLevelLocalData.h"
#include "shop/DiscountLocalData.h"
#include "shop/ShopGiftData.h"
#include "shop/ShopGrantedOrders.h"

namespace lexora {

namespace {

// A table that only has to exist.
template <class T>
ArchiveRegistry::Table Plain(const char* name) {
    // T decides which table is made; the name is just the entry's label, so the two have to be
    // kept in step by hand at each call. Nothing is put into the table here, and no column is
    // added to one that exists: a record that gains a field needs a step of its own, as
    // BingoGameTempData has below.
    return {name, [](SQLite3Operate& db, DataManager&) { DataManager::CreateWhenMissing<T>(db); }, nullptr};
}

// The form of the table is told by what it contains, not by a version number: no table at all, a
// table with the column CreateTick, or one without it. Just the last case loses the player's rows.
void UpgradeAchievements(SQLite3Operate& db, DataManager&) {
    if (!db.TableExists<PlayerAchivimentData>()) {
        db.CreateTable<PlayerAchivimentData>(true);
    } else if (db.FieldExists<PlayerAchivimentData>("CreateTick")) {
        // The defaults fill the rows already there, so an older achievement reads as phase 0 with
        // nothing completed or rewarded. BounsLevelCount is a text column, hence "0" in quotes
        // where the other three take the number 0.
        db.AlterAddColumnWithDefaultString("PlayerAchivimentData", "BounsLevelCount", SQLite3DataType::Text, "0", Default);
        db.AlterAddColumnWithDefaultInt("PlayerAchivimentData", "CurPhase", SQLite3DataType::Integer, 0, Default);
        db.AlterAddColumnWithDefaultInt("PlayerAchivimentData", "CompleteNum", SQLite3DataType::Integer, 0, Default);
        db.AlterAddColumnWithDefaultInt("PlayerAchivimentData", "RewardedNum", SQLite3DataType::Integer, 0, Default);
    } else {
        // Rows of the oldest form cannot be read by position: they are dropped.
        db.DeleteAllT<PlayerAchivimentData>();
        // The old table was emptied but not dropped, so here CreateTable meets a table that
        // exists, unlike in the first branch.
        db.CreateTable<PlayerAchivimentData>(true);
    }
}

// Brings the table up to date and then leaves its one used record in BingoGlobalData::Loaded,
// creating the record when there is none.
void UpgradeBingoGlobal(SQLite3Operate& db, DataManager&) {
    if (!DataManager::CreateWhenMissing<BingoGlobalData>(db)) {
        // "[]" reads as an empty name, so existing rows get the empty text a new record has.
        db.AlterAddColumnWithDefaultString("BingoGlobalData", "guideStepOrder", SQLite3DataType::Text, "[]", Default);
        db.AlterAddColumnWithDefaultString("BingoGlobalData", "guideStepFinishRecord", SQLite3DataType::Text, "[]", Default);
    }
    // Read after the columns above are added, since the record read here has those fields too. The
    // row with key 0 is the one that counts.
    BingoGlobalData::Loaded = db.SelectTbyId<BingoGlobalData>(Value(0));
    if (!BingoGlobalData::Loaded) {
        // Without a row the same fresh record is kept in memory and written to the table, so both
        // start equal. The next start finds it again as long as a new record's key is 0.
        BingoGlobalData::Loaded = std::make_shared<BingoGlobalData>();
        db.InsertT(*BingoGlobalData::Loaded);
    }
}

}  // namespace

// An entry is a name, the step that makes or upgrades the table, and a function that lets go of
// what the step left in memory, or null. The steps are handed over here, not run, and the order of
// the calls is the order of the tables.
void RegisterArchiveTables() {
    // This step gets the database alone and creates the table outright, without first asking
    // whether it is missing.
    ArchiveRegistry::RegisterFirstRunTable([](SQLite3Operate& db) { db.CreateTable<DiscountLocalData>(true); });

    ArchiveRegistry::RegisterTable({"DailyLevelLocalData", [](SQLite3Operate& db, DataManager&) {
                                        // The default row goes in together with a new table.
                                        // Inserted at every upgrade, it would be added again
                                        // beside the player's own row.
                                        if (DataManager::CreateWhenMissing<DailyLevelLocalData>(db)) db.InsertT(DailyLevelLocalData());
                                    }, nullptr});
    ArchiveRegistry::RegisterTable(Plain<DailyLevelDayLocalData>("DailyLevelDayLocalData"));
    // One entry stands for all the payment tables: their upgrade is kept in DataManager, whatever
    // the label says.
    ArchiveRegistry::RegisterTable({"PlayerPayData", [](SQLite3Operate& db, DataManager&) { DataManager::UpgradePaymentTables(db); },
                                    nullptr});
    ArchiveRegistry::RegisterTable(Plain<ShopGiftData>("ShopGiftData"));
    // Both the table's name and its upgrade step come from ShopGrantedOrders, so a change to that
    // table is made there.
    ArchiveRegistry::RegisterTable({ShopGrantedOrders::kTable, ShopGrantedOrders::Upgrade, nullptr});
    ArchiveRegistry::RegisterTable({"PlayerAchivimentData", UpgradeAchievements, nullptr});
    ArchiveRegistry::RegisterTable(Plain<MedalOwned>("MedalOwned"));
    ArchiveRegistry::RegisterTable(Plain<TournamentSeasonData>("TournamentSeasonData"));
    ArchiveRegistry::RegisterTable({"PlayerPropTaskData", [](SQLite3Operate& db, DataManager& data) {
                                        // An existing table keeps the player's progress: the first
                                        // task is written just once, when the table is made.
                                        if (!DataManager::CreateWhenMissing<PlayerPropTaskData>(db)) return;
                                        PlayerPropTaskData task;
                                        // The starting stage comes from the data manager, so
                                        // whatever it needs to name the first task has to be ready
                                        // before the upgrade runs.
                                        task.CurrentStageId = data.FirstPropConsumeTaskId();
                                        db.InsertT(task);
                                    }, nullptr});
    ArchiveRegistry::RegisterTable(Plain<ChampionshipRecord>("ChampionshipRecord"));
    ArchiveRegistry::RegisterTable({"ButterflySceneLocalData", [](SQLite3Operate& db, DataManager&) {
                                        // A table made just now has ActivityId from its record
                                        // type; an older one gets the column, and its rows read as
                                        // activity 0.
                                        if (!DataManager::CreateWhenMissing<ButterflySceneLocalData>(db)) {
                                            db.AlterAddColumnWithDefaultInt("ButterflySceneLocalData", "ActivityId",
                                                                            SQLite3DataType::Integer, 0, Default);
                                        }
                                    }, nullptr});
    // The one entry with a third function: its step leaves a shared record in Loaded, which has to
    // be dropped so that it does not outlive the archive it was read from.
    ArchiveRegistry::RegisterTable({"BingoGlobalData", UpgradeBingoGlobal, [] { BingoGlobalData::Loaded.reset(); }});
    ArchiveRegistry::RegisterTable(Plain<BingoGameData>("BingoGameData"));
    // The two columns are for older tables only, but the index is asked for on both paths, as
    // neither creating nor altering the table here makes it. IF NOT EXISTS lets the statement run
    // at each upgrade.
    ArchiveRegistry::RegisterTable({"BingoGameTempData", [](SQLite3Operate& db, DataManager&) {
                                        if (!DataManager::CreateWhenMissing<BingoGameTempData>(db)) {
                                            db.AlterAddColumnWithDefaultInt("BingoGameTempData", "rewardLevel",
                                                                            SQLite3DataType::Integer, 0, Default);
                                            db.AlterAddColumnWithDefaultInt("BingoGameTempData", "sizeType",
                                                                            SQLite3DataType::Integer, 0, Default);
                                        }
                                        // Boards are saved and read one by their key among thousands.
                                        db.Exec("CREATE INDEX IF NOT EXISTS BingoGameTempDataId ON BingoGameTempData(Id)");
                                    }, nullptr});
}

}  // namespace lexora
