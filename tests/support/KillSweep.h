// A reward path killed at every kind of moment: forked children run the action (the earning step through
// the grant) and the frame that follows it over the data folder as it stood before, each killed with
// SIGKILL at the start of its n-th statement on the archive (so right after each earlier write and
// commit, and after the preferences a commit saves first), right after the action returned (before the
// frame saved the preferences) or after that frame. After each kill the game starts again in this process, lets its recovery run and claims
// what it shows (settle), and the test counts what was earned and what was paid: every trial must pay
// exactly what it earned and leave both databases whole. A path whose action asks a game server on
// loopback (a claim the server records once) puts the server's record back before each child, so the
// server keeps what the killed child's requests did, as a real one would. The fixture derives from
// PackagedDataTest.
//
// LEXORA_KILL_SWEEP_TRIALS sets the number of kills per path (8 in the test suite; scripts/kill-trials
// runs more); each run prints one line "KILLTRIAL path=NAME trials=N right=N lost=N twice=N unreadable=N".
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "support/PackagedDataFixture.h"
#include "support/Process.h"

namespace lexora::testing {

// What a path's measure found after a restart.
struct KillTally {
    int earned = 0;
    int paid = 0;
};

struct KillPath {
    std::string name;
    // In each child after its start, before the action: clocks, open events, pages (no reward moves).
    std::function<void()> prepare;
    // The earning step through the grant.
    std::function<void()> act;
    // In this process after the start that follows a kill: the recovery the game runs at start, and
    // the claims a player makes of what is shown.
    std::function<void()> settle;
    // What the archive holds as earned and as paid, against the state before the action.
    std::function<KillTally()> measure;
    // In this process before each child (none: nothing to do): a peer's record that the action changes
    // (a game server's note of a claim) put back as it stood before the action, so every child meets the
    // server the player met; what a child's requests change there stays for its settle and measure.
    std::function<void()> resetPeer = nullptr;
};

template <class Fixture>
class KillSweepTest : public Fixture {
protected:
    static int SweepTrials() {
        const char* text = std::getenv("LEXORA_KILL_SWEEP_TRIALS");
        return text ? std::max(2, std::atoi(text)) : 8;
    }

    // Runs the path: once whole, then killed at the chosen moments. The fixture stays started.
    void Sweep(const KillPath& path) {
        namespace fs = std::filesystem;
        const fs::path data = this->options_.dataDir;
        const fs::path before = this->dir_.Path() / "before";
        Stop();
        fs::remove_all(before);
        fs::copy(data, before, fs::copy_options::recursive);

        // The whole action: how many statements it takes, and that it pays what it earns.
        const int statements = RunChild(path, data, before, 0);
        this->RestartGame();
        path.settle();
        const KillTally whole = path.measure();
        EXPECT_GT(whole.earned, 0) << path.name << ": the whole action earned nothing";
        EXPECT_EQ(whole.paid, whole.earned) << path.name << ": the whole action";

        // The moments: the first and last statements, right after the action, the rest drawn.
        std::vector<int> moments{kAfterAction, kAfterFrame};
        if (statements > 0) moments.push_back(1);
        if (statements > 1) moments.push_back(statements);
        std::mt19937 rng(20261229u);
        const int trials = SweepTrials();
        while (static_cast<int>(moments.size()) < std::min(trials, statements + 2)) {
            const int n = 1 + static_cast<int>(rng() % static_cast<unsigned>(statements));
            if (std::find(moments.begin(), moments.end(), n) == moments.end()) moments.push_back(n);
        }
        int right = 0, lost = 0, twice = 0, unreadable = 0;
        for (int n : moments) {
            SCOPED_TRACE(path.name + ": killed at " + std::to_string(n) + " of " + std::to_string(statements));
            Stop();
            RunChild(path, data, before, n);
            if (!Whole(data / "Dynamic.db") || !Whole(data / "prefs.db")) {
                ++unreadable;
                ADD_FAILURE() << "a database fails its integrity check";
                continue;
            }
            this->RestartGame();
            path.settle();
            const KillTally tally = path.measure();
            if (tally.paid == tally.earned) {
                ++right;
            } else if (tally.paid < tally.earned) {
                ++lost;
            } else {
                ++twice;
            }
            EXPECT_EQ(tally.paid, tally.earned) << "earned " << tally.earned << ", paid " << tally.paid;
        }
        std::cout << "KILLTRIAL path=" << path.name << " trials=" << moments.size() << " right=" << right << " lost=" << lost
                  << " twice=" << twice << " unreadable=" << unreadable << std::endl;
        if (!DataManager::CurrentInstance()) this->RestartGame();
    }

private:
    void Stop() {
        this->engine_.reset();
        ForgetGameState();
    }

    static int OnStatement(unsigned, void* self, void*, void*) {
        auto* sweep = static_cast<KillSweepTest*>(self);
        if (++sweep->statements_ == sweep->killAt_) raise(SIGKILL);
        return 0;
    }

    static constexpr int kAfterAction = -1;
    // Past every statement: the kill comes after the frame's save, before the quit.
    static constexpr int kAfterFrame = 1 << 30;

    // A child over the folder as it stood before: started, prepared, then the action and a frame with
    // the kill at statement n (0: never; kAfterAction: right after the action; kAfterFrame: after its
    // frame). The statements on the archive the action and its frame made (whole runs only).
    int RunChild(const KillPath& path, const std::filesystem::path& data, const std::filesystem::path& before, int n) {
        namespace fs = std::filesystem;
        fs::remove_all(data);
        fs::copy(before, data, fs::copy_options::recursive);
        if (path.resetPeer) path.resetPeer();
        ChildWriter child = ForkWriter([&](int fd) {
            engine::Debug::SetConsoleEnabled(false);
            this->RestartGame();
            path.prepare();
            statements_ = 0;
            killAt_ = n;
            sqlite3_trace_v2(DataManager::Instance()->LocalSQLite3Operate->Handle(), SQLITE_TRACE_STMT, &KillSweepTest::OnStatement, this);
            path.act();
            if (n == kAfterAction) raise(SIGKILL);  // before the frame's save
            this->Frames(1);
            const int made = statements_;
            if (n != 0) raise(SIGKILL);  // after the frame's save, before the quit
            Stop();
            if (write(fd, &made, sizeof made) != static_cast<ssize_t>(sizeof made)) _exit(5);
            _exit(0);
        });
        EXPECT_GT(child.pid, 0);
        int made = 0;
        const bool reported = read(child.readFd, &made, sizeof made) == static_cast<ssize_t>(sizeof made);
        close(child.readFd);
        int status = 0;
        waitpid(child.pid, &status, 0);
        if (n == 0) {
            EXPECT_TRUE(reported && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the whole action ended with status " << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed: status " << status;
        }
        return made;
    }

    static bool Whole(const std::filesystem::path& file) {
        if (!std::filesystem::exists(file)) return true;
        sqlite3* db = nullptr;
        bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        sqlite3_stmt* check = nullptr;
        ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
             sqlite3_step(check) == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        sqlite3_close(db);
        return ok;
    }

    int statements_ = 0;
    int killAt_ = 0;
};

}  // namespace lexora::testing
