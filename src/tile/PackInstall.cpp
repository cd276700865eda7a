/*
 * Installs a zip in two halves: Prepare checks, unpacks and reads it into the "unpack/" folder and
 * returns the outcome as a Prepared record, then SwapIn either deletes that folder or puts it in
 * the place of the pack in use. Install runs both halves on the calling thread, while
 * InstallInBackground runs Prepare on a worker and posts SwapIn to the main thread. Both claim
 * kind.installing first, because the unpack folder and whatever kind.take gathers are shared by
 * all installs of a kind.
 */
#include "tile/PackInstall.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "app/core/Log.h"
#include "engine/Debug.h"
#include "engine/MainThread.h"
#include "engine/Md5.h"

namespace lexora {

namespace fs = std::filesystem;

namespace {

// FileId gives -1 for this name, so an archive that brings its own marker is refused; Prepare
// writes ours only after the file loop.
constexpr const char* kSourceMarker = ".source";

// The names are appended directly, so root() must end in a slash: "p/" gives "p/unpack/".
std::string UnpackFolder(const PackInstall::Kind& kind) { return kind.root() + "unpack/"; }
std::string OldFolder(const PackInstall::Kind& kind) { return kind.root() + "old/"; }

void Step(const PackInstall::Kind& kind, const char* step) {
    if (kind.installStep && *kind.installStep) (*kind.installStep)(step);
}

// Flushes a file or folder to disk, so a swapped-in pack survives a power cut as well as a kill.
void SyncPath(const fs::path& path, bool directory) {
    // Best effort: a path that cannot be opened is skipped and never refuses the pack. Syncing a
    // folder flushes its entries, which syncing the files alone does not.
    const int fd = ::open(path.c_str(), directory ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

int PackInstall::FileId(const std::string& name) {
    constexpr std::string_view suffix = ".json";
    // The <= also turns away a bare ".json", so std::stoi below never sees an empty string.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return -1;
    const std::string digits = name.substr(0, name.size() - suffix.size());
    // Nine digits reach at most 999999999, which fits an int. Without leading zeros each id has
    // one spelling: "7.json" gives 7, "07.json" gives -1.
    if (digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return -1;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
    }
    return std::stoi(digits);
}

std::optional<std::string> PackInstall::ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives "", not nullopt, so it still reaches kind.take.
    return ss.str();
}

void PackInstall::Recover(const Kind& kind) {
    std::error_code ec;
    const std::string current = Current(kind);
    // Acts only when "current/" is missing and "old/" exists; if both exist, "current/" wins.
    if (!fs::is_directory(current, ec) && fs::is_directory(OldFolder(kind), ec)) fs::rename(OldFolder(kind), current, ec);
}

std::string PackInstall::SourceInUse(const Kind& kind) { return ReadFile(fs::path(Current(kind)) / kSourceMarker).value_or(""); }

PackInstall::Prepared PackInstall::Prepare(Kind& kind, const std::string& zipPath, const std::string& expectedDigest) {
    Prepared prepared;
    prepared.source = fs::path(zipPath).filename().string();
    // Runs before the first take, so nothing gathered from an earlier, refused pack mixes with
    // this one.
    if (kind.reset) kind.reset();
    // An empty digest skips the check; a zip that cannot be hashed is refused like a mismatch.
    if (!expectedDigest.empty()) {
        const std::optional<std::string> digest = engine::Sha256::HexOfFile(zipPath);
        if (!digest || *digest != expectedDigest) {
            prepared.refusal = "the pack's digest is not the published one";
            return prepared;
        }
    }
    std::error_code ec;
    const std::string unpack = UnpackFolder(kind);
    // Files left by an interrupted install would otherwise be read and counted as part of this
    // pack.
    fs::remove_all(unpack, ec);
    Step(kind, "unpacking");
    try {
        engine::ZipArchive::ExtractToDirectory(zipPath, unpack, "", kind.limits);
    } catch (const std::exception& e) {
        // The exception becomes a refusal here; escaping the worker thread's function, it would
        // end the process.
        prepared.refusal = std::string("the archive is refused: ") + e.what();
        return prepared;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(unpack, ec)) {
        const std::string name = entry.path().filename().string();
        const int id = FileId(name);
        // is_regular_file follows links, so a link to a regular file needs its own test.
        // Subfolders are refused too.
        if (id < 0 || entry.is_symlink(ec) || !entry.is_regular_file(ec)) {
            prepared.refusal = "\"" + engine::Debug::Escape(name) + "\" is not " + kind.file;
            return prepared;
        }
        const std::optional<std::string> text = ReadFile(entry.path());
        const std::string why = text ? kind.take(id, *text) : name + " is unreadable";
        if (!why.empty()) {
            prepared.refusal = why;
            return prepared;
        }
        // The contents reach the disk before the rename that puts them in use.
        SyncPath(entry.path(), false);
        ++prepared.files;
    }
    std::ofstream(fs::path(unpack) / kSourceMarker, std::ios::binary) << prepared.source;
    SyncPath(fs::path(unpack) / kSourceMarker, false);
    SyncPath(unpack, true);
    return prepared;
}

bool PackInstall::SwapIn(Kind& kind, const Prepared& prepared) {
    const std::string unpack = UnpackFolder(kind);
    const auto refuse = [&](const std::string& why) {
        std::error_code ec;
        fs::remove_all(unpack, ec);
        Log::Error("The downloaded " + kind.holds + " are refused, the ones in use stay: " + why);
        return false;
    };
    if (!prepared.refusal.empty()) return refuse(prepared.refusal);
    if (kind.beforeSwap) {
        if (const std::string why = kind.beforeSwap(); !why.empty()) return refuse(why);
    }
    Step(kind, "unpacked");
    // Done before looking for "current/", so that a refusal further down still leaves the
    // recovered pack in use.
    Recover(kind);
    std::error_code ec;
    const std::string current = Current(kind);
    if (fs::is_directory(current, ec)) {
        // One rename exchanges the two folders; the old pack ends in the temporary folder.
        if (::renameat2(AT_FDCWD, unpack.c_str(), AT_FDCWD, current.c_str(), RENAME_EXCHANGE) != 0) {
            // A file system without the exchange: aside, then in (a kill between the two is undone by
            // Recover).
            fs::remove_all(OldFolder(kind), ec);
            fs::rename(current, OldFolder(kind), ec);
            if (ec) return refuse("the pack in use cannot be moved aside: " + ec.message());
            fs::rename(unpack, current, ec);
            if (ec) {
                // A separate code for the way back, so ec still holds the reason the new pack
                // failed.
                std::error_code back;
                fs::rename(OldFolder(kind), current, back);
                return refuse("the new pack cannot be put in place: " + ec.message());
            }
        }
    } else {
        fs::rename(unpack, current, ec);
        if (ec) return refuse("the new pack cannot be put in place: " + ec.message());
    }
    // Flushes the renames before the previous pack is deleted.
    SyncPath(kind.root(), true);
    // After an exchange the previous pack lies in "unpack/", after the two renames in "old/"; both
    // are cleared.
    fs::remove_all(unpack, ec);
    fs::remove_all(OldFolder(kind), ec);
    if (kind.swapped) kind.swapped();
    engine::Debug::Log("The downloaded " + kind.holds + " are in use: " + std::to_string(prepared.files) + " files from " + prepared.source);
    Step(kind, "swapped");
    return true;
}

bool PackInstall::Install(Kind& kind, const std::string& zipPath, const std::string& expectedDigest) {
    bool expected = false;
    if (!kind.installing.compare_exchange_strong(expected, true)) {
        Log::Warning("A " + kind.one + " is being installed already; " + zipPath + " waits for the next start");
        return false;
    }
    const bool done = SwapIn(kind, Prepare(kind, zipPath, expectedDigest));
    kind.installing = false;
    return done;
}

void PackInstall::InstallInBackground(Kind& kind, const std::string& zipPath, const std::string& expectedDigest) {
    bool expected = false;
    if (!kind.installing.compare_exchange_strong(expected, true)) return;
    engine::MainThread::Expect();
    // The thread is detached and holds kind by reference, so the Kind must outlive both it and the
    // posted task; the strings are copied.
    std::thread([&kind, zipPath, expectedDigest] {
        auto prepared = std::make_shared<Prepared>(Prepare(kind, zipPath, expectedDigest));
        engine::MainThread::PostExpected([&kind, prepared] {
            SwapIn(kind, *prepared);
            // Released only after the swap, so no second install can reset the kind or wipe
            // "unpack/" between the halves.
            kind.installing = false;
        });
    }).detach();
}

}  // namespace lexora
