// The game server's start-up and championship configuration.
// The online layer is not built yet: a request reports done without success at once, so
// start-up runs to its end. Tests replace the reply through SetResponder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lexora {

// The start-up configuration sent by the game server.
struct ServerConfigData {
    int64_t serverTime = 0;  // milliseconds since 1970
    std::string minVersion;
    std::string announcement;
    std::string adTraceTipMode;
};

class ServerConfigManager {
public:
    // How a start-up configuration request is answered: called with the finish action, which takes
    // (success, configuration); it may call it at once or later. Empty: answered unsuccessfully at once.
    using Responder = std::function<void(std::function<void(bool, const ServerConfigData&)> finish)>;

    static void GetServerConfig();
    static void GetServerChampionshipConfig();
    static void SetResponder(Responder responder);
    // True when the configuration's minimum version is set and the app's version is lower (dotted).
    static bool NeedUpdateAPP();
    static void Reset();

    static inline bool GetConfigDone = false;
    static inline bool GetConfigSuccess = false;
    static inline bool GetChampionshipConfigDone = false;
    static inline ServerConfigData ServerConfig;
    static inline std::string announcement;
    static inline std::string adTraceTipMode;
};

}  // namespace lexora
