// lexora-server: the game server, cloud, file host and definition service on 127.0.0.1, all state in
// "lexora-server.db" of its data folder.
//
//   lexora-server [--data-dir DIR] [--port N] [--content DIR] [--wordnet DIR]
//                 [--game-settings FILE --write-settings FILE]
//                 [--token-life-hours N] [--max-write-keys N] [--max-user-mib N] [--clock TIME]
//       serves until SIGINT or SIGTERM. Id and session tokens live N hours (720 by default); one cloud
//       write stores at most N keys (10000), a user's cloud records hold at most N MiB (16). With --write-settings it writes the game's settings there (those of
//       --game-settings with the server's addresses and a new word-definition key, readable by this user
//       only) once it listens; then it prints "lexora-server: listening on http://127.0.0.1:PORT".
//       With --clock its clock starts at TIME (UTC, YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS][Z]) and runs on
//       from there, so the schedules can be tried at another date.
//   lexora-server --names-server FILE
//       exits 0 when the game settings in FILE name a game server or cloud, 1 when they name none.
//   lexora-server [--data-dir DIR] publish NAME FILE
//       publishes the file's bytes at "/files/NAME".
//   lexora-server [--data-dir DIR] put PATH JSON
//       writes the JSON value at the cloud path, without the rules (an operator's write).
//   lexora-server [--data-dir DIR] compensate DEVICE JSON
//       adds a compensation for the device (the reply's fields as a JSON object) and prints its grant id.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Crypto.h"
#include "server/HttpServer.h"
#include "server/Service.h"

#ifndef LEXORA_SERVER_CONTENT_DIR
#define LEXORA_SERVER_CONTENT_DIR ""
#endif

namespace fs = std::filesystem;
using lexora::server::HttpServer;
using lexora::server::Service;
using lexora::server::ServiceOptions;
using nlohmann::json;

namespace {

constexpr const char* kUsage =
    "usage: lexora-server [--data-dir DIR] [--port N] [--content DIR] [--wordnet DIR]\n"
    "                     [--game-settings FILE --write-settings FILE]\n"
    "                     [--token-life-hours N] [--max-write-keys N] [--max-user-mib N] [--clock TIME]\n"
    "       lexora-server --names-server FILE\n"
    "       lexora-server [--data-dir DIR] publish NAME FILE\n"
    "       lexora-server [--data-dir DIR] put PATH JSON\n"
    "       lexora-server [--data-dir DIR] compensate DEVICE JSON\n";

// The settings keys that name the game's servers.
constexpr const char* kServerKeys[] = {"ServerFunctionUrl", "NewServerFunctionUrl", "CloudDatabaseUrl", "CloudAuthUrl"};

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/lexora-server";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/lexora-server";
    return "lexora-server-data";
}

