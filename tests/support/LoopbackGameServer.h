// The game's peers on loopback for tests: the local server (server/Service.h) over a database in memory,
// with its clock at kServerTime: the game server's old API (under "/fn/": the start-up configuration,
// registration, the client's IP address), its new API (under "/api/": the championship list, login, the
// server time), the cloud (database, sign-in and the token exchange, see LoopbackCloudServer) and the
// file host (under "/files/"). Tests set the configuration's fields, the IP address it reports, and canned
// replies in place of any endpoint's. While alive, the fixed settings point the game at it (through a
// settings file named by LEXORA_SETTINGS).
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/LoopbackCloudServer.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackLeaderboards.h"

namespace lexora::testing {

class LoopbackGameServer {
public:
    using Reply = LoopbackHttpServer::Reply;
    static constexpr int64_t kServerTime = LoopbackCloudServer::kServerTime;  // 2027-01-15 08:00:00 UTC

    // The settings file is written into the folder; extra settings are added to the server's.
    explicit LoopbackGameServer(const std::string& folder, const nlohmann::json& extraSettings = nlohmann::json::object());
    ~LoopbackGameServer();

    // The start-up configuration's reply fields (serverTime is kServerTime unless given).
    void SetConfig(const nlohmann::json& fields);
    // Answers the endpoint ("server-getcommonServerConfig", "getChamConfigList", "common-getClientIP")
    // with this reply instead of its fixture.
    void SetReply(const std::string& endpoint, Reply reply);
    // Answers every endpoint of the game server's two APIs that has no reply of its own with this one
    // (a test that must keep every reply carrying the server's time away from the clock, say).
    void SetOtherReplies(Reply reply);
    void SetClientIp(const std::string& ip);
    // What the next requests to an endpoint ("enterGroup", "award", ...) meet instead of the server's
    // answer, one per request in order: a reply with this result code, the connection closed, no reply
    // at all (the caller's time-out), or a body that is not JSON. Requests are recorded either way.
    enum class Fault { Code, Close, Timeout, NotJson };
    void Script(const std::string& endpoint, Fault fault, int code = 1);
    // The server's clock (ms since 1970).
    int64_t ServerTime() const { return cloud_.ServerTime(); }
    // The server's clock from now on (ms since 1970; kServerTime until set).
    void SetServerTime(int64_t ms) { cloud_.SetServerTime(ms); }
    // The cloud database's value at the path; null removes it.
    void PutCloud(const std::string& path, const nlohmann::json& value);
    LoopbackCloudServer& Cloud() { return cloud_; }
    // A file served at Url("/files/" + name).
    void PutFile(const std::string& name, const std::string& bytes);

    std::string Url(const std::string& path) const { return http_.Url(path); }
    // Requests whose path (without query) ends with the text.
    std::vector<LoopbackHttpServer::Request> RequestsTo(const std::string& pathEnd) const;
    LoopbackHttpServer& Http() { return http_; }
    // The name effects the server keeps by user id ("updateEffect" sets the sender's, "getEffect" reads).
    void SetEffect(const std::string& uuid, int id);
    std::map<std::string, int> Effects() const;
    // Whether the server recorded the player's claim of the championship's reward; set, it puts back what
    // the server kept before a claim.
    bool ChampionshipClaimed(int chamId, const std::string& uuid);
    void SetChampionshipClaimed(int chamId, const std::string& uuid, bool claimed);
    // The leaderboards' profiles and the weekly room (see LoopbackLeaderboards).
    LoopbackLeaderboards& Boards() { return boards_; }

private:
    Reply Answer(const LoopbackHttpServer::Request& request);
    Reply AnswerEffect(const std::string& endpoint, const std::string& body);

    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::optional<Reply> otherReplies_;
    std::map<std::string, std::vector<std::pair<Fault, int>>> scripts_;
    std::map<std::string, int> effects_;
    std::string clientIp_ = "10.0.0.1";
    LoopbackCloudServer cloud_{false};
    LoopbackLeaderboards boards_{[this] { return cloud_.ServerTime(); }};
    std::string settingsPath_;
    LoopbackHttpServer http_;
};

// Runs frames until every posted result of other threads has been handled (real replies of loopback
// peers), advancing the frame clock only while there are results to handle; false after 20 s.
bool SettleNetwork(engine::Engine& engine);

}  // namespace lexora::testing
