// Stand-in for the advert library: initialisation, readiness per kind, the three shows, the banner and
// the eCPM getters. Every call is recorded. Each show plays a script of callback messages (method name,
// JSON text), delivered to the receiver as the library's time runs (Advance); the game hands them to its
// main thread. The default behaviour is the one a player of this build sees: everything loaded, a
// rewarded video pays out, and an advert stands on screen for two seconds before it closes.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class AdLibrary {
public:
    enum class Kind { RewardVideo, Interstitial, Banner };
    struct Message {
        std::string method;
        std::string json;
        double delay = 0;  // seconds after the previous message of its script
    };
    using Receiver = std::function<void(const std::string& method, const std::string& json)>;

    // --- The library's calls ---
    static void InitAdLib(const std::vector<std::pair<std::string, std::string>>& map, const std::string& afText);
    static void ShowRewardVideo();
    static int IsRewardVideoReady();
    static void ShowInterstitial();
    static int IsInterstitialReady();
    static void ShowBanner();
    static void HideBanner();
    static int IsBannerReady();
    static double FetchVideoAdEcpmDouble();
    static double FetchInterAdEcpmDouble();
    static double FetchBannerAdEcpmDouble();
    static std::string FetchVideoAdEcpm();
    static std::string FetchInterAdEcpm();
    static std::string FetchBannerAdEcpm();

    // --- Delivery ---
    static void SetReceiver(Receiver receiver);
    // Moves the library's time on; due messages go to the receiver in order.
    static void Advance(double seconds);
    // An advert is on screen (between its display and its close or failure).
    static bool Showing();
    // Sends a message now, as the library would on its own (revenue, loads).
    static void Send(const std::string& method, const std::string& json);

    // --- Scripting ---
    static void SetLoaded(Kind kind, bool loaded);
    static void SetEcpm(Kind kind, double value, const std::string& text);
    // The script the next show of the kind plays (once); without one, the default script plays.
    static void QueueScript(Kind kind, std::vector<Message> script);
    // The default script's time on screen.
    static void SetDisplaySeconds(double seconds);
    static std::vector<Message> DefaultScript(Kind kind);

    // --- Records ---
    static const std::vector<std::string>& Calls();
    static bool Initialized();
    static const std::vector<std::pair<std::string, std::string>>& InitMap();
    static const std::string& InitAttribution();
    static bool BannerShown();
    static void Reset();
};

}  // namespace platform
