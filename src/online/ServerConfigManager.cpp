#include "online/ServerConfigManager.h"

#include <sstream>
#include <vector>

#include "engine/Application.h"

namespace lexora {

namespace {
ServerConfigManager::Responder gResponder;
int gRequest = 0;

std::vector<int> VersionParts(const std::string& v) {
    std::vector<int> out;
    std::stringstream ss(v);
    std::string part;
    while (std::getline(ss, part, '.')) {
        int n = 0;
        for (char c : part) {
            if (c < '0' || c > '9') break;
            n = n * 10 + (c - '0');
        }
        out.push_back(n);
    }
    return out;
}
}  // namespace

void ServerConfigManager::GetServerConfig() {
    ServerConfig = {};
    announcement.clear();
    adTraceTipMode.clear();
    GetConfigDone = false;
    GetConfigSuccess = false;
    int request = ++gRequest;
    auto finish = [request](bool ok, const ServerConfigData& data) {
        if (request != gRequest || GetConfigDone) return;
        if (ok) {
            ServerConfig = data;
            announcement = data.announcement;
            adTraceTipMode = data.adTraceTipMode;
            GetConfigSuccess = true;
        }
        GetConfigDone = true;
    };
    if (gResponder) {
        gResponder(finish);
    } else {
        finish(false, {});
    }
}

void ServerConfigManager::GetServerChampionshipConfig() { GetChampionshipConfigDone = true; }

void ServerConfigManager::SetResponder(Responder responder) { gResponder = std::move(responder); }

bool ServerConfigManager::NeedUpdateAPP() {
    if (ServerConfig.minVersion.empty()) return false;
    auto need = VersionParts(ServerConfig.minVersion);
    auto have = VersionParts(engine::Application::Version());
    size_t n = std::max(need.size(), have.size());
    need.resize(n, 0);
    have.resize(n, 0);
    return have < need;
}

void ServerConfigManager::Reset() {
    gResponder = nullptr;
    ++gRequest;
    GetConfigDone = GetConfigSuccess = GetChampionshipConfigDone = false;
    ServerConfig = {};
    announcement.clear();
    adTraceTipMode.clear();
}

}  // namespace lexora
