/*
 * Runs child programs for end-to-end tests, exchanges text with them through pipes, and edits a
 * game's data folder so that one-time pop-ups stay off the pages under test. RunProcess drives a
 * child to its end, while StartProcessWithInput hands out a live ChildInput that ReadLine and
 * ReadUntil read from and Kill ends. The Quiet functions write to two stores in the data folder,
 * prefs.db through PlayerPrefsStore and Dynamic.db through SQLite, some after looking up the event
 * of a date in the packaged static database. They belong before the game run they are meant for,
 * and the Dynamic.db writes need a file that already exists. The chest's mark file ties the two
 * halves together: RunProcess looks for it and quiets the chest of the script's date before it
 * forks.
 */
#include "support/Process.h"

#include "engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <iterator>
#include <fstream>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

namespace lexora::testing {

// The game reads it when no download replaced it (the data folder holds no copy of it).
std::string PackagedStaticDatabase() { return std::string(LEXORA_BUILD_ASSETS) + "/Static.db"; }

namespace {

// In a forked child: becomes the program, or ends with status 127.
[[noreturn]] void Exec(const std::string& program, const std::vector<std::string>& args) {
    // execvp wants a null-terminated array of non-const pointers, with the program's name first.
    // The pointers borrow from program and args, which stay alive until the process image is
    // replaced; the const_cast is there for the signature.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(program.c_str(), argv.data());
    // Reached when execvp failed. _exit skips the exit handlers and stdio buffers the child copied
    // from the test process, which exit would run and flush a second time.
    _exit(127);
}


// The days from 1970-01-01 to the civil date.
int64_t DaysFromCivil(int y, int m, int d) {
    // The year is counted from March, so that the leap day falls at its end: January and February
    // belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe
    // 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Division truncates toward zero, so a negative year is
    // shifted by 399 first to round down, which keeps yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The one place that spells the mark's path: QuietSignInReminder creates the file,
// TreasureChestQuieted tests for it and LetTreasureChestPlay removes it.
std::string ChestQuietMark(const std::string& dataDir) { return dataDir + "/.quiet-treasure-chest"; }

// The data folder of a game's arguments ("--data-dir DIR"), and the script's text ("--script FILE" or the
// input for "-").
std::string ArgAfter(const std::vector<std::string>& args, const std::string& name) {
    // Stopping one short of the end keeps args[i + 1] in range: a name that comes last has no
    // value and gives the empty string, the same as a name that is absent. The first occurrence
    // wins.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) return args[i + 1];
    }
    return "";
}

// Moves the chest's quieting to the date a script plays on, since QuietSignInReminder could only
// quiet the chest of the real day. Nothing changes without a data folder, without the mark in it,
// or without a clock line in the script.
void QuietChestOfScript(const std::vector<std::string>& args, const std::string& input) {
    const std::string data = ArgAfter(args, "--data-dir");
    if (data.empty() || !TreasureChestQuieted(data)) return;
    std::string script = ArgAfter(args, "--script");
    if (script != "-") {
        // A script that cannot be opened reads as empty text, which holds no clock line, so the
        // chest's preferences stay as they are.
        std::ifstream file(script);
        script.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } else {
        script = input;
    }
    int y = 0, m = 0, d = 0;
    if (ScriptClockDate(script, y, m, d)) QuietTreasureChest(data, y, m, d);
}

}  // namespace

// Feeds the input and drains both outputs in one poll loop, because doing them in turn could leave
// parent and child each waiting on a full pipe. A failed pipe or fork returns the default result
// with exitCode -1; a program that could not be executed shows as 127, from Exec.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         const std::map<std::string, std::string>& env, int timeoutSeconds) {
    ProcessResult result;
    // Has to come before the fork: the child may read the chest's preferences as soon as it
    // starts.
    QuietChestOfScript(args, input);
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) || pipe(outPipe) || pipe(errPipe)) return result;
    pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        // Descriptors 0, 1 and 2 now hold the ends the child needs. If it kept its copy of
        // inPipe[1], it would never see the end of its own standard input.
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
        setenv("LEXORA_VERBOSE", "1", 1);
        for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        Exec(program, args);
    }
    // The parent drops the child's ends. While it held a writing end of outPipe or errPipe, the
    // reads below would never report the end of the output.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    // A child may exit before it has read its input. With SIGPIPE ignored, the write fails with an
    // error that the loop handles, instead of ending the test process. The setting holds for the
    // whole process and stays after the return.
    signal(SIGPIPE, SIG_IGN);
    size_t written = 0;
    if (input.empty()) {
        // Closed at once, so that a child that reads standard input meets its end instead of
        // waiting. The -1 marks the descriptor as closed for the loop and for the cleanup after
        // it.
        close(inPipe[1]);
        inPipe[1] = -1;
    } else {
        // A blocking write of a long input would stall here while the child itself waits for its
        // output to be read. Non-blocking, write takes what fits and the loop goes on from
        // written.
        fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool outOpen = true, errOpen = true;
    char buf[65536];
    while (outOpen || errOpen) {
        // Rebuilt on each pass, because the descriptors to watch shrink as streams close. The loop
        // ends when both outputs have ended, even if some input is still unsent.
        std::vector<pollfd> fds;
        if (outOpen) fds.push_back({outPipe[0], POLLIN, 0});
        if (errOpen) fds.push_back({errPipe[0], POLLIN, 0});
        if (inPipe[1] >= 0) fds.push_back({inPipe[1], POLLOUT, 0});
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        // Out of time: the child is killed and the output gathered so far is kept. Ended by a
        // signal, it gets exitCode -1 below.
        if (left <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        // Covers both a timeout and an interrupted poll; the next pass measures the time left
        // again and decides.
        if (poll(fds.data(), fds.size(), left) <= 0) continue;
        for (auto& p : fds) {
            if (!p.revents) continue;
            if (p.fd == inPipe[1]) {
                ssize_t n = write(inPipe[1], input.data() + written, input.size() - written);
                if (n > 0) written += static_cast<size_t>(n);
                // Closing the pipe after the last byte is what tells the child its input is
                // complete. A write error, such as a child that no longer reads, ends the input
                // the same way.
                if (n < 0 || written >= input.size()) {
                    close(inPipe[1]);
                    inPipe[1] = -1;
                }
                continue;
            }
            // A hang-up leads here too: read first hands over what is still buffered and then
            // returns 0, so output written just before the child's exit is not lost.
            ssize_t n = read(p.fd, buf, sizeof buf);
            if (n <= 0) {
                if (p.fd == outPipe[0]) outOpen = false;
                else errOpen = false;
                continue;
            }
            (p.fd == outPipe[0] ? result.out : result.err).append(buf, static_cast<size_t>(n));
        }
    }
    if (inPipe[1] >= 0) close(inPipe[1]);
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    // Reaps the child, so that no zombie stays behind, and fetches the status that tells a normal
    // exit from a death by signal.
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

namespace {
// The hook lives in a function-local static, built on first use, so SetBeforeFork also works when
// called during the static initialization of another source file.
std::function<void()>& BeforeFork() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void SetBeforeFork(std::function<void()> hook) { BeforeFork() = std::move(hook); }

// The hook runs in the parent, before the pipe and the fork. The caller owns the returned readFd
// and has to reap the pid; a failed pipe or fork returns pid -1 with nothing left open.
ChildWriter ForkWriter(const std::function<void(int)>& body) {
    if (BeforeFork()) BeforeFork()();
    int pipefd[2];
    if (pipe(pipefd) != 0) return {};
    pid_t pid = fork();
    if (pid < 0) {
        close(pipefd[0]);
        close(pipefd[1]);
        return {};
    }
    if (pid == 0) {
        close(pipefd[0]);
        body(pipefd[1]);
        // Ends the child without the test program's exit handlers and without flushing stdio, so
        // body should write through its descriptor or flush its own streams.
        _exit(0);
    }
    // With this copy closed, the child holds the writing end, and the reader sees the end of the
    // data once the child exits or is killed.
    close(pipefd[1]);
    return {pid, pipefd[0]};
}

int StartProcess(const std::string& program, const std::vector<std::string>& args) {
    pid_t pid = fork();
    // Returns in the parent with the child's pid, and also with -1 when the fork failed. The child
    // goes on below, keeps the test's standard input, and never returns, as Exec does not.
    if (pid != 0) return pid;
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    Exec(program, args);
}

// Gives the caller the parent's ends of both pipes. They and the pid stay the caller's until Kill
// releases them; closing writeFd alone gives the child the end of its input.
ChildInput StartProcessWithInput(const std::string& program, const std::vector<std::string>& args) {
    int in[2], out[2];
    if (pipe(in) != 0) return {};
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return {};
    }
    pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        return {};
    }
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        // The originals go once they are duplicated. A leftover in[1] in the child would keep its
        // standard input open after the parent closed writeFd.
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        Exec(program, args);
    }
    close(in[0]);
    close(out[1]);
    signal(SIGPIPE, SIG_IGN);
    return {pid, in[1], out[0]};
}

