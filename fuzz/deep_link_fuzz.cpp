// Fuzzes what the attribution service and the launch address hand the game: the deep link (status from
// the first byte; link, value and error as the input's lines), the conversion data, and the launch
// address's scheme and host that the log keeps. The log line of an address never carries what follows
// its host (tokens in a path or query) nor a user part before it.
#include <cstdint>
#include <string>

#include "analytics/AppsflyerManager.h"
#include "app/startup/GApplication.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "support/FuzzEngine.h"

namespace {

using namespace lexora;
using fuzz::Check;

std::string Line(std::string_view& rest) {
    const size_t cut = rest.find('\n');
    std::string line(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    return line;
}

AppsflyerManager* Manager() {
    static AppsflyerManager* manager = engine::GameObject::Create("AppsflyerManager")->AddComponent<AppsflyerManager>();
    return manager;
}

void CheckSchemeAndHost(const std::string& url) {
    const std::string shown = GApplication::SchemeAndHost(url);
    Check(shown.size() <= 6 * url.size() + 32, "the logged address grew without bound");
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return;
    const size_t end = url.find_first_of("/?#", scheme + 3);
    // A tail that only this address part holds must not reach the log.
    if (end != std::string::npos && end + 1 < url.size()) {
        const std::string tail = url.substr(end);
        if (tail.size() >= 8 && url.substr(0, end).find(tail) == std::string::npos) {
            Check(shown.find(tail) == std::string::npos, "the logged address keeps its path or query");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in = fuzz::Input::Of(data, size);
    std::string_view rest = in.rest;
    switch (in.selector % 4) {
        case 0: {
            platform::DeepLinkResult result;
            result.status = static_cast<platform::DeepLinkStatus>((in.selector >> 2) % 3);
            result.deferred = (in.selector >> 4) & 1;
            result.link = Line(rest);
            result.deepLinkValue = Line(rest);
            result.error = std::string(rest);
            Manager()->OnDeepLink(result);
            const std::string report = engine::PlayerPrefs::GetString("AppsflyerDeepLinkValueToReport", "");
            Check(report.empty() || report.rfind("event_", 0) == 0, "a deep link reported an unknown destination");
            engine::PlayerPrefs::DeleteKey("AppsflyerDeepLinkValueToReport");
            break;
        }
        case 1: Manager()->onConversionDataSuccess(std::string(rest)); break;
        case 2: AppsflyerManager::ReportNameOfDeepLink(std::string(rest)); break;
        default: CheckSchemeAndHost(std::string(rest)); break;
    }
    return 0;
}
