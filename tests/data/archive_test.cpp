// The data manager on the shipped databases, the player record, preferences and the in-level save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <nlohmann/json.hpp>

#include "analytics/BQAnalyReport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/core/SingletonPool.h"
#include "app/items/ItemIds.h"
#include "data/archive/ArchiveUtility.h"
#include "data/archive/DataManager.h"
#include "data/archive/TimeLimitPropManager.h"
#include "data/archive/UPlayerPrefsObject.h"
#include "app/helpers/LocalLanguage.h"
#include "data/remote/LevelMapLoadUtility.h"
#include "engine/Application.h"
#include "engine/Md5.h"
#include "events/butterfly/ButterflySceneLocalData.h"
#include "data/records/BingoGameData.h"
#include "events/festival/BingoGlobalData.h"
#include "data/records/BingoGameTempData.h"
#include "data/records/MedalOwned.h"
#include "meta/achievements/PlayerAchivimentData.h"
#include "meta/competition/ChampionshipRecord.h"
#include "data/records/PlayerPropTaskData.h"
#include "meta/competition/TournamentSeasonData.h"
#include "meta/daily/DailyLevelDayLocalData.h"
#include "meta/daily/DailyLevelLocalData.h"
#include "platform/NativeBridge.h"
#include "shop/DiscountLocalData.h"
#include "shop/ShopGiftData.h"
#include "support/EngineFixture.h"
#include "support/Process.h"
#include "support/SyncCounter.h"
#include "ui/framework/pages/PageManager.h"

using namespace lexora;
using lexora::testing::EngineTest;
using lexora::testing::LogCapture;
using lexora::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Fixture that runs the data manager on the build's packaged assets. The assets folder has to be
// set before Restart(), and Registrations::ResetPlayState() comes before Data()->Init(), so the
// listeners a test adds hear just what that test sets off. The data folder stays the same through
// Reopen(), which is how a test looks at what a second start finds on disk.
class DataManagerTest : public EngineTest {
protected:
    DataManagerTest() {
        options_.assetsDir = LEXORA_BUILD_ASSETS;
        Restart();
        // The managers and listeners of the features' registration go: only what this test starts runs.
        Registrations::ResetPlayState();
        Data()->Init();
    }
    // A new run over the same data folder.
    void Reopen() {
        // The archive is closed before the engine restarts, so the next Init() opens the files as
        // a later run would. A reference to LocalSQLite3Operate or to a loaded record taken before
        // this call must not be used after it; the tests fetch them again through Data().
        Data()->CloseDb();
        Registrations::ResetPlayState();
        Restart();
        Data()->Init();
    }
    DataManager* Data() { return DataManager::Instance(); }
    // Dereferences the current player record without a check, so a test that may have lost the
    // record asserts DataManager::Player first.
    PlayerData& P() { return *DataManager::Player; }
    std::vector<std::string> events;
    template <EventKey K, class... A>
    void Record(const std::string& name) {
        // The fold appends each argument after a space: a listener named "GetGold" that hears 50
        // records "GetGold 50", and an event without arguments records the bare name. The
        // listeners share one list, so a comparison with it also checks the order between
        // different events.
        EventDispatcher::AddEventListener(K, Callback<A...>::Make([this, name](A... args) {
                                              std::string text = name;
                                              ((text += " " + std::to_string(args)), ...);
                                              events.push_back(text);
                                          }));
    }
};

TEST_F(DataManagerTest, FirstRunCreatesTheArchiveAndLaterRunsLoadIt) {
    EXPECT_TRUE(fs::exists(fs::path(options_.dataDir) / "Dynamic.db"));
    EXPECT_EQ(P().CurrentLevel, 40000);
    EXPECT_EQ(P().ExtraRewardId, 1);
    EXPECT_EQ(P().GetBalance(), 200);
    // The default handed to the getter is the opposite of the value expected, so a key that the
    // first run failed to store cannot pass by accident.
    EXPECT_TRUE(Data()->GetBool("GuideLevelsActive", false));
    EXPECT_EQ(Data()->GetString("WordLocalMapData", "x"), "");
    EXPECT_EQ(Data()->GetString("InstallApkTime", ""), "2026-01-01 12:00:00");
    EXPECT_EQ(Data()->GetString("LocalTimeOffsetHoursToUTC", ""), "00:00");
    // Configuration from the shipped databases.
    ASSERT_TRUE(Data()->GetItemConfigById(10013));
    EXPECT_EQ(Data()->GetItemConfigById(10013)->Param2, "10");
    EXPECT_EQ(Data()->GetItemConfigsByType(3).size(), 1u);
    ASSERT_TRUE(Data()->LevelCfgSQL->SelectTbyId<LevelConfig>(Value(40000)));
    EXPECT_TRUE(Data()->LexiconSQLite3Operate->ValueExists("Lexicon", "Word", Value(std::string("APPLE"))));

    // A key holds one kind of value at a time.
    Data()->SetString("k", "text");
    Data()->SetInt("k", 5);
    EXPECT_EQ(Data()->GetString("k", "default"), "");
    EXPECT_EQ(Data()->GetInt("k", 0), 5);
    Data()->SetString("t", "only text");
    EXPECT_EQ(Data()->GetInt("t", 9), 0);
    EXPECT_EQ(Data()->GetInt("missing", 9), 9);

    P().AddProp(10002, 3);
    // Seven levels on from 40000 is 40007. After the restart PlayLevel is expected to follow
    // CurrentLevel, and the starting 200 coins must not be granted a second time.
    P().SkipLevel(7, false, false);
    Reopen();
    EXPECT_EQ(P().CurrentLevel, 40007);
    EXPECT_EQ(P().PlayLevel, 40007);
    EXPECT_EQ(P().GetPropCount(10002), 3);
    EXPECT_EQ(P().GetBalance(), 200);
    LogCapture log;
    Data()->CloseDb();
    EXPECT_TRUE(log.Contains("Data Manager Close  Db"));
}

TEST_F(DataManagerTest, AMissingPlayerRowIsMadeAgain) {
    // Empties the table but leaves it in place, so the next start finds a player table without a
    // player. The new record must be both loaded in memory and stored under Id 0.
    Data()->LocalSQLite3Operate->DeleteAllT<PlayerData>();
    Reopen();
    ASSERT_TRUE(DataManager::Player);
    EXPECT_EQ(P().CurrentLevel, 40000);
    EXPECT_TRUE(Data()->LocalSQLite3Operate->SelectTbyId<PlayerData>(Value(0)));
}

