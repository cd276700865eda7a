// scripts/run with nothing configured, played through the automation driver: it starts the local server,
// the game logs the server's time, signs in to the cloud and syncs its archive, and a second start on
// another data folder with the same account (its installation secret and device id) offers the cloud's
// progress and restores it. The dictionary page of a found word shows WordNet's definitions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "platform/InstallationSecret.h"
#include "server/Service.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/PlayDump.h"
#include "support/Process.h"

namespace lexora::testing::local_server_script_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LocalServerScriptTest : public ::testing::Test {
protected:
    LocalServerScriptTest() { unsetenv("LEXORA_SETTINGS"); }  // nothing configured

    // scripts/run on the test build's executables, with the script on standard input.
    ProcessResult Run(const fs::path& dataDir, const std::string& script) {
        return RunProcess("/bin/sh", {LEXORA_SOURCE_DIR "/scripts/run", "--headless", "--data-dir", dataDir.string(), "--script", "-"}, script,
                          {{"LEXORA_PREBUILT", LEXORA_BINARY_DIR},
                           {"LEXORA_SERVER_DATA", (root_.Path() / "server").string()},
                           {"HOME", (root_.Path() / "home").string()},
                           {"XDG_DATA_HOME", (root_.Path() / "xdg").string()},
                           {"LC_ALL", "en_US.UTF-8"}},
                          300);
    }
    // The cloud as the stopped server left it.
    json Cloud(const std::string& path) {
        server::ServiceOptions options;
        options.databasePath = (root_.Path() / "server" / "lexora-server.db").string();
        server::Service service(options);
        return service.Cloud().Get(path);
    }
    std::string Uid(const fs::path& dataDir) {
        server::ServiceOptions options;
        options.databasePath = (root_.Path() / "server" / "lexora-server.db").string();
        server::Service service(options);
        return service.Cloud().UidOfSecret(platform::InstallationSecret::Get(dataDir.string()));
    }
    static std::map<std::string, json> Nodes(const std::string& out) {
        std::map<std::string, json> nodes;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            json j = json::parse(line, nullptr, false);
            if (j.is_object() && j.contains("path")) nodes[j["path"].get<std::string>()] = j;
        }
        return nodes;
    }
    // Start-up: each request's reply is let in before the frame clock can run past its time-out.
    static std::string StartUp() { return "frames 2\nsettle 10\n" + SyncRounds(14); }
    // Rounds that let the cloud's replies in and the upload queue drain.
    static std::string SyncRounds(int n) {
        std::string script;
        for (int i = 0; i < n; ++i) script += "settle 5\nframes 30\n";
        return script;
    }
    static int Level(const fs::path& dataDir) {
        SQLite3Operate archive((dataDir / "Dynamic.db").string(), SQLite3OpenFlags::ReadOnly);
        std::vector<std::string> rows;
        std::string problem;
        if (!archive.QuietRows("SELECT CurrentLevel FROM PlayerData", &rows, &problem) || rows.empty()) return -1;
        return std::stoi(rows[0]);
    }
    TempDir root_;
};

