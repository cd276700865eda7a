// The cloud's peers on loopback for tests: the database's REST protocol under "/cloud/" (GET, PUT and
// PATCH of "<path>.json" on one JSON tree, a PATCH being a multi-path update applied whole or not at
// all), the custom-token sign-in under "/cloudauth/" ("signInWithCustomToken": {"token"} -> {"uid",
// "idToken", "providers"}; "signInWithCredential" {"provider", "token"} and "linkWithCredential" {"idToken",
// "provider", "token"} for social tokens the provider vouches for (AcceptSocialToken), a link of an account
// another user owns answering 400 {"error": {"code": 10}}; "deleteAccount": {"idToken"} ends that user's
// sign-ins) and the game server's token exchange "/fn/common-getToken" (form fields
// "deviceId" and "installSecret" -> {"code", "token"}).
// The rules: an installation is known by its secret, registered at its first exchange with its device
// id and given its own cloud user; a known secret with another device id, or a missing or malformed
// secret, gets code 1 and no token. Each custom token signs in once. "Product/Users/<uid>" and below are
// read and written only with that user's id token (401 otherwise); other paths are read by anyone and
// written by nobody. Standing alone it serves on its own port; the game server can pass its requests
// on to it instead (Answer).
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/CloudTree.h"
#include "support/LoopbackHttpServer.h"

namespace lexora::testing {

class LoopbackCloudServer {
public:
    using Reply = LoopbackHttpServer::Reply;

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

    // Only when serving on its own port.
    std::string Url(const std::string& path) const { return http_ ? http_->Url(path) : ""; }
    LoopbackHttpServer* Http() { return http_.get(); }

private:
    struct Installation {
        std::string deviceId;
        std::string uid;
    };
    Reply Database(const LoopbackHttpServer::Request& request, const std::string& path);
    Reply Exchange(const LoopbackHttpServer::Request& request);
    Reply SignIn(const LoopbackHttpServer::Request& request);
    Reply DeleteAccount(const LoopbackHttpServer::Request& request);
    Reply SocialSignIn(const LoopbackHttpServer::Request& request, bool link);
    Reply SignedIn(const std::string& uid);
    // Whether the id token may touch the path.
    bool Allowed(const platform::CloudTree::Path& path, const std::string& uid, bool write) const;
    std::string NewToken();

    mutable std::mutex mutex_;
    platform::CloudTree tree_;
    std::map<std::string, Installation> installations_;  // by secret
    std::vector<std::string> secretOrder_;
    std::map<std::string, std::string> customTokens_;  // unused token -> uid
    std::map<std::string, std::string> idTokens_;      // id token -> uid
    std::vector<std::string> deleted_;
    std::map<std::string, std::string> socialTokens_;          // provider|token -> provider|account
    std::map<std::string, std::string> socialOwners_;          // provider|account -> uid
    std::map<std::string, std::vector<std::string>> providers_;  // uid -> providers bound
    bool failWrites_ = false;
    int writes_ = 0;
    uint64_t counter_ = 0;
    std::unique_ptr<LoopbackHttpServer> http_;
};

}  // namespace lexora::testing
