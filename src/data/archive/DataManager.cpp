/*
 * Opens the player archive and the configuration databases, loads the player, and serves typed
 * keys, cached item and chest rows and saves to the rest of the game. Init loads the shared
 * configuration first, because the choice of language set and item table depends on it, then opens
 * the archive and either loads the player or runs the first run. Configuration databases are used
 * from their local copy at once and replaced when a download ends. Those callbacks look up the
 * current instance, since the manager may be gone by then. CloseDb writes a last backup before
 * closing; Dispose undoes the registrations.
 */
#include "data/archive/DataManager.h"

#include <sqlite3.h>

#include <stdexcept>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/IConfigDatabase.h"
#include "app/items/ItemIds.h"
#include "app/time/TimeUtils.h"
#include "app/time/TimerBase.h"
#include "app/time/TimerTrigger.h"
#include "data/archive/ArchiveBackup.h"
#include "data/archive/ArchiveRegistry.h"
#include "data/archive/InstallIdentity.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/records/ThemeTextColorConfig.h"
#include "data/remote/ConfigDBLoadUtility.h"
#include "data/remote/LevelMapLoadUtility.h"
#include "data/sqlite/SQLite3Factory.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTimeFormat.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "engine/Number.h"
#include "engine/PlayerPrefs.h"
#include "platform/NativeBridge.h"
#include "app/core/ClassState.h"