TEST_F(LocalServerScriptTest, AFreshRunSyncsWithTheLocalServerAndAnotherFolderWithTheSameAccountRestoresIt) {
    // Where the first level's letters stand (a run without a server, in a throwaway folder).
    auto board = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", (root_.Path() / "look").string(), "--script", "-"},
                            "frames 400\ndump Root/Game/Board/CellRoot\n");
    ASSERT_EQ(board.exitCode, 0) << board.err;
    const DumpedBoard cells = ParseDump(board.out);
    ASSERT_TRUE(cells.SwipeFor("FINGER")) << board.out;
    std::ostringstream swipe;  // SWIPE, once it has fallen onto the bottom row
    swipe << "swipe " << cells.centres.at({0, 0}).first << " " << cells.centres.at({0, 0}).second << " " << cells.centres.at({4, 0}).first
          << " " << cells.centres.at({4, 0}).second << " 8\n";

    // The fresh run: the first level won, then the sync.
    const fs::path first = root_.Path() / "first";
    auto played = Run(first, StartUp() + *cells.SwipeFor("FINGER") + "wait 2\n" + swipe.str() + "wait 8\n" + SyncRounds(10));
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.err.find("run: the local server runs"), std::string::npos) << played.err;
    EXPECT_NE(played.err.find("GameManager: Time = "), std::string::npos) << "the server's time was synchronised\n" << played.err;
    ASSERT_EQ(Level(first), 40001) << "the first level was won";
    const std::string uid = Uid(first);
    ASSERT_FALSE(uid.empty());
    const std::string user = "Product/Users/" + uid + "/Android";
    const json synced = Cloud(user);
    EXPECT_EQ(synced["UserData"]["Level"], 40001) << synced.dump();
    EXPECT_EQ(synced["PreCheck"]["Device"], engine::PlayerPrefsStore((first / engine::kPrefsFileName).string()).GetString("NativeDeviceId"));
    EXPECT_GT(synced["PreCheck"]["GlobalVersion"].get<int>(), 0);
    for (const auto& entry : fs::directory_iterator(root_.Path() / "server")) {
        EXPECT_NE(entry.path().filename().string().rfind("game-settings", 0), 0u) << "the server stopped with the game: " << entry.path();
    }

    // Another data folder with the same account: the cloud's progress is offered and taken.
    const fs::path second = root_.Path() / "second";
    fs::create_directories(second);
    fs::copy_file(first / platform::InstallationSecret::kFileName, second / platform::InstallationSecret::kFileName);
    {
        engine::PlayerPrefsStore prefs((second / engine::kPrefsFileName).string());
        prefs.SetString("NativeDeviceId", engine::PlayerPrefsStore((first / engine::kPrefsFileName).string()).GetString("NativeDeviceId"));
        ASSERT_TRUE(prefs.Save());
    }
    const std::string choice = "UIRoot/PageRoot/ProgressSync_ChooseNew/Panel/";
    auto restored = Run(second, StartUp() + SyncRounds(6) + "dump " + choice + "\npress " + choice + "Cloud\nframes 60\n" + SyncRounds(6));
    ASSERT_EQ(restored.exitCode, 0) << restored.err;
    auto nodes = Nodes(restored.out);
    ASSERT_TRUE(nodes.count(choice + "Level/Value")) << restored.out;
    EXPECT_EQ(nodes[choice + "Level/Value"]["text"], "2") << "the cloud's level offered";
    EXPECT_EQ(Level(second), 40001) << "the cloud's progress restored";
    EXPECT_EQ(Uid(second), uid);
}

TEST_F(LocalServerScriptTest, SettingsThatNameAServerAreUsedAndNoLocalServerStarts) {
    LoopbackGameServer elsewhere(root_.Str());  // its settings file, named by LEXORA_SETTINGS, names it
    auto r = Run(root_.Path() / "game", StartUp());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(elsewhere.RequestsTo("/server-getcommonServerConfig").size(), 1u);
    EXPECT_EQ(r.err.find("run: the local server runs"), std::string::npos);
    EXPECT_FALSE(fs::exists(root_.Path() / "server")) << "no local server was started";
}

TEST_F(LocalServerScriptTest, TheUsageIsPrintedWithoutStartingTheLocalServer) {
    // --help anywhere, but not as the value of an option that takes one (a script named "--help").
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"--headless", "-h"}}) {
        std::vector<std::string> argv = {LEXORA_SOURCE_DIR "/scripts/run"};
        argv.insert(argv.end(), args.begin(), args.end());
        auto r = RunProcess("/bin/sh", argv, "",
                            {{"LEXORA_PREBUILT", LEXORA_BINARY_DIR},
                             {"LEXORA_SERVER_DATA", (root_.Path() / "server").string()},
                             {"HOME", (root_.Path() / "home").string()},
                             {"XDG_DATA_HOME", (root_.Path() / "xdg").string()}},
                            60);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE((r.out + r.err).find("usage: lexora"), std::string::npos) << r.out << r.err;
        EXPECT_FALSE(fs::exists(root_.Path() / "server")) << "no local server was started";
    }
}

TEST_F(LocalServerScriptTest, TheDictionaryPageShowsWordNetsDefinitions) {
    const std::string page = "UIRoot/PageRoot/Dictionary/Panel/BG_Max/";
    const char* shot = std::getenv("LEXORA_DICTIONARY_SHOT");
    const std::string picture = shot && *shot ? shot : (root_.Path() / "dictionary.png").string();
    auto r = Run(root_.Path() / "game", StartUp() + "open Dictionary Zebra\nsettle 10\nframes 60\ndump " + page + "\nscreenshot " + picture + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto nodes = Nodes(r.out);
    const std::string text = page + "Scroll View/Viewport/Content/Img_Violet_Bg/Text_Des_1";
    ASSERT_TRUE(nodes.count(text)) << r.out;
    const std::string shown = nodes[text]["text"];
    EXPECT_NE(shown.find("<size=80>zebra</size>"), std::string::npos) << shown;
    EXPECT_NE(shown.find("1.(noun)any of several fleet black-and-white striped African equines"), std::string::npos) << shown;
    EXPECT_EQ(nodes[page + "Text_Error_Des"]["active"], false);
    EXPECT_TRUE(fs::exists(picture));
}

}  // namespace
}  // namespace lexora::testing::local_server_script_test