TEST_F(DataManagerTest, TheBingoGlobalRecordIsMadeOnceAndOlderTablesGainTheirColumns) {
    auto& db = *Data()->LocalSQLite3Operate;
    ASSERT_TRUE(BingoGlobalData::Loaded);
    EXPECT_EQ(BingoGlobalData::Loaded->Id, 0);
    // Changed and stored so that the next start can be told apart from a first one: a record made
    // anew would come back with guideStep 0, and a second insert would show as two rows.
    BingoGlobalData::Loaded->guideStep = 2;
    ASSERT_TRUE(db.UpdateT(*BingoGlobalData::Loaded));
    Reopen();
    ASSERT_TRUE(BingoGlobalData::Loaded);
    EXPECT_EQ(BingoGlobalData::Loaded->guideStep, 2);
    EXPECT_EQ(Data()->LocalSQLite3Operate->SelectArrayT<BingoGlobalData>()->size(), 1u);

    // A table of an older version without the two tutorial columns.
    ASSERT_TRUE(Data()->LocalSQLite3Operate->DropTable("BingoGlobalData"));
    // Three columns only, with a filled row. The upgrade must add the two others without making
    // the table anew, because guideStep 5 and "[3,5]" are expected to survive it while the added
    // columns read as empty text.
    ASSERT_TRUE(Data()->LocalSQLite3Operate->CreateTable("BingoGlobalData", {"Id INTEGER", "guideStep INTEGER", "settledFestivals TEXT"}, true));
    ASSERT_TRUE(Data()->LocalSQLite3Operate->Insert("BingoGlobalData", {Value(0), Value(5), Value(std::string("[3,5]"))}));
    Reopen();
    auto& upgraded = *Data()->LocalSQLite3Operate;
    EXPECT_TRUE(upgraded.FieldExists("BingoGlobalData", "guideStepOrder"));
    EXPECT_TRUE(upgraded.FieldExists("BingoGlobalData", "guideStepFinishRecord"));
    ASSERT_TRUE(BingoGlobalData::Loaded);
    EXPECT_EQ(BingoGlobalData::Loaded->guideStep, 5);
    EXPECT_EQ(BingoGlobalData::Loaded->settledFestivals, "[3,5]");
    EXPECT_EQ(BingoGlobalData::Loaded->guideStepOrder, "");
    EXPECT_EQ(BingoGlobalData::Loaded->guideStepFinishRecord, "");

    // A table without its row gets a new one.
    ASSERT_TRUE(upgraded.DeleteAllT<BingoGlobalData>());
    Reopen();
    ASSERT_TRUE(BingoGlobalData::Loaded);
    EXPECT_EQ(BingoGlobalData::Loaded->guideStep, 0);
    EXPECT_TRUE(Data()->LocalSQLite3Operate->SelectTbyId<BingoGlobalData>(Value(0)));
}

// The column names of a stored table, in order.
std::vector<std::string> StoredColumns(SQLite3Operate& db, const std::string& table) {
    sqlite3_stmt* raw = nullptr;
    // The table name is joined into the text because SQLite cannot bind an identifier as a
    // parameter. The statement is prepared but not stepped: the names are known without a row, so
    // this works on empty tables too. If the prepare fails the list is empty, which shows up in a
    // comparison with a record's columns.
    const std::string sql = "SELECT * FROM " + table;
    if (sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return {};
    std::vector<std::string> names;
    // Each name is copied into a std::string here, because the pointers SQLite hands out end with
    // the sqlite3_finalize below.
    for (int i = 0; i < sqlite3_column_count(raw); ++i) names.emplace_back(sqlite3_column_name(raw, i));
    sqlite3_finalize(raw);
    return names;
}

// Gives the names in the order of the record's column infos, so comparing them with
// StoredColumns() checks the order as well as the set of columns.
template <class T>
std::vector<std::string> RecordColumns() {
    std::vector<std::string> names;
    const SyncProperty& p = SyncFactory::GetSyncProperty<T>();
    for (int i = 0; i < p.InfosLength; ++i) names.push_back(p.Infos[i]->Name);
    return names;
}

// Replaces table T by the form of an older version that lacked its last `missing` columns.
template <class T>
void MakeOlderTable(SQLite3Operate& db, size_t missing, const std::vector<Value>& row) {
    // The caller's row must hold one value for each column that is left. For PlayerPayData five
    // values go with `missing` 1, because the record has six columns. The ASSERT lines need a
    // function that returns void, and a failure there leaves this helper but not the test that
    // called it.
    const SyncProperty& p = SyncFactory::GetSyncProperty<T>();
    std::vector<std::string> definitions;
    // The count is cast to int so that the subtraction and the comparison with i stay signed.
    for (int i = 0; i < p.InfosLength - static_cast<int>(missing); ++i) {
        definitions.push_back(p.Infos[i]->Name + " " + ColumnTypeWord(p.Infos[i]->Kind));
    }
    ASSERT_TRUE(db.CreateTable(p.ClassName, definitions, true));
    ASSERT_TRUE(db.Insert(p.ClassName, row));
}

TEST_F(DataManagerTest, EveryArchiveTableIsMadeWithTheColumnsOfItsRecord) {
    auto& db = *Data()->LocalSQLite3Operate;
    // The record passed in serves only to name the type T; its values are not read. A table that
    // cannot be read ends the lambda for that record before `stored` is dereferenced, and the
    // table name in each message tells which call failed.
    auto expect = [&](auto record, size_t rows) {
        using T = decltype(record);
        const std::string table = T::SyncClassName();
        EXPECT_EQ(StoredColumns(db, table), RecordColumns<T>()) << table;
        auto stored = db.SelectArrayT<T>();
        ASSERT_TRUE(stored) << table;
        EXPECT_EQ(stored->size(), rows) << table;
    };
    // The five first-run rows and the installation's device id (InstallIdentity).
    expect(PlayerPrefsData(), 6u);
    expect(PlayerData(), 1u);
    expect(PropLocalData(), 1u);
    expect(DiscountLocalData(), 0u);
    expect(DailyLevelLocalData(), 1u);
    expect(DailyLevelDayLocalData(), 0u);
    expect(PlayerPayData(), 0u);
    expect(PlayerLoginData(), 0u);
    expect(ShopGiftData(), 0u);
    expect(PlayerAchivimentData(), 0u);
    expect(MedalOwned(), 0u);
    expect(TournamentSeasonData(), 0u);
    expect(PlayerPropTaskData(), 1u);
    expect(ChampionshipRecord(), 0u);
    expect(ButterflySceneLocalData(), 0u);
    expect(BingoGlobalData(), 1u);
    expect(BingoGameData(), 0u);
    expect(BingoGameTempData(), 0u);
    // The records counted with one row above are made at the first start under Id 0. Here two of
    // them are read back by that key, to see that their members hold the starting values.
    auto daily = db.SelectTbyId<DailyLevelLocalData>(Value(0));
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->UnlockDate, "");
    EXPECT_FALSE(daily->CurrentLevelIsBuy);
    auto task = db.SelectTbyId<PlayerPropTaskData>(Value(0));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->FinishTime, "");

    // A table lost since is made again, with its row.
    ASSERT_TRUE(db.DropTable("DailyLevelLocalData"));
    Reopen();
    EXPECT_TRUE(Data()->LocalSQLite3Operate->SelectTbyId<DailyLevelLocalData>(Value(0)));
}

