// The board sets: the packaged boards, a downloaded set that wins over them, the install that unpacks
// into a temporary folder, parses every layout and swaps the folder in whole, and what survives a kill.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>

#include "../engine2d/TileBoardFixture.h"
#include "app/core/Registrations.h"
#include "data/remote/NetResources.h"
#include "engine/Application.h"
#include "engine/MainThread.h"
#include "support/Process.h"
#include "support/ZipWriter.h"
#include "tile/TileGameDataModule.h"
#include "tile/engine2d/TileBoardApi.h"

namespace lexora::testing {
namespace {

namespace fs = std::filesystem;

// A layout of n tiles in a row, every three of one kind; its first card tells the sets apart.
std::string Board(int n, int firstKind) {
    DataAsset a;
    for (int i = 0; i < n; ++i) a.blocks.push_back({true, 2 * (i / 20), 2 * (i % 20), 1, firstKind + i / 3 % 10});
    a.levels.emplace_back();
    return SerializeDataAsset(a);
}

class BoardSetTest : public TileBoardTest {
protected:
    std::string Zip(const std::string& name, const std::vector<ZipItem>& items) {
        const fs::path folder = fs::path(engine::Application::PersistentDataPath()) / TileGameLevelMapLoadUtility::DOWNLOAD_TO_PATH;
        fs::create_directories(folder);
        WriteZip(folder / name, items);
        NetResources::SetLocalResourceName(ResourceID::TileGameLevelMap, name);
        return (folder / name).string();
    }
    int FirstCard(int board) {
        auto asset = TileGameDataModule::Instance()->LoadLevelAsset(board);
        return asset ? asset->CardOf(0) : -1;
    }
    int PackagedFirstCard(int board) {
        auto asset = TileGameLevelMapLoadUtility::LoadPackaged(board);
        return asset ? asset->CardOf(0) : -1;
    }
};

TEST_F(BoardSetTest, ADownloadedBoardWinsOverThePackagedOne) {
    const int packaged = PackagedFirstCard(1002);
    ASSERT_GE(packaged, 0);  // the build ships a layout for every board of the level table
    EXPECT_EQ(FirstCard(1002), packaged);
    EXPECT_EQ(FirstCard(99999), -1);  // in neither set

    ASSERT_TRUE(TileGameLevelMapLoadUtility::InstallSet(Zip("boards-1.zip", {{"1002.json", Board(3, 17)}, {"5.json", Board(6, 0)}})));
    EXPECT_EQ(FirstCard(1002), 17);
    EXPECT_EQ(FirstCard(5), 0);
    EXPECT_EQ(FirstCard(1003), PackagedFirstCard(1003));  // not in the download: the packaged one
    // The set is found again after a restart (the index is rebuilt from the folder).
    TileGameLevelMapLoadUtility::ForgetIndex();
    EXPECT_EQ(FirstCard(1002), 17);
    // The hub's entry point builds it.
    auto built = TileBoardApi::Current().BuildBoard(1002, 0, false);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->tiles.size(), 3u);
    EXPECT_EQ(built->tiles.back().sort, 1);
}

// The index is a cache of the set folder: a restart of the game drops it.
TEST_F(BoardSetTest, ARestartForgetsTheIndex) {
    ASSERT_TRUE(TileGameLevelMapLoadUtility::InstallSet(Zip("boards-1.zip", {{"1002.json", Board(3, 17)}})));
    EXPECT_EQ(FirstCard(1002), 17);
    auto listed = [] {
        const std::vector<std::string> off = Registrations::StatesOffDefault();
        return std::find(off.begin(), off.end(), "TileGameLevelMapLoadUtility index") != off.end();
    };
    EXPECT_TRUE(listed());
    Registrations::ResetPlayState();
    EXPECT_FALSE(listed());
}

TEST_F(BoardSetTest, ARecordedDownloadWhoseSetIsGoneFallsBack) {
    ASSERT_TRUE(TileGameLevelMapLoadUtility::InstallSet(Zip("boards-1.zip", {{"1002.json", Board(3, 17)}})));
    fs::remove_all(TileGameLevelMapLoadUtility::SetFolder());
    TileGameLevelMapLoadUtility::ForgetIndex();
    LogCapture log;
    EXPECT_EQ(FirstCard(1002), PackagedFirstCard(1002));
    EXPECT_TRUE(log.Contains("The downloaded tile boards are missing"));
    // Without a recorded download the set is not looked at at all.
    ASSERT_TRUE(TileGameLevelMapLoadUtility::InstallSet(Zip("boards-2.zip", {{"1002.json", Board(3, 17)}})));
    NetResources::SetLocalResourceName(ResourceID::TileGameLevelMap, "");
    EXPECT_EQ(FirstCard(1002), PackagedFirstCard(1002));
}

TEST_F(BoardSetTest, ARefusedArchiveOrABrokenLayoutChangesNothing) {
    ASSERT_TRUE(TileGameLevelMapLoadUtility::InstallSet(Zip("good.zip", {{"1002.json", Board(3, 17)}})));
    const struct {
        const char* name;
        std::vector<ZipItem> items;
        const char* reason;
    } cases[] = {
        {"escape", {{"1002.json", Board(3, 9)}, {"../evil", "x"}}, "the archive is refused"},
        {"broken layout", {{"1002.json", Board(3, 9)}, {"7.json", "{\"blocks\": [}"}}, "board 7 does not parse"},
        {"short deal", {{"1002.json", R"({"blocks":[{"x":0,"y":0,"floor":1}],"levels":[]})"}}, "board 1002 does not parse"},
        {"other file", {{"1002.json", Board(3, 9)}, {"readme.txt", "hello"}}, "is not a board layout"},
        {"folder", {{"1002.json", Board(3, 9)}, {"sub/3.json", Board(3, 9)}}, "is not a board layout"},
        {"symlink", {{"1002.json", Board(3, 9)}, {"4.json", "/etc/passwd", true}}, "the archive is refused"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(TileGameLevelMapLoadUtility::InstallSet(Zip(std::string(c.name) + ".zip", c.items))) << c.name;
        EXPECT_TRUE(log.Contains("The downloaded tile boards are refused")) << c.name;
        EXPECT_TRUE(log.Contains(c.reason)) << c.name;
        EXPECT_EQ(FirstCard(1002), 17) << c.name;
        TileGameLevelMapLoadUtility::ForgetIndex();
        EXPECT_EQ(FirstCard(1002), 17) << c.name;
        EXPECT_FALSE(fs::exists(fs::path(engine::Application::PersistentDataPath()) / "evil")) << c.name;
        EXPECT_FALSE(fs::exists(fs::path(engine::Application::PersistentDataPath()) / "TileGameBoards" / "evil")) << c.name;
    }
}

TEST_F(BoardSetTest, KillingTheGameDuringAnUnpackLeavesThePreviousSetInUse) {
    ASSERT_TRUE(TileGameLevelMapLoadUtility::InstallSet(Zip("old.zip", {{"1002.json", Board(3, 17)}})));
    // A large new set, so that the kill lands while it unpacks or parses.
    std::vector<ZipItem> items;
    for (int id = 1; id <= 400; ++id) items.push_back({std::to_string(id) + ".json", Board(150, 1)});
    items.push_back({"1002.json", Board(3, 9)});
    const std::string zip = Zip("new.zip", items);
    ChildWriter child = ForkWriter([&](int fd) {
        TileGameLevelMapLoadUtility::installStep = [fd](const std::string& step) {
            if (step == "unpacking") (void)!write(fd, "u", 1);
            // Never swaps: the kill comes first.
            if (step == "unpacked") {
                for (;;) pause();
            }
        };
        TileGameLevelMapLoadUtility::InstallSet(zip);
    });
    ASSERT_GT(child.pid, 0);
    pollfd p{child.readFd, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 60000), 1);
    char c = 0;
    ASSERT_EQ(read(child.readFd, &c, 1), 1);
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.readFd);
    EXPECT_TRUE(WIFSIGNALED(status));

    // The next start: the recorded download is the new zip, the set in use the old one.
    TileGameLevelMapLoadUtility::ForgetIndex();
    EXPECT_EQ(FirstCard(1002), 17);
    EXPECT_EQ(FirstCard(1), PackagedFirstCard(1));
    // The start-up installs the download that never got in, leftovers of the killed unpack aside.
    LogCapture log;
    TileGameLevelMapLoadUtility::DownloadLevelMap();
    // The install runs on a worker thread and posts its swap to the main thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((engine::MainThread::Expected() > 0 || engine::MainThread::Pending() > 0) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        Frames(1);
    }
    EXPECT_EQ(FirstCard(1002), 9) << ::testing::PrintToString(log.Of(engine::LogType::Error));
    EXPECT_EQ(FirstCard(400), 1);
    TileGameLevelMapLoadUtility::ForgetIndex();
    EXPECT_EQ(FirstCard(1002), 9);
}

}  // namespace
}  // namespace lexora::testing
