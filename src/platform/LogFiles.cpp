/*
 * Does short file operations on the caller's thread and passes appends and compressions to one
 * background thread. Append and GzipFile wrap their work with RunOnWorker, which queues it and
 * returns a shared state at once, filled in when the job has run. Because one thread takes the
 * jobs in order, an append queued before a compression of the same file is written before the
 * compression reads it. The direct calls do not wait for the queue: Size right after Append may
 * miss the new text unless WaitIdle comes between.
 */
#include "platform/LogFiles.h"

#include <zlib.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/FileRead.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// One thread running the jobs in order; stopped and joined when the process ends.
class Worker {
public:
    // The flag is set under the lock so that the thread cannot miss it between testing its
    // condition and going to sleep. Jobs still queued are run before the join returns.
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    // Blocks until every job handed over so far has finished.
    void WaitIdle() {
        std::unique_lock lock(mutex_);
        // Both tests are needed: a job leaves the queue before it runs, so an empty queue alone
        // could mean that the last one is still writing. A job must not call this, as it would
        // wait for itself.
        idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
    }
    bool Started() {
        std::lock_guard lock(mutex_);
        return thread_.joinable();
    }
    void Run(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        // The first job starts the thread. Loop cannot look at the queue until this lock is
        // released, when the job is already in it.
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        jobs_.push_back(std::move(job));
        wake_.notify_one();
    }

private:
    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                // Woken with an empty queue means that stop_ is set; while jobs remain, the stop
                // is put off.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                running_ = true;
            }
            // The job runs without the lock, so a caller handing over another job does not wait
            // for the disk.
            job();
            {
                std::lock_guard lock(mutex_);
                running_ = false;
            }
            idle_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    bool running_ = false;
    std::deque<std::function<void()>> jobs_;
    bool stop_ = false;
    std::thread thread_;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

std::shared_ptr<LogFileJob> RunOnWorker(std::function<bool(std::string*)> job) {
    auto state = std::make_shared<LogFileJob>();
    // The closure shares ownership of the state, so the caller may drop its pointer before the job
    // has run.
    TheWorker().Run([job = std::move(job), state] {
        try {
            state->ok = job(&state->error);
        } catch (const std::exception& e) {
            state->error = e.what();
        }
        // The release store publishes ok and error: a thread that reads done as true with acquire
        // order sees both finished. Before that they must not be read.
        state->done.store(true, std::memory_order_release);
    });
    return state;
}

bool Gzip(const std::string& source, const std::string& target, std::string* error) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        *error = "cannot open " + source;
        return false;
    }
    gzFile out = gzopen(target.c_str(), "wb");
    if (!out) {
        *error = "cannot create " + target;
        return false;
    }
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    while (ok && in) {
        // The last read is usually short and ends the loop, so gcount says how much to write:
        // 150000 bytes come as 65536, 65536 and 18928.
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = in.gcount();
        if (got > 0 && gzwrite(out, buffer.data(), static_cast<unsigned>(got)) != static_cast<int>(got)) {
            int code = 0;
            *error = gzerror(out, &code);
            ok = false;
        }
    }
    // Reaching the end also leaves the stream failed; only bad() tells a read error from it.
    if (ok && in.bad()) {
        *error = "cannot read " + source;
        ok = false;
    }
    // gzclose must run even after a failure, as it frees the stream. It also writes the last
    // compressed data, so it can fail itself; an earlier error text is kept.
    if (gzclose(out) != Z_OK && ok) {
        *error = "cannot finish " + target;
        ok = false;
    }
    if (!ok) {
        std::error_code ec;
        fs::remove(target, ec);
    }
    return ok;
}

}  // namespace

std::vector<LogFileEntry> LogFiles::List(const std::string& folder) {
    std::vector<LogFileEntry> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sizeError;
        if (!it->is_regular_file(sizeError)) continue;
        const auto size = it->file_size(sizeError);
        // A file whose size cannot be read, perhaps because it has just vanished, is still listed,
        // with size 0.
        out.push_back({it->path().string(), it->path().filename().string(), sizeError ? 0 : size});
    }
    return out;
}

bool LogFiles::EnsureFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // looking at the result.
    return fs::is_directory(folder, ec);
}

bool LogFiles::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

uint64_t LogFiles::Size(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

bool LogFiles::Remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !ec;
}

bool LogFiles::ReadAll(const std::string& path, std::string* out) { return engine::ReadWholeFile(path, out); }

bool LogFiles::AppendNow(const std::string& path, const std::string& text, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Short texts may sit in the stream's buffer until here, so a full disk may show only after
    // the flush.
    if (out) out.flush();
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

void LogFiles::WaitIdle() { TheWorker().WaitIdle(); }

bool LogFiles::WorkerStarted() { return TheWorker().Started(); }

std::shared_ptr<LogFileJob> LogFiles::Append(const std::string& path, std::string text) {
    return RunOnWorker([path, text = std::move(text)](std::string* error) { return AppendNow(path, text, error); });
}

std::shared_ptr<LogFileJob> LogFiles::GzipFile(const std::string& source, const std::string& target) {
    return RunOnWorker([source, target](std::string* error) { return Gzip(source, target, error); });
}

}  // namespace platform