// The deadline covers the whole line, not each byte. On false, line holds whatever came before the
// end or the timeout.
bool ReadLine(int fd, std::string& line, int timeoutSeconds) {
    line.clear();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        const int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, left) <= 0) continue;
        char c;
        // Reads byte by byte so that nothing past the newline is taken: there is no buffer to
        // carry over, and the next call starts exactly at the next line.
        if (read(fd, &c, 1) != 1) return false;
        if (c == '\n') return true;
        line.push_back(c);
    }
}

// Each line gets the full timeoutSeconds anew, so a child that keeps printing can hold this call
// for longer than that. The line that satisfies done is part of the returned text.
std::string ReadUntil(const ChildInput& child, const std::function<bool(const std::string& line)>& done,
                      int timeoutSeconds) {
    std::string out;
    for (std::string line; ReadLine(child.readFd, line, timeoutSeconds);) {
        out += line + "\n";
        if (done(line)) break;
    }
    return out;
}

int Kill(ChildInput& child) {
    // A child that never started has no pid: kill(-1) would reach every process of the user.
    int status = 0;
    // The kill comes before the pipes close, so the child cannot react to the end of its input by
    // finishing in an orderly way. waitpid then reaps it.
    if (child.pid > 0) {
        kill(child.pid, SIGKILL);
        waitpid(child.pid, &status, 0);
    }
    if (child.writeFd >= 0) close(child.writeFd);
    if (child.readFd >= 0) close(child.readFd);
    // Back to pid and descriptors of -1, so a second call does nothing and returns 0, and cannot
    // close descriptor numbers that have since been reused.
    child = ChildInput{};
    return status;
}

