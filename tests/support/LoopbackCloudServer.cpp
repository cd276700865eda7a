/*
 * Puts an in-memory cloud service behind one request handler and adds the controls tests need.
 * Answer first consults the write-failure switch, then lets the service reply, and last records
 * what that reply shows: writes that succeeded and install secrets that were given a token. The
 * mutex guards those records, the switch and the accepted social tokens. The clock is atomic
 * instead, so the service's clock callback reads it without the lock.
 */
#include "support/LoopbackCloudServer.h"

#include <algorithm>

namespace lexora::testing {

LoopbackCloudServer::LoopbackCloudServer(bool serve) {
    server::ServiceOptions options;
    options.clock = [this] { return clock_.load(); };
    options.social = [this](const std::string& provider, const std::string& token) -> std::optional<std::string> {
        std::lock_guard lock(mutex_);
        // Provider and token form one key, so provider "p" with token "t" is looked up as "p|t". A
        // pair no test has accepted yields nullopt.
        auto it = socialTokens_.find(provider + "|" + token);
        if (it == socialTokens_.end()) return std::nullopt;
        return it->second;
    };
    service_ = std::make_unique<server::Service>(options);
    if (!serve) return;
    http_ = std::make_unique<LoopbackHttpServer>();
    http_->SetHandler([this](const LoopbackHttpServer::Request& r) { return Answer(r); });
}

bool LoopbackCloudServer::IsCloudRequest(const LoopbackHttpServer::Request& request) {
    return server::CloudService::Handles(request.Path());
}

LoopbackCloudServer::Reply LoopbackCloudServer::Answer(const LoopbackHttpServer::Request& request) {
    const std::string path = request.Path();
    const bool write = path.rfind("/cloud/", 0) == 0 && (request.method == "PUT" || request.method == "PATCH");
    {
        std::lock_guard lock(mutex_);
        if (write && failWrites_) return {500, R"({"error":"write failed"})"};
    }
    // mutex_ is released for this call because the social callback locks it too. A sign-in that
    // checks a token on this thread would otherwise deadlock, as the mutex is not recursive.
    server::HttpReply reply = service_->Cloud().Answer(request);
    std::lock_guard lock(mutex_);
    if (write && reply.status == 200) ++writes_;
    if (path == "/fn/common-getToken" && reply.status == 200) {
        const nlohmann::json minted = nlohmann::json::parse(reply.body, nullptr, false);
        const std::string secret = server::FormFields(request.body)["installSecret"];
        // A body that fails to parse is a discarded value, not an object, and a missing code reads
        // as -1, so neither registers a secret. The search keeps a secret that gets several tokens
        // listed once, at its first place.
        if (minted.is_object() && minted.value("code", -1) == 0 && std::find(secrets_.begin(), secrets_.end(), secret) == secrets_.end()) {
            secrets_.push_back(secret);
        }
    }
    return LoopbackHttpServer::From(reply);
}

nlohmann::json LoopbackCloudServer::Get(const std::string& path) const { return service_->Cloud().Get(path); }

void LoopbackCloudServer::Put(const std::string& path, const nlohmann::json& value) { service_->Cloud().Put(path, value); }

void LoopbackCloudServer::FailWrites(bool fail) {
    std::lock_guard lock(mutex_);
    failWrites_ = fail;
}

std::string LoopbackCloudServer::UidOfSecret(const std::string& secret) const { return service_->Cloud().UidOfSecret(secret); }

std::vector<std::string> LoopbackCloudServer::Secrets() const {
    std::lock_guard lock(mutex_);
    return secrets_;
}

int LoopbackCloudServer::WriteCount() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

std::vector<std::string> LoopbackCloudServer::DeletedUsers() const { return service_->Cloud().DeletedUsers(); }

void LoopbackCloudServer::AcceptSocialToken(const std::string& provider, const std::string& token, const std::string& accountId) {
    std::lock_guard lock(mutex_);
    socialTokens_[provider + "|" + token] = accountId;
}

std::string LoopbackCloudServer::OwnerOf(const std::string& provider, const std::string& accountId) const {
    return service_->Cloud().OwnerOf(provider, accountId);
}

}  // namespace lexora::testing
