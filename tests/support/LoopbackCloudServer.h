// The cloud's peers on loopback for tests: the local server's cloud (server/CloudService.h: the database's
// REST protocol under "/cloud/", the sign-in under "/cloudauth/" and the token exchange
// "/fn/common-getToken") over a database in memory, with the controls tests need: the tree read and written
// without the rules, writes made to fail, the installations' secrets, and the social provider's word on
// its tokens. Its clock stands at kServerTime unless a test sets it. Standing alone it serves on its own port; the game server
// can pass its requests on to it instead (Answer).
#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Service.h"
#include "support/LoopbackHttpServer.h"

namespace lexora::testing {

class LoopbackCloudServer {
public:
    using Reply = LoopbackHttpServer::Reply;
    static constexpr int64_t kServerTime = 1'800'000'000'000;  // 2027-01-15 08:00:00 UTC

    // serve: on a port of its own; else only through Answer.
    explicit LoopbackCloudServer(bool serve = true);

    // Whether the request is one of the cloud's, and its reply (any thread).
    static bool IsCloudRequest(const LoopbackHttpServer::Request& request);
    Reply Answer(const LoopbackHttpServer::Request& request);

    // The tree's value at the path (null: absent), read and written without the rules.
    nlohmann::json Get(const std::string& path) const;
    void Put(const std::string& path, const nlohmann::json& value);
    // Writes answer 500 and change nothing while set.
    void FailWrites(bool fail);
    // The cloud user given to the installation with this secret; "" when it has none.
    std::string UidOfSecret(const std::string& secret) const;
    // Every installation's secret, in the order they were registered.
    std::vector<std::string> Secrets() const;
    // Writes (PUT and PATCH) applied so far.
    int WriteCount() const;
    // Cloud users whose sign-in was deleted, in order.
    std::vector<std::string> DeletedUsers() const;
    // The social provider's word: the token is valid and stands for that provider's account.
    void AcceptSocialToken(const std::string& provider, const std::string& token, const std::string& accountId);
    // The cloud user the provider's account is bound to; "" when none.
    std::string OwnerOf(const std::string& provider, const std::string& accountId) const;

    // The server's clock from now on (ms since 1970).
    void SetServerTime(int64_t ms) { clock_ = ms; }
    int64_t ServerTime() const { return clock_; }

    // The whole local server behind it (the game server's fixture answers through it too).
    server::Service& Service() { return *service_; }

    // Only when serving on its own port.
    std::string Url(const std::string& path) const { return http_ ? http_->Url(path) : ""; }
    LoopbackHttpServer* Http() { return http_.get(); }

private:
    mutable std::mutex mutex_;
    std::atomic<int64_t> clock_{kServerTime};
    std::map<std::string, std::string> socialTokens_;  // provider|token -> account
    std::vector<std::string> secrets_;
    bool failWrites_ = false;
    int writes_ = 0;
    std::unique_ptr<server::Service> service_;
    std::unique_ptr<LoopbackHttpServer> http_;
};

}  // namespace lexora::testing
