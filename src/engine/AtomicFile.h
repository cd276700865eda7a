// Files written whole. A write goes to a temporary file "<target>.tmp<pid>" beside the target, is
// flushed to disk and renamed over the target, so a crash at any moment leaves the old file or the new
// one, never a mix. A write that is not flushed (a cache, rows that may be given up) is as whole after a
// killed process and waits for no disk; only a power loss may cost it. A crash can leave the temporary
// file behind; RemoveStaleTemps clears those whose writing process is gone.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // "<target>.tmp<pid of this process>".
    static std::string TempPathFor(const std::string& target);
    // Writes the data as the whole new content of the target (folders are made when missing). False
    // with the reason in *error when it failed; the temporary file is removed and the target is as it was.
    static bool Write(const std::string& target, std::string_view data, std::string* error, int mode = 0644, bool flush = true);
    // Flushes a written file to disk; false when it cannot be opened or flushed.
    static bool SyncFile(const std::string& path);
    // Flushes the folder's entries (a rename into it) to disk; failures are ignored.
    static void SyncDirectory(const std::string& folder);
    // Renames the temporary file over the target and flushes the folder; false with *error on failure
    // (the temporary file is then removed).
    static bool CommitTemp(const std::string& temp, const std::string& target, std::string* error);
    // Removes, in the folder and its subfolders (four levels), the temporary files of this naming (and
    // SQLite's journals of them) whose process is no longer running, with or without their target;
    // logs each one. Returns how many were removed.
    static int RemoveStaleTemps(const std::string& folder);
    // The file's size, modification and change times and inode as one text ("" when it cannot be read):
    // any write to the file changes it.
    static std::string Stamp(const std::string& path);
    // Whether the file name is one of this naming, and the pid it names.
    static bool IsTempName(std::string_view fileName, long* pid = nullptr);
};

}  // namespace engine