TEST_F(DataManagerTest, OlderArchiveTablesGainTheirNewColumns) {
    auto& db = *Data()->LocalSQLite3Operate;
    const std::string text = "x";
    // The sixth column is the one that is missing. After the upgrade the stored 99 must still be
    // UsCents, and OrderState must read 3 for this older row, so the added column is filled with
    // something other than zero.
    MakeOlderTable<PlayerPayData>(db, 1, {Value(std::string("g1")), Value(std::string("p")), Value(text), Value(99), Value(text)});
    // Four values, twelve times "2", then three more make 19, which with the 4 missing columns
    // gives the record's 23. The "2" texts stand out from the "0" that BounsLevelCount must get as
    // a new column.
    std::vector<Value> achievement{Value(7), Value(std::string("")), Value(0), Value(4)};
    for (int i = 4; i < 16; ++i) achievement.emplace_back(std::string("2"));
    achievement.insert(achievement.end(), {Value(text), Value(std::string("2026-01-01 12:00:00")), Value(std::string("2"))});
    MakeOlderTable<PlayerAchivimentData>(db, 4, achievement);
    MakeOlderTable<ButterflySceneLocalData>(db, 1, {Value(2), Value(3), Value(5), Value(1), Value(std::string("[]"))});
    // Ten values for a record of twelve columns. The last one, 3, lands in cellType, so the check
    // on it shows that the values did not shift when rewardLevel and sizeType were added behind
    // it.
    MakeOlderTable<BingoGameTempData>(db, 2, {Value(10001), Value(text), Value(4), Value(text), Value(2), Value(1), Value(0),
                                              Value(text), Value(text), Value(3)});
    Reopen();
    auto& upgraded = *Data()->LocalSQLite3Operate;
    EXPECT_EQ(StoredColumns(upgraded, "PlayerPayData"), RecordColumns<PlayerPayData>());
    EXPECT_EQ(StoredColumns(upgraded, "PlayerAchivimentData"), RecordColumns<PlayerAchivimentData>());
    EXPECT_EQ(StoredColumns(upgraded, "ButterflySceneLocalData"), RecordColumns<ButterflySceneLocalData>());
    EXPECT_EQ(StoredColumns(upgraded, "BingoGameTempData"), RecordColumns<BingoGameTempData>());
    auto pay = upgraded.SelectTbyId<PlayerPayData>(Value(std::string("g1")));
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->UsCents, 99);
    EXPECT_EQ(pay->OrderState, 3);
    auto task = upgraded.SelectTbyId<PlayerAchivimentData>(Value(7));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->LoginDays, 4);
    EXPECT_EQ(task->NewLevelCount, "2");
    EXPECT_EQ(task->BounsLevelCount, "0");
    EXPECT_EQ(task->CurPhase, 0);
    EXPECT_EQ(task->RewardedNum, 0);
    auto scene = upgraded.SelectTbyId<ButterflySceneLocalData>(Value(2));
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->Egg, 5);
    EXPECT_EQ(scene->ActivityId, 0);
    auto board = upgraded.SelectTbyId<BingoGameTempData>(Value(10001));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->cellType, 3);
    EXPECT_EQ(board->rewardLevel, 0);
    EXPECT_EQ(board->sizeType, 0);

    // Achievement rows of the oldest form, without CreateTick, are dropped and the table made anew.
    achievement.resize(17);
    MakeOlderTable<PlayerAchivimentData>(upgraded, 6, achievement);
    Reopen();
    auto& renewed = *Data()->LocalSQLite3Operate;
    EXPECT_EQ(StoredColumns(renewed, "PlayerAchivimentData"), RecordColumns<PlayerAchivimentData>());
    EXPECT_TRUE(renewed.SelectArrayT<PlayerAchivimentData>()->empty());
}

TEST_F(DataManagerTest, CreditAndDebitWithTheirEvents) {
    // No feature's own listeners are left at this point, so `events` holds what the calls below
    // send. It is cleared between steps, and each comparison then covers one step alone.
    Record<EventKey::E_GetGold, int32_t>("GetGold");
    Record<EventKey::CostGold, int32_t>("CostGold");
    Record<EventKey::E_RefreshGoldCount>("Refresh");
    Record<EventKey::E_GainBeeProp, int32_t>("GainBee");
    Record<EventKey::E_GainBeePropNeedRefreshPropCount, int32_t>("GainBeeRefresh");
    Record<EventKey::E_UseBeeProp, int32_t>("UseBee");
    // Collects the count before and after each change as a pair. std::get<int32_t> throws if the
    // value is of another kind, so the listener also checks that the count is passed as a 32-bit
    // number.
    std::vector<std::pair<int, int>> counts;
    SyncBase::DlgtPropertyChanged listener([&](const Value& a, const Value& b) {
        counts.emplace_back(std::get<int32_t>(a), std::get<int32_t>(b));
    });
    P().RegisterPropCountChanged(kCoinItemId, listener);

    // 200 and 50 make 250, told to the count listener as (200, 250). A credit made this way sends
    // the refresh event twice, while the debit below sends it once; the expected lists fix both
    // numbers.
    P().CreditBalance(50, PropFrom::Shop, true);
    EXPECT_EQ(P().GetBalance(), 250);
    EXPECT_EQ(counts.back(), std::make_pair(200, 250));
    EXPECT_EQ(events, (std::vector<std::string>{"GetGold 50", "Refresh", "Refresh"}));
    events.clear();
    // Granted through the item grant, which writes the reward row.
    ASSERT_FALSE(BQAnalyReport::Rows().empty());
    EXPECT_EQ(BQAnalyReport::Rows().back().table, "getreward_new");
    EXPECT_EQ(BQAnalyReport::Rows().back().fields.at("getCoin"), "50");

    EXPECT_TRUE(P().DebitBalance(40));
    EXPECT_EQ(P().GetBalance(), 210);
    EXPECT_EQ(events, (std::vector<std::string>{"CostGold 40", "Refresh"}));
    events.clear();

    {
        // The capture lives only in this block, so the single "LexoraShop" line belongs to the
        // refused debit. 1000 is more than the 210 at hand: nothing may be taken and no cost event
        // sent, which the lines after the block check.
        LogCapture log;
        EXPECT_FALSE(P().DebitBalance(1000));
        // The shop is asked for (no page can be made here).
        EXPECT_EQ(log.Count("LexoraShop"), 1u);
    }
    EXPECT_EQ(P().GetBalance(), 210);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(P().UseProp(kCoinItemId, -5));  // a negative amount would raise the count
    EXPECT_EQ(P().GetBalance(), 210);

    // The count never goes below zero, told or not.
    P().AddProp(kCoinItemId, -500, 0, false, false, false);
    EXPECT_EQ(P().GetBalance(), 0);
    P().AddProp(10003, -4);
    EXPECT_EQ(P().GetPropCount(10003), 0);

    events.clear();
    EXPECT_FALSE(P().UseBeeProp(1));  // no bee: no event, no report
    EXPECT_TRUE(events.empty());
    // With these flags only the gain itself is sent. The short call below also sends the event
    // that asks for the count to be refreshed, and sends it first. The counts then run 2, 3 and,
    // after two are used, 1.
    P().AddProp(10013, 2, 0, false, true, false);
    EXPECT_EQ(events, (std::vector<std::string>{"GainBee 2"}));
    events.clear();
    P().AddProp(10013, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"GainBeeRefresh 1", "GainBee 1"}));
    events.clear();
    EXPECT_TRUE(P().UseBeeProp(2));
    EXPECT_EQ(events, (std::vector<std::string>{"UseBee 2"}));
    EXPECT_EQ(P().GetBee(), 1);

    // Saved at once.
    auto stored = Data()->LocalSQLite3Operate->SelectTbyId<PropLocalData>(Value(10013));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Count, 1);
}

