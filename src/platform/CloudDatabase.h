// The cloud database: a tree of JSON values read by path ("clientConfig/android/12310"). Reads are
// asynchronous and their completions run on the main thread, never inside the call. Two back ends: a
// REST one (GET of "<base>/<path>.json", JSON null for an absent value) and one in memory for tests.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

struct CloudRead {
    enum class Status { Value, Missing, Failed };
    Status status = Status::Failed;
    nlohmann::json value;  // the value read (Status::Value)
    std::string error;     // why the read failed (Status::Failed)
};

class CloudDatabase {
public:
    using Done = std::function<void(const CloudRead&)>;
    virtual ~CloudDatabase() = default;
    virtual void GetValue(const std::string& path, Done done) = 0;

    // The installed back end; none until one is installed.
    static std::shared_ptr<CloudDatabase> Current();
    static void Install(std::shared_ptr<CloudDatabase> database);
};

// Reads "<base>/<path>.json" over HTTP (each path segment escaped); a time-out above 0 bounds a read.
class RestCloudDatabase : public CloudDatabase {
public:
    RestCloudDatabase(std::string baseUrl, long timeoutMs);
    void GetValue(const std::string& path, Done done) override;
    std::string UrlOf(const std::string& path) const;

private:
    std::string base_;
    long timeoutMs_;
};

// Values held in memory. A read completes on the next drain of the main-thread queue, or, for a path
// that is held, once Release is called; a path set to fail fails.
class MemoryCloudDatabase : public CloudDatabase {
public:
    void GetValue(const std::string& path, Done done) override;
    // The value at the path (null removes it).
    void Set(const std::string& path, nlohmann::json value);
    void Fail(const std::string& path, bool fail = true);
    void Hold(const std::string& path);
    // Completes the held reads of the path (and stops holding it).
    void Release(const std::string& path);
    // Paths read so far, in order.
    const std::vector<std::string>& Reads() const { return reads_; }

private:
    CloudRead Answer(const std::string& path) const;
    std::map<std::string, nlohmann::json> values_;
    std::set<std::string> failing_;
    std::set<std::string> held_;
    std::multimap<std::string, Done> waiting_;
    std::vector<std::string> reads_;
};

}  // namespace platform
