#include "platform/CloudDatabase.h"

#include "engine/MainThread.h"
#include "platform/HttpClient.h"

namespace platform {

namespace {
std::shared_ptr<CloudDatabase> gCurrent;
}  // namespace

std::shared_ptr<CloudDatabase> CloudDatabase::Current() { return gCurrent; }

void CloudDatabase::Install(std::shared_ptr<CloudDatabase> database) { gCurrent = std::move(database); }

RestCloudDatabase::RestCloudDatabase(std::string baseUrl, long timeoutMs) : base_(std::move(baseUrl)), timeoutMs_(timeoutMs) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
}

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

void RestCloudDatabase::GetValue(const std::string& path, Done done) {
    if (!HttpClient::IsHttpUrl(base_)) {
        engine::MainThread::Post([done] {
            CloudRead failed;
            failed.error = "no cloud database address";
            if (done) done(failed);
        });
        return;
    }
    HttpClient::Get(UrlOf(path), timeoutMs_, [done](const HttpResponse& r) {
        CloudRead read;
        if (!r.ok || r.status != 200) {
            read.error = r.ok ? "HTTP " + std::to_string(r.status) : r.error;
        } else {
            read.value = nlohmann::json::parse(r.body, nullptr, false);
            if (read.value.is_discarded()) {
                read.error = "the reply is not JSON";
            } else {
                read.status = read.value.is_null() ? CloudRead::Status::Missing : CloudRead::Status::Value;
            }
        }
        if (done) done(read);
    });
}

CloudRead MemoryCloudDatabase::Answer(const std::string& path) const {
    CloudRead read;
    if (failing_.count(path)) {
        read.error = "the read failed";
        return read;
    }
    auto it = values_.find(path);
    read.status = it == values_.end() ? CloudRead::Status::Missing : CloudRead::Status::Value;
    if (it != values_.end()) read.value = it->second;
    return read;
}

void MemoryCloudDatabase::GetValue(const std::string& path, Done done) {
    reads_.push_back(path);
    if (held_.count(path)) {
        waiting_.emplace(path, std::move(done));
        return;
    }
    engine::MainThread::Post([done = std::move(done), read = Answer(path)] {
        if (done) done(read);
    });
}

void MemoryCloudDatabase::Set(const std::string& path, nlohmann::json value) {
    if (value.is_null()) {
        values_.erase(path);
    } else {
        values_[path] = std::move(value);
    }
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
