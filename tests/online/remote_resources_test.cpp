// Remote resources: whether a published file is fetched (the cloud's name, open switch and whitelist),
// where it is stored and under which names it is refused, and the configuration database that a
// download replaces while the game runs.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/EventDispatcher.h"
#include "app/helpers/FixedSettings.h"
#include "engine/Md5.h"
#include "platform/HttpClient.h"
#include "support/EndlessHttpServer.h"
#include "data/records/ConfigRecords.h"
#include "data/remote/ConfigDBLoadUtility.h"
#include "data/remote/NetResources.h"
#include "engine/Application.h"
#include "OnlineFixture.h"

using namespace lexora;
using lexora::testing::LogCapture;
using lexora::testing::LoopbackGameServer;
using lexora::testing::LoopbackHttpServer;
namespace fs = std::filesystem;

namespace {

constexpr const char* kUser = "device-0";  // even: group A

class RemoteResourcesTest : public lexora::testing::OnlineTest {
protected:
    RemoteResourcesTest() { platform::NativeBridge::userid = kUser; }

    struct Result {
        bool done = false;
        bool ok = false;
        std::string path;
        std::string recordedOnSuccess;
        int calls = 0;
    };
    // Starts the download of the level configuration into "levelfile/".
    std::shared_ptr<Result> Start(ResourceID id = ResourceID::LevelConfig, const std::string& folder = "levelfile/") {
        auto r = std::make_shared<Result>();
        NetResources::DownloadResource(
            id, folder,
            [r, id](const std::string& path) {
                r->done = r->ok = true;
                r->path = path;
                r->recordedOnSuccess = NetResources::GetLocalResourceName(id);
                ++r->calls;
            },
            [r] {
                r->done = true;
                ++r->calls;
            });
        return r;
    }
    // Publishes a resource of version 1.0.0 (the level configuration, 13, unless named).
    void Publish(const nlohmann::json& name, const nlohmann::json& open, const nlohmann::json& url,
                 const std::string& resource = "13") {
        cloud->Set("clientConfig/android/100" + resource, name);
        cloud->Set("clientConfigopen/android/100" + resource, open);
        cloud->Set("clientConfigUrl/android/100" + resource, url);
    }
    static std::string Whitelist() { return std::string("clientConfigdeviceID/android/") + kUser; }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool ReadUrl() const {
        for (const std::string& p : cloud->Reads()) {
            if (p.rfind("clientConfigUrl/", 0) == 0) return true;
        }
        return false;
    }
};

TEST_F(RemoteResourcesTest, TheDecisionOfTheNameTheSwitchAndTheWhitelist) {
    LoopbackHttpServer files;
    files.SetHandler([](const LoopbackHttpServer::Request& r) {
        return r.target == "/files/L2.db" ? LoopbackHttpServer::Reply{200, "level data", "application/octet-stream"}
                                          : LoopbackHttpServer::Reply{404, ""};
    });
    const nlohmann::json url = {{"url", files.Url("/files/L2.db")}};
    struct Case {
        const char* name;
        nlohmann::json published, open, whitelist, address;
        bool downloads;
    };
    const std::vector<Case> cases = {
        {"no name published", nullptr, 1, nullptr, url, false},
        {"the name in use", "L1.db", 1, true, url, false},
        {"a new name, open", "L2.db", 1, nullptr, url, true},
        {"a number as the name", 7, 1, nullptr, {{"url", files.Url("/files/7")}}, false},  // fetched as "7": 404
        {"closed", "L2.db", 0, nullptr, url, false},
        {"closed, whitelisted", "L2.db", 0, true, url, true},
        {"closed, whitelist false", "L2.db", 0, false, url, false},
        {"closed, whitelist 0", "L2.db", 0, 0, url, false},
        {"open as text", "L2.db", "1", nullptr, url, true},
        {"no url in the record", "L2.db", 1, nullptr, {{"address", "x"}}, false},
        {"the record is text", "L2.db", 1, nullptr, files.Url("/files/L2.db"), false},
        {"the file is missing", "L3.db", 1, nullptr, {{"url", files.Url("/files/L3.db")}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetResources::SetLocalResourceName(ResourceID::LevelConfig, "L1.db");
        Publish(c.published, c.open, c.address);
        cloud->Set(Whitelist(), c.whitelist);
        auto r = Start();
        ASSERT_TRUE(RunUntil([&] { return r->done; }));
        EXPECT_EQ(r->ok, c.downloads);
        EXPECT_EQ(r->calls, 1);
        if (c.downloads) {
            const std::string expected = engine::Application::PersistentDataPath() + "/levelfile/L2.db";
            EXPECT_EQ(r->path, fs::weakly_canonical(expected).string());
            EXPECT_EQ(Read(r->path), "level data");
            // Recorded before the callback, so a reopen there finds the new file.
            EXPECT_EQ(r->recordedOnSuccess, "L2.db");
        } else {
            EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::LevelConfig), "L1.db");
        }
        fs::remove_all(engine::Application::PersistentDataPath() + "/levelfile");
    }
}

TEST_F(RemoteResourcesTest, TheRecordedNameEndsAtOnceANewNameWaitsForTheOtherReads) {
    LoopbackHttpServer files({{200, "new"}});
    NetResources::SetLocalResourceName(ResourceID::LevelConfig, "L1.db");
    Publish("L1.db", 1, {{"url", files.Url("/files/L2.db")}});
    cloud->Hold("clientConfigopen/android/10013");
    cloud->Hold(Whitelist());
    auto same = Start();
    Frames(2);
    EXPECT_TRUE(same->done);
    EXPECT_FALSE(same->ok);
    EXPECT_FALSE(ReadUrl());

    // A new name waits for the switch and the whitelist; a read slower than 1.5 s counts as failed.
    Publish("L2.db", 1, {{"url", files.Url("/files/L2.db")}});
    auto fresh = Start();
    Frames(60);
    EXPECT_FALSE(fresh->done);
    cloud->Release("clientConfigopen/android/10013");  // open; the whitelist read times out at 1.5 s
    Frames(20);
    EXPECT_FALSE(ReadUrl());
    ASSERT_TRUE(RunUntil([&] { return fresh->done; }));
    EXPECT_TRUE(fresh->ok);

    // A switch slower than 1.5 s is closed to a player who is not whitelisted.
    cloud->Set(Whitelist(), nullptr);
    Publish("L4.db", 1, {{"url", files.Url("/files/L4.db")}});
    cloud->Hold("clientConfigopen/android/10013");
    auto slow = Start();
    Frames(80);
    EXPECT_FALSE(slow->done);
    Frames(20);
    EXPECT_TRUE(slow->done);
    EXPECT_FALSE(slow->ok);
}

TEST_F(RemoteResourcesTest, NamesAndAddressesFromOutsideAreRefusedBeforeAnythingIsWritten) {
    LoopbackHttpServer files;
    files.SetHandler([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply{200, "planted"}; });
    const std::string data = engine::Application::PersistentDataPath();
    struct Case {
        nlohmann::json name;
        std::string url;
    };
    const std::vector<Case> cases = {
        {"../Dynamic.db", files.Url("/f")}, {"..", files.Url("/f")},           {"a/../../x.db", files.Url("/f")},
        {"/etc/x.db", files.Url("/f")},     {"Dynamic.db", files.Url("/f")},   {"Dynamic.db.bak", files.Url("/f")},
        {"Dynamic.db-wal", files.Url("/f")}, {"prefs.db", files.Url("/f")},    {"prefs.db-wal", files.Url("/f")},
        {"prefs.json", files.Url("/f")},
        {".hidden", files.Url("/f")},       {"sub/x.db", files.Url("/f")},     {"a\\b.db", files.Url("/f")},
        {std::string(129, 'a'), files.Url("/f")}, {"ok.db", "http://files.example/ok.db"}, {"ok.db", "file:///etc/passwd"},
        {"evil\n[Error] forged line", files.Url("/f")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.dump() + " " + c.url);
        LogCapture log;
        Publish(c.name, 1, {{"url", c.url}}, "10");
        auto r = Start(ResourceID::StaticDB, "");
        ASSERT_TRUE(RunUntil([&] { return r->done; }));
        EXPECT_FALSE(r->ok);
        EXPECT_TRUE(log.Contains("refused the published name") || log.Contains("is not https"));
        EXPECT_FALSE(log.Contains("evil\n"));  // outside text is escaped in the log
    }
    EXPECT_EQ(files.Requests().size(), 0u);
    EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::StaticDB), "");
    EXPECT_FALSE(fs::exists(fs::path(data).parent_path() / "Dynamic.db"));
    EXPECT_FALSE(fs::exists(fs::path(data) / "Dynamic.db"));
    // A folder given by a caller is checked as well.
    for (const char* folder : {"../", "/tmp/", "a//", "a/../"}) EXPECT_FALSE(NetResources::TargetPath(folder, "x.db")) << folder;
    EXPECT_TRUE(NetResources::TargetPath("levelmap/B/", "x-1_2.db"));
}

