// kill -9 at random moments: while a player wins levels and earns coins (the data manager, the player
// record, the preferences and the archive backup in a child process), and while the game itself starts
// and quits. After every kill each database passes PRAGMA integrity_check, the preferences read without
// an error, and the completed levels and coins never go back. LEXORA_KILL_TRIALS sets the number of
// trials (50 by default; scripts/kill-trials runs 1,000 and prints the figures).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "DataTestSupport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/items/ItemIds.h"
#include "data/archive/ArchiveBackup.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "main/FeatureRegistration.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

using namespace lexora;
using lexora::testing::LogCapture;
using lexora::testing::TempDir;
namespace fs = std::filesystem;

namespace {

struct Progress {
    int32_t level = 0;
    int32_t endless = 0;
    int32_t coins = 0;
};

// Plays for ever in the data folder, telling the parent after each saved step.
[[noreturn]] void PlayUntilKilled(const fs::path& data, int ackFd) {
    engine::Debug::SetConsoleEnabled(false);
    engine::EngineOptions options;
    options.dataDir = data.string();
    options.assetsDir = LEXORA_BUILD_ASSETS;
    options.virtualClock = true;
    engine::Engine engine(options);
    RegisterFeatures();
    DataManager* dm = DataManager::Instance();
    dm->Init();
    PlayerData& player = *DataManager::Player;
    for (int step = 0;; ++step) {
        if (player.AllCommonLevelFinish) {
            player.AddEndlessLevelIndex();
        } else {
            player.PlayLevel = player.CurrentLevel;
            player.CurrentLevelFinished();  // saves the level, counts it in the preferences, may back up
        }
        player.AddProp(kCoinItemId, 10);
        UPlayerPrefs::SetInt("KillTrialStep", step);
        Progress p{player.CurrentLevel, player.EndlessLevelIndex, player.GetBalance()};
        if (write(ackFd, &p, sizeof p) != static_cast<ssize_t>(sizeof p)) _exit(5);
        // A minute between wins: every win writes a backup.
        engine.RunFrames(1, 61.0f);
    }
}

struct Figures {
    int trials = 0, playTrials = 0, startTrials = 0;
    int killedWhileBackingUp = 0, staleTempsAfterKill = 0, restoredFromBackup = 0;
    Progress last;
};

// What the next start will read, checked: integrity of every database, readable preferences.
Progress Check(const fs::path& data, int trial, Figures& figures) {
    Progress p;
    for (auto& e : fs::directory_iterator(data)) {
        const std::string name = e.path().filename().string();
        if (engine::AtomicFile::IsTempName(name)) {
            ++figures.staleTempsAfterKill;
            if (name.rfind("Dynamic.db.bak.tmp", 0) == 0) ++figures.killedWhileBackingUp;
            continue;
        }
        if (name.size() < 3 || name.substr(name.size() - 3) != ".db") continue;
        // Read-write, as the game opens it: a journal left by the kill is rolled back first.
        SQLite3Operate db(e.path().string(), SQLite3OpenFlags::ReadWrite);
        EXPECT_TRUE(db.CheckExists("SELECT 1 FROM pragma_integrity_check WHERE integrity_check = 'ok'"))
            << "trial " << trial << ": " << name;
        if (name == "Dynamic.db") {
            if (auto player = db.SelectTbyId<PlayerData>(Value(0))) {
                p.level = player->CurrentLevel;
                p.endless = player->EndlessLevelIndex;
            }
            if (auto coins = db.SelectTbyId<PropLocalData>(Value(kCoinItemId))) p.coins = coins->Count;
        }
        db.CloseDb();
    }
    for (const char* backup : {"Dynamic.db.bak"}) {
        if (fs::exists(data / backup)) {
            EXPECT_EQ(ArchiveBackup::InspectFile((data / backup).string()).state, ArchiveBackup::State::Good) << "trial " << trial;
        }
    }
    if (fs::exists(data / "prefs.db")) {
        LogCapture log;
        engine::PlayerPrefsStore prefs((data / "prefs.db").string());
        EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << "trial " << trial;
        EXPECT_FALSE(fs::exists(data / "prefs.db.corrupt")) << "trial " << trial;
    }
    return p;
}

std::vector<std::string> GameArgs(const fs::path& data) {
    return {"--headless", "--frames", "420", "--data-dir", data.string(), "--assets-dir", LEXORA_BUILD_ASSETS};
}

void ExpectNoLoss(const Progress& now, const Progress& before, int trial) {
    EXPECT_GE(now.level, before.level) << "trial " << trial;
    EXPECT_GE(now.endless, before.endless) << "trial " << trial;
    EXPECT_GE(now.coins, before.coins) << "trial " << trial;
}

TEST(KillTest, KilledAtRandomMomentsThePlayersDataNeverGoesBack) {
    const int trials = lexora::testing::KillTrials("LEXORA_KILL_TRIALS", 50);
    std::mt19937 rng = lexora::testing::KillRandom(20251227u);
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    Figures figures;
    const auto began = std::chrono::steady_clock::now();

    for (int trial = 0; trial < trials && !HasFailure(); ++trial) {
        ++figures.trials;
        Progress acknowledged = figures.last;
        if (trial % 2 == 0) {
            // Play: killed after some saved steps, at a moment within the next one.
            ++figures.playTrials;
            auto child = lexora::testing::ForkWriter([&](int fd) { PlayUntilKilled(data, fd); });
            ASSERT_GE(child.pid, 0);
            const int steps = static_cast<int>(rng() % 12);
            Progress p;
            for (int i = 0; i < steps && read(child.readFd, &p, sizeof p) == static_cast<ssize_t>(sizeof p); ++i) acknowledged = p;
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
            kill(child.pid, SIGKILL);
            int status = 0;
            waitpid(child.pid, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status)) << "trial " << trial << ": the player stopped before it was killed";
            // Steps the child saved after the ones we read are acknowledged too.
            while (read(child.readFd, &p, sizeof p) == static_cast<ssize_t>(sizeof p)) acknowledged = p;
            close(child.readFd);
        } else {
            // The game: killed at a moment of its start-up, its frames or its quit.
            ++figures.startTrials;
            const int pid = lexora::testing::StartProcess(LEXORA_EXECUTABLE, GameArgs(data));
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 400000));
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        Progress now = Check(data, trial, figures);
        ExpectNoLoss(now, acknowledged, trial);
        figures.last = now;
    }

    // A last, whole run: it finds everything sound and leaves no temporary file.
    Progress before = figures.last;
    const int pid = lexora::testing::StartProcess(LEXORA_EXECUTABLE, GameArgs(data));
    ASSERT_GT(pid, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Figures final;
    ExpectNoLoss(Check(data, trials, final), before, trials);
    EXPECT_EQ(final.staleTempsAfterKill, 0);
    for (auto& e : fs::directory_iterator(data)) {
        if (e.path().filename().string().find(".damaged-") != std::string::npos) ++figures.restoredFromBackup;
    }
    EXPECT_EQ(figures.restoredFromBackup, 0);  // kill -9 never damages an archive

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "kill trials: " << figures.trials << " (" << figures.playTrials << " while playing, " << figures.startTrials
              << " while starting or quitting), " << figures.killedWhileBackingUp << " killed while writing the backup, "
              << figures.staleTempsAfterKill << " temporary files left by kills and removed at the next start, "
              << figures.restoredFromBackup << " archives restored; reached level " << figures.last.level << ", endless "
              << figures.last.endless << ", " << figures.last.coins << " coins; " << seconds << " s" << std::endl;
}

}  // namespace
