// Shared pieces of the dictionary tests: the settings that point the page at a loopback server.
#pragma once

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/LoopbackHttpServer.h"

namespace lexora::testing {

inline const std::string kDictionaryKey = "0123456789ABCDEF0123456789ABCDEF";

// A settings file whose dictionary addresses are the server's ("/" for the service, "/de/wiki/",
// "/fr/wiki/" and "/frwp/wiki/" for the pages), with the key and a 1 s time-out; extra values
// replace or add keys.
inline void WriteDictionarySettings(const std::string& path, const LoopbackHttpServer& server,
                                    const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json settings = {{"ApiHostUrl", server.Url("/")},
                               {"DictionaryURLDe", server.Url("/de/wiki/")},
                               {"DictionaryURLFr", server.Url("/fr/wiki/")},
                               {"WikiPediaURLFr", server.Url("/frwp/wiki/")},
                               {"DictionaryApiKey", kDictionaryKey},
                               {"DictionaryTimeoutSeconds", 1}};
    settings.update(extra);
    std::ofstream(path) << settings.dump();
}

}  // namespace lexora::testing
