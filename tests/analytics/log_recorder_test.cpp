// The log recorder's files (entries, rotation, tidy and gzip at start), the log service's switch and
// uploads against a loopback server, the queue bound, the on-screen console and the social reporter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analytics/FBReporter.h"
#include "analytics/LogCollect.h"
#include "analytics/RecordLogManager.h"
#include "engine/Gzip.h"
#include "platform/LogFiles.h"
#include "platform/NativeBridge.h"
#include "analytics/AnalyticsFixture.h"
#include "support/VirtualTime.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;
using lexora::testing::LoopbackHttpServer;

// Hosts the recorder's routines and runs the singleton pool each frame, as the application object does.
class PoolHost : public engine::Component {
public:
    void Update() override { SingletonPool::Update(engine::Time::DeltaTime()); }
};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LogRecorderTest : public lexora::testing::AnalyticsTest {
protected:
    LogRecorderTest() {
        host = engine::GameObject::Create("host")->AddComponent<PoolHost>();
        folder = RecordLogManager::LogFileDirectory();
        fs::create_directories(folder);
    }
    RecordLogManager* Recorder() { return RecordLogManager::Instance(); }
    void Start() { Recorder()->Init(host); }
    // Runs until the recorder's writes, compression and uploads are done.
    void Quiet() {
        // The file worker is waited for (not slept for) before each frame.
        ASSERT_TRUE(PumpUntil([&] {
            platform::LogFiles::WaitIdle();
            return !Recorder()->Busy() && Recorder()->QueueLength() == 0;
        }));
    }
    std::vector<std::string> Names(const std::string& suffix = "") const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(name);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string Earlier(int day, const std::string& ext) {
        char date[32];
        std::snprintf(date, sizeof date, "2026-01-%02d-10-00-00", day);
        return std::string("LexoraEngAndRelease_100_dev_") + date + "_5" + ext;
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder + name) << text; }
    // A switch answer and an upload reply the server gives; uploads are recorded.
    void Serve(LoopbackHttpServer& server, const std::string& switchBody, const std::string& uploadBody = "success") {
        server.SetHandler([=](const LoopbackHttpServer::Request& r) {
            LoopbackHttpServer::Reply reply;
            reply.body = r.target.rfind("/api/log/switch", 0) == 0 ? switchBody : uploadBody;
            return reply;
        });
        Settings({{RecordLogManager::ServiceUrlSetting, server.Url("")}, {"AppId", "com.lexora.word game"}});
    }
    static std::vector<LoopbackHttpServer::Request> Uploads(const LoopbackHttpServer& server) {
        std::vector<LoopbackHttpServer::Request> out;
        for (const auto& r : server.Requests())
            if (r.target == "/api/log/upload") out.push_back(r);
        return out;
    }

    PoolHost* host = nullptr;
    std::string folder;
};

TEST_F(LogRecorderTest, NamesAndDates) {
    EXPECT_EQ(RecordLogManager::ParseFileDateTime(Earlier(3, ".txt")).ToString(), "2026-01-03 10:00:00");
    EXPECT_EQ(RecordLogManager::ParseFileDateTime(Earlier(3, "_exp.gz")).ToString(), "2026-01-03 10:00:00");
    for (const char* odd : {"a_b_c.txt", "a_b_c_2026-13-01-00-00-00_1.txt", "plain.gz"})
        EXPECT_EQ(RecordLogManager::ParseFileDateTime(odd), engine::DateTime::UnixEpoch()) << odd;
    // The id cannot add fields or leave the folder.
    EXPECT_EQ(RecordLogManager::FileSafeId("ab_c/../d e"), "abcde");
    const engine::DateTime utc(2026, 3, 4, 5, 6, 7, 0, engine::DateTimeKind::Utc);
    const std::string name = RecordLogManager::FileNameWithExtensionFromTime(utc.AddMilliseconds(42));
    EXPECT_EQ(name.rfind("LexoraEngAndRelease_", 0), 0u) << name;
    EXPECT_NE(name.find("_2026-03-04-05-06-07_42.txt"), std::string::npos) << name;
    EXPECT_EQ(RecordLogManager::ParseFileDateTime(name), utc);
}

