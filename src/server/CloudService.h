// The cloud as the game speaks to it, over the server's database:
// - the database's REST interface under "/cloud/": GET, PUT and PATCH of "<path>.json" on one JSON tree
//   (reading a path gives its subtree, null when absent; writing null or an empty object removes a node;
//   a PATCH is a multi-path update applied whole or not at all). Listeners poll with GET. Keys may not
//   hold ". # $ [ ] /" or control characters, and a tree is at most 32 levels deep.
// - the sign-in under "/cloudauth/": "signInWithCustomToken" {"token"} -> {"uid", "idToken",
//   "providers"}; "signInWithCredential" {"provider", "token"} and "linkWithCredential" {"idToken",
//   "provider", "token"} for social tokens the provider vouches for (a link of an account another user
//   owns answers 400 {"error": {"code": 10}}); "deleteAccount" {"idToken"} deletes the user: its records,
//   sign-ins, social accounts and installations, and what the game server keeps of those installations'
//   devices. An id token lives Limits::tokenLifeMs; a new sign-in of the user ends its older ones.
// - the game server's token exchange "/fn/common-getToken": form fields "deviceId" and "installSecret"
//   -> {"code", "token"}. An installation is known by its secret (64 lower-case hexadecimal digits),
//   registered at its first exchange with its device id and given its own cloud user; a known secret
//   with another device id, or a missing or malformed secret, gets code 1 and no token. A custom token
//   signs in once, within an hour.
// - the way back of an installation whose secret was lost, "/fn/common-restoreInstallation": form fields
//   "deviceId", "installSecret" (the installation's new secret) and "idToken" -> {"code"}. The id token
//   proves the player: it must be the cloud user of the installation the game server binds the device id
//   to (a social account linked to that user signs in as it; a stranger has neither). Then that
//   installation takes the new secret (the stray installation the new secret was registered as goes, its
//   records stay unreachable), the game server binds the device id to it and ends its sessions, and the
//   device's logins and token exchanges with the new secret are the player's again: code 0. Anything
//   else changes nothing: code 1.
// The rules: "Product/Users/<uid>" and below are read and written only with that user's id token (401
// otherwise); other paths are read by anyone and written by nobody. Secrets and tokens are kept only as
// their SHA-256. Every write commits before its reply goes out. A request's JSON nests at most 64 deep; a
// write stores at most Limits::maxWriteKeys keys, and a user's records hold at most Limits::maxUserBytes
// (paths and values; 413 otherwise, a write that shrinks them always passes).
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/Database.h"
#include "server/HttpMessage.h"

namespace lexora::server {

// The life of id tokens (and of the game server's sessions) and the bounds of a cloud write.
struct CloudLimits {
    int64_t tokenLifeMs = 30LL * 24 * 60 * 60 * 1000;
    size_t maxWriteKeys = 10000;
    int64_t maxUserBytes = 16LL * 1024 * 1024;
};

class CloudService {
public:
    // The social provider's word on a token: the account it stands for, none when it vouches for nothing.
    using SocialVerifier = std::function<std::optional<std::string>(const std::string& provider, const std::string& token)>;
    using Path = std::vector<std::string>;
    using Limits = CloudLimits;
    // What the cloud asks of the game server about the devices of its installations, inside the cloud's
    // transaction: to forget each device of a deleted user; the SHA-256 of the secret a device id is
    // bound to (none when it is bound to none); to bind a device id to the secret of another SHA-256.
    struct GameDevices {
        std::function<void(const std::string& deviceId)> forget;
        std::function<std::optional<std::string>(const std::string& deviceId)> boundSecret;
        std::function<void(const std::string& deviceId, const std::string& secretHash)> rebind;
    };

    CloudService(Database& database, std::function<int64_t()> nowMs, SocialVerifier social = nullptr, Limits limits = {},
                 GameDevices devices = {});

    // Whether the request is one of the cloud's.
    static bool Handles(const std::string& path);
    HttpReply Answer(const HttpRequest& request);

    // The path's segments (empty ones skipped); none when a segment holds a character keys may not hold.
    static std::optional<Path> Split(const std::string& path);

    // The tree read and written without the rules (operators and fixtures).
    nlohmann::json Get(const std::string& path);
    // False when the path or the value cannot be stored (bad keys, too deep).
    bool Put(const std::string& path, const nlohmann::json& value);
    // The cloud user of the installation with this secret; "" when it has none.
    std::string UidOfSecret(const std::string& secret);
    // Cloud users whose sign-in was deleted, in order.
    std::vector<std::string> DeletedUsers();
    // The cloud user the provider's account is bound to; "" when none.
    std::string OwnerOf(const std::string& provider, const std::string& accountId);

private:
    HttpReply Tree(const HttpRequest& request, const std::string& path);
    HttpReply Exchange(const HttpRequest& request);
    HttpReply RestoreInstallation(const HttpRequest& request);
    HttpReply SignIn(const HttpRequest& request);
    HttpReply SocialSignIn(const HttpRequest& request, bool link);
    HttpReply DeleteAccount(const HttpRequest& request);
    // A new id token for the user, and the reply that carries it (inside a transaction).
    HttpReply SignedIn(const std::string& uid);
    // The user of a valid id token; "" when it is none (inside the lock).
    std::string UserOfIdToken(const std::string& token);

    // Tree operations (inside a transaction). A write tells how much it grew its user's records by (0 for
    // a write above or beside every user); it leaves the kept counts to WriteAll.
    nlohmann::json ReadTree(const Path& path);
    int64_t WriteTree(const Path& path, const nlohmann::json& value);
    // The writes in turn, with the counts of their users' bytes kept; how much they grew the records by.
    int64_t WriteAll(const std::vector<std::pair<Path, const nlohmann::json*>>& writes);
    // The bytes of the user's records, counted once from the tree when not yet kept (inside a transaction).
    int64_t UsageOf(const std::string& uid);

    Database& db_;
    std::function<int64_t()> now_;
    SocialVerifier social_;
    Limits limits_;
    GameDevices devices_;
};

}  // namespace lexora::server
