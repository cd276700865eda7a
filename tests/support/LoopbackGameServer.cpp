/*
 * Answers the game's requests on one loopback port by trying layers in a fixed order: scripted
 * faults, canned replies, the client IP and name effects, the leaderboards, the cloud, and last
 * the local server. The constructor points the game's fixed settings at this port through a file
 * and an environment variable, and the destructor takes the variable away again. The cloud object
 * opens no port of its own, so its requests arrive through Answer, and its clock also dates the
 * effects' and the leaderboards' replies.
 */
#include "support/LoopbackGameServer.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/helpers/FixedSettings.h"
#include "engine/driver/ScriptDriver.h"
#include "server/Service.h"

namespace lexora::testing {

LoopbackGameServer::LoopbackGameServer(const std::string& folder, const nlohmann::json& extraSettings) {
    // The handler is in place before the settings publish the URLs. A request arriving earlier
    // would meet the empty queue of canned replies and get a 404.
    http_.SetHandler([this](const LoopbackHttpServer::Request& r) { return Answer(r); });
    nlohmann::json settings = {{"ServerFunctionUrl", http_.Url("/fn/")},
                               {"NewServerFunctionUrl", http_.Url("/api/")},
                               {"CloudDatabaseUrl", http_.Url("/cloud")},
                               {"CloudAuthUrl", http_.Url("/cloudauth")}};
    // Keys of the same name are replaced, so a test can override the four URLs as well as add
    // settings.
    settings.update(extraSettings);
    settingsPath_ = folder + "/game-server-settings.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the settings are reloaded.
    std::ofstream(settingsPath_) << settings.dump();
    setenv(FixedSettings::EnvironmentVariable, settingsPath_.c_str(), 1);
    FixedSettings::Reload();
}

LoopbackGameServer::~LoopbackGameServer() {
    // The variable goes before the reload, which would otherwise still find it set. The settings
    // file itself stays in the folder.
    unsetenv(FixedSettings::EnvironmentVariable);
    FixedSettings::Reload();
}

void LoopbackGameServer::SetConfig(const nlohmann::json& fields) { cloud_.Service().Game().SetServerConfig(fields); }

void LoopbackGameServer::SetReply(const std::string& endpoint, Reply reply) {
    std::lock_guard lock(mutex_);
    // The key is the endpoint without "/fn/" or "/api/", so one entry serves the name under both.
    // It stays in force for later requests until another call replaces it.
    replies_[endpoint] = std::move(reply);
}

void LoopbackGameServer::SetOtherReplies(Reply reply) {
    std::lock_guard lock(mutex_);
    otherReplies_ = std::move(reply);
}

void LoopbackGameServer::Script(const std::string& endpoint, Fault fault, int code) {
    std::lock_guard lock(mutex_);
    scripts_[endpoint].emplace_back(fault, code);
}

void LoopbackGameServer::SetClientIp(const std::string& ip) {
    std::lock_guard lock(mutex_);
    clientIp_ = ip;
}

void LoopbackGameServer::PutCloud(const std::string& path, const nlohmann::json& value) { cloud_.Put(path, value); }

void LoopbackGameServer::PutFile(const std::string& name, const std::string& bytes) { cloud_.Service().PutFile(name, bytes); }

std::vector<LoopbackHttpServer::Request> LoopbackGameServer::RequestsTo(const std::string& pathEnd) const {
    std::vector<LoopbackHttpServer::Request> out;
    for (auto& r : http_.Requests()) {
        // The match is on the end of the path, so "Effect" finds requests to both
        // "/api/updateEffect" and "/api/getEffect".
        if (server::EndsWith(r.Path(), pathEnd)) out.push_back(r);
    }
    return out;
}

LoopbackGameServer::Reply LoopbackGameServer::Answer(const LoopbackHttpServer::Request& request) {
    const std::string path = request.Path();
    // "/fn/common-getClientIP" gives "common-getClientIP" and "/api/award" gives "award". Other
    // paths, such as those under "/cloud/", give an empty endpoint, which skips the scripts and
    // the canned replies below.
    const std::string endpoint = server::After(path, "/fn/").value_or(server::After(path, "/api/").value_or(""));
    {
        std::lock_guard lock(mutex_);
        if (auto it = scripts_.find(endpoint); !endpoint.empty() && it != scripts_.end() && !it->second.empty()) {
            // Copied out before the erase destroys the entry. With Code 5 and then Close scripted,
            // the first request gets resultCode 5, the second is cut off, and the third falls
            // through to the layers below.
            const auto [fault, code] = it->second.front();
            it->second.erase(it->second.begin());
            Reply reply;
            switch (fault) {
                case Fault::Code:
                    // The HTTP status stays 200; the failure shows only in resultCode.
                    reply.body = nlohmann::json({{"serverTime", cloud_.ServerTime()}, {"resultCode", code}}).dump();
                    break;
                case Fault::Close: reply.drop = true; break;
                case Fault::Timeout: reply.silent = true; break;
                case Fault::NotJson: reply.body = "<html>busy</html>"; break;
            }
            return reply;
        }
        if (auto it = replies_.find(endpoint); !endpoint.empty() && it != replies_.end()) return it->second;
        if (!endpoint.empty() && otherReplies_) return *otherReplies_;
        if (path == "/fn/common-getClientIP") return {200, clientIp_, "text/plain"};
        // Called with mutex_ held, as AnswerEffect uses effects_ without locking. Locking again
        // inside it would deadlock.
        if (endpoint == "updateEffect" || endpoint == "getEffect") return AnswerEffect(endpoint, request.body);
    }
    // Reached with mutex_ released. A leaderboard name counts only under "/api/"; the same name
    // under "/fn/" goes on to the cloud check and the local server.
    if (LoopbackLeaderboards::Handles(endpoint) && server::After(path, "/api/")) {
        return {200, boards_.Answer(endpoint, request.body), "application/json"};
    }
    if (LoopbackCloudServer::IsCloudRequest(request)) return cloud_.Answer(request);
    return LoopbackHttpServer::From(cloud_.Service().Answer(request));
}

void LoopbackGameServer::SetEffect(const std::string& uuid, int id) {
    std::lock_guard lock(mutex_);
    effects_[uuid] = id;
}

std::map<std::string, int> LoopbackGameServer::Effects() const {
    std::lock_guard lock(mutex_);
    return effects_;
}

// The name effects: "updateEffect" records the sender's effect, "getEffect" answers the asked ids it knows.
LoopbackGameServer::Reply LoopbackGameServer::AnswerEffect(const std::string& endpoint, const std::string& body) {
    // A body that is not JSON does not throw: it becomes a value that is no object, and the reply
    // is still resultCode 0, without effects.
    const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
    nlohmann::json reply = {{"serverTime", cloud_.ServerTime()}, {"resultCode", 0}};
    if (request.is_object() && endpoint == "updateEffect") {
        effects_[request.value("uuid", std::string())] = request.value("id", 0);
    } else if (request.is_object() && request.contains("ids") && request["ids"].is_array()) {
        nlohmann::json effects = nlohmann::json::array();
        for (const auto& id : request["ids"]) {
            if (!id.is_string()) continue;
            // Unknown ids are left out of the reply, not answered with a default. If only "a" has
            // an effect, asking for "a", 7 and "b" returns one entry.
            if (auto it = effects_.find(id.get<std::string>()); it != effects_.end()) effects.push_back({{"uuid", it->first}, {"id", it->second}});
        }
        reply["effects"] = effects;
    }
    return {200, reply.dump(), "application/json"};
}

bool LoopbackGameServer::ChampionshipClaimed(int chamId, const std::string& uuid) {
    server::Database& db = cloud_.Service().Data();
    return db.Read([&] {
        server::Statement s = db.Prepare("SELECT claimed FROM champ_members WHERE cham_id = ?1 AND uuid = ?2");
        s.Bind(1, chamId).Bind(2, uuid);
        // Without a row for this player Step is false, so the column is not read and the answer is
        // false.
        return s.Step() && s.Int(0) != 0;
    });
}

void LoopbackGameServer::SetChampionshipClaimed(int chamId, const std::string& uuid, bool claimed) {
    server::Database& db = cloud_.Service().Data();
    db.Transaction([&] {
        // This updates an existing membership row and inserts none, so a player who is not in the
        // championship stays unrecorded.
        db.Prepare("UPDATE champ_members SET claimed = ?1 WHERE cham_id = ?2 AND uuid = ?3").Bind(1, claimed ? 1 : 0).Bind(2, chamId).Bind(3, uuid).Run();
    });
}

bool SettleNetwork(engine::Engine& engine) {
    std::ostringstream out, err;
    engine::ScriptDriver driver(engine, out, err);
    // The driver's output and errors go to local streams that are dropped, so the returned bool is
    // all a caller learns.
    return driver.Execute("settle 20", 1);
}

}  // namespace lexora::testing
