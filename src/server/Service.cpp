/*
 * Builds the server's parts over one shared database and one choice of clock, then routes each
 * request by its path to the part that handles it. Published files are served from the database's
 * files table, where PutFile stores them. The content folder is read only during construction, so
 * later changes to its files need a new Service.
 */
#include "server/Service.h"

#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>

namespace lexora::server {

namespace {

std::function<int64_t()> ClockOf(const ServiceOptions& options) { return options.clock ? options.clock : &Service::SystemMs; }

}  // namespace

int64_t Service::SystemMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

nlohmann::json Service::ReadContent(const std::string& folder, const std::string& file, const nlohmann::json& fallback) {
    if (folder.empty()) return fallback;
    std::ifstream in(folder + "/" + file);
    if (!in) return fallback;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON comes back as a discarded value. Valid JSON of any type is
    // returned, even null or a list where an object is expected, so callers check the shape
    // themselves.
    nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
    return value.is_discarded() ? fallback : value;
}

// Members are built in the order the header declares them, and options is moved from first, so the
// rest read options_. cloud_ is built before game_, yet its callbacks use game_: they must not be
// called until construction is over. The null fallback keeps a missing championship file distinct
// from an empty list.
Service::Service(ServiceOptions options)
    : options_(std::move(options)),
      db_(options_.databasePath),
      cloud_(db_, ClockOf(options_), options_.social, options_.limits,
             {[this](const std::string& device) { game_.ForgetPlayer(device); },
              [this](const std::string& device) { return game_.Sessions().BoundSecret(device); },
              [this](const std::string& device, const std::string& hash) { game_.Sessions().Rebind(device, hash); }}),
      game_(db_, ClockOf(options_), nlohmann::json::object(), ReadContent(options_.contentFolder, "Championships.json", nullptr),
            options_.limits.tokenLifeMs),
      dictionary_(options_.wordnetFolder, options_.dictionaryKey),
      compensations_(db_, ClockOf(options_), [this](const std::string& device, const std::string& token) { return game_.Authorised(device, token); }) {
    // The configuration's time is always the clock's.
    nlohmann::json config = ReadContent(options_.contentFolder, "ServerConfig.json", nlohmann::json::object());
    // Erasing by key throws on JSON that is not an object, hence the test.
    if (config.is_object()) config.erase("serverTime");
    game_.SetServerConfig(config);
    game_.SetChampionshipRobots(ReadContent(options_.contentFolder, "ChampionshipRobots.json", nlohmann::json::array()));
}

bool Service::IsFileName(const std::string& name) {
    // The cast matters: isalnum is undefined for negative char values, which bytes above 127 can
    // be.
    if (name.empty() || name.size() > kMaxFileName || !std::isalnum(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    }
    // Single dots pass but two in a row do not: "a.b.json" is accepted, "a..json" refused.
    return name.find("..") == std::string::npos;
}

bool Service::PutFile(const std::string& name, const std::string& bytes) {
    if (!IsFileName(name)) return false;
    // Publishing under an existing name replaces its bytes.
    db_.Transaction([&] { db_.Prepare("INSERT OR REPLACE INTO files (name, bytes) VALUES (?1, ?2)").Bind(1, name).BindBlob(2, bytes).Run(); });
    return true;
}

HttpReply Service::File(const HttpRequest& request, const std::string& name) {
    if (request.method != "GET") return HttpReply::Json(405, "");
    // A malformed name gets the same 404 as an unknown one, without touching the database.
    if (!IsFileName(name)) return HttpReply::Json(404, "");
    return db_.Read([&] {
        Statement row = db_.Prepare("SELECT bytes FROM files WHERE name = ?1");
        row.Bind(1, name);
        if (!row.Step()) return HttpReply::Json(404, "");
        return HttpReply{200, row.Text(0), "application/octet-stream"};
    });
}

HttpReply Service::Answer(const HttpRequest& request) {
    const std::string path = request.Path();
    // The first match wins, so a path claimed by an earlier part never reaches a later one.
    if (CloudService::Handles(path)) return cloud_.Answer(request);
    // An exception from this part, such as a failed database call, becomes a 500 reply here and
    // doesn't reach Answer's caller.
    if (Compensations::Handles(path)) {
        try {
            return compensations_.Answer(request);
        } catch (const std::exception&) {
            return HttpReply::Json(500, R"({"error":"the request could not be completed"})");
        }
    }
    if (GameApi::Handles(path)) return game_.Answer(request);
    if (path == "/dictionary") return dictionary_.Answer(request);
    // The name is taken from the path as it stands; File checks its form before the lookup.
    if (auto name = After(path, "/files/")) {
        try {
            return File(request, *name);
        } catch (const std::exception&) {
            return HttpReply::Json(500, "");
        }
    }
    return HttpReply::Json(404, "");
}

}  // namespace lexora::server
