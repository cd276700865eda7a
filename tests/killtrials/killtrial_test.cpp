// The game killed with SIGKILL while it earns and pays a reward, for every grant path of
// tests/killtrials/paths (the folders' scripts and the verdicts are described in the README there).
// Each path's player is made once: a first run with the once-only pop-ups quieted, then setup.txt. A
// reference run of act.txt and settle.txt unkilled gives the figures after (a); measure.txt on the
// untouched player the figures before (b); the reference act alone must already move them, and the paid
// figure must move (a path that takes its price and pays nothing is lost). Each trial then runs act.txt on a copy of the player and
// kills it: the game kills itself as the k-th statement on the archive inside act.txt's window begins
// (right after the statements and commits before it; k drawn up to the count of the reference run), or
// after the k-th write the logs show when the window made no statement, or at a random moment of the
// window's length after it opened; checks the archive's integrity, runs settle.txt
// and measure.txt and judges the pair. LEXORA_KILLTRIAL_TRIALS sets the trials per path (2 in the
// suite; scripts/kill-trials --all runs 30), LEXORA_KILLTRIAL_SEED the random sequence. A folder's
// harness.txt may ask for the local game server or for the treasure chest to play (TrialServer,
// HarnessAsks).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>

#include "support/EngineFixture.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kPaths = fs::path(LEXORA_SOURCE_DIR) / "tests/killtrials/paths";