namespace lexora {

namespace {

// InstallApkTime is written in this format and IsNewItemConfigPlayer parses it with the same one,
// so changing it would make stored install times unreadable.
constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";
constexpr int kNewItemConfigConstant = 36;  // E_IsUseNewItemConfig
constexpr int kEnglishTypeConstant = 8;     // E_English_Type

// British-English players get the British level set and word list: the constant E_English_Type
// decides (1 British, 2 not), else the IP-location verdict kept in the preferences.
bool BritishEnglish(DataManager& data) {
    // Reads a configuration row, so the shared configuration has to be loaded before this is
    // called; Init and OnUserIDGroupChanged see to that by calling UpdateStaticDB first.
    auto constant = data.SelectConfigById<ConstantConfig>(kEnglishTypeConstant);
    const std::string type = constant ? constant->Value : "";
    if (type == "1" || type == "2") return type == "1";
    // Reached when the constant is missing or has some other value. With no stored verdict the
    // default 0 means not British.
    return UPlayerPrefs::GetInt("IsIPLocationConfigB", 0) == 1;
}

// Writes every record of the map (updated by key, or inserted).
template <class Map>
void SaveAll(SQLite3Operate* db, const Map& records) {
    if (!db) return;
    for (const auto& [id, record] : records) {
        // Empty entries are skipped. No transaction is opened here, so a caller that needs all
        // records or none has to open one itself.
        if (record) db->UpdateOrInsert(*record);
    }
}

std::string D2(int v) {
    return engine::Number::FormatInteger(v, "D2");
}

// The configuration rows that the constants, the text lookup and the common helpers read.
class DataManagerConfigDatabase : public IConfigDatabase {
public:
    explicit DataManagerConfigDatabase(DataManager* data) : data_(data) {}
    std::vector<ConstantRow> ConstantConfigs() override {
        std::vector<ConstantRow> out;
        // Reads the table afresh at each call; rows whose id is not positive are left out.
        for (auto& r : data_->SelectConfigArrayT<ConstantConfig>({"Id"}, {">"}, {Value(0)}, {})) out.push_back({r->Id, r->Value});
        return out;
    }
    std::vector<FunctionRow> FunctionConfigs() override {
        std::vector<FunctionRow> out;
        for (auto& r : data_->SelectConfigArrayT<FunctionConfig>({"ID"}, {">"}, {Value(0)}, {})) {
            out.push_back({r->ID, r->Level, r->InHomepage, r->A, r->B, r->note});
        }
        return out;
    }
    std::optional<std::string> LanguageText(int id) override {
        auto row = data_->SelectConfigById<LanguageConfig>(id);
        // A missing row gives no value, which the caller can tell from a row with an empty text.
        return row ? std::optional<std::string>(row->English) : std::nullopt;
    }
    std::optional<std::string> LevelName(int levelId) override {
        auto row = data_->LevelCfgSQL ? data_->LevelCfgSQL->SelectTbyId<LevelNameConfig>(Value(levelId)) : nullptr;
        return row ? std::optional<std::string>(row->English) : std::nullopt;
    }
    std::optional<int> LevelNumber(int levelId) override {
        // Endless levels have a database of their own, so the id decides which one is searched.
        // Either may be unset, and then there is no number.
        auto& db = CommonMethod::IsEndlessLevel(levelId) ? data_->EndlessLevelSQL : data_->LevelCfgSQL;
        auto row = db ? db->SelectTbyId<LevelConfig>(Value(levelId)) : nullptr;
        return row ? std::optional<int>(row->LevelId) : std::nullopt;
    }
    std::optional<int> ItemType(int itemId) override {
        auto item = data_->GetItemConfigById(itemId);
        // The cached items are filled at the end of Init. A lookup made before that, or for an id
        // the cache lacks, goes to the table instead.
        if (!item) item = data_->SelectItemConfigById(itemId);
        return item ? std::optional<int>(item->Type) : std::nullopt;
    }

private:
    // Not owned. Dispose uninstalls this object before the manager goes, so that lookups do not
    // reach a dead pointer.
    DataManager* data_;
};

}  // namespace

void DataManager::Dispose() {
    // Cleared first, so that a group change can no longer start a reload while the manager is
    // being taken down.
    platform::NativeBridge::groupChanged = nullptr;
    // The flags record what Init really registered, so disposing a manager that was never
    // initialised, or disposing twice, undoes nothing it should not.
    if (installed_) {
        ConfigDatabase::Install(nullptr);
        installed_ = false;
    }
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &DataManager::LoadItemConfig);
        EventDispatcher::RemoveEventListener(EventKey::E_Refresh_First_Instanll_APK_TIME, this, &DataManager::LoadItemConfig);
        listening_ = false;
    }
    Singleton::Dispose();
    // Player is static and would outlive the instance, so it is released by hand. From the line
    // above on, only static state is touched: the player and the registry.
    Player.reset();
    for (const ArchiveRegistry::Table& table : ArchiveRegistry::Tables()) {
        if (table.reset) table.reset();
    }
}

void DataManager::UpdateStaticDB() {
    // The local copy is in place before the download starts, so the rest of start-up can read
    // configuration without waiting for the network.
    ConfigSQLite3Operate = StaticDBLoadUtility::LoadLocalStaticDB();
    StaticDBLoadUtility::DownloadStaticDB([] {
        DataManager* data = DataManager::CurrentInstance();
        if (!data) return;
        // The replaced connection closes once its last reader lets it go.
        data->ClearPool();
        data->ConfigSQLite3Operate = StaticDBLoadUtility::LoadLocalStaticDB();
        data->LoadItemConfig();
        EventDispatcher::TriggerEvent<EventKey::E_LOADED_ONLINE_DB>();
    });
}

void DataManager::UpdateAmericanEnglishLevelConfig() {
    // The map and level sets are chosen before anything is loaded, since the loading below depends
    // on that choice. The download later replaces only the level database and does not choose
    // again.
    LevelMapLoadUtility::InitLevelMapABParam();
    if (BritishEnglish(*this)) LevelMapLoadUtility::SetAsLevelMapBritish();
    UpdateLevelConfig();
    LevelConfigLoadUtility::DownloadLevelConfig([] {
        if (DataManager* data = DataManager::CurrentInstance()) data->LevelCfgSQL = LevelConfigLoadUtility::LoadLocalLevelConfig();
    });
}

