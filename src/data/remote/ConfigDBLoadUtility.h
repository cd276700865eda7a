// Which copy of a configuration database to open, and how to fetch a newer one. Opening rule: the copy
// whose name NetResources recorded for the database's resource, at data folder + "/" + folder + name,
// opened by path when it exists, still has the digest recorded at its download and passes Validate;
// otherwise (logged) the download is forgotten and the packaged database's working copy is used,
// checked against the packaged MD5. Download rule: NetResources fetches the published copy and Validate
// checks it before it replaces anything or is recorded; on success the callback runs, then the event
// of the database (if any); the loading stopwatch of the database's step (if any) stops with the size
// in whole mebibytes, or 0 on failure.
//
// The shared database's downloads go to "staticfile/", not the data folder's root, so a published name
// can never replace a working copy.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/EventKey.h"
#include "data/remote/NetResources.h"
#include "data/sqlite/SQLite3Operate.h"

namespace lexora {

// One configuration database as the load utilities see it.
struct ConfigDBSource {
    std::string packagedName;
    ResourceID resourceId = ResourceID::StaticDB;
    std::string folder;  // download folder under the data folder, ending in "/"
    int loadingStep = 0;  // 0: no stopwatch
    // Raises the event the download announces (EventDispatcher::TriggerEvent<K>); none: no event.
    void (*raisedAfterDownload)() = nullptr;
};

class ConfigDBLoad {
public:
    // The most SQLite virtual-machine steps one statement of the check may take (setting
    // "DownloadedDbStatementSteps", 200 million unless set): a statement past it is stopped.
    static constexpr const char* StatementStepsSetting = "DownloadedDbStatementSteps";
    static constexpr int kDefaultStatementSteps = 200'000'000;
    // Whether a downloaded database may be used in place of the packaged one: it opens, passes SQLite's
    // quick check, holds no view and no trigger, and has every table of the packaged copy as a table
    // with at least its columns. Every statement of the check is bounded by a progress handler. False
    // with the reason in *problem.
    static bool Validate(const std::string& path, const std::string& packagedPath, std::string* problem);
    static std::shared_ptr<SQLite3Operate> LoadLocal(const ConfigDBSource& source);
    // stillWanted, when given, is asked on success: false drops the download without any effect.
    static void Download(const ConfigDBSource& source, std::function<void()> onSuccess,
                         std::function<bool()> stillWanted = nullptr);
};

class StaticDBLoadUtility {
public:
    static constexpr const char* DOWNLOAD_TO_PATH = "staticfile/";
    static ConfigDBSource Source();
    static std::shared_ptr<SQLite3Operate> LoadLocalStaticDB();
    static void DownloadStaticDB(std::function<void()> pOnDownloadSuccess);
};

class LevelConfigLoadUtility {
public:
    static inline std::string LOCAL_RESOURCE_PATH = "LevelConfig.db";
    static inline std::string DOWNLOAD_TO_PATH = "levelfile/";
    static inline ResourceID RESOURCE_ID = ResourceID::LevelConfig;
    static void InitLevelConfigABParam();
    static void SetAsLevelConfigBritish();
    static ConfigDBSource Source();
    static std::shared_ptr<SQLite3Operate> LoadLocalLevelConfig();
    // A download that ends after RESOURCE_ID changed has no effect at all.
    static void DownloadLevelConfig(std::function<void()> pOnDownloadSuccess);
};

class EndlessLevelConfigLoadUtility {
public:
    static ConfigDBSource Source();
    static std::shared_ptr<SQLite3Operate> LoadLocal();
    static void Download(std::function<void()> pOnDownloadSuccess);
};

class ADConfigLoadUtility {
public:
    // "ADConfig.db" and 15 for group A, else "ADConfigB.db" and 22.
    static std::string LOCAL_RESOURCE_PATH();
    static ResourceID RESOURCE_ID();
    static ConfigDBSource Source();
    static std::shared_ptr<SQLite3Operate> LoadLocalADConfig();
    static void DownloadADConfig(std::function<void()> pOnDownloadSuccess);
};

class BusinessConfigLoadUtility {
public:
    static ConfigDBSource Source();
    static std::shared_ptr<SQLite3Operate> LoadLocalBusinessConfig();
    static void DownloadBusinessConfig(std::function<void()> pOnDownloadSuccess);
};

}  // namespace lexora
