/*
 * Replaces files whole by way of a temporary file, and clears up temporary files that dead
 * processes left behind. Write fills the temporary file, flushes it if asked and renames it over
 * the target; CommitTemp does the rename and folder flush for flushed writes. The pid in the
 * temporary name links the two halves: RemoveStaleTemps reads it back through IsTempName and
 * deletes a file only when that process no longer exists.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Debug.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at offset 4 with
// 6 left. A signal's interruption is retried, and empty data succeeds without a call.
bool WriteAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    fs::path p(path);
    // A bare file name has no parent, so its folder is the working directory.
    return p.has_parent_path() ? p.parent_path().string() : ".";
}

bool ProcessGone(long pid) {
    // kill gives zero and negative pids a process-group meaning, and this process's own files may
    // still be in use.
    if (pid <= 0 || pid == static_cast<long>(::getpid())) return false;
    // Signal 0 sends nothing and only tests for the process. A refusal for lack of permission
    // (EPERM) means it exists, so ESRCH alone counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string AtomicFile::TempPathFor(const std::string& target) { return target + ".tmp" + std::to_string(::getpid()); }

// Works from the end of the name: "a.db.tmp123-wal" loses "-wal", then gives the digits 123 and
// the stem "a.db.tmp". Something must stand before ".tmp", so ".tmp123" is refused. *pid is
// written only on success.
bool AtomicFile::IsTempName(std::string_view name, long* pid) {
    for (std::string_view journal : {"-journal", "-wal", "-shm"}) {
        if (name.size() > journal.size() && name.substr(name.size() - journal.size()) == journal) {
            name.remove_suffix(journal.size());
            break;
        }
    }
    size_t digits = 0;
    while (digits < name.size() && name[name.size() - 1 - digits] >= '0' && name[name.size() - 1 - digits] <= '9') ++digits;
    // Nine digits at most keep the number within the range of stol and a 32-bit pid.
    if (digits == 0 || digits > 9) return false;
    std::string_view stem = name.substr(0, name.size() - digits);
    if (stem.size() <= 4 || stem.substr(stem.size() - 4) != ".tmp") return false;
    if (pid) *pid = std::stol(std::string(name.substr(name.size() - digits)));
    return true;
}

std::string AtomicFile::Stamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "";
    // The change time and inode also reveal a file whose modification time was set back or that
    // was replaced by a rename.
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) +
           ":" + std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec) + ":" +
           std::to_string(st.st_ino);
}

bool AtomicFile::SyncFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    // close comes first in the test so that it runs even when fsync failed.
    return (::close(fd) == 0) && ok;
}

void AtomicFile::SyncDirectory(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool AtomicFile::CommitTemp(const std::string& temp, const std::string& target, std::string* error) {
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        // The reason is taken before unlink, which could overwrite errno.
        if (error) *error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself survives a power loss only once the folder's entry is on disk.
    SyncDirectory(FolderOf(target));
    return true;
}

bool AtomicFile::Write(const std::string& target, std::string_view data, std::string* error, int mode, bool flush) {
    auto fail = [&](const std::string& temp) {
        if (error) *error = std::strerror(errno);
        if (!temp.empty()) ::unlink(temp.c_str());
        return false;
    };
    std::error_code ec;
    fs::path path(target);
    // An error here is not reported by itself; the open below then fails and supplies the reason.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const std::string temp = TempPathFor(target);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return fail("");
    // The flush must come before the rename, or a power loss could leave the target's name on
    // incomplete data.
    if (!WriteAll(fd, data) || (flush && ::fsync(fd) != 0)) {
        // close may change errno, and fail reads it for the message.
        int saved = errno;
        ::close(fd);
        errno = saved;
        return fail(temp);
    }
    if (::close(fd) != 0) return fail(temp);
    if (!flush) {
        if (::rename(temp.c_str(), target.c_str()) == 0) return true;
        return fail(temp);
    }
    return CommitTemp(temp, target, error);
}

int AtomicFile::RemoveStaleTemps(const std::string& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return 0;
    int removed = 0;
    constexpr int kDepth = 4;  // the data folder's own subfolders; nothing further down is ours
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Entries directly in the folder have depth 0, so a file at a/b/c/d/f (depth 4) is still
        // checked, but a folder at that depth is not entered.
        if (it.depth() >= kDepth) it.disable_recursion_pending();
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        long pid = 0;
        // A temporary file whose writer is gone is never renamed into place, whether or not the file it
        // would replace exists (a kill during the first write of a file leaves one without it).
        if (!IsTempName(name, &pid) || !ProcessGone(pid)) continue;
        std::error_code rm;
        // If the file has already vanished, remove returns false without an error, and it is
        // neither counted nor logged.
        if (fs::remove(it->path(), rm)) {
            ++removed;
            Debug::LogWarning("Removed the stale temporary file " + Debug::Escape(it->path().string()) +
                              " left by an interrupted write");
        } else if (rm) {
            Debug::LogError("Cannot remove the stale temporary file " + Debug::Escape(it->path().string()) + ": " +
                            rm.message());
        }
    }
    return removed;
}

}  // namespace engine