void DataManager::UpdateLevelConfig() {
    LevelConfigLoadUtility::InitLevelConfigABParam();
    if (BritishEnglish(*this)) LevelConfigLoadUtility::SetAsLevelConfigBritish();
    // Must follow the two choices above, which decide the file that is loaded. No download is
    // started here.
    LevelCfgSQL = LevelConfigLoadUtility::LoadLocalLevelConfig();
}

void DataManager::UpdateEndlessLevelConfig() {
    EndlessLevelSQL = EndlessLevelConfigLoadUtility::LoadLocal();
    // The same pattern as the other databases: play goes on with the local file, and the
    // connection is swapped when the download has ended.
    EndlessLevelConfigLoadUtility::Download([] {
        if (DataManager* data = DataManager::CurrentInstance()) data->EndlessLevelSQL = EndlessLevelConfigLoadUtility::LoadLocal();
    });
}

void DataManager::UpdateADConfigDB() {
    ADSQLite3Operate = ADConfigLoadUtility::LoadLocalADConfig();
    ADConfigLoadUtility::DownloadADConfig([] {
        if (DataManager* data = DataManager::CurrentInstance()) data->ADSQLite3Operate = ADConfigLoadUtility::LoadLocalADConfig();
    });
}

void DataManager::OnUserIDGroupChanged() {
    // The shared configuration comes first because choosing the level set reads a constant from
    // it. The event at the end announces the local databases; UpdateStaticDB sends it again when
    // its download succeeds in replacing one.
    UpdateStaticDB();
    UpdateADConfigDB();
    UpdateAmericanEnglishLevelConfig();
    EventDispatcher::TriggerEvent<EventKey::E_LOADED_ONLINE_DB>();
}

void DataManager::UpdateTileGameLevelMap() {
    for (const std::function<void()>& download : ArchiveRegistry::StartDownloads()) download();
}

