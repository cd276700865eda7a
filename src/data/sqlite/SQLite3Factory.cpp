#include "data/sqlite/SQLite3Factory.h"


#include "app/helpers/FileUtils.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Version.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Md5.h"
#include "engine/Number.h"

namespace lexora {

std::string SQLite3Factory::FileMd5(const std::string& path) {
    if (!FileUtils::Exists(path)) return "";
    auto digest = engine::Md5::OfFile(path);
    return digest ? engine::Md5::ToHex(*digest) : "";
}

std::string SQLite3Factory::VersionKey(const std::string& dbName) {
    std::string key;
    for (char c : dbName) {
        if (c != '.') key += c;
    }
    return key + "_VerInt";
}

int SQLite3Factory::CurrentVersion() {
    std::string digits;
    for (char c : engine::Application::Version()) {
        if (c != '.') digits += c;
    }
    int32_t v = 0;
    return engine::Number::TryParseInt32(digits, v) ? v : 0;
}

std::string SQLite3Factory::WorkingCopyPath(const std::string& dbName) {
    return engine::Application::PersistentDataPath() + "/" + dbName;
}

std::string SQLite3Factory::PackagedPath(const std::string& dbName) { return engine::Application::AssetsPath() + "/" + dbName; }

std::shared_ptr<SQLite3Operate> SQLite3Factory::OpenToRead(const std::string& dbName, bool needCheck) {
    const std::string key = VersionKey(dbName);
    const int recorded = UPlayerPrefs::GetInt(key, 0);
    const int current = CurrentVersion();
    const std::string working = WorkingCopyPath(dbName);

    const bool missing = !FileUtils::Exists(working);
    bool differs = false;
    if (!missing && needCheck) {
        auto version = SQLite3Version::Load();
        differs = !version || FileMd5(working) != version->GetMD5byName(dbName);
    }
    // A missing working copy is restored whatever the recorded version: without it there would be no
    // configuration at all until the next app version.
    if (missing || (differs && recorded != current)) {
        auto bytes = FileUtils::LoadByteFileByPath(PackagedPath(dbName));
        if (!bytes) {
            engine::Debug::LogError("SQLite3Factory: the packaged database " + dbName + " cannot be read");
        } else if (FileUtils::CreateFile(working, *bytes)) {
            UPlayerPrefs::SetInt(key, current);
        }
    }
    return std::make_shared<SQLite3Operate>(working, SQLite3OpenFlags::ReadOnly);
}

std::shared_ptr<SQLite3Operate> SQLite3Factory::OpenToReadPath(const std::string& dbPath) {
    return std::make_shared<SQLite3Operate>(dbPath, SQLite3OpenFlags::ReadOnly);
}

std::shared_ptr<SQLite3Operate> SQLite3Factory::OpenToWrite(const std::string& dbName) {
    return OpenToWriteSpecialFile(engine::Application::PersistentDataPath() + "/" + dbName);
}

std::shared_ptr<SQLite3Operate> SQLite3Factory::OpenToWriteSpecialFile(const std::string& dbPath) {
    auto slash = dbPath.find_last_of('/');
    if (slash != std::string::npos && slash > 0) FileUtils::CreateDirectory(dbPath.substr(0, slash));
    return std::make_shared<SQLite3Operate>(dbPath, SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
}

}  // namespace lexora