TEST_F(RemoteResourcesTest, AFileThatCannotBeWrittenLeavesTheRecordedName) {
    LoopbackHttpServer files({{200, "bytes"}});
    NetResources::SetLocalResourceName(ResourceID::LevelConfig, "L1.db");
    Publish("L2.db", 1, {{"url", files.Url("/files/L2.db")}});
    fs::create_directories(engine::Application::PersistentDataPath());
    std::ofstream(engine::Application::PersistentDataPath() + "/levelfile") << "a file where the folder goes";
    LogCapture log;
    auto r = Start();
    ASSERT_TRUE(RunUntil([&] { return r->done; }));
    EXPECT_FALSE(r->ok);
    EXPECT_TRUE(log.Contains("Download Success, but Save Failed! ResourceId=LevelConfig, resourceName = L2.db"));
    EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::LevelConfig), "L1.db");
}

// A download is streamed to a temporary file and bounded (setting "DownloadMaxMiB"): an endless body
// is refused with a log line, nothing is left on disk, the recorded name stays.
TEST_F(RemoteResourcesTest, AnEndlessDownloadIsRefusedAtItsBound) {
    const std::string settings = dir_.Str() + "/settings.json";
    std::ofstream(settings) << R"({"DownloadMaxMiB": 2})";
    setenv(FixedSettings::EnvironmentVariable, settings.c_str(), 1);
    FixedSettings::Reload();
    lexora::testing::EndlessHttpServer files;
    NetResources::SetLocalResourceName(ResourceID::LevelConfig, "L1.db");
    Publish("L2.db", 1, {{"url", files.Url("/files/L2.db")}});
    LogCapture log;
    auto r = Start();
    ASSERT_TRUE(RunUntil([&] { return r->done; }));
    unsetenv(FixedSettings::EnvironmentVariable);
    FixedSettings::Reload();
    EXPECT_FALSE(r->ok);
    EXPECT_TRUE(log.Contains("DownloadResource: LevelConfig not downloaded: " + std::string(platform::HttpClient::TooLargeError) +
                             " 2097152 bytes"));
    EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::LevelConfig), "L1.db");
    const std::string folder = engine::Application::PersistentDataPath() + "/levelfile";
    EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder));
}

