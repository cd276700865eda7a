// The cloud database: a tree of JSON values read and written by path ("clientConfig/android/12310").
// Every completion runs on the main thread, never inside the call. Writes replace a node (SetValue, a
// PUT) or several nodes below one path in one atomic step (UpdateChildren, a multi-path PATCH: either
// every child is written or none). Listeners hear of value changes by polling (PollListeners), and the
// in-memory back end also after each of its own writes. Two back ends: a REST one ("<base>/<path>.json",
// JSON null for an absent value, the signed-in user's id token as a bearer credential, which goes only
// over https or to this machine) and one in memory for tests.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/CloudTree.h"

namespace platform {

class CloudAuth;

struct CloudRead {
    enum class Status { Value, Missing, Failed };
    Status status = Status::Failed;
    nlohmann::json value;  // the value read (Status::Value)
    std::string error;     // why the read failed (Status::Failed)
};

struct CloudWrite {
    bool ok = false;
    std::string error;  // why the write failed
};

class CloudDatabase : public std::enable_shared_from_this<CloudDatabase> {
public:
    using Done = std::function<void(const CloudRead&)>;
    using WriteDone = std::function<void(const CloudWrite&)>;
    using Listener = std::function<void(const CloudRead&)>;
    virtual ~CloudDatabase() = default;
    virtual void GetValue(const std::string& path, Done done) = 0;
    // Replaces the node at the path with the value (null removes it).
    virtual void SetValue(const std::string& path, const nlohmann::json& value, WriteDone done) = 0;
    // Writes every child of the object ("a/b": value, paths relative to the path) in one atomic step.
    virtual void UpdateChildren(const std::string& path, const nlohmann::json& children, WriteDone done) = 0;

    // Calls the listener with the path's value now and whenever a poll finds it changed (a failed read
    // is passed on as well). Returns the id to stop listening with.
    int Listen(const std::string& path, Listener listener);
    void Unlisten(int id);
    // Reads every listened path once and tells the listeners whose value changed.
    void PollListeners();

    // The installed back end; none until one is installed.
    static std::shared_ptr<CloudDatabase> Current();
    static void Install(std::shared_ptr<CloudDatabase> database);

private:
    struct Watch {
        std::string path;
        Listener listener;
        bool heard = false;
        CloudRead last;
    };
    void Poll(int id);
    std::map<int, Watch> watches_;
    int nextWatch_ = 1;
};

// Reads and writes "<base>/<path>.json" over HTTP (each path segment escaped); a time-out above 0
// bounds a request. With an authentication back end, its signed-in user's id token goes with every
// request as "Authorization: Bearer"; a request that would send it over plain http elsewhere fails
// without being sent.
class RestCloudDatabase : public CloudDatabase {
public:
    RestCloudDatabase(std::string baseUrl, long timeoutMs, std::shared_ptr<CloudAuth> auth = nullptr);
    void GetValue(const std::string& path, Done done) override;
    void SetValue(const std::string& path, const nlohmann::json& value, WriteDone done) override;
    void UpdateChildren(const std::string& path, const nlohmann::json& children, WriteDone done) override;
    std::string UrlOf(const std::string& path) const;

private:
    // Sends the request; the callback gets the transfer's reply, or a failure with the reason.
    void Send(const std::string& method, const std::string& path, std::string body,
              std::function<void(bool ok, const std::string& bodyOrError)> done);
    std::string base_;
    long timeoutMs_;
    std::shared_ptr<CloudAuth> auth_;
};

// Values held in memory. A read or write completes on the next drain of the main-thread queue; a read
// of a held path waits until Release is called; reads of a path set to fail fail; writes can be made to
// fail or to wait (never completing until ReleaseWrites). A write is applied when it completes. Held by a
// shared_ptr (its completions keep it alive).
class MemoryCloudDatabase : public CloudDatabase {
public:
    struct WriteRecord {
        std::string method;  // "PUT" or "PATCH"
        std::string path;
        nlohmann::json value;
    };

    void GetValue(const std::string& path, Done done) override;
    void SetValue(const std::string& path, const nlohmann::json& value, WriteDone done) override;
    void UpdateChildren(const std::string& path, const nlohmann::json& children, WriteDone done) override;
    // The value at the path (null removes it), set at once without a completion.
    void Set(const std::string& path, nlohmann::json value);
    // The value at the path now; null when absent.
    nlohmann::json Get(const std::string& path) const;
    void Fail(const std::string& path, bool fail = true);
    void Hold(const std::string& path);
    // Completes the held reads of the path (and stops holding it).
    void Release(const std::string& path);
    void FailWrites(bool fail) { failWrites_ = fail; }
    void HoldWrites(bool hold) { holdWrites_ = hold; }
    // Completes (and applies) the held writes.
    void ReleaseWrites();
    // Paths read so far, in order; writes asked for so far, in order.
    const std::vector<std::string>& Reads() const { return reads_; }
    const std::vector<WriteRecord>& Writes() const { return writes_; }

private:
    CloudRead Answer(const std::string& path) const;
    void Complete(WriteRecord write, WriteDone done);
    CloudTree tree_;
    std::set<std::string> failing_;
    std::set<std::string> held_;
    std::multimap<std::string, Done> waiting_;
    std::vector<std::string> reads_;
    std::vector<WriteRecord> writes_;
    std::vector<std::pair<WriteRecord, WriteDone>> heldWrites_;
    bool failWrites_ = false;
    bool holdWrites_ = false;
};

}  // namespace platform