// Walks the entries between colons: for "/a:/b" it tries "/a", moves start to 3, then takes "/b"
// as the rest and stops. Empty entries are skipped, and an unset PATH means not found.
bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        std::string dir = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((std::filesystem::path(dir) / name).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

Xvfb::Xvfb() {
    // The first number tried depends on the process id, so that tests running side by side tend to
    // start apart: pid 1234 begins at 90 + 34 = 124. If no number up to 199 works, pid_ stays -1
    // and Running() is false.
    for (int n = 90 + static_cast<int>(getpid() % 50); n < 200; ++n) {
        if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
        pid_t pid = fork();
        if (pid == 0) {
            execlp("Xvfb", "Xvfb", (":" + std::to_string(n)).c_str(), "-screen", "0", "800x1000x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100; ++i) {
            // The server's socket shows that it has started, so the constructor returns once
            // clients have something to connect to. It looks 100 times, 50 ms apart, which allows
            // about 5 seconds before the next number is tried.
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                display_ = n;
                pid_ = pid;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

Xvfb::~Xvfb() {
    if (pid_ <= 0) return;
    // SIGTERM, not SIGKILL, lets the server remove its lock file and socket, which the constructor
    // checks when it picks a number. The wait then reaps it.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

void QuietSignInReminder(const std::string& dataDir) {
    engine::PlayerPrefsStore prefs(dataDir + "/prefs.db");
    // The reminder's next time, in server seconds: far ahead.
    prefs.SetString("FBRecomondTime", "32503680000");
    // Saved before the calls below, several of which open stores of their own on the same
    // prefs.db.
    prefs.Save();
    // The battle pass is not part of this list: tests that need it quiet call
    // QuietBattlePassPopUps themselves.
    QuietButterflyPopUps(dataDir);
    QuietPortraitPopUps(dataDir);
    QuietHomeGifts(dataDir);
    QuietMedalMissions(dataDir);
    QuietThemeRewards(dataDir);
    QuietRatePrompt(dataDir);
    QuietOfferPacks(dataDir);
    // The week most driver tests play (12 to 18 January 2026).
    QuietWheelPopUps(dataDir, "2026-01-12");
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    QuietTreasureChest(dataDir, utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    // The file's existence is the signal, not its text. From now on RunProcess also quiets the
    // chest of the date a script sets.
    std::ofstream(ChestQuietMark(dataDir)) << "The treasure chest of the dates the scripts set is quieted.\n";
    QuietMiniPassPopUps(dataDir);
    QuietChampionshipTutorials(dataDir);
}

void QuietChampionshipTutorials(const std::string& dataDir) {
    sqlite3* db = nullptr;
    // Opened without the create flag, so a folder with no Dynamic.db fails here instead of gaining
    // an empty one. sqlite3_close runs in either case, because a failed open usually still returns
    // a handle to release.
    if (sqlite3_open_v2((dataDir + "/Dynamic.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // Deleting before inserting replaces whatever the game or an earlier call stored, so
        // repeated calls leave one row for each key.
        sqlite3_exec(db,
                     "DELETE FROM PlayerPrefsData WHERE PrefsKey IN ('GuideTourStart', 'GuideTourCup', 'GuideTourChangeName');"
                     "INSERT INTO PlayerPrefsData (PrefsKey, NumValue, TextValue) VALUES ('GuideTourStart', 0, ''), ('GuideTourCup', 0, ''),"
                     " ('GuideTourChangeName', 0, '');",
                     nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    engine::PlayerPrefsStore prefs(dataDir + "/prefs.db");
    if (prefs.GetInt("GuideTourSeason", 0) == 0) prefs.SetInt("GuideTourSeason", 1);
    prefs.Save();
}

void QuietMiniPassPopUps(const std::string& dataDir, const std::string& at) {
    // The schedule's times read "yyyy/MM/dd HH:mm:ss": compared as texts.
    std::string when = at;
    if (when.empty()) {
        const std::time_t now = std::time(nullptr);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", std::gmtime(&now));
        when = text;
    }
    // Turns "2026-01-12T10:00:00Z" into "2026/01/12 10:00:00": 19 characters drop a zone suffix,
    // and the loop swaps the separators. With fixed-width, zero-padded fields, text order equals
    // time order, which the query below relies on.
    std::string key = when.substr(0, 19);
    for (char& c : key) {
        if (c == '-') c = '/';
        if (c == 'T') c = ' ';
    }
    // Stays -1 when no pass is open at that time. The guide rows are then written with -1, and the
    // token counts are left alone.
    int pass = -1;
    sqlite3* config = nullptr;
    if (sqlite3_open_v2(PackagedStaticDatabase().c_str(), &config, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // The window includes its start and excludes its end, so a moment on the border of two
        // adjoining passes belongs to the later one. Should windows overlap, the first row of the
        // table wins.
        if (sqlite3_prepare_v2(config, "SELECT id FROM MiniBPOpenConfig WHERE startTime <= ?1 AND ?1 < endTime AND id > 0 ORDER BY rowid LIMIT 1", -1,
                               &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) pass = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(config);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir + "/Dynamic.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    const std::string id = std::to_string(pass);
    // The pass is also filled past its last stage, so its levels lay no shells in the place of other
    // events' collectibles, and its settle page counts as shown.
    const std::string sql =
        "DELETE FROM PlayerPrefsData WHERE PrefsKey IN ('MiniBP_GuideActivityOpen', 'MiniBP_GuideRewardCollect', 'MiniBP_SettleReward');"
        "INSERT INTO PlayerPrefsData (PrefsKey, NumValue, TextValue) VALUES ('MiniBP_GuideActivityOpen', " + id + ", ''), ('MiniBP_GuideRewardCollect', " + id +
        ", ''), ('MiniBP_SettleReward', " + id + ", '');";
    if (pass > 0) {
        // The pass's tokens join those stored (a count a test stored for this pass is kept).
        nlohmann::json tokens = nlohmann::json::object();
        sqlite3_stmt* read = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT TextValue FROM PlayerPrefsData WHERE PrefsKey = 'MiniBP_TokenCount'", -1, &read, nullptr) == SQLITE_OK &&
            sqlite3_step(read) == SQLITE_ROW) {
            if (const unsigned char* text = sqlite3_column_text(read, 0)) {
                // The stored value is a JSON object from pass id to token count. With exceptions
                // off, unreadable text yields a value that is not an object, and tokens stays
                // empty instead of the parse throwing.
                auto stored = nlohmann::json::parse(reinterpret_cast<const char*>(text), nullptr, false);
                if (stored.is_object()) tokens = stored;
            }
        }
        sqlite3_finalize(read);
        if (!tokens.contains(id)) tokens[id] = 1000000;
        sqlite3_exec(db, "DELETE FROM PlayerPrefsData WHERE PrefsKey = 'MiniBP_TokenCount'", nullptr, nullptr, nullptr);
        sqlite3_stmt* write = nullptr;
        if (sqlite3_prepare_v2(db, "INSERT INTO PlayerPrefsData (PrefsKey, NumValue, TextValue) VALUES ('MiniBP_TokenCount', 0, ?1)", -1,
                               &write, nullptr) == SQLITE_OK) {
            const std::string text = tokens.dump();
            // The JSON is bound as a parameter because its text may hold quotes; the id in the
            // statement above is a plain number and can be joined in directly.
            sqlite3_bind_text(write, 1, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(write);
        }
        sqlite3_finalize(write);
    }
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Counts whole weeks from the constant's base date. With "2025/1/6;10;" and the date 2025-01-20,
// 14 days make 2 weeks, and the id is 12. A constant that is missing or does not parse gives 0,
// which QuietTreasureChest takes as nothing to do.
int TreasureChestIdOn(const std::string& dataDir, int year, int month, int day) {
    sqlite3* db = nullptr;
    std::string constant;
    if (sqlite3_open_v2(PackagedStaticDatabase().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Value FROM ConstantConfig WHERE Id = 29", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            if (const unsigned char* text = sqlite3_column_text(statement, 0)) constant = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    // "yyyy/M/d;baseId;..."
    int by = 0, bm = 0, bd = 0, baseId = 0;
    if (std::sscanf(constant.c_str(), "%d/%d/%d;%d;", &by, &bm, &bd, &baseId) != 4) return 0;
    const int64_t days = DaysFromCivil(year, month, day) - DaysFromCivil(by, bm, bd);
    return baseId + static_cast<int>(days / 7);
}

void QuietTreasureChest(const std::string& dataDir, int year, int month, int day) {
    const int id = TreasureChestIdOn(dataDir, year, month, day);
    if (id == 0) return;
    engine::PlayerPrefsStore prefs(dataDir + "/prefs.db");
    // One chest is stored at a time, so a call for another date replaces the one before: the
    // script's date in RunProcess overrides today's from QuietSignInReminder.
    prefs.SetInt("ChestCurrentId", id);
    // Past the last stage: the chest takes no more progress and plays no gain.
    prefs.SetInt("ChestCurrentProgress", 99);
    prefs.SetInt("ChestCurrentProgressLength", 0);
    prefs.SetInt("ChestFinishBQ", 1);
    prefs.Save();
}

bool TreasureChestQuieted(const std::string& dataDir) { return std::filesystem::exists(ChestQuietMark(dataDir)); }

bool ScriptClockDate(const std::string& script, int& year, int& month, int& day) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        // The leading space in the pattern matches any run of whitespace, even none, so indented
        // lines count. "clock 2026-01-12T10:00" gives 2026, 1 and 12, and the rest of the line is
        // ignored. Use the three values only when the result is true, since a partial match may
        // already have set some.
        if (std::sscanf(line.c_str(), " clock %d-%d-%d", &year, &month, &day) == 3) return true;
    }
    return false;
}

void LetTreasureChestPlay(const std::string& dataDir) {
    std::error_code ignored;
    // The mark goes along with the preferences, or the next RunProcess with a clock line would
    // quiet the chest again. The error code keeps a folder without the mark from throwing.
    std::filesystem::remove(ChestQuietMark(dataDir), ignored);
    engine::PlayerPrefsStore prefs(dataDir + "/prefs.db");
    for (const char* key : {"ChestCurrentId", "ChestCurrentProgress", "ChestCurrentProgressLength", "ChestCurrentTaskId", "ChestFinishBQ"}) {
        prefs.DeleteKey(key);
    }
    prefs.Save();
}


void QuietMedalMissions(const std::string& dataDir) {
    engine::PlayerPrefsStore prefs(dataDir + "/prefs.db");
    // An absent guide reads as 0 and is set to -1 like any value below 2, so calling this again
    // changes nothing.
    if (prefs.GetInt("GuideMedalShowed", 0) < 2) prefs.SetInt("GuideMedalShowed", -1);
    prefs.Save();
}

void QuietRatePrompt(const std::string& dataDir) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir + "/Dynamic.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db,
                 "DELETE FROM PlayerPrefsData WHERE PrefsKey = 'GuideRateGotoStore';"
                 "INSERT INTO PlayerPrefsData (PrefsKey, NumValue, TextValue) VALUES ('GuideRateGotoStore', 1, '');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void QuietThemeRewards(const std::string& dataDir) {
    engine::PlayerPrefsStore prefs(dataDir + "/prefs.db");
    // Must come before the write: replacing a stored list would take away themes the player
    // already owns.
    if (prefs.HasKey("OwnedThemes")) return;
    sqlite3* db = nullptr;
    std::string owned;
    if (sqlite3_open_v2(PackagedStaticDatabase().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Id FROM ThemeConfig WHERE ThemeType = 0 ORDER BY Id", -1, &select, nullptr) == SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW) owned += (owned.empty() ? "" : "&") + std::to_string(sqlite3_column_int(select, 0));
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    // The ids are joined as in "1&4&7". If the table cannot be read or has no such theme, the key
    // stays absent and a later call can still fill it.
    if (owned.empty()) return;
    prefs.SetString("OwnedThemes", owned);
    prefs.Save();
}

void QuietPortraitPopUps(const std::string& dataDir) {
    engine::PlayerPrefsStore prefs(dataDir + "/prefs.db");
    for (const char* key : {"GuideFirstCollect", "GuideCollectTip", "GuideCollectFinish", "GuidePortraitHomeStepOne", "GuidePortraitInfo",
                            "GuidePortraitChip"}) {
        if (!prefs.HasKey(key)) prefs.SetInt(key, 1);
    }
    if (!prefs.HasKey("PortraitArchiveCache")) {
        prefs.SetString("PortraitArchiveCache", R"({"NeedPopups":false,"CaseCache":1,"EntryShowPopups":false})");
    } else {
        // A first run that saw the window open saved a record that still owes its introduction.
        auto record = nlohmann::json::parse(prefs.GetString("PortraitArchiveCache"), nullptr, false);
        // A record without CaseCache counts as 1. Records of another case, and text that does not
        // parse, are left as they are.
        if (record.is_object() && record.value("CaseCache", 1) == 1) {
            record["CaseCache"] = 1;
            record["NeedPopups"] = false;
            record["EntryShowPopups"] = false;
            prefs.SetString("PortraitArchiveCache", record.dump());
        }
    }
    prefs.Save();
}

void QuietButterflyPopUps(const std::string& dataDir) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir + "/Dynamic.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    // The first season announced, the start guide shown, and a butterfly hatched in every scene (so the
    // entry guide, offered until the first hatch, stays away).
    const char* sql =
        "DELETE FROM PlayerPrefsData WHERE PrefsKey IN ('butterflyactiveid', 'guidebutterflystart');"
        "INSERT INTO PlayerPrefsData (PrefsKey, NumValue, TextValue) VALUES ('butterflyactiveid', 1, ''), ('guidebutterflystart', 1, '');"
        "UPDATE ButterflySceneLocalData SET HatchCount = 1 WHERE HatchCount < 1;";
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void QuietHomeGifts(const std::string& dataDir) {
    {
        engine::PlayerPrefsStore prefs(dataDir + "/prefs.db");
        prefs.SetInt("GiftIsGet", 1);
        prefs.SetString("LastSignTime", "12/31/2098");
        prefs.Save();
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir + "/Dynamic.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db,
                 "DELETE FROM PlayerPrefsData WHERE PrefsKey = 'ClaimedWelcomeGift';"
                 "INSERT INTO PlayerPrefsData (PrefsKey, NumValue, TextValue) VALUES ('ClaimedWelcomeGift', 1, '');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void QuietOfferPacks(const std::string& dataDir) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir + "/Dynamic.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    // Every ice-break row and every holiday type and week number (weeks from 2024 on) shown, and a loop
    // pack current until the year 2098 (its start in ticks), so no pack is offered.
    std::string iceBreak, holiday;
    for (int id = 0; id < 100; ++id) iceBreak += (id ? "," : "") + std::to_string(id);
    for (int week = 0; week <= 4000; ++week) holiday += (week ? "," : "") + std::to_string(week);
    // Ticks are 100 ns units counted from the year 1: the Unix seconds of the day, plus the
    // 62135596800 seconds from year 1 to 1970, times ten million. The result, about 6.6e17, fits
    // in 64 bits.
    const int64_t start2098 = (4070822400LL + 62135596800LL) * 10000000LL;  // 2098-12-31
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"IceBreakBundle", iceBreak},
        {"HolidayPackBundle", holiday},
        {"LoopPackCurrentProductId", "com.lexora.loop_pack"},
        {"LoopPackCurrentProductIdStartTime", std::to_string(start2098)},
    };
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "DELETE FROM PlayerPrefsData WHERE PrefsKey = ?", -1, &del, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO PlayerPrefsData (PrefsKey, NumValue, TextValue) VALUES (?, 0, ?)", -1, &ins, nullptr);
    for (const auto& [key, value] : keys) {
        // A statement that failed to prepare is null and is skipped. The reset after each step is
        // needed before the same statement can take the next key's values.
        if (del) {
            sqlite3_bind_text(del, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(del);
            sqlite3_reset(del);
        }
        if (ins) {
            sqlite3_bind_text(ins, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, value.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
    }
    sqlite3_finalize(del);
    sqlite3_finalize(ins);
    sqlite3_close(db);
}

// Gives 0 when the constant or the date does not parse, which QuietWheelPopUps takes as a reason
// to write nothing.
int WheelIdOfWeek(const std::string& date) {
    sqlite3* db = nullptr;
    std::string constant;
    if (sqlite3_open_v2(PackagedStaticDatabase().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Value FROM ConstantConfig WHERE Id = 30", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            if (const unsigned char* text = sqlite3_column_text(stmt, 0)) constant = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    // "base date;base id;window": the week's id as the wheel counts it (weeks since the base date, 1 to 52).
    int by = 0, bm = 0, bd = 0, baseId = 0, y = 0, m = 0, d = 0;
    if (std::sscanf(constant.c_str(), "%d/%d/%d;%d;", &by, &bm, &bd, &baseId) != 4) return 0;
    std::string day = date;
    if (day.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
        day = text;
    }
    if (std::sscanf(day.c_str(), "%d-%d-%d", &y, &m, &d) != 3) return 0;
    const int64_t days = DaysFromCivil(y, m, d) - DaysFromCivil(by, bm, bd);
    // Subtracting 1 before the remainder and adding it back makes the ids wrap from 52 to 1 and
    // never reach 0 on the way: with base id 5, week 47 gives 52, week 48 gives 1 and week 50
    // gives 3.
    return static_cast<int>((baseId + days / 7 - 1) % 52) + 1;
}

void QuietWheelPopUps(const std::string& dataDir, const std::string& date) {
    const int id = WheelIdOfWeek(date);
    if (id == 0) return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir + "/Dynamic.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    const std::string sql = "DELETE FROM PlayerPrefsData WHERE PrefsKey = 'WheelLastShownBeginPageID';"
                            "INSERT INTO PlayerPrefsData (PrefsKey, NumValue, TextValue) VALUES ('WheelLastShownBeginPageID', " +
                            std::to_string(id) + ", '');";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void QuietBattlePassPopUps(const std::string& dataDir, const std::string& date) {
    int year = 0, month = 0, day = 0;
    if (date.empty()) {
        const std::time_t now = std::time(nullptr);
        const std::tm* utc = std::gmtime(&now);
        year = utc->tm_year + 1900, month = utc->tm_mon + 1, day = utc->tm_mday;
    } else if (std::sscanf(date.c_str(), "%d-%d-%d", &year, &month, &day) != 3) {
        return;
    }
    // The season whose window holds noon of the day (its times read "yyyy/M/d HH:mm:ss").
    const long long at = (static_cast<long long>(year) * 10000 + month * 100 + day) * 1000000 + 120000;
    const auto stamp = [](const unsigned char* text) {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
        // The -1 lies below every real time: an unreadable end can never hold the day, whereas an
        // unreadable start counts as already past.
        if (!text || std::sscanf(reinterpret_cast<const char*>(text), "%d/%d/%d %d:%d:%d", &y, &mo, &d, &h, &mi, &se) != 6) return -1LL;
        return (static_cast<long long>(y) * 10000 + mo * 100 + d) * 1000000 + h * 10000 + mi * 100 + se;
    };
    int season = 0, slots = 0;
    sqlite3* config = nullptr;
    if (sqlite3_open_v2(PackagedStaticDatabase().c_str(), &config, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(config, "SELECT Id, startTime, endTime, levelCountToReward FROM BattlePassConfig WHERE Id > 0 ORDER BY Id", -1, &stmt,
                               nullptr) == SQLITE_OK) {
            while (season == 0 && sqlite3_step(stmt) == SQLITE_ROW) {
                if (stamp(sqlite3_column_text(stmt, 1)) < at && at < stamp(sqlite3_column_text(stmt, 2))) {
                    season = sqlite3_column_int(stmt, 0);
                    const unsigned char* counts = sqlite3_column_text(stmt, 3);
                    // The table lists the counts with "&" between them, so there is one more slot
                    // than separators: "5&10&15" has two and gives 3. These slots size the four
                    // flag lists of the record.
                    slots = counts ? 1 + static_cast<int>(std::count(counts, counts + std::strlen(reinterpret_cast<const char*>(counts)), '&')) : 0;
                }
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(config);
    // Leaves before the archive is opened for writing, so a day outside the seasons keeps the
    // stored record.
    if (season == 0) return;
    // The parentheses matter: this constructor builds an array of slots times false, while braces
    // would make a two-element array of the number and false.
    const nlohmann::json flags(static_cast<size_t>(slots), false);
    const nlohmann::json record = {{"joinState", 1},
                                   {"joinedChapterId", season},
                                   {"joinedLevelNum", 40100},
                                   {"joinedTagId", "1001"},
                                   {"buyState", 2},
                                   {"buyDateList", nlohmann::json::array()},
                                   {"watchDateAndCounDic", nlohmann::json::object()},
                                   {"freeItemIsUnlockStateList", flags},
                                   {"freeItemHasClaimStateList", flags},
                                   {"payItemIsUnlockStateList", flags},
                                   {"payItemHasClaimStateList", flags},
                                   {"completeNewLevelNumAfterEnterBattlepass", "0"}};
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir + "/Dynamic.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    // The record is replaced whole, so pass progress stored earlier in this folder is gone after
    // this call.
    sqlite3_exec(db, "DELETE FROM PlayerPrefsData WHERE PrefsKey = 'BattlePassArchiveCache'", nullptr, nullptr, nullptr);
    sqlite3_stmt* write = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO PlayerPrefsData (PrefsKey, NumValue, TextValue) VALUES ('BattlePassArchiveCache', 0, ?1)", -1, &write,
                           nullptr) == SQLITE_OK) {
        const std::string text = record.dump();
        sqlite3_bind_text(write, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(write);
    }
    sqlite3_finalize(write);
    sqlite3_close(db);
}

}  // namespace lexora::testing
