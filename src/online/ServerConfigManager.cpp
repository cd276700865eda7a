#include "online/ServerConfigManager.h"

#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "app/helpers/ConfigData.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Clock.h"
#include "framework/net/NetAPI.h"
#include "framework/net/NetworkMsgHelper.h"

namespace lexora {

namespace {

// Requests of an earlier round (before the last GetServerConfig or Reset) are ignored.
int gConfigRound = 0;
int gChampionshipRound = 0;

std::optional<std::vector<int>> ParseVersion(const std::string& text) {
    std::vector<int> parts;
    size_t at = 0;
    while (true) {
        size_t dot = text.find('.', at);
        std::string part = text.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        parts.push_back(std::stoi(part));
        if (dot == std::string::npos) break;
        at = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

void ConfigFailed(const std::string& error) {
    SCServerConfig empty;
    empty.serverTime = engine::Clock::UtcNow().ToUnixMilliseconds();
    ServerConfigManager::ServerConfig = empty;
    Log::Warning("GetNotice Error: " + error);
    ServerConfigManager::GetConfigDone = true;
}

std::string TextOf(const Text& text) { return text.value_or(""); }

}  // namespace

std::string ServerConfigManager::GET_SERVER_CONFIG_URL() { return ConfigData::FunctionURL("server-getcommonServerConfig"); }

std::string ServerConfigManager::GET_CHAMPION_SERVER_CONFIG_URL() { return ConfigData::NewFunctionURL("getChamConfigList"); }

void ServerConfigManager::GetServerConfig() {
    ServerConfig.reset();
    GetConfigDone = false;
    GetConfigSuccess = false;
    const int round = ++gConfigRound;
    NetAPI::Form form = {{NetAPI::PARAM_NAME_OS, std::to_string(NetAPI::PARAM_VALUE_OS)},
                         {NetAPI::PARAM_NAME_IS_RELEASE, std::to_string(NetAPI::PARAM_VALUE_IS_RELEASE)},
                         {NetAPI::PARAM_NAME_USER_ID, NetAPI::PARAM_VALUE_USER_ID()},
                         {NetAPI::PARAM_NAME_APP_VERSION, NetAPI::PARAM_VALUE_APP_VERSION()}};
    NetAPI::PostForm(
        GET_SERVER_CONFIG_URL(), form,
        [round](const std::string& body) {
            if (round != gConfigRound) return;
            nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
            if (!reply.is_object()) return ConfigFailed("the reply is not JSON");
            auto time = reply.find("serverTime");
            if (time == reply.end() || !time->is_number_integer()) return ConfigFailed("the reply has no serverTime");
            ServerConfig = FromJson<SCServerConfig>(body);
            GetConfigSuccess = true;
            GetConfigDone = true;
        },
        [round](const std::string& error) {
            if (round == gConfigRound) ConfigFailed(error);
        },
        kTimeoutSeconds);
}

void ServerConfigManager::GetServerChampionshipConfig() {
    GetChampionshipConfigDone = false;
    GetChampionshipConfigSuccess = false;
    ServerChampionshipConfig.reset();
    const int round = ++gChampionshipRound;
    NetworkMsgHelper::SendMsg(
        GET_CHAMPION_SERVER_CONFIG_URL(), CSRequestBase(),
        [round](const std::string& body) {
            if (round != gChampionshipRound) return;
            ServerChampionshipConfig = FromJson<SCChampionshipConfig>(body).value_or(SCChampionshipConfig());
            GetChampionshipConfigSuccess = true;
            GetChampionshipConfigDone = true;
        },
        [round](const std::string& error) {
            if (round != gChampionshipRound) return;
            ServerChampionshipConfig = SCChampionshipConfig();
            Log::Warning("GetNotice Error: " + error);
            GetChampionshipConfigDone = true;
        },
        kTimeoutSeconds);
}

std::string ServerConfigManager::minVersion() { return ServerConfig ? TextOf(ServerConfig->minVersion) : ""; }
std::string ServerConfigManager::announcement() { return ServerConfig ? TextOf(ServerConfig->announcement) : ""; }
std::string ServerConfigManager::adTraceTipMode() { return ServerConfig ? TextOf(ServerConfig->adTraceTipMode) : ""; }
std::string ServerConfigManager::rankMinVersion() { return ServerConfig ? TextOf(ServerConfig->rankMinVersion) : ""; }
int ServerConfigManager::mainLevelMax() { return ServerConfig ? ServerConfig->maxLevel : 0; }

std::optional<int> ServerConfigManager::CompareVersions(const std::string& a, const std::string& b) {
    auto x = ParseVersion(a);
    auto y = ParseVersion(b);
    if (!x || !y) return std::nullopt;
    return *x < *y ? -1 : *y < *x ? 1 : 0;
}

bool ServerConfigManager::NeedUpdateAPP() {
    const std::string need = minVersion();
    if (need.empty()) return false;
    auto order = CompareVersions(engine::Application::Version(), need);
    if (!order) {
        // An update notice never closes: one that cannot be judged is not shown.
        Log::Error("NeedUpdateAPP: not a comparable version: " + engine::Debug::Escape(need) + " / " + engine::Application::Version());
        return false;
    }
    return *order < 0;
}

bool ServerConfigManager::CanOpenRankList() {
    const std::string least = rankMinVersion();
    if (least.empty()) return false;
    auto order = CompareVersions(engine::Application::Version(), least);
    return order && *order >= 0;
}

void ServerConfigManager::Reset() {
    ++gConfigRound;
    ++gChampionshipRound;
    ServerConfig.reset();
    ServerChampionshipConfig.reset();
    GetConfigDone = GetConfigSuccess = GetChampionshipConfigDone = GetChampionshipConfigSuccess = false;
}

}  // namespace lexora
