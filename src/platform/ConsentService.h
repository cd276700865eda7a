// Stand-in for the consent-management service: answers an initialisation with a status or an error,
// as configured (tests script the three cases). The default: no banner is required where the
// player is, and nothing is granted beyond that.
#pragma once

#include <functional>
#include <string>

namespace platform {

struct ConsentStatus {
    bool bannerRequiredAtLocation = false;
    bool needCollect = false;           // consent still has to be asked
    bool analyticsGranted = false;      // purposes granted (by the status or the user's answer)
    bool attributionGranted = false;
};

class ConsentService {
public:
    using Ready = std::function<void(const ConsentStatus&)>;
    using Error = std::function<void(const std::string&)>;

    // Starts the service; answers at once through one of the callbacks.
    static void Initialize(const std::string& rulesetId, Ready ready, Error error);
    // Shows the first consent layer; the answer arrives through the callback.
    static void ShowFirstLayer(Ready dismissed);
    // Opens the detailed settings layer with the default banner settings (the settings page's privacy
    // entry); here it is only counted and logged.
    static void ShowDetailedSettings();
    static int DetailedSettingsShown() { return detailedShown; }

    // The scripted answers.
    struct Script {
        bool fail = false;
        std::string errorMessage = "consent service unavailable";
        ConsentStatus status;
        ConsentStatus userAnswer;
    };
    static Script& Configured();
    static void Reset() {
        Configured() = Script{};
        detailedShown = 0;
    }

private:
    static inline int detailedShown = 0;
};

}  // namespace platform
