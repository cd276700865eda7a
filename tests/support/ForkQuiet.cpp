// A fork copies only the calling thread. A connection or transfer thread caught inside the allocator or
// SQLite would leave the child a lock nobody releases, and under the address sanitizer its stack's
// poisoned memory is handed to the child's next mappings. So the game's tests fork once every transfer
// has ended and the test servers' connections are closed, and once no other thread is left than the
// main one, the servers' accepting threads and the log-file worker (when it started), all idle. A
// transfer thread counts until it has left the process: it stops counting as in flight before its
// exit returns its allocator cache, which takes the allocator's locks.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/HttpClient.h"
#include "platform/LogFiles.h"
#include "server/HttpServer.h"
#include "support/Process.h"

namespace lexora::testing {
namespace {

int ThreadCount() {
    std::error_code ec;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        ++n;
    }
    return n;
}

void QuietThreadsForFork() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(60);
    for (;;) {
        server::HttpServer::CloseAllConnections();
        if (platform::HttpClient::InFlight() == 0) {
            const bool worker = platform::LogFiles::WorkerStarted();
            if (worker) platform::LogFiles::WaitIdle();
            if (ThreadCount() <= 1 + server::HttpServer::LiveServers() + (worker ? 1 : 0)) return;
        }
        if (Clock::now() > giveUp) {
            std::cerr << "forking with " << ThreadCount() << " threads still running" << std::endl;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

const bool installed = (SetBeforeFork(QuietThreadsForFork), true);

}  // namespace
}  // namespace lexora::testing