// A download refused by its check (here: every file) is forgotten: a file of the same name in use
// stays as it was, and neither the name nor a digest is recorded. One that passes is recorded with the
// digest of what was checked.
TEST_F(RemoteResourcesTest, TheCheckRunsBeforeTheFileInUseIsReplacedAndTheDigestIsRecorded) {
    LoopbackHttpServer files({{200, "new bytes"}, {200, "new bytes"}});
    const std::string folder = engine::Application::PersistentDataPath() + "/levelfile/";
    fs::create_directories(folder);
    std::ofstream(folder + "L2.db") << "in use";
    Publish("L2.db", 1, {{"url", files.Url("/files/L2.db")}});
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        auto r = std::make_shared<Result>();
        std::string checked;
        NetResources::DownloadResource(
            ResourceID::LevelConfig, "levelfile/",
            [r](const std::string& path) {
                r->done = r->ok = true;
                r->path = path;
            },
            [r] { r->done = true; },
            [&checked, accept](const std::string& path) {
                checked = Read(path);
                return accept;
            });
        ASSERT_TRUE(RunUntil([&] { return r->done; }));
        EXPECT_EQ(checked, "new bytes");
        EXPECT_EQ(r->ok, accept);
        EXPECT_EQ(Read(folder + "L2.db"), accept ? "new bytes" : "in use");
        EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::LevelConfig), accept ? "L2.db" : "");
        EXPECT_EQ(NetResources::GetLocalResourceDigest(ResourceID::LevelConfig),
                  accept ? engine::Sha256::Hex("new bytes") : std::string());
        size_t entries = 0;
        for (const auto& e : fs::directory_iterator(folder)) entries += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(entries, 1u);  // no temporary file is left
    }
}

