/*
 * Implements the listening logic shared by the cloud back ends, and the two back ends themselves.
 * Poll asks GetValue of the back end in use, compares the reply with the last one heard and calls
 * the listener on a difference. The HTTP back end passes its reads and writes through Send, which
 * posts early refusals as failures. The memory back end answers reads from its tree and puts
 * writes through Complete, which applies them on the main thread and then polls the listeners.
 * Listening and memory writes need the object to be owned by a shared_ptr, since they take
 * pointers to it from itself.
 */
#include "platform/CloudDatabase.h"

#include "engine/MainThread.h"
#include "platform/CloudAuth.h"
#include "platform/HttpClient.h"

namespace platform {

namespace {
// Holds one share of the installed back end. Installing another, or null, drops only this share,
// so pending work that holds its own can still finish.
std::shared_ptr<CloudDatabase> gCurrent;

// The error text counts too: a path that keeps failing for the same reason is reported to its
// listener once, and again when the reason changes or a value arrives.
bool SameRead(const CloudRead& a, const CloudRead& b) { return a.status == b.status && a.value == b.value && a.error == b.error; }

void PostWrite(CloudDatabase::WriteDone done, CloudWrite result) {
    engine::MainThread::Post([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}
}  // namespace

std::shared_ptr<CloudDatabase> CloudDatabase::Current() { return gCurrent; }

void CloudDatabase::Install(std::shared_ptr<CloudDatabase> database) { gCurrent = std::move(database); }

int CloudDatabase::Listen(const std::string& path, Listener listener) {
    const int id = nextWatch_++;
    // Stored before the poll, because Poll finds the watch by its id and does nothing for an id it
    // does not know.
    watches_[id] = Watch{path, std::move(listener), false, {}};
    Poll(id);
    return id;
}

void CloudDatabase::Unlisten(int id) { watches_.erase(id); }

void CloudDatabase::PollListeners() {
    // The ids are copied first, so the loop does not depend on watches_ staying unchanged while
    // back-end code runs; Poll skips an id that has gone.
    std::vector<int> ids;
    for (auto& [id, watch] : watches_) ids.push_back(id);
    for (int id : ids) Poll(id);
}

void CloudDatabase::Poll(int id) {
    auto it = watches_.find(id);
    if (it == watches_.end()) return;
    // A weak pointer, so that a read under way does not keep the database alive; a reply that
    // comes after its end is dropped.
    std::weak_ptr<CloudDatabase> self = weak_from_this();
    GetValue(it->second.path, [self, id](const CloudRead& read) {
        auto database = self.lock();
        if (!database) return;
        // Looked up again by id, because Unlisten may have erased the watch between the question
        // and the reply.
        auto watch = database->watches_.find(id);
        if (watch == database->watches_.end()) return;
        // The flag lets the first reply through even if it equals the default CloudRead that last
        // starts with.
        if (watch->second.heard && SameRead(watch->second.last, read)) return;
        watch->second.heard = true;
        watch->second.last = read;
        // Called through a copy: the listener may call Unlisten on itself, which would destroy the
        // stored function while it runs.
        Listener listener = watch->second.listener;
        if (listener) listener(read);
    });
}

// Trailing slashes go, because UrlOf puts a "/" before each segment and would otherwise double it.
RestCloudDatabase::RestCloudDatabase(std::string baseUrl, long timeoutMs, std::shared_ptr<CloudAuth> auth)
    : base_(std::move(baseUrl)), timeoutMs_(timeoutMs), auth_(std::move(auth)) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
}

// Escapes each segment on its own, so the separators stay slashes, and skips empty ones: "a//b c/"
// appends "/a/b%20c" and then ".json".
std::string RestCloudDatabase::UrlOf(const std::string& path) const {
    std::string url = base_;
    size_t at = 0;
    while (at <= path.size()) {
        size_t slash = path.find('/', at);
        std::string segment = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        if (!segment.empty()) url += "/" + HttpClient::Escape(segment);
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    return url + ".json";
}

void RestCloudDatabase::Send(const std::string& method, const std::string& path, std::string body,
                             std::function<void(bool ok, const std::string& bodyOrError)> done) {
    // Copies done into the posted call, so a refusal also arrives after Send has returned. It
    // refers to the parameter, so it can be used only before done is moved into the transfer
    // below.
    auto fail = [&done](std::string why) {
        engine::MainThread::Post([done, why = std::move(why)] { done(false, why); });
    };
    if (!HttpClient::IsHttpUrl(base_)) return fail("no cloud database address");
    if (!CloudTree::Split(path)) return fail("bad path: " + path);
    HttpRequest request;
    request.url = UrlOf(path);
    request.timeoutMs = timeoutMs_;
    if (method != "GET") {
        request.method = method;
        request.body = std::move(body);
        request.headers.push_back("Content-Type: application/json");
    }
    // With no authentication back end or an empty token the request goes out without the header,
    // and plain http to another machine is then not refused.
    const std::string token = auth_ ? auth_->IdToken() : "";
    if (!token.empty()) {
        // The id token is a credential: never over plain http to another machine.
        if (!HttpClient::SecureOrLoopback(base_)) return fail("the cloud database address is not https");
        request.headers.push_back("Authorization: Bearer " + token);
    }
    HttpClient::Send(std::move(request), [done = std::move(done)](const HttpResponse& r) {
        if (!r.ok) return done(false, r.error);
        // An ok reply means only that the transfer completed, so the status is checked here;
        // everything but 200 counts as a failure, a redirect included.
        if (r.status != 200) return done(false, "HTTP " + std::to_string(r.status));
        done(true, r.body);
    });
}

// The read starts as Failed and changes only once the reply has parsed. On failure the second
// callback argument carries the reason instead of a body.
void RestCloudDatabase::GetValue(const std::string& path, Done done) {
    Send("GET", path, "", [done](bool ok, const std::string& body) {
        CloudRead read;
        if (!ok) {
            read.error = body;
        } else {
            // The last argument turns exceptions off: text that is not JSON gives a discarded
            // value, replaced by null below so that callers never receive it.
            read.value = nlohmann::json::parse(body, nullptr, false);
            if (read.value.is_discarded()) {
                read.value = nullptr;
                read.error = "the reply is not JSON";
            } else {
                read.status = read.value.is_null() ? CloudRead::Status::Missing : CloudRead::Status::Value;
            }
        }
        if (done) done(read);
    });
}

void RestCloudDatabase::SetValue(const std::string& path, const nlohmann::json& value, WriteDone done) {
    // On success the server's reply text is dropped, so error is filled only when ok is false.
    Send("PUT", path, value.dump(), [done](bool ok, const std::string& body) {
        if (done) done(CloudWrite{ok, ok ? "" : body});
    });
}

void RestCloudDatabase::UpdateChildren(const std::string& path, const nlohmann::json& children, WriteDone done) {
    Send("PATCH", path, children.dump(), [done](bool ok, const std::string& body) {
        if (done) done(CloudWrite{ok, ok ? "" : body});
    });
}

// Failing paths are matched by their exact text: a failure set for "a/b" touches neither "a" nor
// "a//b", though the latter reaches the same node.
CloudRead MemoryCloudDatabase::Answer(const std::string& path) const {
    CloudRead read;
    std::optional<CloudTree::Path> segments = CloudTree::Split(path);
    if (failing_.count(path) || !segments) {
        read.error = segments ? "the read failed" : "bad path: " + path;
        return read;
    }
    read.value = tree_.Get(*segments);
    read.status = read.value.is_null() ? CloudRead::Status::Missing : CloudRead::Status::Value;
    return read;
}

void MemoryCloudDatabase::GetValue(const std::string& path, Done done) {
    // Polls for listeners come through here as well, so they appear among the recorded reads.
    reads_.push_back(path);
    if (held_.count(path)) {
        waiting_.emplace(path, std::move(done));
        return;
    }
    // The answer is taken now and only its delivery is posted; a write still waiting in the queue
    // does not show in it.
    engine::MainThread::Post([done = std::move(done), read = Answer(path)] {
        if (done) done(read);
    });
}

void MemoryCloudDatabase::SetValue(const std::string& path, const nlohmann::json& value, WriteDone done) {
    WriteRecord write{"PUT", path, value};
    writes_.push_back(write);
    Complete(std::move(write), std::move(done));
}

void MemoryCloudDatabase::UpdateChildren(const std::string& path, const nlohmann::json& children, WriteDone done) {
    WriteRecord write{"PATCH", path, children};
    writes_.push_back(write);
    Complete(std::move(write), std::move(done));
}

// Holding is tested before failing, so a held write is judged by the failure setting in force when
// it is released. SetValue and UpdateChildren have recorded the write by then, whatever its
// outcome.
void MemoryCloudDatabase::Complete(WriteRecord write, WriteDone done) {
    if (holdWrites_) {
        heldWrites_.emplace_back(std::move(write), std::move(done));
        return;
    }
    if (failWrites_) return PostWrite(std::move(done), CloudWrite{false, "the write failed"});
    auto self = std::static_pointer_cast<MemoryCloudDatabase>(shared_from_this());
    engine::MainThread::Post([self, write = std::move(write), done = std::move(done)] {
        CloudWrite result{true, ""};
        std::optional<CloudTree::Path> segments = CloudTree::Split(write.path);
        if (!segments) {
            result = CloudWrite{false, "bad path: " + write.path};
        } else if (write.method == "PUT") {
            self->tree_.Set(*segments, write.value);
        } else if (!self->tree_.Update(*segments, write.value, &result.error)) {
            result.ok = false;
        }
        if (done) done(result);
        // Comes after the tree has changed and the writer has been told, so the reads made for the
        // listeners see the new value.
        if (result.ok) self->PollListeners();
    });
}

void MemoryCloudDatabase::ReleaseWrites() {
    // Cleared first, or Complete would put each write straight back among the held ones.
    holdWrites_ = false;
    auto held = std::move(heldWrites_);
    heldWrites_.clear();
    for (auto& [write, done] : held) Complete(std::move(write), std::move(done));
}

// A bad path is ignored without a report, and listeners are not polled: they hear of the change at
// the next poll.
void MemoryCloudDatabase::Set(const std::string& path, nlohmann::json value) {
    if (auto segments = CloudTree::Split(path)) tree_.Set(*segments, std::move(value));
}

nlohmann::json MemoryCloudDatabase::Get(const std::string& path) const {
    auto segments = CloudTree::Split(path);
    return segments ? tree_.Get(*segments) : nlohmann::json();
}

void MemoryCloudDatabase::Fail(const std::string& path, bool fail) {
    if (fail) {
        failing_.insert(path);
    } else {
        failing_.erase(path);
    }
}

void MemoryCloudDatabase::Hold(const std::string& path) { held_.insert(path); }

void MemoryCloudDatabase::Release(const std::string& path) {
    held_.erase(path);
    auto [first, last] = waiting_.equal_range(path);
    // The callbacks are moved out before their entries are erased. Each answer is taken at
    // release, so it shows the writes applied and the failure set while the read waited.
    std::vector<Done> ready;
    for (auto it = first; it != last; ++it) ready.push_back(std::move(it->second));
    waiting_.erase(first, last);
    for (Done& done : ready) {
        engine::MainThread::Post([done = std::move(done), read = Answer(path)] {
            if (done) done(read);
        });
    }
}

}  // namespace platform