// Twelve earlier files: the ten newest by the date in their names stay (the texts gzipped into valid
// files); the oldest, the one without a date, empty files and foreign files go.
TEST_F(LogRecorderTest, StartTidiesAndCompressesEarlierFiles) {
    for (int day = 1; day <= 6; ++day) Write(Earlier(day, ".txt"), "run of day " + std::to_string(day) + "\n");
    for (int day = 7; day <= 11; ++day) Write(Earlier(day, ".gz"), engine::Gzip::Compress("zipped"));
    Write("LexoraEngAndRelease_100.txt", "no date");
    Write(Earlier(20, ".txt"), "");
    Write("notes.json", "{}");
    Start();
    Quiet();
    std::vector<std::string> expected;
    for (int day = 2; day <= 11; ++day) expected.push_back(Earlier(day, ".gz"));
    expected.push_back(fs::path(Recorder()->CurrentFile()).filename().string());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(engine::Gzip::Decompress(Read(folder + Earlier(4, ".gz"))), "run of day 4\n");
    EXPECT_EQ(Recorder()->ZipFiles().size(), 10u);
    // Without a log service nothing is asked or sent.
    EXPECT_FALSE(Recorder()->SwitchAnswer().has_value());
}

TEST_F(LogRecorderTest, WritesEntriesAfterInitAndRotates) {
    Settings({{RecordLogManager::FileLevelSetting, "info"}});
    // What the start said before the file opened (the engine keeps it until its first frame) comes first.
    engine::Debug::LogError("said at the start");
    engine::Debug::LogWarning("a warning at the start");
    Start();
    engine::Debug::Log("plain");
    engine::Debug::LogDebug("detail");
    engine::Debug::Write(engine::LogType::Error, "first error", "at Frame");
    engine::Debug::LogException(std::runtime_error("boom"));
    Quiet();
    const std::string first = Recorder()->CurrentFile();
    const std::string text = Read(first);
    EXPECT_EQ(text.rfind("deviceName:", 0), 0u);
    EXPECT_NE(text.find("\ninstallTime:"), std::string::npos);
    EXPECT_NE(text.find(" LogType:Error\nLogContent :first error\nStackTrace :at Frame\n"), std::string::npos) << text;
    EXPECT_NE(text.find("LogType:Exception\nLogContent :std::runtime_error: boom"), std::string::npos);
    EXPECT_NE(text.find(" LogType:Info\nLogContent :plain\n"), std::string::npos) << text;
    const size_t created = text.find(" LogType:Info\nLogContent :Recordlogmanager : begin CreatenewTxt");
    ASSERT_NE(created, std::string::npos) << text;
    EXPECT_LT(text.find(" LogType:Error\nLogContent :said at the start\n"), created) << text;
    EXPECT_LT(text.find(" LogType:Warning\nLogContent :a warning at the start\n"), created) << text;
    EXPECT_EQ(text.find("detail"), std::string::npos);

    // The entry that takes the file past the rotation size is its last.
    Recorder()->rotateSize = static_cast<int64_t>(fs::file_size(first)) + 10;
    engine::Debug::LogError("pushes past the limit");
    engine::Debug::LogError("goes to the next file");
    Quiet();
    ASSERT_NE(Recorder()->CurrentFile(), first);
    const std::string old = Read(first);
    EXPECT_NE(old.find("pushes past the limit"), std::string::npos);
    EXPECT_EQ(old.find("goes to the next file"), std::string::npos);
    const std::string next = Read(Recorder()->CurrentFile());
    EXPECT_NE(next.find("goes to the next file"), std::string::npos);
    EXPECT_NE(next.find("preLogFile = " + fs::path(first).stem().string()), std::string::npos);
    EXPECT_EQ(next.find("said at the start"), std::string::npos);
}

