/*
 * Picks and opens the copy of a configuration database that its readers get, and fetches newer
 * copies. Each utility near the end builds a ConfigDBSource for ConfigDBLoad, whose LoadLocal
 * tries the recorded download and falls back on the packaged database, while Download hands
 * NetResources the callbacks for success, failure and checking. Both routes run Validate, which
 * reads the candidate through BoundedReader and compares its schema with the packaged copy. The
 * level configuration keeps its source in static fields, so InitLevelConfigABParam or
 * SetAsLevelConfigBritish has to run before a load or download that should not use the defaults.
 */
#include "data/remote/ConfigDBLoadUtility.h"

#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/FileUtils.h"
#include "app/helpers/FixedSettings.h"
#include "data/sqlite/SQLite3Factory.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Md5.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

// True for U_B alone, so a group that is neither U_A nor U_B gets the plain static and level
// databases here, yet the B variant from ADConfigLoadUtility, which tests for U_A instead.
bool GroupB() { return platform::NativeBridge::GetUserIDGroup() == static_cast<int>(platform::UserIDGroup::U_B); }

// A connection for the check alone, read-only, whose every statement is bounded in steps.
class BoundedReader {
public:
    explicit BoundedReader(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return;
        const int steps = FixedSettings::GetInt(ConfigDBLoad::StatementStepsSetting, ConfigDBLoad::kDefaultStatementSteps);
        // A setting of zero or below falls back to the default, so the bound cannot be switched
        // off by configuration.
        budget_ = steps > 0 ? steps : ConfigDBLoad::kDefaultStatementSteps;
        // SQLite keeps this pointer for the life of the connection, so the reader must stay at its
        // address: do not copy or move it.
        sqlite3_progress_handler(db_, kStepsPerCall, &BoundedReader::Progress, this);
    }
    ~BoundedReader() { sqlite3_close_v2(db_); }
    // SQLite can hand back a handle even when opening fails, so a non-null db_ is not enough. The
    // error code belongs to the latest call on the connection, so ask this right after
    // construction, before Rows.
    bool Open() const { return db_ && sqlite3_errcode(db_) == SQLITE_OK; }
    // The first column of every row; false (with the reason) when the statement fails or is stopped.
    bool Rows(const std::string& sql, const std::vector<std::string>& params, std::vector<std::string>* rows, std::string* problem) {
        // The budget applies to one statement, not to the whole check, so the count starts again
        // here.
        spent_ = 0;
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
        // Skipped when preparing failed; stmt is then null, which sqlite3_finalize accepts.
        // Parameter numbers start at 1 in SQLite, hence i + 1.
        for (size_t i = 0; rc == SQLITE_OK && i < params.size(); ++i) {
            rc = sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            // Rows are appended and the vector is never cleared, so a caller that reuses one must
            // know it is empty. A NULL column becomes empty text.
            rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            // Turns SQLITE_ROW back into SQLITE_OK so the loop steps again; SQLITE_DONE or an
            // error ends the loop and stays in rc for the test below.
            rc = SQLITE_OK;
        }
        if (rc != SQLITE_DONE) {
            *problem = rc == SQLITE_INTERRUPT ? "a statement took more than " + std::to_string(budget_) + " steps"
                                              : std::string(sqlite3_errmsg(db_));
        }
        // Comes after sqlite3_errmsg was read, so the reason is taken while it still describes the
        // failed call.
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE;
    }

private:
    static constexpr int kStepsPerCall = 1000;
    // A nonzero return makes SQLite stop the statement with SQLITE_INTERRUPT. Steps are counted in
    // blocks of kStepsPerCall, so a budget of 2500 passes the calls at 1000 and 2000 and stops at
    // 3000.
    static int Progress(void* self) {
        auto* reader = static_cast<BoundedReader*>(self);
        reader->spent_ += kStepsPerCall;
        return reader->spent_ > reader->budget_ ? 1 : 0;
    }

    sqlite3* db_ = nullptr;
    long long budget_ = 0;
    long long spent_ = 0;
};

