// The device's log files: listing, removing and reading on the calling thread, and appends and gzip
// compression on one worker thread. Worker jobs run one after another in the order given; the caller
// polls a job's state from its frame update (the results do not go through the main-thread queue, so
// waits for network quiet never wait for the log).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// A job handed to the worker: done is set last, after ok and error.
struct LogFileJob {
    std::atomic<bool> done{false};
    bool ok = false;
    std::string error;
};

struct LogFileEntry {
    std::string path;  // full path
    std::string name;  // file name
    uint64_t size = 0;
};

class LogFiles {
public:
    // Regular files directly in the folder, in no particular order; none when it is missing.
    static std::vector<LogFileEntry> List(const std::string& folder);
    // Makes the folder (and its parents) when missing; false when it cannot.
    static bool EnsureFolder(const std::string& folder);
    static bool Exists(const std::string& path);
    // The file's length; 0 when it is missing.
    static uint64_t Size(const std::string& path);
    // Removes a file; false when it could not (a missing file counts as removed).
    static bool Remove(const std::string& path);
    static bool ReadAll(const std::string& path, std::string* out);
    // Appends the text now (the file is made when missing); false with *error when it failed.
    static bool AppendNow(const std::string& path, const std::string& text, std::string* error);

    // Appends and flushes the text on the worker.
    static std::shared_ptr<LogFileJob> Append(const std::string& path, std::string text);
    // Streams the source through gzip into the target (replacing it) on the worker; a failed
    // compression removes the partial target.
    static std::shared_ptr<LogFileJob> GzipFile(const std::string& source, const std::string& target);
    // Blocks until the worker has finished every job handed over so far.
    static void WaitIdle();
    // Whether the worker's thread has started (it then lives until the process ends).
    static bool WorkerStarted();
};

}  // namespace platform