void DataManager::Init() {
    // The flag keeps a repeated Init from adding the listeners twice, which would reload the items
    // twice for each event.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &DataManager::LoadItemConfig);
        EventDispatcher::AddEventListener(EventKey::E_Refresh_First_Instanll_APK_TIME, this, &DataManager::LoadItemConfig);
        listening_ = true;
    }
    platform::NativeBridge::groupChanged = [] {
        if (DataManager* data = DataManager::CurrentInstance()) data->OnUserIDGroupChanged();
    };
    // Has to come before the lexicon, the levels and the items: all of them are chosen with
    // constants from this database.
    UpdateStaticDB();
    ConfigDatabase::Install(std::make_shared<DataManagerConfigDatabase>(this));
    installed_ = true;
    // Checked, and restored from its backup when it is unreadable (throws when no archive can be had).
    LocalSQLite3Operate = ArchiveBackup::Open(ArchivePath());
    // The preferences written before an archive change commit before it: after a kill they never lag
    // behind the archive.
    LocalSQLite3Operate->SetBeforeCommit([] { engine::PlayerPrefs::Save(); });
    // The word list follows the same British test as the level set, so the words accepted match
    // the levels played.
    LexiconSQLite3Operate = SQLite3Factory::OpenToRead(BritishEnglish(*this) ? "LexiconBritish.db" : "Lexicon.db", true);
    UpdateAmericanEnglishLevelConfig();
    UpdateEndlessLevelConfig();
    UpdateTileGameLevelMap();
    UpdateADConfigDB();

    // An install time of 1970 (a device clock that was not set) is replaced by the server time.
    if (LocalSQLite3Operate->TableExists<PlayerPrefsData>() && GetString("InstallApkTime", "").find("1970") != std::string::npos) {
        // SetString also schedules the event that reloads the items, because the install time
        // decides which item table applies.
        SetString("InstallApkTime", engine::DateTimeFormat::Format(TimeUtils::ServerTime(), kTimeFormat));
    }

    if (LocalSQLite3Operate->TableExists<PlayerData>()) {
        // The column must exist before the row is read in the next step, since an archive made
        // earlier may lack it. The player is the row with key 0.
        LocalSQLite3Operate->AlterAddColumn("PlayerData", "EndlessLevelIndex", SQLite3DataType::Integer, Default);
        auto loaded = LocalSQLite3Operate->SelectTbyId<PlayerData>(Value(0));
        if (!loaded) {
            // No row and no backup to take it from (logged when the archive was opened): a first-run row.
            loaded = std::make_shared<PlayerData>();
            // The start values are the numbers that FirstRun passes to InitPlayerData.
            loaded->CurrentLevel = 40000;
            loaded->ExtraRewardId = 1;
            LocalSQLite3Operate->InsertT(*loaded);
        }
        // The player gets a copy of its own, apart from the row object that was read.
        Player = std::make_unique<PlayerData>(*loaded);
        PlayerData::PropDict props;
        if (auto rows = LocalSQLite3Operate->SelectDictT<PropLocalData>()) {
            // TryAdd keeps the first record of an id, so a duplicated row does not replace it. If
            // the rows cannot be read, the player starts with no props.
            for (auto& [id, record] : *rows) props.TryAdd(id, record);
        }
        Player->InitPlayerData(this, std::move(props));
        // Runs once the player is set up, because the features' upgrade functions are handed this
        // manager and may load data that belongs to the player.
        CheckUpdateUser();
    } else {
        // A missing player table means that no first run has been committed. An interrupted one is
        // rolled back with its tables, so it lands here again.
        FirstRun();
    }
    // The key-value table is read and written by key many times a frame (every staged task's record):
    // found through an index instead of a scan of every row.
    if (LocalSQLite3Operate->TableExists<PlayerPrefsData>()) {
        LocalSQLite3Operate->Exec("CREATE INDEX IF NOT EXISTS PlayerPrefsDataKey ON PlayerPrefsData(PrefsKey)");
    }
    InstallIdentity::SaveToArchive(*this);
    // Drops the rows pooled during start-up, so later reads fetch them again.
    configPool.ClearPool();
    LoadOnLineData();
    LoadChestConfig();
    // Comes last because the item table depends on the install time, which the steps above may
    // have written or corrected.
    LoadItemConfig();
}

std::string DataManager::ArchivePath() { return engine::Application::PersistentDataPath() + "/" + kArchiveName; }

bool DataManager::BackupArchive(bool force) {
    // Only an archive that holds a player is worth keeping.
    if (!Player || !LocalSQLite3Operate || !LocalSQLite3Operate->IsOpen()) return false;
    // Inside a transaction the copy would hold writes that are not committed yet; the caller backs up
    // once its transaction has ended.
    if (!sqlite3_get_autocommit(LocalSQLite3Operate->Handle())) return false;
    const double now = engine::Clock::RealtimeSinceStartup();
    // The very first backup passes whatever the clock says, because backedUp_ is still false.
    // After that the interval holds unless the caller forces it.
    if (!force && backedUp_ && now - lastBackup_ < kBackupInterval) return false;
    if (LocalSQLite3Operate->InTransaction()) {
        // Asked inside a transaction (its changes are not committed yet): at the start of the next frame.
        if (!backupPosted_) {
            backupPosted_ = true;
            engine::MainThread::Post([force] {
                if (DataManager* data = DataManager::CurrentInstance()) {
                    data->backupPosted_ = false;
                    data->BackupArchive(force);
                }
            });
        }
        return false;
    }
    // Noted before the copy is made, so a failed backup also waits for the interval instead of
    // being tried again at each call.
    lastBackup_ = now;
    backedUp_ = true;
    const bool written = ArchiveBackup::Write(*LocalSQLite3Operate, ArchiveBackup::BackupPath(ArchivePath()));
    // The backup waits for the disk anyway: the preferences' log goes into their file as well.
    if (engine::Engine::HasCurrent()) engine::Engine::Current().Prefs().Checkpoint();
    return written;
}