// The tables of a database and their columns; false when it cannot be read.
bool Schema(BoundedReader& db, std::map<std::string, std::set<std::string>>* tables, std::string* problem) {
    std::vector<std::string> names;
    // SQLite's internal tables, such as sqlite_sequence, are left out, so one in the packaged copy
    // demands nothing of a download.
    if (!db.Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", {}, &names, problem)) return false;
    for (const std::string& name : names) {
        std::vector<std::string> columns;
        if (!db.Rows("SELECT name FROM pragma_table_info(?)", {name}, &columns, problem)) return false;
        for (std::string& column : columns) {
            // Column names are compared without regard to ASCII case, as SQLite treats them; table
            // names keep their case and must match exactly. The cast is needed because tolower is
            // undefined for negative char values.
            for (char& c : column) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        (*tables)[name] = std::set<std::string>(columns.begin(), columns.end());
    }
    return true;
}

}  // namespace

bool ConfigDBLoad::Validate(const std::string& path, const std::string& packagedPath, std::string* problem) {
    std::string ignored;
    std::string& why = problem ? *problem : ignored;
    BoundedReader db(path);
    if (!db.Open()) {
        why = "it cannot be opened";
        return false;
    }
    std::vector<std::string> rows;
    // Views and triggers first: nothing of the file runs before they are known to be absent.
    if (!db.Rows("SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('view', 'trigger')", {}, &rows, &why)) return false;
    if (!rows.empty()) {
        why = "it holds a " + engine::Debug::Escape(rows.front());
        return false;
    }
    if (!db.Rows("PRAGMA quick_check", {}, &rows, &why)) return false;
    if (rows.size() != 1 || rows.front() != "ok") {
        why = "its quick check failed: " + engine::Debug::Escape(rows.empty() ? std::string() : rows.front());
        return false;
    }
    std::map<std::string, std::set<std::string>> tables;
    if (!Schema(db, &tables, &why)) return false;
    // With no packaged copy to compare against, the checks so far decide alone.
    if (packagedPath.empty() || !FileUtils::Exists(packagedPath)) return true;
    BoundedReader packaged(packagedPath);
    std::map<std::string, std::set<std::string>> expected;
    if (!packaged.Open() || !Schema(packaged, &expected, &why)) {
        why = "the packaged copy cannot be read: " + why;
        return false;
    }
    // The comparison runs one way: extra tables or columns in the download are accepted, while one
    // missing from it is a refusal. Column types are not compared.
    for (const auto& [table, columns] : expected) {
        auto found = tables.find(table);
        if (found == tables.end()) {
            why = "it has no table " + table;
            return false;
        }
        for (const std::string& column : columns) {
            if (!found->second.count(column)) {
                why = "its table " + table + " has no column " + column;
                return false;
            }
        }
    }
    return true;
}

std::shared_ptr<SQLite3Operate> ConfigDBLoad::LoadLocal(const ConfigDBSource& source) {
    const std::string name = NetResources::GetLocalResourceName(source.resourceId);
    if (!name.empty()) {
        const std::string path = engine::Application::PersistentDataPath() + "/" + source.folder + name;
        if (FileUtils::Exists(path)) {
            // The copy as it was downloaded and checked, checked again (a copy recorded by an older
            // version never was).
            const std::string recorded = NetResources::GetLocalResourceDigest(source.resourceId);
            std::string problem;
            if (!recorded.empty() && engine::Sha256::HexOfFile(path).value_or("") != recorded) {
                problem = "it changed since its download";
            } else if (Validate(path, SQLite3Factory::PackagedPath(source.packagedName), &problem)) {
                auto db = SQLite3Factory::OpenToReadPath(path);
                if (db && db->IsOpen()) {
                    if (source.resourceId == ResourceID::StaticDB || source.resourceId == ResourceID::StaticDBB) {
                        engine::Debug::Log("Loaded the downloaded static.db file " + path);
                    }
                    return db;
                }
                problem = "it cannot be opened";
            }
            // A damaged or hostile download never reaches the configuration readers, and is forgotten.
            Log::Warning("the downloaded database is damaged, the packaged one is used: " + path + " " + problem);
            // With the record dropped, later loads need not check the same bad copy again. A file
            // that is merely missing is logged below and its record stays.
            NetResources::ForgetLocalResource(source.resourceId);
        } else {
            Log::Error("The file does not exist: " + path);
        }
    }
    // Reached when no download is recorded, when its file is missing, and when it was rejected
    // above.
    return SQLite3Factory::OpenToRead(source.packagedName, true);
}

void ConfigDBLoad::Download(const ConfigDBSource& source, std::function<void()> onSuccess,
                            std::function<bool()> stillWanted) {
    if (source.loadingStep > 0) ReportSink::Current().StartLoadingStopwatch(source.loadingStep);
    NetResources::DownloadResource(
        source.resourceId, source.folder,
        [source, onSuccess, stillWanted](const std::string& path) {
            // Asked before anything else, so an unwanted download skips the callback, the
            // stopwatch and the event alike.
            if (stillWanted && !stillWanted()) return;
            if (onSuccess) onSuccess();
            if (source.loadingStep > 0) {
                std::error_code ec;
                // The error_code overload keeps a failed size query from throwing; the size is
                // then reported as 0.
                const auto size = std::filesystem::file_size(path, ec);
                // The division is on integers, so 5767168 bytes (5.5 MiB) report 5 and anything
                // under 1048576 bytes reports 0.
                const float mebibytes = ec ? 0.0f : static_cast<float>(size / 1048576);
                ReportSink::Current().StopLoadingStopwatch(source.loadingStep, mebibytes, -1, false);
            }
            if (source.raisedAfterDownload) source.raisedAfterDownload();
        },
        [source] {
            if (source.loadingStep > 0) ReportSink::Current().StopLoadingStopwatch(source.loadingStep, 0, -1, false);
        },
        [source](const std::string& path) {
            std::string problem;
            // The same check as in LoadLocal, so a copy accepted here is not refused there on
            // schema grounds while the packaged copy stays the same.
            if (Validate(path, SQLite3Factory::PackagedPath(source.packagedName), &problem)) return true;
            Log::Warning("the downloaded database is refused, the copy in use stays: " + NetResources::ResourceName(source.resourceId) +
                       " " + problem);
            return false;
        });
}

ConfigDBSource StaticDBLoadUtility::Source() {
    return GroupB() ? ConfigDBSource{"StaticB.db", ResourceID::StaticDBB, DOWNLOAD_TO_PATH, 4, nullptr}
                    : ConfigDBSource{"Static.db", ResourceID::StaticDB, DOWNLOAD_TO_PATH, 4, nullptr};
}

std::shared_ptr<SQLite3Operate> StaticDBLoadUtility::LoadLocalStaticDB() { return ConfigDBLoad::LoadLocal(Source()); }

void StaticDBLoadUtility::DownloadStaticDB(std::function<void()> pOnDownloadSuccess) {
    ConfigDBLoad::Download(Source(), std::move(pOnDownloadSuccess));
}

// Sets the three fields together, since Source combines them; a mix would pair one database's name
// with another's resource. Calling it after SetAsLevelConfigBritish undoes that choice.
void LevelConfigLoadUtility::InitLevelConfigABParam() {
    const bool b = GroupB();
    LOCAL_RESOURCE_PATH = b ? "LevelConfigB.db" : "LevelConfig.db";
    DOWNLOAD_TO_PATH = "levelfile/";
    RESOURCE_ID = b ? ResourceID::LevelConfigB : ResourceID::LevelConfig;
}

void LevelConfigLoadUtility::SetAsLevelConfigBritish() {
    LOCAL_RESOURCE_PATH = "LevelConfigBritish.db";
    DOWNLOAD_TO_PATH = "levelfileBritish/";
    RESOURCE_ID = ResourceID::LevelConfigBritish;
}

ConfigDBSource LevelConfigLoadUtility::Source() { return {LOCAL_RESOURCE_PATH, RESOURCE_ID, DOWNLOAD_TO_PATH, 5, nullptr}; }

std::shared_ptr<SQLite3Operate> LevelConfigLoadUtility::LoadLocalLevelConfig() { return ConfigDBLoad::LoadLocal(Source()); }

void LevelConfigLoadUtility::DownloadLevelConfig(std::function<void()> pOnDownloadSuccess) {
    // Remembers the resource the download began with. If SetAsLevelConfigBritish runs meanwhile,
    // RESOURCE_ID no longer equals started and the success callback does nothing.
    const ResourceID started = RESOURCE_ID;
    ConfigDBLoad::Download(Source(), std::move(pOnDownloadSuccess), [started] { return RESOURCE_ID == started; });
}

ConfigDBSource EndlessLevelConfigLoadUtility::Source() {
    return {"EndlessLevelConfig.db", ResourceID::EndlessLevelConfig, "levelfile/", 6, nullptr};
}

std::shared_ptr<SQLite3Operate> EndlessLevelConfigLoadUtility::LoadLocal() { return ConfigDBLoad::LoadLocal(Source()); }

void EndlessLevelConfigLoadUtility::Download(std::function<void()> pOnDownloadSuccess) {
    ConfigDBLoad::Download(Source(), std::move(pOnDownloadSuccess));
}

std::string ADConfigLoadUtility::LOCAL_RESOURCE_PATH() {
    return platform::NativeBridge::GetUserIDGroup() == static_cast<int>(platform::UserIDGroup::U_A) ? "ADConfig.db"
                                                                                                      : "ADConfigB.db";
}

ResourceID ADConfigLoadUtility::RESOURCE_ID() {
    return platform::NativeBridge::GetUserIDGroup() == static_cast<int>(platform::UserIDGroup::U_A) ? ResourceID::ADConfig
                                                                                                      : ResourceID::ADConfigB;
}

ConfigDBSource ADConfigLoadUtility::Source() {
    // Step 0 means no stopwatch. The event is raised after the caller's callback has run.
    return {LOCAL_RESOURCE_PATH(), RESOURCE_ID(), "adfile/", 0, &EventDispatcher::TriggerEvent<EventKey::E_ADConfigChange>};
}

std::shared_ptr<SQLite3Operate> ADConfigLoadUtility::LoadLocalADConfig() { return ConfigDBLoad::LoadLocal(Source()); }

void ADConfigLoadUtility::DownloadADConfig(std::function<void()> pOnDownloadSuccess) {
    ConfigDBLoad::Download(Source(), std::move(pOnDownloadSuccess));
}

ConfigDBSource BusinessConfigLoadUtility::Source() {
    return {"Iap.db", ResourceID::IAPConfig, "iapfile/", 0, &EventDispatcher::TriggerEvent<EventKey::E_HotUpdateIapCfg>};
}

std::shared_ptr<SQLite3Operate> BusinessConfigLoadUtility::LoadLocalBusinessConfig() {
    return ConfigDBLoad::LoadLocal(Source());
}

void BusinessConfigLoadUtility::DownloadBusinessConfig(std::function<void()> pOnDownloadSuccess) {
    ConfigDBLoad::Download(Source(), std::move(pOnDownloadSuccess));
}

}  // namespace lexora
