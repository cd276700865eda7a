// The device's log files: listing, removing and reading on the calling thread, and appends and gzip
// compression on one worker thread. Worker jobs run one after another in the order given; each one's
// result is handed to the main thread (announced there as expected work while it runs).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct LogFileEntry {
    std::string path;  // full path
    std::string name;  // file name
    uint64_t size = 0;
};

class LogFiles {
public:
    using Done = std::function<void(bool ok, const std::string& error)>;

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

    // Appends and flushes the text on the worker; done runs on the main thread.
    static void Append(const std::string& path, std::string text, Done done);
    // Streams the source through gzip into the target (replacing it) on the worker; a failed
    // compression removes the partial target. done runs on the main thread.
    static void GzipFile(const std::string& source, const std::string& target, Done done);
};

}  // namespace platform
