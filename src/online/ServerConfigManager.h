// The game server's start-up configuration (minimum version, announcement, leaderboard minimum version,
// highest main level, tracking-prompt mode, server time) and the championship list, asked once per
// start; start-up waits for the first. A reply that is not a JSON object, or that lacks its serverTime,
// counts as a failure like a time-out or an HTTP error: the configuration is then an empty record
// stamped with the device's clock, and only GetConfigDone is set.
#pragma once

#include <optional>
#include <string>

#include "framework/net/ServerMessages.h"

namespace lexora {

class ServerConfigManager {
public:
    static constexpr int kTimeoutSeconds = 3;

    static std::string GET_SERVER_CONFIG_URL();
    static std::string GET_CHAMPION_SERVER_CONFIG_URL();

    // Posts the form os, release, userId, version with a 3-second time-out.
    static void GetServerConfig();
    // Sends a bare request base through NetworkMsgHelper (its reply sets the clock), 3-second time-out.
    static void GetServerChampionshipConfig();

    // Over the configuration (read after GetConfigDone); "" or 0 without one.
    static std::string minVersion();
    static std::string announcement();
    static std::string adTraceTipMode();
    static std::string rankMinVersion();
    static int mainLevelMax();
    // The configuration's minimum version is set and the app's version is lower.
    static bool NeedUpdateAPP();
    // The leaderboard minimum version is set and the app's version is at least that.
    static bool CanOpenRankList();
    // Dotted versions of two to four non-negative integers, compared part by part as numbers, a version
    // with fewer parts lower than an equal one with more (1.2 < 1.2.0). -1, 0 or 1; none when either
    // text is not such a version.
    static std::optional<int> CompareVersions(const std::string& a, const std::string& b);

    // Forgets both answers and ignores the requests in flight (for tests).
    static void Reset();

    static inline std::optional<SCServerConfig> ServerConfig;
    static inline std::optional<SCChampionshipConfig> ServerChampionshipConfig;
    static inline bool GetConfigDone = false;
    static inline bool GetConfigSuccess = false;
    static inline bool GetChampionshipConfigDone = false;
    static inline bool GetChampionshipConfigSuccess = false;
};

}  // namespace lexora
