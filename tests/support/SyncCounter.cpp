/*
 * Counts the file syncs SQLite asks for by putting a VFS of its own in front of the system's. The
 * constructor copies the default VFS, replaces its open call and becomes the default; Open then
 * gives each file a method table whose calls pass to the system's file, with Sync adding to the
 * count on the way. The state is shared by the whole process, so one counter should live at a
 * time, and it must exist before the databases it is to count are opened.
 */
#include "support/SyncCounter.h"

#include <sqlite3.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace lexora::testing {

namespace {

std::atomic<int> gSyncs{0};
sqlite3_vfs* gSystem = nullptr;
// Static because SQLite keeps the pointers to the VFS and the method table, not copies.
sqlite3_vfs gCounting;
sqlite3_io_methods gMethods;

// The system's file stands right after ours in the one allocation SQLite makes (8-byte aligned).
constexpr size_t kOurs = (sizeof(sqlite3_file) + 7) / 8 * 8;
// The system's methods expect their own file structure, so each forward must pass this pointer and
// not f.
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kOurs); }
const sqlite3_io_methods& Of(sqlite3_file* f) { return *Real(f)->pMethods; }

int Close(sqlite3_file* f) { return Of(f).xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Of(f).xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return Of(f).xWrite(Real(f), b, n, o); }
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Of(f).xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
    // Counted before the call, so a sync that fails is counted too.
    ++gSyncs;
    return Of(f).xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Of(f).xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Of(f).xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Of(f).xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Of(f).xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Of(f).xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Of(f).xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Of(f).xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Of(f).xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Of(f).xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Of(f).xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Of(f).xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return Of(f).xFetch(Real(f), o, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Of(f).xUnfetch(Real(f), o, p); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so it stays null
    // until the system's file is open.
    f->pMethods = nullptr;
    const int rc = gSystem->xOpen(gSystem, name, Real(f), flags, outFlags);
    if (rc == SQLITE_OK && Real(f)->pMethods) f->pMethods = &gMethods;
    return rc;
}

}  // namespace

SyncCounter::SyncCounter() {
    gSystem = sqlite3_vfs_find(nullptr);
    gCounting = *gSystem;
    gCounting.zName = "lexora-counting";
    // SQLite allocates this many bytes for a file, so it must hold both structures, or the
    // system's would run past the end.
    gCounting.szOsFile = static_cast<int>(kOurs) + gSystem->szOsFile;
    gCounting.xOpen = Open;
    // The leading 3 is the interface version, which tells SQLite that the shared memory and fetch
    // calls are present. The entries are positional and must keep SQLite's order.
    gMethods = sqlite3_io_methods{3,        Close,         Read,      Write,          Truncate,     Sync,
                                  FileSize, Lock,          Unlock,    CheckReservedLock, FileControl, SectorSize,
                                  DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,  ShmUnmap,     Fetch,
                                  Unfetch};
    sqlite3_vfs_register(&gCounting, 1);
    gSyncs = 0;
}

SyncCounter::~SyncCounter() {
    // The system's VFS becomes the default again first, since unregistering the default lets
    // SQLite choose any other.
    sqlite3_vfs_register(gSystem, 1);
    sqlite3_vfs_unregister(&gCounting);
}

int SyncCounter::Syncs() { return gSyncs; }

}  // namespace lexora::testing