TEST_F(RemoteResourcesTest, ADownloadThatDoesNotMatchTheDigestOfItsRecordIsRefused) {
    LoopbackHttpServer files({{200, "new bytes"}, {200, "new bytes"}});
    const std::string folder = engine::Application::PersistentDataPath() + "/levelfile/";
    for (const std::string& digest : {std::string(64, '0'), engine::Sha256::Hex("new bytes")}) {
        const bool matches = digest != std::string(64, '0');
        SCOPED_TRACE(matches);
        std::string upper = digest;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Publish("L2.db", 1, {{"url", files.Url("/files/L2.db")}, {"sha256", upper}});
        LogCapture log;
        auto r = Start();
        ASSERT_TRUE(RunUntil([&] { return r->done; }));
        EXPECT_EQ(r->ok, matches);
        EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::LevelConfig), matches ? "L2.db" : "");
        EXPECT_EQ(fs::exists(folder + "L2.db"), matches);
        EXPECT_EQ(log.Contains("does not match the digest of its record"), !matches);
    }
}

// A copy of the packaged level configuration changed by the statements.
std::string LevelDatabase(const std::string& folder, const std::string& name, const std::vector<std::string>& statements) {
    const std::string path = folder + "/" + name;
    fs::copy_file(std::string(LEXORA_BUILD_ASSETS) + "/LevelConfig.db", path, fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    for (const std::string& sql : statements) EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    return path;
}

// A downloaded configuration database is checked before it is recorded: a view (here one over an
// endless recursive query, named like a table the game reads), a trigger, a missing table or column,
// or a file that is no database is refused, the packaged copy stays in use and nothing is recorded.
// A good copy is taken.
TEST_F(RemoteResourcesTest, AHostileDownloadedDatabaseIsRefusedBeforeItIsRecorded) {
    const std::string sources = dir_.Str() + "/published";
    fs::create_directories(sources);
    const std::string endlessView =
        "CREATE VIEW LevelConfig AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i AS Id FROM n";
    struct Case {
        const char* name;
        std::vector<std::string> statements;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"endless view", {"ALTER TABLE LevelConfig RENAME TO Old", endlessView}, "it holds a view LevelConfig"},
        {"trigger", {"CREATE TRIGGER t AFTER INSERT ON LevelConfig BEGIN SELECT 1; END"}, "it holds a trigger t"},
        {"missing table", {"DROP TABLE LevelConfig"}, "it has no table LevelConfig"},
        {"missing column", {"ALTER TABLE LevelConfig DROP COLUMN Word1"}, "its table LevelConfig has no column word1"},
        {"good", {"UPDATE LevelConfig SET Word1 = Word1"}, nullptr},
    };
    LoopbackHttpServer files;
    files.SetHandler([&sources](const LoopbackHttpServer::Request& request) {
        return LoopbackHttpServer::Reply{200, Read(sources + request.target.substr(request.target.rfind('/'))), "application/octet-stream"};
    });
    LevelConfigLoadUtility::InitLevelConfigABParam();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.name[0] == 'g' ? "good" : "bad") + std::to_string(&c - cases.data()) + ".db";
        LevelDatabase(sources, name, c.statements);
        Publish(name, 1, {{"url", files.Url("/files/" + name)}});
        LogCapture log;
        int reopened = 0;
        LevelConfigLoadUtility::DownloadLevelConfig([&] { ++reopened; });
        ASSERT_TRUE(RunUntil([&] { return reopened > 0 || log.Contains("the downloaded database is refused"); }));
        if (c.problem) {
            EXPECT_EQ(reopened, 0);
            EXPECT_TRUE(log.Contains(std::string("the downloaded database is refused, the copy in use stays: LevelConfig ") + c.problem));
            EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::LevelConfig), "");
            EXPECT_FALSE(fs::exists(engine::Application::PersistentDataPath() + "/levelfile/" + name));
        } else {
            EXPECT_EQ(reopened, 1);
            EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::LevelConfig), name);
        }
    }
}