std::vector<std::string> PathNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kPaths, ec)) {
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

struct Figures {
    long long earned = 0, paid = 0;
    bool operator==(const Figures&) const = default;
};

std::optional<Figures> ParseFigures(const std::string& out) {
    std::istringstream lines(out);
    std::optional<Figures> found;
    for (std::string line; std::getline(lines, line);) {
        Figures f;
        if (std::sscanf(line.c_str(), "KILLTRIAL earned=%lld paid=%lld", &f.earned, &f.paid) == 2) found = f;
    }
    return found;
}

ProcessResult Game(const std::string& data, const std::string& script) {
    return RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, script, {{"LEXORA_VERBOSE", "0"}}, 240);
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// PRAGMA integrity_check of the archive as a restart finds it (its log applied).
bool ArchiveWhole(const std::string& data) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2((data + "/Dynamic.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            ok = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return ok;
}

// A write to the archive or the preferences shows as a change of their logs' size or time.
class WriteWatch {
public:
    explicit WriteWatch(const std::string& data) : files_{data + "/Dynamic.db-wal", data + "/prefs.db-wal", data + "/Dynamic.db"} {
        Changed();
    }
    bool Changed() {
        bool changed = false;
        for (size_t i = 0; i < files_.size(); ++i) {
            struct stat st {};
            const long long mark = stat(files_[i].c_str(), &st) == 0
                                       ? static_cast<long long>(st.st_size) * 1000003 + st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec
                                       : -1;
            changed = changed || mark != marks_[i];
            marks_[i] = mark;
        }
        return changed;
    }

private:
    std::vector<std::string> files_;
    long long marks_[3] = {-2, -2, -2};
};

// How a trial's act run ends: killed after the k-th write of its window, at a moment after the window
// opened, or never (the reference run).
struct KillOrder {
    int atStatement = 0;        // > 0: the game kills itself as its statement of that number on the archive begins
    int afterWrites = 0;        // > 0: after that many writes
    double afterSeconds = -1;   // >= 0: that long after the window opened
};

struct ActRun {
    bool killed = false;
    bool windowOpened = false;
    int writes = 0;            // in the window (until it closed, for the reference run)
    int statements = 0;        // on the archive in the window, as the game counted them (the reference run)
    double windowSeconds = 0;  // from its opening to its closing
    int exitCode = -1;
};

ActRun Act(const std::string& data, const std::string& script, KillOrder order) {
    ActRun run;
    ChildInput child = StartProcessWithInput(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"});
    if (child.pid <= 0) return run;
    size_t written = 0;
    while (written < script.size()) {
        const ssize_t n = write(child.writeFd, script.data() + written, script.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    close(child.writeFd);
    child.writeFd = -1;
    WriteWatch watch(data);
    std::string pending;
    Clock::time_point opened;
    bool closed = false, ended = false;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(240);
    while (!ended && Clock::now() < deadline) {
        pollfd p{child.readFd, POLLIN, 0};
        if (poll(&p, 1, run.windowOpened && !closed ? 0 : 2) > 0) {
            char buf[4096];
            const ssize_t n = read(child.readFd, buf, sizeof buf);
            if (n <= 0) {
                ended = true;
            } else {
                pending.append(buf, static_cast<size_t>(n));
            }
        }
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (line == "KILLTRIAL window open" && !run.windowOpened) {
                run.windowOpened = true;
                opened = Clock::now();
                watch.Changed();
            } else if (line.rfind("KILLTRIAL statements ", 0) == 0) {
                run.statements = std::atoi(line.c_str() + 21);
            } else if (line == "KILLTRIAL window close" && run.windowOpened && !closed) {
                closed = true;
                run.windowSeconds = std::chrono::duration<double>(Clock::now() - opened).count();
            }
        }
        if (!run.windowOpened) continue;
        if (watch.Changed() && !closed) ++run.writes;
        const bool byWrites = order.afterWrites > 0 && run.writes >= order.afterWrites;
        const bool byTime = order.afterSeconds >= 0 && std::chrono::duration<double>(Clock::now() - opened).count() >= order.afterSeconds;
        if (byWrites || byTime) {
            Kill(child);
            run.killed = true;
            return run;
        }
    }
    int status = 0;
    if (!ended) kill(child.pid, SIGKILL);
    waitpid(child.pid, &status, 0);
    close(child.readFd);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The local game server of a path whose folder's harness.txt asks for it ("server"): its state as
// setup.txt left it is kept, and each run of act.txt starts the server again from that state, on a free
// loopback port, so that every trial meets the same server; the game's runs reach it through the
// settings it writes (LEXORA_SETTINGS).
class TrialServer {
public:
    explicit TrialServer(const fs::path& root) : root_(root), settings_((root / "game-settings.json").string()) {}
    ~TrialServer() {
        Stop();
        unsetenv("LEXORA_SETTINGS");
    }
    bool Start() {
        Stop();
        child_ = StartProcessWithInput(LEXORA_SERVER_EXECUTABLE, {"--data-dir", (root_ / "server").string(), "--game-settings",
                                                                  std::string(LEXORA_BUILD_ASSETS) + "/Settings.json", "--write-settings", settings_});
        std::string line;
        const bool up = child_.pid > 0 && ReadLine(child_.readFd, line, 30) && std::regex_search(line, std::regex("listening on"));
        if (up) setenv("LEXORA_SETTINGS", settings_.c_str(), 1);
        return up;
    }
    void Stop() {
        if (child_.pid > 0) Kill(child_);
        child_ = {};
    }
    // The server's state now becomes the state each Restart begins from.
    void Keep() {
        Stop();
        CopyFolder(root_ / "server", root_ / "server-kept");
    }
    bool Restart() {
        Stop();
        CopyFolder(root_ / "server-kept", root_ / "server");
        return Start();
    }

private:
    fs::path root_;
    std::string settings_;
    ChildInput child_;
};

// The words of the path folder's harness.txt ("server": the path plays against the local game server;
// "chest": the treasure chest plays, instead of being quieted as for every other path; "conserves": the
// paid figure keeps its value through the act, a worth turned into another form).
bool HarnessAsks(const fs::path& folder, const std::string& word) {
    std::istringstream words(ReadFile(folder / "harness.txt"));
    for (std::string w; words >> w;) {
        if (w == word) return true;
    }
    return false;
}

struct Tally {
    int trials = 0, right = 0, lost = 0, twice = 0, unreadable = 0;
};

class KillTrialTest : public ::testing::TestWithParam<std::string> {};

TEST_P(KillTrialTest, EveryKillLeavesTheRewardPaidOnceOrNotEarned) {
    const fs::path folder = kPaths / GetParam();
    const std::string setup = ReadFile(folder / "setup.txt"), act = ReadFile(folder / "act.txt");
    const std::string settle = ReadFile(folder / "settle.txt"), measure = ReadFile(folder / "measure.txt");
    ASSERT_FALSE(act.empty() || measure.empty()) << folder;
    ASSERT_NE(act.find("killtrial window open"), std::string::npos) << "act.txt opens no kill window";

    TempDir dir;
    const std::string player = (dir.Path() / "player").string();
    auto first = Game(player, "frames 300\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    QuietSignInReminder(player);
    if (HarnessAsks(folder, "chest")) LetTreasureChestPlay(player);
    std::optional<TrialServer> server;
    if (HarnessAsks(folder, "server")) {
        server.emplace(dir.Path());
        ASSERT_TRUE(server->Start()) << "the local game server did not start";
    }
    // setup.txt: one run of the game per part, the parts split by lines "restart".
    std::istringstream lines(setup);
    std::string part;
    auto runPart = [&] {
        if (part.find_first_not_of(" \n") == std::string::npos) return;
        auto r = Game(player, part + "quit\n");
        ASSERT_EQ(r.exitCode, 0) << part << r.err.substr(0, 3000);
        part.clear();
    };
    for (std::string line; std::getline(lines, line);) {
        if (line == "restart") {
            runPart();
        } else {
            part += line + "\n";
        }
    }
    runPart();
    if (server) server->Keep();
    // Each run of act.txt, and the measure of the untouched player, meets the server as setup left it.
    auto serverAnew = [&] {
        if (server) {
            ASSERT_TRUE(server->Restart()) << "the local game server did not start again";
        }
    };

    const std::string trial = (dir.Path() / "trial").string();
    auto measureOn = [&](const std::string& data) -> std::optional<Figures> {
        auto r = Game(data, measure + "quit\n");
        if (r.exitCode < 0) return std::nullopt;
        return ParseFigures(r.out);
    };
    CopyFolder(player, trial);
    serverAnew();
    const std::optional<Figures> before = measureOn(trial);
    ASSERT_TRUE(before) << "measure.txt printed no KILLTRIAL line";

    CopyFolder(player, trial);
    serverAnew();
    const ActRun reference = Act(trial, act + "quit\n", {});
    ASSERT_TRUE(reference.windowOpened && reference.exitCode == 0) << "act.txt did not run through, status " << reference.exitCode;
    if (!server) {
        // The act itself earns (a page that stood in its way would leave the earning to settle.txt, and
        // the kills would land where nothing happens); measured on a copy, as settle.txt goes on from
        // the act's end.
        const std::string acted = (dir.Path() / "acted").string();
        CopyFolder(trial, acted);
        const std::optional<Figures> actOnly = measureOn(acted);
        ASSERT_TRUE(actOnly);
        ASSERT_FALSE(*actOnly == *before) << "act.txt alone earned nothing: earned=" << actOnly->earned << " paid=" << actOnly->paid;
    }
    auto settled = Game(trial, settle + "quit\n");
    ASSERT_EQ(settled.exitCode, 0) << settled.err.substr(0, 3000);
    const std::optional<Figures> after = measureOn(trial);
    ASSERT_TRUE(after);
    ASSERT_FALSE(*after == *before) << "act.txt earned nothing: earned=" << after->earned << " paid=" << after->paid;
    // A reward path that takes its price and pays nothing is lost whatever the kills do ("conserves": a
    // path that turns what is held into another form of the same worth, a merge).
    if (!HarnessAsks(folder, "conserves")) {
        ASSERT_NE(after->paid, before->paid) << "act.txt paid nothing: earned " << before->earned << " -> " << after->earned
                                             << ", paid " << before->paid << " -> " << after->paid;
    }

    const int trials = std::max(1, EnvInt("LEXORA_KILLTRIAL_TRIALS", 2));
    std::mt19937 rng(static_cast<uint32_t>(EnvInt("LEXORA_KILLTRIAL_SEED", 116)) + static_cast<uint32_t>(std::hash<std::string>{}(GetParam())));
    Tally tally;
    for (int i = 0; i < trials; ++i) {
        KillOrder order;
        if (i % 2 == 0 && reference.statements > 0) {
            order.atStatement = std::uniform_int_distribution<int>(1, reference.statements)(rng);
        } else if (i % 2 == 0) {
            order.afterWrites = std::uniform_int_distribution<int>(1, std::max(1, reference.writes))(rng);
        } else {
            order.afterSeconds = std::uniform_real_distribution<double>(0, std::max(0.05, reference.windowSeconds * 1.1))(rng);
        }
        CopyFolder(player, trial);
        serverAnew();
        Act(trial, (order.atStatement > 0 ? "killtrial kill-at " + std::to_string(order.atStatement) + "\n" : std::string()) + act + "quit\n", order);
        ++tally.trials;
        const std::string how = order.atStatement > 0   ? "at statement " + std::to_string(order.atStatement)
                                : order.afterWrites > 0 ? "after write " + std::to_string(order.afterWrites)
                                                        : "at " + std::to_string(order.afterSeconds) + " s";
        if (!ArchiveWhole(trial)) {
            ++tally.unreadable;
            ADD_FAILURE() << "trial " << i << " (" << how << "): the archive fails its integrity check";
            continue;
        }
        auto restarted = Game(trial, settle + "quit\n");
        ProcessResult measured;
        if (restarted.exitCode >= 0) measured = Game(trial, measure + "quit\n");
        const std::optional<Figures> got = measured.exitCode < 0 ? std::nullopt : ParseFigures(measured.out);
        if (!got) {
            ++tally.unreadable;
            const std::string& err = restarted.exitCode < 0 ? restarted.err : measured.err;
            ADD_FAILURE() << "trial " << i << " (" << how << "): the game did not start again (settle status " << restarted.exitCode
                          << ", measure status " << measured.exitCode << ")\n" << err.substr(err.size() > 3000 ? err.size() - 3000 : 0);
            continue;
        }
        if (*got == *before || *got == *after) {
            ++tally.right;
        } else if (got->paid > after->paid) {
            ++tally.twice;
            ADD_FAILURE() << "trial " << i << " (" << how << "): paid twice, earned=" << got->earned << " paid=" << got->paid
                          << " (before " << before->earned << "/" << before->paid << ", after " << after->earned << "/" << after->paid << ")";
        } else {
            ++tally.lost;
            ADD_FAILURE() << "trial " << i << " (" << how << "): lost, earned=" << got->earned << " paid=" << got->paid << " (before "
                          << before->earned << "/" << before->paid << ", after " << after->earned << "/" << after->paid << ")";
        }
    }
    std::cout << "killtrial " << GetParam() << ": trials " << tally.trials << " right " << tally.right << " lost " << tally.lost
              << " paid-twice " << tally.twice << " unreadable " << tally.unreadable << " (statements " << reference.statements << ", writes " << reference.writes << ", window "
              << reference.windowSeconds << " s)" << std::endl;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Paths, KillTrialTest, ::testing::ValuesIn(PathNames()), TestName);

}  // namespace
}  // namespace lexora::testing
