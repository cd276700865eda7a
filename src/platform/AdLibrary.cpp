/*
 * Plays scripted ad events on a simulated clock that Advance moves on. Showing a reward video or
 * an interstitial takes the next queued script, or the default one, and appends its messages to
 * one pending queue; Advance passes the due ones to Deliver, which keeps the showing flag and
 * calls the receiver. All of it lives in one static State. Set the receiver before showing an ad,
 * since messages due at once are delivered inside the Show call.
 */
#include "platform/AdLibrary.h"

#include <deque>
#include <map>

namespace platform {

namespace {

struct Pending {
    AdLibrary::Message message;
    // A point on the State's clock, whereas Message::delay counts from the message before it.
    double due = 0;
};

struct State {
    std::vector<std::string> calls;
    bool initialized = false;
    std::vector<std::pair<std::string, std::string>> initMap;
    std::string afText;
    // Only answers the ready queries: Play does not look at it, and showing an ad does not change
    // it.
    std::map<AdLibrary::Kind, bool> loaded{{AdLibrary::Kind::RewardVideo, true},
                                           {AdLibrary::Kind::Interstitial, true},
                                           {AdLibrary::Kind::Banner, true}};
    std::map<AdLibrary::Kind, std::pair<double, std::string>> ecpm;
    std::map<AdLibrary::Kind, std::deque<std::vector<AdLibrary::Message>>> scripts;
    std::deque<Pending> pending;
    double now = 0;
    double displaySeconds = 2;
    bool banner = false;
    bool showing = false;
    AdLibrary::Receiver receiver;
};

State& S() {
    static State state;
    return state;
}

void Deliver(const AdLibrary::Message& m) {
    State& s = S();
    // The flag changes before the receiver runs, so a receiver that asks Showing() during
    // "onAdClosed" already gets false. Without a receiver the flag still changes.
    if (m.method == "onAdDisplayed") s.showing = true;
    if (m.method == "onAdClosed" || m.method == "onAdFailedToDisplay") s.showing = false;
    if (s.receiver) s.receiver(m.method, m.json);
}

void Play(AdLibrary::Kind kind) {
    State& s = S();
    std::vector<AdLibrary::Message> script;
    auto& queued = s.scripts[kind];
    if (!queued.empty()) {
        script = std::move(queued.front());
        queued.pop_front();
    } else {
        script = AdLibrary::DefaultScript(kind);
    }
    // A new script starts after the last pending message, so ads do not overlap. With 2 display
    // seconds, a default reward video shown at 10 is displayed at 10, then rewarded and closed at
    // 12; a second one shown at 10 starts at 12.
    double due = s.pending.empty() ? s.now : s.pending.back().due;
    for (auto& m : script) {
        due += m.delay;
        s.pending.push_back({std::move(m), due});
    }
    AdLibrary::Advance(0);
}

int Ready(AdLibrary::Kind kind) { return S().loaded[kind] ? 1 : 0; }

}  // namespace

void AdLibrary::InitAdLib(const std::vector<std::pair<std::string, std::string>>& map, const std::string& afText) {
    State& s = S();
    s.calls.push_back("InitAdLib");
    s.initialized = true;
    s.initMap = map;
    s.afText = afText;
}

void AdLibrary::ShowRewardVideo() {
    S().calls.push_back("showRewardVideo");
    Play(Kind::RewardVideo);
}
int AdLibrary::IsRewardVideoReady() {
    S().calls.push_back("isRewardVideoReady");
    return Ready(Kind::RewardVideo);
}
void AdLibrary::ShowInterstitial() {
    S().calls.push_back("showInterstitial");
    Play(Kind::Interstitial);
}
int AdLibrary::IsInterstitialReady() {
    S().calls.push_back("isInterstitialReady");
    return Ready(Kind::Interstitial);
}
void AdLibrary::ShowBanner() {
    S().calls.push_back("showBanner");
    S().banner = true;
}
void AdLibrary::HideBanner() {
    S().calls.push_back("hideBanner");
    S().banner = false;
}
int AdLibrary::IsBannerReady() {
    S().calls.push_back("isBannerReady");
    return Ready(Kind::Banner);
}

// A kind without a set value reads as 0 and an empty text, because the map's operator[] creates
// the entry.
double AdLibrary::FetchVideoAdEcpmDouble() { return S().ecpm[Kind::RewardVideo].first; }
double AdLibrary::FetchInterAdEcpmDouble() { return S().ecpm[Kind::Interstitial].first; }
double AdLibrary::FetchBannerAdEcpmDouble() { return S().ecpm[Kind::Banner].first; }
std::string AdLibrary::FetchVideoAdEcpm() { return S().ecpm[Kind::RewardVideo].second; }
std::string AdLibrary::FetchInterAdEcpm() { return S().ecpm[Kind::Interstitial].second; }
std::string AdLibrary::FetchBannerAdEcpm() { return S().ecpm[Kind::Banner].second; }

void AdLibrary::SetReceiver(Receiver receiver) { S().receiver = std::move(receiver); }

void AdLibrary::Advance(double seconds) {
    State& s = S();
    s.now += seconds;
    // The small margin absorbs rounding: ten steps of 0.1 add up to slightly less than 1 but still
    // reach a message due at 1.
    while (!s.pending.empty() && s.pending.front().due <= s.now + 1e-9) {
        // The message leaves the queue before delivery because the receiver may show another ad,
        // which adds to the queue and enters Advance again.
        Message m = std::move(s.pending.front().message);
        s.pending.pop_front();
        Deliver(m);
    }
}

bool AdLibrary::Showing() { return S().showing; }

// Bypasses the queue, so the message arrives ahead of those still pending.
void AdLibrary::Send(const std::string& method, const std::string& json) { Deliver({method, json, 0}); }

void AdLibrary::SetLoaded(Kind kind, bool loaded) { S().loaded[kind] = loaded; }
void AdLibrary::SetEcpm(Kind kind, double value, const std::string& text) { S().ecpm[kind] = {value, text}; }
void AdLibrary::QueueScript(Kind kind, std::vector<Message> script) { S().scripts[kind].push_back(std::move(script)); }
void AdLibrary::SetDisplaySeconds(double seconds) { S().displaySeconds = seconds; }

std::vector<AdLibrary::Message> AdLibrary::DefaultScript(Kind kind) {
    const double shown = S().displaySeconds;
    const std::string common = R"("platform":"Local","id":"local_unit","videoId":"local_video")";
    if (kind == Kind::RewardVideo) {
        const std::string type = R"({"adType":"rewardVideo",)" + common + "}";
        // The reward and the close fall due together, and their order in the script puts the
        // reward first.
        return {{"onAdDisplayed", type, 0}, {"onUserEarnedReward", type, shown}, {"onAdClosed", type, 0}};
    }
    const std::string type = R"({"adType":"interstitial",)" + common + "}";
    return {{"onAdDisplayed", type, 0}, {"onAdClosed", type, shown}};
}

const std::vector<std::string>& AdLibrary::Calls() { return S().calls; }
bool AdLibrary::Initialized() { return S().initialized; }
const std::vector<std::pair<std::string, std::string>>& AdLibrary::InitMap() { return S().initMap; }
const std::string& AdLibrary::InitAttribution() { return S().afText; }
bool AdLibrary::BannerShown() { return S().banner; }

// Also drops the receiver and sets the clock back to 0. References from Calls() or InitMap() stay
// valid but then show the emptied lists.
void AdLibrary::Reset() { S() = State(); }

}  // namespace platform