// The file keeps the entries at or above its level: warnings and more without the setting (or with a
// value it does not know, which is said), more or less as the setting asks.
TEST_F(LogRecorderTest, TheFileKeepsTheEntriesOfItsLevel) {
    struct Case {
        const char* setting;  // nullptr: not set
        engine::LogType level;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {nullptr, engine::LogType::Warning, {"a warning", "an error", "an exception"}},
        {"error", engine::LogType::Error, {"an error", "an exception"}},
        {"Warning", engine::LogType::Warning, {"a warning", "an error", "an exception"}},
        {"info", engine::LogType::Log, {"some information", "a warning", "an error", "an exception"}},
        {"debug", engine::LogType::Debug, {"a detail", "some information", "a warning", "an error", "an exception"}},
        {"loud", engine::LogType::Warning, {"a warning", "an error", "an exception"}},
    };
    const std::vector<std::string> all = {"a detail", "some information", "a warning", "an error", "an exception"};
    for (const Case& c : cases) {
        const std::string name = c.setting ? c.setting : "(not set)";
        nlohmann::json settings = nlohmann::json::object();
        if (c.setting) settings[RecordLogManager::FileLevelSetting] = c.setting;
        Settings(settings);
        Start();
        EXPECT_EQ(Recorder()->FileLevel(), c.level) << name;
        engine::Debug::LogDebug("a detail");
        engine::Debug::Log("some information");
        engine::Debug::LogWarning("a warning");
        engine::Debug::LogError("an error");
        engine::Debug::LogException(std::runtime_error("an exception"));
        Quiet();
        const std::string text = Read(Recorder()->CurrentFile());
        for (const std::string& entry : all) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), entry) != c.kept.end();
            EXPECT_EQ(text.find(entry) != std::string::npos, kept) << name << ": " << entry;
        }
        const bool unknown = c.setting && std::string(c.setting) == "loud";
        EXPECT_EQ(text.find("the setting LogFileLevel \"loud\" is none of") != std::string::npos, unknown) << name;
        // The next case starts a recorder of its own on an empty folder.
        fs::remove(Recorder()->CurrentFile());
        Recorder()->Dispose();
    }
}

// Entries written after the engine's first frame and before the recorder starts are not kept for it:
// only the start's own entries are.
TEST_F(LogRecorderTest, OnlyTheEntriesBeforeTheFirstFrameWaitForTheFile) {
    engine::Debug::LogError("said at the start");
    Frames(1);
    engine::Debug::LogError("said after the first frame");
    Start();
    Quiet();
    const std::string text = Read(Recorder()->CurrentFile());
    EXPECT_NE(text.find("said at the start"), std::string::npos) << text;
    EXPECT_EQ(text.find("said after the first frame"), std::string::npos) << text;
}

TEST_F(LogRecorderTest, BurstOfErrorsStaysWithinTheQueueBound) {
    Settings({{RecordLogManager::QueueMaxSetting, 500}});
    Start();
    for (int i = 0; i < 10000; ++i) {
        engine::Debug::LogError("error " + std::to_string(i));
        ASSERT_LE(Recorder()->QueueLength(), 500u);
    }
    EXPECT_GE(Recorder()->DroppedEntries(), 9500u);
    Quiet();
    // The newest entries are the ones kept.
    EXPECT_NE(Read(Recorder()->CurrentFile()).find("error 9999\n"), std::string::npos);
}

// A switch answer that says "success" with a code other than 1 is held but keeps uploads off; code 1
// sends each compressed file with the signature and device id, the query's values encoded.
TEST_F(LogRecorderTest, UploadsOnlyWhenTheSwitchCodeIsOne) {
    for (int code : {0, 1}) {
        SCOPED_TRACE(code);
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write(Earlier(1, ".txt"), "earlier run\n");
        LoopbackHttpServer server;
        Serve(server, R"({"code":)" + std::to_string(code) + R"(,"status":"success","data":"sig-1"})");
        Start();
        ASSERT_TRUE(PumpUntil([&] { return Recorder()->SwitchAnswer().has_value(); }));
        // A minute in which every upload's reply arrives before time moves on: one upload, never a retry.
        lexora::testing::VirtualTime time(Eng());
        time.AlsoWaitFor(platform::LogFiles::WaitIdle);
        time.Advance(600, 0.1f);
        Quiet();
        const auto requests = server.Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0].target.rfind("/api/log/switch?bundle=com.lexora.word%20game&version=", 0), 0u)
            << requests[0].target;
        const auto uploads = Uploads(server);
        if (code == 0) {
            EXPECT_TRUE(uploads.empty());
            EXPECT_EQ(Names(".gz"), std::vector<std::string>{Earlier(1, ".gz")});
        } else {
            ASSERT_EQ(uploads.size(), 1u);
            const std::string& body = uploads[0].body;
            EXPECT_NE(body.find("name=\"sign\"\r\n\r\nsig-1\r\n"), std::string::npos);
            EXPECT_NE(body.find("name=\"uid\"\r\n\r\n" + platform::NativeBridge::GetUserId() + "\r\n"), std::string::npos);
            EXPECT_NE(body.find("filename=\"" + Earlier(1, ".gz") + "\"\r\nContent-Type: application/octet-stream"),
                      std::string::npos);
            EXPECT_TRUE(Names(".gz").empty());
        }
        // The next case is a new run of the game.
        Registrations::ResetPlayState();
    }
}