void DataManager::Checkpoint() {
    // Skipped inside a transaction, since the log cannot be folded into the file while changes are
    // still open; a later call does it.
    if (LocalSQLite3Operate && LocalSQLite3Operate->IsOpen() && !LocalSQLite3Operate->InTransaction()) {
        LocalSQLite3Operate->Checkpoint();
    }
}

void DataManager::FirstRun() {
    // One transaction: an interruption leaves no half-made archive, and the next start runs the first
    // run again.
    LocalSQLite3Operate->Exec("BEGIN TRANSACTION;");
    // The key-value table is made first, because the later steps and the registered upgrades may
    // read or write keys.
    LocalSQLite3Operate->CreateTable<PlayerPrefsData>(true);
    Player = std::make_unique<PlayerData>();
    PlayerData::PropDict props;
    props.TryAdd(kCoinItemId, std::make_shared<PropLocalData>(kCoinItemId, 200));
    // Copies the shared pointer before the props are moved away below, so the very record the
    // player now holds can be inserted once its table exists.
    auto coins = *props.Find(kCoinItemId);
    Player->InitPlayerData(this, 40000, 1, 0, std::move(props));
    // The registered upgrades run with the player already set, but before the player and prop
    // tables are made.
    CheckUpdateUser();
    LocalSQLite3Operate->CreateTable<PlayerData>(true);
    LocalSQLite3Operate->InsertT(*Player);
    LocalSQLite3Operate->CreateTable<PropLocalData>(true);
    LocalSQLite3Operate->InsertT(*coins);
    LocalSQLite3Operate->InsertT(PlayerPrefsData("GuideLevelsActive").SetBool(true));
    // The values are matched by position, so these statements rely on the column order of
    // PlayerPrefsData: key, number, text.
    LocalSQLite3Operate->Exec("INSERT INTO PlayerPrefsData VALUES('WordLocalMapData',0, '')");
    LocalSQLite3Operate->Exec("INSERT INTO PlayerPrefsData VALUES('WordLocalLevelData',0, '')");
    LocalSQLite3Operate->InsertT(
        PlayerPrefsData("InstallApkTime").SetString(engine::DateTimeFormat::Format(engine::Clock::LocalNow(), kTimeFormat)));
    // Replaces the local install time inserted just above with the server time; the row is updated
    // by key, so there is still one.
    OnGetServerTimeSuccess();
    for (const auto& create : ArchiveRegistry::FirstRunTables()) create(*LocalSQLite3Operate);
    // When the commit fails, everything since BEGIN is undone and the exception leaves Init: the
    // game does not go on without an archive.
    if (!LocalSQLite3Operate->Exec("COMMIT TRANSACTION;")) {
        LocalSQLite3Operate->Exec("ROLLBACK TRANSACTION;");
        throw std::runtime_error("the archive Dynamic.db could not be created");
    }
}

void DataManager::CheckUpdateUser() {
    // The archive tables in their registered order: each is made when missing, and older tables gain
    // the columns added since.
    for (const ArchiveRegistry::Table& table : ArchiveRegistry::Tables()) {
        // A table without an upgrade function is passed over. In a first run these calls happen
        // inside its open transaction, otherwise outside of it, so an upgrade must not assume
        // either.
        if (table.upgrade) table.upgrade(*LocalSQLite3Operate, *this);
    }
}

void DataManager::UpgradePaymentTables(SQLite3Operate& db) {
    if (!CreateWhenMissing<PlayerPayData>(db)) {
        // A table made just now already has the column. An older one gains it with 3 in the
        // existing rows, not with the 0 that a new record starts from.
        db.AlterAddColumnWithDefaultInt("PlayerPayData", "OrderState", SQLite3DataType::Integer, 3, Default);
    }
    CreateWhenMissing<PlayerLoginData>(db);
}