// A recorded download that changed on disk, or that an older version recorded without a check (here a
// view over an endless query), is not opened: the packaged copy is used and the download forgotten. The
// check's statements are bounded in steps, so not even a hostile file can hold up the start.
TEST_F(RemoteResourcesTest, ARecordedDownloadIsCheckedAgainWhenItIsOpened) {
    const std::string folder = engine::Application::PersistentDataPath() + "/levelfile";
    fs::create_directories(folder);
    LevelConfigLoadUtility::InitLevelConfigABParam();
    const std::string good = LevelDatabase(folder, "L5.db", {});
    NetResources::SetLocalResource(ResourceID::LevelConfig, "L5.db", *engine::Sha256::HexOfFile(good));
    auto db = LevelConfigLoadUtility::LoadLocalLevelConfig();
    EXPECT_EQ(fs::path(db->Path()).filename(), "L5.db");
    db.reset();
    // Changed since its download.
    LevelDatabase(folder, "L5.db", {"UPDATE LevelConfig SET Word1 = 'X' WHERE rowid = 1"});
    LogCapture log;
    db = LevelConfigLoadUtility::LoadLocalLevelConfig();
    EXPECT_EQ(fs::path(db->Path()).filename(), "LevelConfig.db");
    EXPECT_TRUE(log.Contains("L5.db it changed since its download"));
    EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::LevelConfig), "");
    // Recorded without a digest by an older version: checked in full.
    LevelDatabase(folder, "L6.db", {"ALTER TABLE LevelConfig RENAME TO Old",
                                    "CREATE VIEW LevelConfig AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                    "SELECT i AS Id FROM n"});
    NetResources::SetLocalResourceName(ResourceID::LevelConfig, "L6.db");
    db = LevelConfigLoadUtility::LoadLocalLevelConfig();
    EXPECT_EQ(fs::path(db->Path()).filename(), "LevelConfig.db");
    EXPECT_TRUE(log.Contains("L6.db it holds a view LevelConfig"));
    EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::LevelConfig), "");
    // Every statement of the check is bounded: with a budget of a few steps even the schema read stops.
    const std::string settings = dir_.Str() + "/settings.json";
    std::ofstream(settings) << R"({"DownloadedDbStatementSteps": 1000})";
    setenv(FixedSettings::EnvironmentVariable, settings.c_str(), 1);
    FixedSettings::Reload();
    std::string problem;
    EXPECT_FALSE(ConfigDBLoad::Validate(good, std::string(LEXORA_BUILD_ASSETS) + "/LevelConfig.db", &problem));
    EXPECT_EQ(problem, "a statement took more than 1000 steps");
    unsetenv(FixedSettings::EnvironmentVariable);
    FixedSettings::Reload();
    EXPECT_TRUE(ConfigDBLoad::Validate(good, std::string(LEXORA_BUILD_ASSETS) + "/LevelConfig.db", &problem)) << problem;
}

