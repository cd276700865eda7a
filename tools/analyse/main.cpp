// lexora-tile-analyse: rates how hard 2D tile layouts are to clear with the difficulty analyser.
//
//   lexora-tile-analyse [OPTIONS] PATH...
//
// Each PATH is a layout JSON file (the shipped "Bundles/TileGameLevelData/<id>.json" format) or a folder,
// whose *.json files are rated in name order. One line per layout on standard output, in argument
// order: its difficulty (the mean per-step difficulty), whether the search solved it, and the four
// result lists. A file that cannot be read or is not a layout gets a line naming it on standard error;
// the other files are still rated, and the exit status is 1. Bad options exit with 2.
//
// Options:
//   --jobs N          analyses on N threads (default 1)
//   --budget N        search budget in units of 30000 backtracks, -1 for none (default 1)
//   --shield N        the shield acts after pick N (default -1: never)
//   --visual-error    counts visual errors at every level
//   --variants        applies the deck and colour variants (the level's coloringAgent and magic cards)
//   --paras A,B,C,D   the four weights by remaining kinds (default 1,1,1,1)
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "tile/deal/AnalyserLayout.h"

namespace fs = std::filesystem;

namespace {

int Usage(const std::string& why) {
    std::cerr << "lexora-tile-analyse: " << why << "\n"
              << "usage: lexora-tile-analyse [--jobs N] [--budget N] [--shield N] [--visual-error] [--variants] "
                 "[--paras A,B,C,D] PATH...\n";
    return 2;
}

bool ParseInt(const std::string& text, int& out) {
    try {
        size_t used = 0;
        const long v = std::stol(text, &used);
        if (used != text.size() || v < -1000000 || v > 1000000) return false;
        out = static_cast<int>(v);
        return true;
    } catch (...) {
        return false;
    }
}

bool ParseParas(const std::string& text, std::vector<float>& out) {
    out.clear();
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            size_t used = 0;
            const float v = std::stof(item, &used);
            if (used != item.size() || !std::isfinite(v)) return false;
            out.push_back(v);
        } catch (...) {
            return false;
        }
    }
    return out.size() == 4;
}

struct Job {
    std::string path;
    std::string line;
    bool ok = false;
};

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetConsoleEnabled(false);
    lexora::deal::AnalyseOptions options;
    int jobs = 1;
    std::vector<std::string> paths;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        auto value = [&](std::string& out) {
            if (a + 1 >= argc) return false;
            out = argv[++a];
            return true;
        };
        std::string v;
        if (arg == "--jobs") {
            if (!value(v) || !ParseInt(v, jobs) || jobs < 1 || jobs > 256) return Usage("--jobs takes a count from 1 to 256");
        } else if (arg == "--budget") {
            if (!value(v) || !ParseInt(v, options.exitPara) || options.exitPara < -1 || options.exitPara > 10000) {
                return Usage("--budget takes -1 or a count from 0 to 10000");
            }
        } else if (arg == "--shield") {
            if (!value(v) || !ParseInt(v, options.shieldPos)) return Usage("--shield takes a pick number");
        } else if (arg == "--visual-error") {
            options.visualError = true;
        } else if (arg == "--variants") {
            options.variants = true;
        } else if (arg == "--paras") {
            if (!value(v) || !ParseParas(v, options.paras)) return Usage("--paras takes four finite numbers A,B,C,D");
        } else if (arg == "--help" || arg == "-h") {
            Usage("rates 2D tile layouts");
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage("unknown option " + arg);
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) return Usage("no layout file or folder given");

    std::vector<Job> work;
    int status = 0;
    for (const std::string& path : paths) {
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            std::vector<std::string> files;
            for (const auto& entry : fs::directory_iterator(path, ec)) {
                if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().string());
            }
            if (ec) {
                std::cerr << path << ": cannot list the folder: " << ec.message() << "\n";
                status = 1;
            }
            std::sort(files.begin(), files.end());
            for (const std::string& f : files) work.push_back({f, "", false});
        } else {
            work.push_back({path, "", false});
        }
    }

    std::atomic<size_t> next{0};
    auto worker = [&]() {
        for (size_t k = next++; k < work.size(); k = next++) {
            Job& job = work[k];
            std::ifstream file(job.path, std::ios::binary);
            if (!file) {
                job.line = "cannot be read";
                continue;
            }
            std::stringstream text;
            text << file.rdbuf();
            // Names from outside are escaped, so no file name forges a line or a terminal escape.
            job.ok = lexora::deal::AnalyseLayoutText(engine::Debug::Escape(job.path), text.str(), options, job.line);
        }
    };
    std::vector<std::thread> threads;
    const int count = std::min<int>(jobs, static_cast<int>(std::max<size_t>(1, work.size())));
    for (int t = 1; t < count; ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();

    for (const Job& job : work) {
        if (job.ok) {
            std::cout << job.line << "\n";
        } else {
            std::cerr << engine::Debug::Escape(job.path) << ": " << job.line << "\n";
            status = 1;
        }
    }
    return status;
}
