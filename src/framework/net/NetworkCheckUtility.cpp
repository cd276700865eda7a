/*
 * Passes on the platform's reachability and builds the identity form from a setting and the
 * version code.
 */
#include "framework/net/NetworkCheckUtility.h"

#include "app/helpers/FixedSettings.h"
#include "data/sqlite/SQLite3Factory.h"
#include "platform/Reachability.h"

namespace lexora {

bool NetworkCheckUtility::Reachable() { return !platform::Reachability::NotReachable(); }

bool NetworkCheckUtility::NotReachable() { return platform::Reachability::NotReachable(); }

// Carrier data and a local network are not told apart, so 1 is not returned.
int NetworkCheckUtility::NetworkState() { return Reachable() ? 2 : 0; }

NetAPI::Form WWWFormUtils::GetBusinessForm() {
    return {{"appid", FixedSettings::GetString("PackageIdentifier")},
            {"ver", std::to_string(GetHotVersion(BusinessVersion))},
            {"platform", "android"}};
}

// With modVer 10 and version code 105 the result is 10 + 10500 = 10510; modVer must stay below 100
// to keep the two readable apart.
int WWWFormUtils::GetHotVersion(int modVer) { return modVer + 100 * SQLite3Factory::CurrentVersion(); }

}  // namespace lexora