int gLoadedOnlineDb = 0;
std::string gConstantAtLoad;
void OnLoadedOnlineDb() {
    ++gLoadedOnlineDb;
    auto row = DataManager::Instance()->SelectConfigById<ConstantConfig>(1);
    gConstantAtLoad = row ? row->Value : "";
}

TEST_F(RemoteResourcesTest, APublishedConfigurationDatabaseIsDownloadedAndReopened) {
    // The new copy: the packaged one with a changed constant.
    const std::string copy = dir_.Str() + "/Static_v2.db";
    fs::copy_file(std::string(LEXORA_BUILD_ASSETS) + "/Static.db", copy);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE ConstantConfig SET Value = '40777' WHERE Id = 1", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Through the REST back end of the cloud database on loopback.
    platform::CloudDatabase::Install(nullptr);
    LoopbackGameServer server(dir_.Str());
    server.PutFile("Static_v2.db", Read(copy));
    server.PutCloud("clientConfig/android/10010", "Static_v2.db");
    server.PutCloud("clientConfigopen/android/10010", 1);
    server.PutCloud("clientConfigUrl/android/10010", {{"url", server.Url("/files/Static_v2.db")}});
    gLoadedOnlineDb = 0;
    EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, &OnLoadedOnlineDb);
    DataManager::Instance()->Init();
    const std::string packaged = DataManager::Instance()->SelectConfigById<ConstantConfig>(1)->Value;
    EXPECT_NE(packaged, "40777");
    ASSERT_TRUE(RunUntil([&] { return gLoadedOnlineDb > 0; }));
    EXPECT_EQ(gLoadedOnlineDb, 1);
    EXPECT_EQ(gConstantAtLoad, "40777");
    const std::string stored = engine::Application::PersistentDataPath() + "/staticfile/Static_v2.db";
    EXPECT_EQ(fs::weakly_canonical(DataManager::Instance()->ConfigSQLite3Operate->Path()), fs::weakly_canonical(stored));
    EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::StaticDB), "Static_v2.db");
    EXPECT_EQ(server.RequestsTo("/clientConfig/android/10010.json").size(), 1u);

    // The next start opens the downloaded copy at once; a published name with ".." is refused.
    server.PutCloud("clientConfig/android/10010", "../Static_v3.db");
    engine_.reset();
    Restart();
    Forget();
    platform::NativeBridge::userid = kUser;
    LogCapture log;
    DataManager::Instance()->Init();
    EXPECT_EQ(DataManager::Instance()->SelectConfigById<ConstantConfig>(1)->Value, "40777");
    ASSERT_TRUE(RunUntil([&] { return log.Contains("refused the published name \"../Static_v3.db\""); }));
    EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::StaticDB), "Static_v2.db");
}

TEST_F(RemoteResourcesTest, TheOpeningRuleFallsBackToThePackagedCopy) {
    LogCapture log;
    const std::string data = engine::Application::PersistentDataPath();
    // A recorded copy that is gone: logged, packaged copy, the name kept.
    NetResources::SetLocalResourceName(ResourceID::LevelConfig, "gone.db");
    LevelConfigLoadUtility::InitLevelConfigABParam();
    auto db = LevelConfigLoadUtility::LoadLocalLevelConfig();
    ASSERT_TRUE(db && db->IsOpen());
    EXPECT_EQ(fs::path(db->Path()).filename(), "LevelConfig.db");
    EXPECT_TRUE(log.Contains("The file does not exist: " + data + "/levelfile/gone.db"));
    EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::LevelConfig), "gone.db");
    // A recorded copy that is no database is not opened.
    fs::create_directories(data + "/levelfile");
    std::ofstream(data + "/levelfile/bad.db") << "not a database";
    NetResources::SetLocalResourceName(ResourceID::LevelConfig, "bad.db");
    db = LevelConfigLoadUtility::LoadLocalLevelConfig();
    ASSERT_TRUE(db && db->IsOpen());
    EXPECT_EQ(fs::path(db->Path()).filename(), "LevelConfig.db");
    // Group B players use the B files and resources.
    platform::NativeBridge::SetUserIDGroup(2);
    LevelConfigLoadUtility::InitLevelConfigABParam();
    EXPECT_EQ(LevelConfigLoadUtility::Source().packagedName, "LevelConfigB.db");
    EXPECT_EQ(LevelConfigLoadUtility::RESOURCE_ID, ResourceID::LevelConfigB);
    EXPECT_EQ(StaticDBLoadUtility::Source().resourceId, ResourceID::StaticDBB);
    EXPECT_EQ(ADConfigLoadUtility::RESOURCE_ID(), ResourceID::ADConfigB);
    EXPECT_EQ(EndlessLevelConfigLoadUtility::Source().resourceId, ResourceID::EndlessLevelConfig);
}