TEST_F(DataManagerTest, LevelsBonusWordsAndTimeLimitedProps) {
    P().AddExtraWord("CAT");
    P().AddExtraWord("DOG");
    EXPECT_EQ(P().ExtraWord, "CAT|DOG");
    EXPECT_EQ(P().GetExtraWord(), (std::vector<std::string>{"CAT", "DOG"}));
    EXPECT_EQ(P().ExtraWordCount, 2);
    // PlayLevel decides where the bonus words go. With 100001 the two words of the main level are
    // not returned, and the next word lands in DailyExtraWords and leaves ExtraWord alone.
    P().PlayLevel = 100001;
    EXPECT_FALSE(P().GetExtraWord().has_value());
    P().AddExtraWord("SUN");
    EXPECT_EQ(P().DailyExtraWords, "SUN");
    // Back on the main level before finishing it. The step from 40000 to 40001 makes 40000 the
    // highest finished level, one less than the current one.
    P().PlayLevel = P().CurrentLevel;
    P().CurrentLevelFinished();
    EXPECT_EQ(P().CurrentLevel, 40001);
    EXPECT_EQ(UPlayerPrefs::GetInt("CompleteNormalTotal", 0), 1);
    EXPECT_EQ(P().GetMaxFinishedMainLevel(), 40000);
    // The last configured level: the endless mode opens, the level stays.
    int last = 0;
    auto rows = Data()->LevelCfgSQL->SelectArrayT<LevelConfig>();
    ASSERT_TRUE(rows);
    // Ids from 100001 up are not main levels and would spoil the maximum. The rows are searched in
    // full, so their order does not matter.
    for (const auto& row : *rows) {
        if (row->Id < 100001) last = std::max(last, row->Id);
    }
    ASSERT_GT(last, 40001);
    P().SkipLevel(last, false, false);
    P().CurrentLevelFinished();
    EXPECT_EQ(P().CurrentLevel, last);
    EXPECT_TRUE(P().AllCommonLevelFinish);
    EXPECT_TRUE(Data()->GetBool("FinishAllLevels", false));
    // Here the highest finished level equals CurrentLevel and is not one below it, because the
    // level stays where it is when there is no next one.
    EXPECT_EQ(P().GetMaxFinishedMainLevel(), last);

    // The amount of a timed prop counts minutes: 30 gives 1800 seconds.
    P().AddProp(20002, 30);
    EXPECT_EQ(TimeLimitPropManager::Instance()->GetRemainSeconds(20002), 1800);
    // With a fixed end time the hour turned back would leave 90 minutes; 1800 seconds must still
    // be reported. The 40 minutes added afterwards bring the clock to 20 minutes before the start,
    // so the prop can only have run out if its end moved back together with the clock.
    Eng().Virtual()->SetUtcNow(Eng().Virtual()->UtcNow() - engine::TimeSpan::FromHours(1));  // clock turned back
    EXPECT_EQ(TimeLimitPropManager::Instance()->GetRemainSeconds(20002), 1800);
    Eng().Virtual()->SetUtcNow(Eng().Virtual()->UtcNow() + engine::TimeSpan::FromMinutes(40));
    EXPECT_FALSE(TimeLimitPropManager::Instance()->HasTimeLimitProp(20002));
    EXPECT_EQ(Data()->GetString(TimeLimitPropManager::ExpireTimeKey(20002), "x"), "");
}