// A failing upload is retried in spaced passes, not every frame, doubling the wait; a reply without
// "success" fails.
TEST_F(LogRecorderTest, FailedUploadsBackOff) {
    Write(Earlier(1, ".txt"), "earlier run\n");
    LoopbackHttpServer server;
    Serve(server, R"({"code":1,"status":"success","data":""})", "{\"code\":0}");
    Start();
    // 30 s in which the file worker (the gzip of the earlier run) and every reply are waited for before
    // each frame, so only virtual time spaces the passes.
    lexora::testing::VirtualTime time(Eng());
    time.AlsoWaitFor(platform::LogFiles::WaitIdle);
    time.Advance(300, 0.1f);
    // Passes begin once the switch answer and the gzip are in, then wait 2, 4 and 8 s after each failed
    // one: at about 0.3, 2.5, 6.7 and 14.9 s. The fifth would begin after 31 s.
    EXPECT_EQ(Uploads(server).size(), 4u);
    EXPECT_EQ(Names(".gz").size(), 1u);
}

// On demand (a start-up failure): the current file is closed, gzipped as "_exp.gz" and sent without
// any switch answer, with an empty signature; recording goes on in a new file.
TEST_F(LogRecorderTest, SendOnDemandNeedsNoSwitch) {
    LoopbackHttpServer server;
    Serve(server, "no");
    Start();
    engine::Debug::LogError("loading failed");
    const std::string first = Recorder()->CurrentFile();
    Recorder()->NeedSendCurrentLogFile();
    Quiet();
    ASSERT_TRUE(PumpUntil([&] { return Uploads(server).size() == 1; }));
    Quiet();
    EXPECT_FALSE(Recorder()->SwitchAnswer().has_value());
    const auto upload = Uploads(server)[0];
    const std::string name = fs::path(first).stem().string() + "_exp.gz";
    EXPECT_NE(upload.body.find("name=\"sign\"\r\n\r\n\r\n"), std::string::npos);
    EXPECT_NE(upload.body.find("filename=\"" + name + "\""), std::string::npos);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(folder + name));
    EXPECT_NE(Recorder()->CurrentFile(), first);
}

TEST_F(LogRecorderTest, ConsoleKeepsTwentyOneLinesAndDrawsOnlyInDebug) {
    LogCollect::mLines.clear();
    LogCollect* console = engine::GameObject::Create("console")->AddComponent<LogCollect>();
    Frames(1);
    engine::Debug::LogWarning("not shown");
    for (int i = 0; i < 30; ++i) engine::Debug::Write(engine::LogType::Error, "error " + std::to_string(i), "trace " + std::to_string(i));
    ASSERT_EQ(LogCollect::mLines.size(), 21u);
    EXPECT_EQ(LogCollect::mLines.front(), "trace 19");
    EXPECT_EQ(LogCollect::mLines.back(), "trace 29");
    Frames(1);
    EXPECT_EQ(console->LastDrawn(), nullptr);
    LogCollect::isDebug = true;
    Frames(1);
    ASSERT_NE(console->LastDrawn(), nullptr);
    EXPECT_EQ(console->LastDrawn()->height, 300);
    EXPECT_EQ(console->LastDrawn()->text.rfind("trace 19\nerror 20\n", 0), 0u);
}

TEST_F(LogRecorderTest, SocialReporterSendsNothing) {
    lexora::testing::LogCapture log;
    FBReporter* fb = FBReporter::Instance();
    fb->ShowADVideoPopupByShop();
    fb->PlayADVideoByClickAdIcon();
    fb->PlayADVideo();
    fb->ShowInter();
    fb->GuideSwipeFinish();
    fb->GuidePropFinish(10002);
    fb->GuideRateFinish(GuideRateResult::submit);
    fb->GuidePropShow(10013);
    EXPECT_TRUE(sink->Of("").empty());
    EXPECT_TRUE(log.Contains("PropShow: No ID: 10013"));
    EXPECT_EQ(FBReporter::AdAddressName(5), "level_pass");
    EXPECT_EQ(FBReporter::AdAddressName(9), "Unknow");
}

}  // namespace
}  // namespace lexora