// The fuzz case that hung the item configuration's read (a shared database whose ItemConfig tables are
// views over an endless recursive query, recorded as a download): the check refuses it as the fuzz
// target's path opens it, and the items come from the packaged copy.
TEST_F(RemoteResourcesTest, TheHostileViewFuzzCaseIsRefusedBeforeTheItemsAreRead) {
    const std::string input = Read(std::string(LEXORA_SOURCE_DIR) + "/tests/online/fixtures/hostile-view.sql");
    ASSERT_GT(input.size(), 1u);
    ASSERT_EQ(input[0] & 0x23, 0) << "the case is an SQL script for the shared database";
    DataManager* data = DataManager::Instance();
    data->Init();
    const std::string folder = engine::Application::PersistentDataPath() + "/" + StaticDBLoadUtility::DOWNLOAD_TO_PATH;
    fs::create_directories(folder);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder + "Fuzz.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, input.c_str() + 1, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    NetResources::SetLocalResourceName(StaticDBLoadUtility::Source().resourceId, "Fuzz.db");
    LogCapture log;
    data->ClearPool();
    data->ConfigSQLite3Operate = StaticDBLoadUtility::LoadLocalStaticDB();
    data->LoadItemConfig();
    ASSERT_TRUE(data->ConfigSQLite3Operate);
    EXPECT_EQ(fs::path(data->ConfigSQLite3Operate->Path()).filename(), "Static.db");
    EXPECT_TRUE(log.Contains("Fuzz.db it holds a view ItemConfig"));
    EXPECT_EQ(NetResources::GetLocalResourceName(StaticDBLoadUtility::Source().resourceId), "");
    EXPECT_TRUE(data->GetItemConfigById(10010)) << "the packaged items are read";
}

TEST_F(RemoteResourcesTest, ALevelConfigurationDownloadStartedUnderAnotherResourceHasNoEffect) {
    const std::string published = dir_.Str() + "/L2.db";
    fs::copy_file(std::string(LEXORA_BUILD_ASSETS) + "/LevelConfig.db", published);
    LoopbackHttpServer::Reply held{200, Read(published), "application/octet-stream"};
    held.hold = true;
    LoopbackHttpServer files({held});
    cloud->Set("clientConfig/android/10013", "L2.db");
    cloud->Set("clientConfigopen/android/10013", 1);
    cloud->Set("clientConfigUrl/android/10013", {{"url", files.Url("/files/L2.db")}});
    LevelConfigLoadUtility::InitLevelConfigABParam();
    int reopened = 0;
    LevelConfigLoadUtility::DownloadLevelConfig([&] { ++reopened; });
    ASSERT_TRUE(RunUntil([&] { return files.Requests().size() == 1; }));
    LevelConfigLoadUtility::SetAsLevelConfigBritish();
    files.Release();
    ASSERT_TRUE(RunUntil([&] { return NetResources::GetLocalResourceName(ResourceID::LevelConfig) == "L2.db"; }));
    Frames(5);
    EXPECT_EQ(reopened, 0);
}

}  // namespace
