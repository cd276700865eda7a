/*
 * Turns a command line into one of three jobs and holds the text helpers those jobs share. The
 * first word picks the command, the rest are read as "--name value" pairs into a map, and the
 * job's count of failures decides the exit status: 0 for none, 1 for some, 2 for a wrong call. The
 * list helpers build on one another: ListLines splits text with SplitWords, and ParseKeys then
 * reads the key=value words of such a line.
 */
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "Art.h"

namespace art {

bool ReadText(const fs::path& file, std::string* out) {
    // Binary mode keeps the bytes as they are, which matters because BuildSounds also copies Ogg
    // files through this function.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteText(const fs::path& file, const std::string& text) {
    // The folder error is dropped on purpose: if the folder is missing the open fails, and the
    // flush below then returns false.
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing before the test brings out errors of buffered writes, which would otherwise go
    // unnoticed until the destructor.
    return static_cast<bool>(out.flush());
}

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

std::vector<std::vector<std::string>> ListLines(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto words = SplitWords(line);
        // The empty test must come first, since a blank line has no words[0]. Only a '#' that
        // starts the first word makes a comment, so a value such as fill=#ff0000 is kept.
        if (!words.empty() && words[0][0] != '#') lines.push_back(std::move(words));
    }
    return lines;
}

std::map<std::string, std::string> ParseKeys(const std::vector<std::string>& words, size_t from) {
    std::map<std::string, std::string> keys;
    for (size_t i = from; i < words.size(); ++i) {
        // The cut is at the first '=', so "a=b=c" gives key "a" with value "b=c". When a key comes
        // twice, the later word wins.
        size_t eq = words[i].find('=');
        if (eq == std::string::npos) {
            keys[words[i]] = "";
        } else {
            keys[words[i].substr(0, eq)] = words[i].substr(eq + 1);
        }
    }
    return keys;
}

}  // namespace art

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: lexora-art pictures --art DIR --assets DIR\n"
                 "       lexora-art sounds --list FILE --assets DIR\n"
                 "       lexora-art check --assets DIR --audio-names FILE [--min-label PX] [--allow-flat FILE]\n"
                 "       (--stamp FILE writes FILE when the command succeeds)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1];
    std::map<std::string, std::string> options;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strncmp(argv[i], "--", 2) != 0) return Usage();
        options[argv[i] + 2] = argv[i + 1];
    }
    // A missing option and an empty one both come back as an empty string, so the tests below
    // treat them alike.
    auto need = [&](const char* key) -> std::string {
        auto it = options.find(key);
        return it == options.end() ? std::string() : it->second;
    };
    auto started = std::chrono::steady_clock::now();
    int failures = 0;
    if (command == "pictures") {
        if (need("art").empty() || need("assets").empty()) return Usage();
        failures = art::RenderPictures(need("art"), need("assets"));
    } else if (command == "sounds") {
        if (need("list").empty() || need("assets").empty()) return Usage();
        failures = art::BuildSounds(need("list"), need("assets"));
    } else if (command == "check") {
        if (need("assets").empty() || need("audio-names").empty()) return Usage();
        int minLabel = need("min-label").empty() ? 22 : std::stoi(need("min-label"));
        failures = art::CheckMedia(need("assets"), need("audio-names"), minLabel, need("allow-flat"));
    } else {
        return Usage();
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("lexora-art %s: %s in %.0f ms\n", command.c_str(), failures ? "FAILED" : "done", ms);
    if (failures) return 1;
    // Reached only without failures, so a failed run leaves an older stamp file as it was.
    if (!need("stamp").empty()) art::WriteText(need("stamp"), "ok\n");
    return 0;
}