std::string ReadFile(const std::string& path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    *ok = static_cast<bool>(in);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

json ReadSettings(const std::string& path) {
    bool ok = false;
    json settings = json::parse(ReadFile(path, &ok), nullptr, false);
    return settings.is_object() ? settings : json::object();
}

// Writes the text to the path through a file beside it readable by this user only, then renames it.
bool WritePrivate(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    FILE* out = std::fopen(temporary.c_str(), "w");
    if (!out) return false;
    chmod(temporary.c_str(), 0600);
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    std::fclose(out);
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// A word-definition key as the game expects it: 32 upper-case hexadecimal digits.
std::string NewDictionaryKey() {
    std::string key = lexora::server::Crypto::RandomHex(16);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

int Fail(const std::string& message) {
    std::cerr << "lexora-server: " << message << "\n";
    return 1;
}

// A wrong command line: the message and the usage, status 2.
int BadUsage(const std::string& message) {
    std::cerr << "lexora-server: " << message << "\n" << kUsage;
    return 2;
}

// A whole number from 1 to 10^9; none otherwise.
std::optional<int64_t> Count(const std::string& text) {
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int64_t value = std::stoll(text);
    if (value < 1 || value > 1'000'000'000) return std::nullopt;
    return value;
}

// A UTC time "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM[:SS][Z]" from 1970 to 9999 as ms since 1970; none otherwise.
std::optional<int64_t> UtcMs(std::string text) {
    if (!text.empty() && text.back() == 'Z' && text.size() > 10) text.pop_back();
    // The digits of "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS", the rest its separators.
    const std::string form = text.size() == 10 ? "dddd-dd-dd" : text.size() == 16 ? "dddd-dd-ddTdd:dd" : "dddd-dd-ddTdd:dd:dd";
    if (text.size() != form.size()) return std::nullopt;
    for (size_t i = 0; i < form.size(); ++i) {
        if (form[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != form[i]) return std::nullopt;
    }
    auto part = [&text](size_t at, size_t n) { return at + n <= text.size() ? std::stoi(text.substr(at, n)) : 0; };
    const int y = part(0, 4), mo = part(5, 2), d = part(8, 2), h = part(11, 2), mi = part(14, 2), s = part(17, 2);
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0) || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return static_cast<int64_t>(timegm(&tm)) * 1000;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    lexora::server::CloudService::Limits limits;
    std::string dataDir = DefaultDataDir(), content = LEXORA_SERVER_CONTENT_DIR, wordnet = "/usr/share/wordnet";
    std::string gameSettings, writeSettings;
    int port = 0;
    std::optional<int64_t> clockStart;
    std::vector<std::string> command;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--names-server") {
            if (!value(text)) return BadUsage("--names-server needs a file");
            const json settings = ReadSettings(text);
            for (const char* key : kServerKeys) {
                if (settings.contains(key) && settings[key].is_string() && !settings[key].get<std::string>().empty()) return 0;
            }
            return 1;
        } else if (a == "--data-dir") {
            if (!value(dataDir)) return BadUsage("--data-dir needs a folder");
        } else if (a == "--content") {
            if (!value(content)) return BadUsage("--content needs a folder");
        } else if (a == "--wordnet") {
            if (!value(wordnet)) return BadUsage("--wordnet needs a folder");
        } else if (a == "--game-settings") {
            if (!value(gameSettings)) return BadUsage("--game-settings needs a file");
        } else if (a == "--write-settings") {
            if (!value(writeSettings)) return BadUsage("--write-settings needs a file");
        } else if (a == "--token-life-hours" || a == "--max-write-keys" || a == "--max-user-mib") {
            std::optional<int64_t> n = value(text) ? Count(text) : std::nullopt;
            if (!n) return BadUsage(a + " needs a whole number from 1 to 1000000000");
            if (a == "--token-life-hours") limits.tokenLifeMs = *n * 60 * 60 * 1000;
            if (a == "--max-write-keys") limits.maxWriteKeys = static_cast<size_t>(*n);
            if (a == "--max-user-mib") limits.maxUserBytes = *n * 1024 * 1024;
        } else if (a == "--clock") {
            clockStart = value(text) ? UtcMs(text) : std::nullopt;
            if (!clockStart) return BadUsage("--clock needs a UTC time: YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS][Z]");
        } else if (a == "--port") {
            if (!value(text) || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 5 || std::stoi(text) > 65535) {
                return BadUsage("--port needs a number from 0 to 65535");
            }
            port = std::stoi(text);
        } else if (a.rfind("--", 0) == 0) {
            return BadUsage("unknown option '" + a + "'");
        } else {
            command.assign(args.begin() + static_cast<long>(i), args.end());
            break;
        }
    }

    std::error_code error;
    fs::create_directories(dataDir, error);
    if (error) return Fail("cannot make the data folder " + dataDir + ": " + error.message());
    chmod(dataDir.c_str(), 0700);
    umask(077);  // the database holds the players' data: this user only
    ServiceOptions options;
    options.databasePath = dataDir + "/lexora-server.db";
    options.contentFolder = content;
    options.wordnetFolder = wordnet;
    options.limits = limits;
    if (clockStart) {
        // The clock runs at the system's pace from the given start.
        const int64_t offset = *clockStart - Service::SystemMs();
        options.clock = [offset] { return Service::SystemMs() + offset; };
    }
    if (!writeSettings.empty()) options.dictionaryKey = NewDictionaryKey();

    // The signals that stop the server are taken by sigwait below; every thread inherits the mask.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    try {
        Service service(options);
        if (!command.empty()) {
            if (command[0] == "publish" && command.size() == 3) {
                bool ok = false;
                const std::string bytes = ReadFile(command[2], &ok);
                if (!ok) return Fail("cannot read " + command[2]);
                if (!service.PutFile(command[1], bytes)) return Fail("not a plain file name: " + command[1]);
                return 0;
            }
            if (command[0] == "put" && command.size() == 3) {
                const json value = json::parse(command[2], nullptr, false);
                if (value.is_discarded()) return Fail("not JSON: " + command[2]);
                if (!service.Cloud().Put(command[1], value)) return Fail("cannot store that value at " + command[1]);
                return 0;
            }
            if (command[0] == "compensate" && command.size() == 3) {
                const json fields = json::parse(command[2], nullptr, false);
                const auto id = service.Compensation().Add(command[1], fields);
                if (!id) return Fail("not a device id and a JSON object of fields");
                std::cout << *id << std::endl;
                return 0;
            }
            return BadUsage("unknown command '" + command[0] + "'");
        }

        // Connections are files: the soft limit rises to the hard one (HttpServer keeps within it).
        rlimit files{};
        if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
            files.rlim_cur = files.rlim_max;
            setrlimit(RLIMIT_NOFILE, &files);
        }
        HttpServer::Options http;
        http.port = port;
        HttpServer server(http, [&service](const lexora::server::HttpRequest& request, const HttpServer::Peer&) {
            return service.Answer(request);
        });
        const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
        if (!writeSettings.empty()) {
            json settings = gameSettings.empty() ? json::object() : ReadSettings(gameSettings);
            settings["ServerFunctionUrl"] = base + "/fn/";
            settings["NewServerFunctionUrl"] = base + "/api/";
            settings["CloudDatabaseUrl"] = base + "/cloud";
            settings["CloudAuthUrl"] = base + "/cloudauth";
            settings["ApiHostUrl"] = base + "/";
            settings["DictionaryApiKey"] = options.dictionaryKey;
            if (!WritePrivate(writeSettings, settings.dump(2) + "\n")) return Fail("cannot write " + writeSettings);
        }
        std::cout << "lexora-server: listening on " << base << std::endl;
        int signal = 0;
        sigwait(&stop, &signal);
        server.Stop();
        if (!writeSettings.empty()) std::remove(writeSettings.c_str());
        return 0;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