int32_t DataManager::FirstPropConsumeTaskId() {
    // The first goal of the prop-consume chain is the first row of its configuration table; 0 while
    // the shared configuration has no such table.
    if (!ConfigSQLite3Operate || !ConfigSQLite3Operate->TableExists("PropConsumeTaskConfig")) return 0;
    auto id = ConfigSQLite3Operate->SelectSingleObject("Id", "PropConsumeTaskConfig", "rowid", Value(1));
    if (!id) return 0;
    // SQLite integers may arrive as 32 or 64 bits, so both are accepted; a value of any other type
    // gives 0.
    if (const auto* v = std::get_if<int32_t>(&*id)) return *v;
    if (const auto* v = std::get_if<int64_t>(&*id)) return static_cast<int32_t>(*v);
    return 0;
}

void DataManager::OnGetServerTimeSuccess() {
    const engine::DateTime server = TimeUtils::ServerTime();
    SetString("InstallApkTime", engine::DateTimeFormat::Format(server, kTimeFormat));
    const engine::TimeSpan diff = engine::Clock::LocalNow() - server;
    // The offset is local time minus server time: 14:30 here and 09:00 on the server give "05:30".
    SetString("LocalTimeOffsetHoursToUTC", D2(diff.Hours()) + ":" + D2(diff.Minutes()));
}

void DataManager::LoadOnLineData() {
    // The stored tags serve until the online ones arrive and replace them as a whole.
    playerTagOnLineData = PlayerTagOnLineData::Load();
    PlayerTagOnLineData::LoadOnLineData([](PlayerTagOnLineData loaded) {
        if (DataManager* data = DataManager::CurrentInstance()) data->playerTagOnLineData = std::move(loaded);
    });
}

void DataManager::CloseDb() {
    if (LocalSQLite3Operate) {
        // Saved before the backup, so that the backup holds the identity as well.
        if (Player) InstallIdentity::SaveToArchive(*this);
        BackupArchive(true);
        engine::PlayerPrefs::Save();
        // The hook is removed after the preferences have been saved, so that closing does not call
        // it again.
        LocalSQLite3Operate->SetBeforeCommit(nullptr);
        // Closing copies the log into the archive's file, flushes it and removes the log.
        LocalSQLite3Operate->CloseDb();
        if (ConfigSQLite3Operate) ConfigSQLite3Operate->CloseDb();
    }
    engine::Debug::Log("Data Manager Close  Db");
}

// --- key-value table ------------------------------------------------------------------------------

std::shared_ptr<PlayerPrefsData> DataManager::PrefsRow(const std::string& key) {
    // No archive and no row look the same to the getters below: both give the caller's default.
    if (!LocalSQLite3Operate) return nullptr;
    return LocalSQLite3Operate->SelectTbyId<PlayerPrefsData>(Value(key));
}

void DataManager::SavePrefs(const PlayerPrefsData& row) {
    if (LocalSQLite3Operate) {
        // The whole row is written, not one column. A setter starts from a new record, so storing
        // a number under a key clears the text it held, and the other way round.
        LocalSQLite3Operate->UpdateOrInsert(row);
        return;
    }
    // emplace reports true only for a key not seen before, so a value written every frame is
    // logged once and not in a flood.
    if (droppedWrites_.emplace(row.GetPrefsKey(), true).second) {
        Log::Warning("DataManager: no archive is open; the value of \"" + engine::Debug::Escape(row.GetPrefsKey()) +
                     "\" is not kept");
    }
}

void DataManager::SetInt(const std::string& key, int32_t value) { SavePrefs(PlayerPrefsData(key).SetInt(value)); }

int32_t DataManager::GetInt(const std::string& key, int32_t defaultValue) {
    auto row = PrefsRow(key);
    // The default applies only when the row is missing. A key that holds a text has the number 0,
    // so this gives 0 for it.
    return row ? row->GetInt() : defaultValue;
}

