// Counts the flushes to disk that SQLite asks for: while the object lives, every database opened in the
// process goes through a file layer that forwards each call to the system's and counts the syncs.
#pragma once

namespace lexora::testing {

class SyncCounter {
public:
    SyncCounter();
    ~SyncCounter();
    SyncCounter(const SyncCounter&) = delete;
    SyncCounter& operator=(const SyncCounter&) = delete;
    // The syncs of files opened while a counter lived.
    static int Syncs();
};

}  // namespace lexora::testing
