#include "support/LoopbackGameServer.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/helpers/FixedSettings.h"
#include "engine/driver/ScriptDriver.h"

namespace lexora::testing {

LoopbackGameServer::LoopbackGameServer(const std::string& folder, const nlohmann::json& extraSettings) {
    http_.SetHandler([this](const LoopbackHttpServer::Request& r) { return Answer(r); });
    nlohmann::json settings = {{"ServerFunctionUrl", http_.Url("/fn/")},
                               {"NewServerFunctionUrl", http_.Url("/api/")},
                               {"CloudDatabaseUrl", http_.Url("/cloud")},
                               {"CloudAuthUrl", http_.Url("/cloudauth")}};
    settings.update(extraSettings);
    settingsPath_ = folder + "/game-server-settings.json";
    std::ofstream(settingsPath_) << settings.dump();
    setenv(FixedSettings::EnvironmentVariable, settingsPath_.c_str(), 1);
    FixedSettings::Reload();
}

LoopbackGameServer::~LoopbackGameServer() {
    unsetenv(FixedSettings::EnvironmentVariable);
    FixedSettings::Reload();
}

void LoopbackGameServer::SetConfig(const nlohmann::json& fields) {
    std::lock_guard lock(mutex_);
    config_ = fields;
}

void LoopbackGameServer::SetReply(const std::string& endpoint, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[endpoint] = std::move(reply);
}

void LoopbackGameServer::SetClientIp(const std::string& ip) {
    std::lock_guard lock(mutex_);
    clientIp_ = ip;
}

void LoopbackGameServer::PutCloud(const std::string& path, const nlohmann::json& value) { cloud_.Put(path, value); }

void LoopbackGameServer::PutFile(const std::string& name, const std::string& bytes) {
    std::lock_guard lock(mutex_);
    files_[name] = bytes;
}

std::vector<LoopbackHttpServer::Request> LoopbackGameServer::RequestsTo(const std::string& pathEnd) const {
    std::vector<LoopbackHttpServer::Request> out;
    for (auto& r : http_.Requests()) {
        const std::string path = r.target.substr(0, r.target.find('?'));
        if (path.size() >= pathEnd.size() && path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0) {
            out.push_back(r);
        }
    }
    return out;
}

LoopbackGameServer::Reply LoopbackGameServer::Answer(const LoopbackHttpServer::Request& request) {
    {
        std::lock_guard lock(mutex_);
        const std::string endpoint = request.target.substr(0, request.target.find('?'));
        if (auto it = replies_.find(endpoint.rfind("/fn/", 0) == 0 ? endpoint.substr(4) : ""); it != replies_.end()) return it->second;
    }
    if (LoopbackCloudServer::IsCloudRequest(request)) return cloud_.Answer(request);
    std::lock_guard lock(mutex_);
    const std::string path = request.target.substr(0, request.target.find('?'));
    auto under = [&](const std::string& prefix) { return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : std::string(); };
    const std::string fn = under("/fn/"), api = under("/api/"), file = under("/files/");
    const std::string endpoint = !fn.empty() ? fn : api;
    if (auto it = replies_.find(endpoint); !endpoint.empty() && it != replies_.end()) return it->second;
    if (fn == "server-getcommonServerConfig") {
        nlohmann::json reply = {{"serverTime", kServerTime}};
        reply.update(config_);
        return {200, reply.dump()};
    }
    if (fn == "common-getClientIP") return {200, clientIp_, "text/plain"};
    if (api == "getChamConfigList") return {200, nlohmann::json({{"serverTime", kServerTime}, {"resultCode", 0}, {"championshipList", nlohmann::json::array()}}).dump()};
    if (api == "serverTime") return {200, nlohmann::json({{"serverTime", kServerTime}, {"resultCode", 0}}).dump()};
    if (auto it = files_.find(file); !file.empty() && it != files_.end()) return {200, it->second, "application/octet-stream"};
    return {404, ""};
}

bool SettleNetwork(engine::Engine& engine) {
    std::ostringstream out, err;
    engine::ScriptDriver driver(engine, out, err);
    return driver.Execute("settle 20", 1);
}

}  // namespace lexora::testing