void DataManager::SetLong(const std::string& key, int64_t value) {
    // Goes through SetDouble because the record's SetLong takes 32 bits. A double is exact up to
    // 2^53: 9007199254740993 would come back as 9007199254740992.
    SavePrefs(PlayerPrefsData(key).SetDouble(static_cast<double>(value)));
}

int64_t DataManager::GetLong(const std::string& key, int64_t defaultValue) {
    auto row = PrefsRow(key);
    return row ? row->GetLong() : defaultValue;
}

void DataManager::SetBool(const std::string& key, bool value) { SavePrefs(PlayerPrefsData(key).SetBool(value)); }

bool DataManager::GetBool(const std::string& key, bool defaultValue) {
    auto row = PrefsRow(key);
    return row ? row->GetBool() : defaultValue;
}

void DataManager::SetString(const std::string& key, const std::string& value) {
    SavePrefs(PlayerPrefsData(key).SetString(value));
    // Init made LoadItemConfig a listener of this event, because the install time decides between
    // the two item tables. The timer sends it later, not from within this call.
    if (key == "InstallApkTime") {
        auto timer = TimerBase::RegisterTimerTrigger(
            3, [] { EventDispatcher::TriggerEvent<EventKey::E_Refresh_First_Instanll_APK_TIME>(); }, 1, nullptr);
        timer->Run();
    }
}

std::string DataManager::GetString(const std::string& key, const std::string& defaultValue) {
    auto row = PrefsRow(key);
    return row ? row->GetString() : defaultValue;
}

void DataManager::DeleteKey(const std::string& key) {
    // The key is bound as a parameter, so a quote in it cannot break the statement.
    if (LocalSQLite3Operate) LocalSQLite3Operate->Exec("DELETE FROM PlayerPrefsData WHERE PrefsKey = ?", {Value(key)});
}

int32_t DataManager::GetIntOrPrefs(const std::string& key, int32_t defaultValue) {
    auto row = PrefsRow(key);
    // A row in the archive wins even when its number is 0; the preferences are asked only while
    // the key has no row.
    return row ? row->GetInt() : UPlayerPrefs::GetInt(key, defaultValue);
}

std::string DataManager::GetStringOrPrefs(const std::string& key, const std::string& defaultValue) {
    auto row = PrefsRow(key);
    return row ? row->GetString() : UPlayerPrefs::GetString(key, defaultValue);
}

// --- configuration ------------------------------------------------------------------------------------

bool DataManager::IsNewItemConfigPlayer() {
    auto* self = Instance();
    engine::DateTime install;
    engine::DateTimeFormat::TryParseExact(self->GetString("InstallApkTime", ""), kTimeFormat, install);
    auto constant = self->SelectConfigById<ConstantConfig>(kNewItemConfigConstant);
    // The constant holds the start and the end of the window, joined by an ampersand. If it is
    // missing or has no ampersand, nobody counts as a new-item player.
    const std::string window = constant ? constant->Value : "";
    auto amp = window.find('&');
    if (window.empty() || amp == std::string::npos) return false;
    std::string startText = window.substr(0, amp);
    std::string endText = window.substr(amp + 1);
    // Cuts off further parts: "A&B&C" gives the start A and the end B. Without a second ampersand
    // the whole rest is the end.
    endText = endText.substr(0, endText.find('&'));
    if (startText.empty() || endText.empty()) return false;
    engine::DateTime start, end;
    engine::DateTimeFormat::TryParseExact(startText, DATETIME_FORMAT, start);
    engine::DateTimeFormat::TryParseExact(endText, DATETIME_FORMAT, end);
    // Both ends belong to the window, so an install exactly at the start or at the end counts.
    return start <= install && install <= end;
}

