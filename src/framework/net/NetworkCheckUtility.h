// Reachability as the phone reports it, and the fixed app-identity form the hosted scripts send.
#pragma once

#include <string>

#include "framework/net/NetAPI.h"

namespace lexora {

class NetworkCheckUtility {
public:
    static bool Reachable();
    static bool NotReachable();
    // 0 not reachable, 1 through carrier data, 2 through a local network (this platform reports 2).
    static int NetworkState();
};

class WWWFormUtils {
public:
    static constexpr int BusinessVersion = 10;
    // "appid" = the package id (setting "PackageIdentifier"), "ver" = GetHotVersion(10), "platform" =
    // "android".
    static NetAPI::Form GetBusinessForm();
    // modVer + 100 x the app's numeric version code (its version text without dots).
    static int GetHotVersion(int modVer);
};

}  // namespace lexora
