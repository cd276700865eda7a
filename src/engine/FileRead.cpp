/*
 * Reads whole files through POSIX calls and turns each failure into a short phrase for a log line.
 * ReadWholeFile inspects the path first, reads only regular files and leaves the naming of other
 * entries to OddEntry. The output is cleared at the start and again when a read fails, so a false
 * result leaves no partial bytes.
 */
#include "engine/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string Reason(const char* what, int error) { return std::string(what) + " (" + std::strerror(error) + ")"; }

}  // namespace

std::string OddEntry(const std::string& path) {
    struct stat entry {};
    // lstat does not follow links, so a dangling link is still found here and only the stat below
    // fails on it.
    if (::lstat(path.c_str(), &entry) != 0) return "";
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) return S_ISLNK(entry.st_mode) ? "a link to nothing" : "";
    if (S_ISREG(target.st_mode)) return "";
    return S_ISDIR(target.st_mode) ? "a folder" : "not a regular file";
}

bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* problem) {
    std::string ignored;
    std::string& why = problem ? *problem : ignored;
    bytes->clear();
    struct stat entry {};
    if (::stat(path.c_str(), &entry) != 0) {
        // Saved first, because the calls inside OddEntry can overwrite errno.
        const int error = errno;
        const std::string odd = OddEntry(path);
        why = !odd.empty() ? "it is " + odd : error == ENOENT ? "it is missing" : Reason("it cannot be reached", error);
        return false;
    }
    // Checked before it is opened: a pipe or device would hold the reader up, and a folder reads as an error.
    if (!S_ISREG(entry.st_mode)) {
        why = "it is " + OddEntry(path);
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = Reason("it cannot be opened", errno);
        return false;
    }
    // The size only reserves room; the loop reads on until read returns 0.
    if (entry.st_size > 0) bytes->reserve(static_cast<size_t>(entry.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            bytes->append(buffer, static_cast<size_t>(got));
            continue;
        }
        if (got == 0) break;
        if (errno == EINTR) continue;
        why = Reason("reading it failed", errno);
        ::close(fd);
        bytes->clear();
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace engine