TEST_F(DataManagerTest, PreferencesRoundTrip) {
    // A flag is kept as the number 1. Reading it back is strict: a stored 2 is not true, and since
    // the key exists the default true is not used either.
    UPlayerPrefs::SetBool("b", true);
    EXPECT_EQ(UPlayerPrefs::GetInt("b"), 1);
    UPlayerPrefs::SetInt("two", 2);
    EXPECT_FALSE(UPlayerPrefs::GetBool("two", true));
    EXPECT_EQ(UPlayerPrefs::GetLong("absent", 7), 7);
    // A text that is no number reads as 0 through GetLong, and the default 7 serves only an absent
    // key. GetDouble differs: further down the same text gives its default, 4.5, and a line in the
    // log.
    UPlayerPrefs::SetString("abc", "abc");
    EXPECT_EQ(UPlayerPrefs::GetLong("abc", 7), 0);
    // Nine thousand million does not fit in 32 bits, so a value cut to int on the way in or out
    // would show here.
    UPlayerPrefs::SetLong("big", 9'000'000'000LL);
    EXPECT_EQ(UPlayerPrefs::GetLong("big", 0), 9'000'000'000LL);
    // A comma is accepted as the decimal separator, so "3,5" reads as 3.5.
    UPlayerPrefs::SetString("comma", "3,5");
    EXPECT_DOUBLE_EQ(UPlayerPrefs::GetDouble("comma", 0), 3.5);
    UPlayerPrefs::SetDouble("d", 0.1);
    EXPECT_DOUBLE_EQ(UPlayerPrefs::GetDouble("d", 0), 0.1);
    LogCapture log;
    EXPECT_DOUBLE_EQ(UPlayerPrefs::GetDouble("abc", 4.5), 4.5);  // not a number: the default, logged
    EXPECT_TRUE(log.Contains("not a number"));
    UPlayerPrefs::SetFloat("f", 1.25f);
    EXPECT_FLOAT_EQ(UPlayerPrefs::GetFloat("f", 0), 1.25f);
    // A null object is stored as an empty text, so the key exists and "x" is not returned. Reading
    // an object from that text gives the caller's default, 3.
    UPlayerPrefs::SetObject<NormalArchiveCache>("obj", nullptr);
    EXPECT_EQ(UPlayerPrefs::GetString("obj", "x"), "");
    EXPECT_EQ(UPlayerPrefs::GetObject<int>("obj", 3), 3);
    UPlayerPrefs::SetObject<NormalArchiveCache>("", nullptr);
    EXPECT_FALSE(UPlayerPrefs::HasKey(""));
    // Kept across a restart.
    Restart();
    EXPECT_EQ(UPlayerPrefs::GetLong("big", 0), 9'000'000'000LL);
}

// The writes of play (the player record, the key-value table, the preferences, a frame's end) wait for
// no disk; the backup and the move to the background flush, and leave the next commits free of it too.
TEST_F(DataManagerTest, WritesOfPlayWaitForNoDiskOnlyTheBackupAndTheBackgroundDo) {
    // Made before Reopen() because the fixture's constructor has already opened the files, and
    // those connections are not counted.
    lexora::testing::SyncCounter counter;
    Reopen();  // the archive and the preferences opened through the counting layer
    // Each round writes to every store that play touches and then runs a frame, so work put off to
    // the end of a frame is counted too. The text changes with i, so each of the twenty writes
    // goes to a key of its own.
    auto play = [&] {
        for (int i = 0; i < 20; ++i) {
            P().AddProp(kCoinItemId, 1);
            Data()->UpdatePlayerData();
            Data()->SetString("TaskData" + std::to_string(i), std::to_string(i) + "&0&118-&100");
            UPlayerPrefs::SetInt("step", i);
            Frames(1);
        }
    };
    // Opening the files may itself flush to disk, so the count is taken after it, and the checks
    // compare counts and not zero.
    const int opened = lexora::testing::SyncCounter::Syncs();
    play();
    EXPECT_EQ(lexora::testing::SyncCounter::Syncs(), opened);
    ASSERT_TRUE(Data()->BackupArchive(true));
    const int backedUp = lexora::testing::SyncCounter::Syncs();
    EXPECT_GT(backedUp, opened);
    // The second run of play looks for a debt left by the backup: a flush merely put off to the
    // next commit would raise the count here.
    play();
    EXPECT_EQ(lexora::testing::SyncCounter::Syncs(), backedUp);
    Data()->Checkpoint();
    Eng().EnterBackground();
    EXPECT_GT(lexora::testing::SyncCounter::Syncs(), backedUp);
    // Read before the return to the foreground, so a flush made by ReturnToForeground() would
    // count against the run of play that follows, just as one made by the writes would.
    const int background = lexora::testing::SyncCounter::Syncs();
    Eng().ReturnToForeground();
    play();
    EXPECT_EQ(lexora::testing::SyncCounter::Syncs(), background);
}

TEST_F(DataManagerTest, PlayerSegmentSettingsFromThePreferenceOrDefaults) {
    // Nothing stored: the defaults.
    const PlayerTagOnLineData& tags = Data()->playerTagOnLineData;
    // The two numbers come from a condition text of the form "level:70;installDays:3", taken in
    // that order.
    EXPECT_EQ(tags.GetHighiapToCampaighConfig(), (std::array<int, 2>{70, 3}));
    EXPECT_EQ(tags.GetCampaignToFreeConfig(), (std::array<int, 2>{120, 7}));
    struct Band {
        int cents;
        std::string tag;
    };
    // The cases sit on both sides of the limits. The upper limit belongs to its band: 1500 cents
    // is still "pay_low" and 1501 is "pay_mid", and 30000 and 30001 part the two highest tags.
    for (const Band& b : {Band{1, "pay_low"}, Band{1500, "pay_low"}, Band{1501, "pay_mid"}, Band{30000, "pay_huge"},
                          Band{30001, "pay_superhuge"}, Band{9999900, "pay_superhuge"}}) {
        EXPECT_EQ(PlayerTagOnLineData::GetVipPlayerTag(b.cents), b.tag) << b.cents;
    }
    {
        LogCapture log;
        // Zero lies in no band. The lowest tag is returned all the same, and the log says that the
        // amount was not known.
        EXPECT_EQ(PlayerTagOnLineData::GetVipPlayerTag(0), "pay_low");
        EXPECT_TRUE(log.Contains("Unknown VIPPlayer Level:0"));
    }

    // A stored object replaces what it names; bands not of the form name:low,high are skipped.
    UPlayerPrefs::SetString("PlayerTagOnLineData",
                            R"({"HighiapToCampaign":"level:10;installDays:2","BusinessTags":"vip:0,10;bad;x:1;y:1,2,3;;big:10,20"})");
    Reopen();
    // Only HighiapToCampaign and BusinessTags are named in the stored object, so the
    // campaign-to-free pair keeps its default of 120 and 7.
    EXPECT_EQ(Data()->playerTagOnLineData.GetHighiapToCampaighConfig(), (std::array<int, 2>{10, 2}));
    EXPECT_EQ(Data()->playerTagOnLineData.GetCampaignToFreeConfig(), (std::array<int, 2>{120, 7}));
    // Two of the pieces count: "bad" has no numbers, "x" has one, "y" has three and one piece is
    // empty. Limits are written in whole units and amounts are given in cents, so 1000 cents is
    // 10. That touches both "vip:0,10" and "big:10,20" and goes to "vip"; 1500 is inside "big"
    // alone.
    EXPECT_EQ(PlayerTagOnLineData::userPayTags.size(), 2u);
    EXPECT_EQ(PlayerTagOnLineData::GetVipPlayerTag(1000), "vip");
    EXPECT_EQ(PlayerTagOnLineData::GetVipPlayerTag(1500), "big");

    // Cut, malformed or mistyped texts give the defaults with a logged error; null gives them silently.
    for (const std::string& text : {std::string(R"({"BusinessTags":)"), std::string("[1,2]"), std::string(R"({"HighiapToCampaign":5})"),
                                    std::string("null")}) {
        UPlayerPrefs::SetString("PlayerTagOnLineData", text);
        LogCapture log;
        PlayerTagOnLineData loaded = PlayerTagOnLineData::Load();
        EXPECT_EQ(loaded.HighiapToCampaign, "level:70;installDays:3") << text;
        EXPECT_EQ(loaded.BusinessTags, PlayerTagOnLineData{}.BusinessTags) << text;
        // userPayTags is static and still holds the two bands of the earlier text when this loop
        // starts, so a count of six shows that Load() puts the default bands back and does not
        // merely leave them alone.
        EXPECT_EQ(PlayerTagOnLineData::userPayTags.size(), 6u) << text;
        EXPECT_EQ(log.Contains("PlayerTagOnLineData"), text != "null") << text;
    }

    // A condition without numbers counts 0 for each; the online settings never arrive.
    PlayerTagOnLineData junk;
    // "x" is not a number and "installDays" has no value at all. Both count as 0; the defaults of
    // 120 and 7 do not step in for them.
    junk.CampaignToFreeCondition = "level:x;installDays";
    EXPECT_EQ(junk.GetCampaignToFreeConfig(), (std::array<int, 2>{0, 0}));
    bool called = false;
    PlayerTagOnLineData::LoadOnLineData([&](PlayerTagOnLineData) { called = true; });
    // Frames are run so that a callback put off to a later frame would also be noticed.
    Frames(2);
    EXPECT_FALSE(called);
}

// A level with one word found and one to go: CAT is in allAnswers but no longer in remainAnswers.
// The three cells spell DOG along one row, and the comma expression raises i only after the cell
// is built. Only the first cell carries the true flag that comes back as hintFind.
ArchiveLevelState Level() {
    ArchiveLevelState s;
    s.levelNumber = 40003;
    s.mapRowCount = 8;
    s.mapColumnCount = 5;
    s.allAnswers = {"CAT", "DOG"};
    s.remainAnswers = {"DOG"};
    s.oriMapString = "steps&moves";
    int i = 0;
    for (char c : std::string("DOG")) s.cellsData.push_back({i, 0, std::string(1, c), 1, i, i == 0, false, 0}), ++i;
    return s;
}

TEST_F(DataManagerTest, InLevelSaveRoundTripsAndRejectsBadText) {
    auto level = Level();
    ArchiveUtility::SaveArchiveMapData(level, std::vector<std::string>{"CAT"}, std::nullopt, std::map<std::string, int>{{"0", 12}},
                                       std::nullopt, true, std::nullopt);
    const std::string text = UPlayerPrefs::GetString("NormalArchiveProgress", "");
    // rfind with position 0 tests whether the text starts with this prefix, so the names and the
    // order of the first members of the stored form are fixed. The next check shows that an absent
    // optional is written as null and not left out.
    EXPECT_EQ(text.rfind("{\"levelNumber\":40003,\"MapRowCount\":8,\"MapColumnCount\":5,\"cellsData\":[{\"column\":0,", 0), 0u) << text;
    EXPECT_NE(text.find("\"hint2FindWords\":null"), std::string::npos);
    EXPECT_EQ(UPlayerPrefs::GetInt("answerCount"), 1);
    auto back = ArchiveUtility::GetArchiveMapData(level);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cellsData[0].hintFind, true);
    EXPECT_EQ(back->FindAnswerTimes->at("0"), 12);
    EXPECT_FALSE(back->IsFreshLevel());

    // The hint records of the word game travel through the save as they are.
    TopWordHintInfo topHint("DOG");
    // Slots count from 0: flag 1 of DOG is its middle letter, written as "010" and read back as
    // the exposed slot 1.
    topHint.SetHintFlag(1);
    ArchiveUtility::SaveArchiveMapData(level, std::vector<std::string>{"CAT"}, std::vector<Hint2FindWord>{Hint2FindWord("DOG", 2)},
                                       std::nullopt, std::map<std::string, TopWordHintInfo>{{"DOG", topHint}}, false, std::nullopt);
    EXPECT_NE(UPlayerPrefs::GetString("NormalArchiveProgress", "").find(
                  R"("hint2FindWords":[{"wordStr":"DOG","showLetterIndex":2}],"TopWordHintInfo":{"DOG":{"word":"DOG","hintFlags":"010"}})"),
              std::string::npos);
    auto hints = ArchiveUtility::ParseArchive(UPlayerPrefs::GetString("NormalArchiveProgress", ""));
    // The optionals are checked first because the lines below dereference them.
    ASSERT_TRUE(hints && hints->hint2FindWordsList && hints->topWordHintInfoList);
    EXPECT_EQ(hints->hint2FindWordsList->at(0).showLetterIndex, 2);
    EXPECT_EQ(hints->hint2FindWordsList->at(0).GetWordLength(), 3);
    EXPECT_EQ(hints->topWordHintInfoList->at("DOG").GetExposedSlots(), (std::vector<int>{1}));

    // The stored text is the one the record's JSON values give, every member filled or empty, with
    // texts that need escapes and letters beyond ASCII.
    NormalArchiveCache full;
    // Assigns the level part only, so the optional members of the save stay empty. That is the
    // first case; the second copy gets them filled.
    static_cast<ArchiveLevelState&>(full) = level;
    full.cellsData.push_back({7, 3, "\xC3\xA9", 2, 1, true, false, 4});
    // Quotes, a backslash, a line feed, a tab and a control character each need an escape in JSON.
    // The cell above adds a letter that takes two bytes in UTF-8.
    full.oriMapString = "1,0,0-\"quoted\"\\slash\n\t\x01";
    std::vector<NormalArchiveCache> saves(2, full);
    saves[1].foundAnswer = std::vector<std::string>{"CAT", "DOG"};
    saves[1].FindAnswerTimes = std::map<std::string, int>{{"0", 12}, {"1", -3}};
    saves[1].hint2FindWordsList = std::vector<Hint2FindWord>{Hint2FindWord("DOG", 2), Hint2FindWord("", -1)};
    saves[1].topWordHintInfoList = std::map<std::string, TopWordHintInfo>{{"DOG", topHint}, {"EMU", TopWordHintInfo("EMU")}};
    saves[1].IsHint3UsedInLevel = 1;
    // An empty list differs from no list: it must be written as [] where the other save has null,
    // and must come back so.
    saves[1].beeAnswers = std::vector<std::string>{};
    for (const NormalArchiveCache& save : saves) {
        // Compared as text, so ArchiveText() has to agree with the JSON library in member order,
        // spacing and escapes. ordered_json keeps the order in which members were added; a plain
        // json object would sort them by name.
        EXPECT_EQ(ArchiveUtility::ArchiveText(save), nlohmann::ordered_json(save).dump());
        auto read = ArchiveUtility::ParseArchive(ArchiveUtility::ArchiveText(save));
        ASSERT_TRUE(read);
        EXPECT_EQ(nlohmann::ordered_json(*read).dump(), nlohmann::ordered_json(save).dump());
    }

    // Missing members read as defaults; a member of the wrong shape or a cut text is no save.
    auto partial = ArchiveUtility::ParseArchive("{\"levelNumber\":5}");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->levelNumber, 5);
    EXPECT_FALSE(partial->foundAnswer.has_value());
    // Created after the readable partial text, so the count of three covers the refused texts: one
    // cut in half, one with a word in place of a number, and one that is a list and not an object.
    LogCapture log;
    EXPECT_FALSE(ArchiveUtility::ParseArchive(text.substr(0, text.size() / 2)));
    EXPECT_FALSE(ArchiveUtility::ParseArchive("{\"levelNumber\":\"five\"}"));
    EXPECT_FALSE(ArchiveUtility::ParseArchive("[1,2]"));
    EXPECT_EQ(log.Count("the in-level save is not readable"), 3u);

    // A truncated stored save starts the level fresh and is replaced by the fresh save.
    UPlayerPrefs::SetString("NormalArchiveProgress", text.substr(0, 40));
    P().AddExtraWord("OWL");
    // Asking for the save does more than return nothing: it also clears the bonus words, sets the
    // answer count back from 1 to 0 and stores a readable fresh save, so a caller must not treat
    // it as a plain read.
    EXPECT_FALSE(ArchiveUtility::GetArchiveMapData(level));
    EXPECT_EQ(P().ExtraWord, "");
    EXPECT_EQ(UPlayerPrefs::GetInt("answerCount", -1), 0);
    EXPECT_TRUE(ArchiveUtility::ParseArchive(UPlayerPrefs::GetString("NormalArchiveProgress", "")));

    // Validity rules.
    auto valid = *ArchiveUtility::ParseArchive(text);
    EXPECT_TRUE(ArchiveUtility::IsArchiveValid(valid, level));
    auto otherLetter = valid;
    otherLetter.cellsData[1].letter = "X";
    EXPECT_FALSE(ArchiveUtility::IsArchiveValid(otherLetter, level));
    auto solved = valid;
    solved.remainAnswers.clear();
    EXPECT_FALSE(ArchiveUtility::IsArchiveValid(solved, level));
    auto otherLevel = level;
    otherLevel.levelNumber = 40004;
    EXPECT_FALSE(ArchiveUtility::IsArchiveValid(valid, otherLevel));

    // A daily level keeps its own save.
    P().PlayLevel = 100001;
    EXPECT_EQ(ArchiveUtility::CurrentKey(), "DailyArchiveProgress");
    ArchiveUtility::ClearNormalArchive();
    EXPECT_FALSE(UPlayerPrefs::HasKey("NormalArchiveProgress"));

    // Collectibles.
    LevelOutputArchiveCache out;
    out.levelNumber = 40003;
    out.activityIndex = 20007;
    out.OutputTotalCount = ArchiveUtility::PlacedCount(10, 5);
    out.OutputRemainCount = out.OutputTotalCount;
    EXPECT_EQ(out.OutputTotalCount, 5);
    // The same call gives two answers: the first finds nothing and stores the record, the second
    // finds it. A total of 0 is refused even when the record is compared with itself.
    EXPECT_FALSE(ArchiveUtility::GetLevelOutputArchive(out));  // nothing stored: stores this one
    EXPECT_TRUE(ArchiveUtility::GetLevelOutputArchive(out));
    out.OutputTotalCount = 0;
    EXPECT_FALSE(ArchiveUtility::IsLevelOutputArchiveValid(out, out));
}

TEST_F(DataManagerTest, PackagedLayoutLookup) {
    // A small assets folder of its own, so the expected layouts do not hang on the packaged ones.
    // Levels are split by hundreds: 0.json holds LevelId 1 to 100 and 1.json starts at 101, and
    // the cases 100 and 101 test that edge.
    TempDir assets;
    fs::create_directories(assets.Path() / "Bundles/LevelMapData_English/LevelDataMerge");
    fs::create_directories(assets.Path() / "Bundles/LevelMapData_Endless/LevelDataMerge");
    // Each stream is a temporary, closed at the end of its statement, so the files are complete
    // before the restart reads them. Level 7 is present with an empty layout, while level 2 is
    // absent from the English set; both must give an empty text.
    std::ofstream(assets.Path() / "Bundles/LevelMapData_English/LevelDataMerge/0.json") << R"({"1":"a&b","100":"c&d","7":""})";
    std::ofstream(assets.Path() / "Bundles/LevelMapData_English/LevelDataMerge/1.json") << R"({"101":"e&f"})";
    std::ofstream(assets.Path() / "Bundles/LevelMapData_Endless/LevelDataMerge/0.json") << R"({"3":"g&h"})";
    fs::create_directories(assets.Path() / "Bundles/LevelMapData_British/LevelDataMerge");
    std::ofstream(assets.Path() / "Bundles/LevelMapData_British/LevelDataMerge/0.json") << R"({"2":"x&y"})";
    options_.assetsDir = assets.Str();
    Restart();
    LevelMapLoadUtility::InitLevelMapABParam();
    LevelConfig level;
    for (auto [id, levelId, expected] : std::vector<std::tuple<int, int, std::string>>{
             {40000, 1, "a&b"}, {40099, 100, "c&d"}, {40100, 101, "e&f"}, {40006, 7, ""}, {40001, 2, ""}, {9000003, 3, "g&h"}}) {
        // Id picks the set and LevelId the entry in it: 9000003 with LevelId 3 is looked up in the
        // endless set. For the main levels Id is 40000 plus LevelId less one, which the British
        // loop below works out the same way.
        level.Id = id;
        level.LevelId = levelId;
        EXPECT_EQ(LevelMapLoadUtility::LoadLevelMapDataNew(level), expected) << levelId;
    }
    EXPECT_EQ(LevelMapLoadUtility::TryGetLevel(std::nullopt, 1), "");
    // The British set has its own layouts where a spelling differs and falls back to the English ones.
    LevelMapLoadUtility::SetAsLevelMapBritish();
    for (auto [levelId, expected] : std::vector<std::pair<int, std::string>>{{2, "x&y"}, {1, "a&b"}, {7, ""}}) {
        level.Id = 40000 + levelId - 1;
        level.LevelId = levelId;
        EXPECT_EQ(LevelMapLoadUtility::LoadLevelMapDataNew(level), expected) << levelId;
    }
    // The chosen set is static state that outlives this test, so the choice is made anew before
    // leaving.
    LevelMapLoadUtility::InitLevelMapABParam();
}

TEST_F(DataManagerTest, BritishEnglishPlayersGetTheBritishLevelsAndWordList) {
    // The constant E_English_Type, in the packaged shared configuration of a private assets folder (the
    // build's entries linked, the two static databases copied) whose digest list names the new copies,
    // so the working copies are refreshed from them as after an update.
    const fs::path assets = dir_.Path() / "english-type-assets";
    fs::create_directories(assets);
    for (const auto& entry : fs::directory_iterator(LEXORA_BUILD_ASSETS)) {
        const std::string name = entry.path().filename().string();
        // These three files are written by the test. They are left out of the links because a
        // write through a link would change the build's own assets.
        if (name != "Static.db" && name != "StaticB.db" && name != "SQLite3Version.json") {
            fs::create_directory_symlink(entry.path(), assets / name);
        }
    }
    auto setEnglishType = [&](const std::string& value) {
        // Starts from the build's list and fresh copies on each call, so a second call does not
        // build on the first one's changes. The new folder counts from the next Reopen(), which
        // restarts the engine with options_.
        auto version = nlohmann::json::parse(std::ifstream(fs::path(LEXORA_BUILD_ASSETS) / "SQLite3Version.json"));
        for (const char* name : {"Static.db", "StaticB.db"}) {
            fs::copy_file(fs::path(LEXORA_BUILD_ASSETS) / name, assets / name, fs::copy_options::overwrite_existing);
            {
                // The connection ends with this block, so the change is in the file before its
                // digest is taken below.
                SQLite3Operate packaged((assets / name).string(), SQLite3OpenFlags::ReadWrite);
                ASSERT_TRUE(packaged.Exec("UPDATE ConstantConfig SET Value = ? WHERE Id = 8", {Value(value)}));
            }
            std::ifstream in(assets / name, std::ios::binary);
            // The digest has to be that of the changed bytes, read in binary mode. It is what
            // tells the next start that its working copy is out of date.
            version["DBMd5Dic"][name] = engine::Md5::Hex(std::string(std::istreambuf_iterator<char>(in), {}));
        }
        std::ofstream(assets / "SQLite3Version.json") << version.dump(1);
        options_.assetsDir = assets.string();
    };
    // Level names, word list and layouts must switch together. The comparisons in here fail on a
    // half-made switch even where the caller expects false, which the returned value alone would
    // hide.
    auto british = [this] {
        const bool levels = LocalLanguage::Instance()->GetLevelName(3) == "Colours";
        const bool words = Data()->LexiconSQLite3Operate->ValueExists("Lexicon", "Word", Value(std::string("COLOUR")));
        const bool layouts = LevelMapLoadUtility::LOCAL_RESOURCE_PATH == "LevelMapData_British/" && LevelMapLoadUtility::RESOURCE_ID == 12;
        EXPECT_EQ(levels, words);
        EXPECT_EQ(levels, layouts);
        return levels && words && layouts;
    };
    EXPECT_FALSE(british());
    EXPECT_EQ(LocalLanguage::Instance()->GetLevelName(3), "Colors");
    EXPECT_TRUE(Data()->LexiconSQLite3Operate->ValueExists("Lexicon", "Word", Value(std::string("COLOR"))));
    // The IP-location verdict kept in the preferences chooses the British set at the next start...
    UPlayerPrefs::SetInt("IsIPLocationConfigB", 1);
    Reopen();
    EXPECT_TRUE(british());
    // ...unless the constant E_English_Type says otherwise, either way.
    setEnglishType("2");
    Reopen();
    EXPECT_FALSE(british());
    UPlayerPrefs::SetInt("IsIPLocationConfigB", 0);
    setEnglishType("1");
    Reopen();
    EXPECT_TRUE(british());
    setEnglishType("0");
    Reopen();
    EXPECT_FALSE(british());
}

// A child process saves the player record in a loop and is killed at a random moment; the archive
// must stay readable and hold the last acknowledged value or the one being written.
TEST(ArchiveCrashTest, KilledWritersLeaveAReadableArchive) {
    TempDir dir;
    const std::string path = (dir.Path() / "Dynamic.db").string();
    {
        // The block closes this connection before the first fork, because an SQLite connection
        // must not be carried into a child process.
        SQLite3Operate db(path, SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
        ASSERT_TRUE(db.CreateTable<PlayerData>(true));
        PlayerData p;
        p.CurrentLevel = 40000;
        ASSERT_TRUE(db.InsertT(p));
    }
    // A fixed seed gives the same numbers of acknowledgements in each run; the exact moment of the
    // kill still depends on timing.
    std::mt19937 rng(7);
    for (int round = 0; round < 25; ++round) {
        auto child = lexora::testing::ForkWriter([&](int fd) {
            SQLite3Operate db(path, SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
            auto p = db.SelectTbyId<PlayerData>(Value(0));
            // _exit ends the child at once, without the exit handlers it inherited from the test
            // program. The different codes tell a missing row, a failed update and a failed
            // acknowledgement apart.
            if (!p) _exit(3);
            for (;;) {
                p->CurrentLevel += 1;
                // Ties the length of one column to the value of another: level 40001 goes with one
                // letter and 40499 with 499. A row of mixed old and new values would break that
                // tie, and the changing length keeps changing the size of the row.
                p->ExtraWord = std::string(static_cast<size_t>(p->CurrentLevel % 500), 'W');
                if (!db.UpdateT(*p)) _exit(4);
                int32_t done = p->CurrentLevel;
                // Sent only after the update has returned, so a number the parent reads stands for
                // a finished save.
                if (write(fd, &done, sizeof done) != sizeof done) _exit(5);
            }
        });
        ASSERT_GE(child.pid, 0);
        const int acknowledgements = 1 + static_cast<int>(rng() % 40);
        int32_t last = 0;
        for (int i = 0; i < acknowledgements; ++i) ASSERT_EQ(read(child.readFd, &last, sizeof last), (ssize_t)sizeof last);
        kill(child.pid, SIGKILL);
        // Waits until the child is gone, so nothing writes any more when the archive is opened,
        // and the reads below come to an end once the remaining numbers are taken.
        int status = 0;
        waitpid(child.pid, &status, 0);
        // The writer may have run ahead of our reads: the last acknowledgement is the last one it sent.
        int32_t more = 0;
        while (read(child.readFd, &more, sizeof more) == (ssize_t)sizeof more) last = more;
        close(child.readFd);

        // Opened without Create, so a lost file is an error and not a new empty archive. This
        // connection closes at the end of the round, before the next fork.
        SQLite3Operate db(path, SQLite3OpenFlags::ReadWrite);
        EXPECT_TRUE(db.CheckExists("SELECT 1 FROM pragma_integrity_check WHERE integrity_check = 'ok'")) << "round " << round;
        auto p = db.SelectTbyId<PlayerData>(Value(0));
        ASSERT_TRUE(p) << "round " << round;
        // The kill can fall between the update and its acknowledgement. If 40012 was the last
        // number sent, the row may hold 40012 or already 40013, but nothing earlier or later.
        EXPECT_TRUE(p->CurrentLevel == last || p->CurrentLevel == last + 1)
            << "round " << round << ": " << p->CurrentLevel << " after " << last;
        EXPECT_EQ(p->ExtraWord.size(), static_cast<size_t>(p->CurrentLevel % 500));
    }
}

// A value written while no archive is open is lost: said once per key as a warning, never silently.
TEST_F(DataManagerTest, AWriteWithoutAnArchiveIsSaidOncePerKey) {
    Data()->CloseDb();
    // Closing alone leaves the object in place; without it the writes below have no archive to go
    // to.
    Data()->LocalSQLite3Operate.reset();
    LogCapture log;
    Data()->SetInt("LostCounter", 3);
    Data()->SetInt("LostCounter", 4);
    Data()->SetString("LostName", "x");
    // The lost value is not kept in memory either: the read gives the default.
    EXPECT_EQ(Data()->GetInt("LostCounter", -1), -1);
    const std::vector<std::string> warnings = log.Of(engine::LogType::Warning);
    // Three writes but two keys, hence two warnings. The size is asserted because the lines below
    // index both.
    ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("\"LostCounter\" is not kept"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("\"LostName\" is not kept"), std::string::npos) << warnings[1];
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
}

}  // namespace
