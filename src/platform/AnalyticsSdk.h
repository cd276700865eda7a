// Stand-in for the event-analytics service: keeps its settings and common properties in memory.
#pragma once

#include <map>
#include <string>

namespace platform {

class AnalyticsSdk {
public:
    static void Init(const std::string& appId, const std::string& serverUrl);
    static void SetSuperProperties(const std::map<std::string, std::string>& properties);
    static void EnableAutoTrack(int mask);
    static const std::map<std::string, std::string>& SuperProperties();
    static int AutoTrackMask();
    static bool Initialized();
    static void Reset();
};

}  // namespace platform
