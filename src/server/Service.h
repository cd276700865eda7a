// Everything the local server answers, over one database: the game server's APIs (GameApi), the cloud
// (CloudService), the word definitions (Dictionary, "/dictionary") and the file host for published
// resources ("/files/<name>", none by default). The start-up configuration, the championship list and the
// looks of the robots in its rooms come from the content folder's "ServerConfig.json", "Championships.json"
// and "ChampionshipRobots.json".
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/CloudService.h"
#include "server/Database.h"
#include "server/Dictionary.h"
#include "server/GameApi.h"
#include "server/Compensations.h"
#include "server/HttpMessage.h"

namespace lexora::server {

struct ServiceOptions {
    std::string databasePath = ":memory:";
    std::string contentFolder;  // "" or missing files: an empty configuration and no championships (an
                                // empty Championships.json: the rolling weekly ones)
    std::string wordnetFolder = "/usr/share/wordnet";
    std::string dictionaryKey;  // "" refuses every definition request
    std::function<int64_t()> clock;  // the server's time in ms since 1970; the system's clock when empty
    CloudService::SocialVerifier social;
    // The life of id and session tokens, and the bounds of the cloud's writes.
    CloudService::Limits limits;
};

class Service {
public:
    static constexpr size_t kMaxFileName = 128;

    explicit Service(ServiceOptions options);

    HttpReply Answer(const HttpRequest& request);

    CloudService& Cloud() { return cloud_; }
    GameApi& Game() { return game_; }
    Dictionary& Definitions() { return dictionary_; }
    Compensations& Compensation() { return compensations_; }
    // What the service keeps, for tools and tests that read or put back a player's records.
    server::Database& Data() { return db_; }
    // Publishes the bytes at "/files/<name>"; false when the name is not a plain file name (a letter or
    // digit, then letters, digits, ".", "_" or "-").
    bool PutFile(const std::string& name, const std::string& bytes);
    static bool IsFileName(const std::string& name);
    // The JSON of the content folder's file; the fallback when it is missing or not JSON.
    static nlohmann::json ReadContent(const std::string& folder, const std::string& file, const nlohmann::json& fallback);
    // The system clock in ms since 1970.
    static int64_t SystemMs();

private:
    HttpReply File(const HttpRequest& request, const std::string& name);

    ServiceOptions options_;
    server::Database db_;
    CloudService cloud_;
    GameApi game_;
    server::Dictionary dictionary_;
    Compensations compensations_;
};

}  // namespace lexora::server
