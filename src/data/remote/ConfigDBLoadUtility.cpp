#include "data/remote/ConfigDBLoadUtility.h"

#include <filesystem>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/FileUtils.h"
#include "data/sqlite/SQLite3Factory.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

bool GroupB() { return platform::NativeBridge::GetUserIDGroup() == static_cast<int>(platform::UserIDGroup::U_B); }

}  // namespace

std::shared_ptr<SQLite3Operate> ConfigDBLoad::LoadLocal(const ConfigDBSource& source) {
    const std::string name = NetResources::GetLocalResourceName(source.resourceId);
    if (!name.empty()) {
        const std::string path = engine::Application::PersistentDataPath() + "/" + source.folder + name;
        if (FileUtils::Exists(path)) {
            auto db = SQLite3Factory::OpenToReadPath(path);
            std::string problem;
            if (db && db->IsOpen() && db->QuickCheck(&problem)) {
                if (source.resourceId == ResourceID::StaticDB || source.resourceId == ResourceID::StaticDBB) {
                    engine::Debug::Log("加载了热更的static.db文件" + path);
                }
                return db;
            }
            // A damaged download never reaches the configuration readers.
            Log::Error("the downloaded database is damaged, the packaged one is used: " + path + " " + problem);
        } else {
            Log::Error("文件路径不存在" + path);
        }
    }
    return SQLite3Factory::OpenToRead(source.packagedName, true);
}

void ConfigDBLoad::Download(const ConfigDBSource& source, std::function<void()> onSuccess,
                            std::function<bool()> stillWanted) {
    if (source.loadingStep > 0) ReportSink::Current().StartLoadingStopwatch(source.loadingStep);
    NetResources::DownloadResource(
        source.resourceId, source.folder,
        [source, onSuccess, stillWanted](const std::string& path) {
            if (stillWanted && !stillWanted()) return;
            if (onSuccess) onSuccess();
            if (source.loadingStep > 0) {
                std::error_code ec;
                const auto size = std::filesystem::file_size(path, ec);
                const float mebibytes = ec ? 0.0f : static_cast<float>(size / 1048576);
                ReportSink::Current().StopLoadingStopwatch(source.loadingStep, mebibytes, -1, false);
            }
            if (source.raisedAfterDownload) source.raisedAfterDownload();
        },
        [source] {
            if (source.loadingStep > 0) ReportSink::Current().StopLoadingStopwatch(source.loadingStep, 0, -1, false);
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
