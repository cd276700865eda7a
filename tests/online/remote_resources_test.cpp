// Remote resources: whether a published file is fetched (the cloud's name, open switch and whitelist),
// where it is stored and under which names it is refused, and the configuration database that a
// download replaces while the game runs.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/EventDispatcher.h"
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
    EXPECT_TRUE(log.Contains("文件路径不存在" + data + "/levelfile/gone.db"));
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

TEST_F(RemoteResourcesTest, ALevelConfigurationDownloadStartedUnderAnotherResourceHasNoEffect) {
    LoopbackHttpServer::Reply held{200, "level data"};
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