std::shared_ptr<ItemConfig> DataManager::SelectItemConfigById(int32_t id) {
    if (!ConfigSQLite3Operate) return nullptr;
    // Reads the table directly, past the cache, with the same table choice as LoadItemConfig, so
    // both give the same item.
    return ConfigSQLite3Operate->SelectTbyId<ItemConfig>(Value(id), IsNewItemConfigPlayer() ? "_New" : "");
}

void DataManager::LoadItemConfig() {
    // Emptied before anything can fail, so a missing database or table leaves no items rather than
    // old ones. Runs at start-up, after a new shared configuration, and on the two events Init
    // listens to.
    itemConfigs.Clear();
    if (!ConfigSQLite3Operate) return;
    auto rows = ConfigSQLite3Operate->SelectDictTWithExtraName<ItemConfig>({}, IsNewItemConfigPlayer() ? "_New" : "");
    if (rows) itemConfigs = std::move(*rows);
}

void DataManager::LoadChestConfig() {
    ChestConfigs.Clear();
    if (!ConfigSQLite3Operate) return;
    // Unlike the items, chests have a single table, so the install time plays no part.
    if (auto rows = ConfigSQLite3Operate->SelectDictT<ChestConfig>()) ChestConfigs = std::move(*rows);
}

std::shared_ptr<ItemConfig> DataManager::GetItemConfigById(int32_t id) const {
    const auto* found = itemConfigs.Find(id);
    return found ? *found : nullptr;
}

std::shared_ptr<ItemConfig> DataManager::GetItemConfigByOriginalId(int32_t id) const {
    for (const auto& [key, item] : itemConfigs) {
        // A scan over the cached items, since they are keyed by Id; the first match in map order
        // is given.
        if (item && item->OriginalId == id) return item;
    }
    return nullptr;
}

std::vector<std::shared_ptr<ItemConfig>> DataManager::GetItemConfigsByType(int32_t type) const {
    std::vector<std::shared_ptr<ItemConfig>> out;
    for (const auto& [key, item] : itemConfigs) {
        if (item && item->Type == type) out.push_back(item);
    }
    return out;
}

std::shared_ptr<ChestConfig> DataManager::GetChestConfig(int32_t id) const {
    const auto* found = ChestConfigs.Find(id);
    return found ? *found : nullptr;
}

std::string DataManager::SelectDescribeById(int32_t id) {
    auto row = SelectConfigById<ThemeTextColorConfig>(id);
    if (!row) return "";
    // Two steps: the row gives the id of its description, and the language table gives the English
    // text for it. If either is missing the result is empty.
    auto text = SelectConfigById<LanguageConfig>(row->Describeid);
    return text ? text->English : "";
}

// --- archive saves -------------------------------------------------------------------------------------

void DataManager::UpdatePlayerData() {
    // Only updates, so the row must exist already; Init or FirstRun has inserted it by the time
    // the player is set up. Without a player or an archive nothing happens.
    if (Player && LocalSQLite3Operate) LocalSQLite3Operate->UpdateT(*Player);
}

// Writes each record handed in, changed or not, so passing just the changed ones keeps the call
// cheap.
void DataManager::UpdatePropData(const PlayerData::PropDict& props) { SaveAll(LocalSQLite3Operate.get(), props); }

void DataManager::UpdateUserPayData(const OrderedMap<std::string, std::shared_ptr<PlayerPayData>>& pays) {
    SaveAll(LocalSQLite3Operate.get(), pays);
}

namespace {
// The loaded player record goes with the one reset (the next game loads its own); the device's group
// callback goes with the manager (Dispose).
const bool kPlayerListed = (Registrations::AddPlayReset([] { DataManager::Player.reset(); }), WatchStateBy("DataManager::Player", [] { return DataManager::Player == nullptr; }),
                            WatchState("NativeBridge::groupChanged", platform::NativeBridge::groupChanged), true);
}  // namespace

}  // namespace lexora
