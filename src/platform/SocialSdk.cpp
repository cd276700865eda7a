/*
 * Simulates the social SDK with two function-local statics, one for the session (initialised flag,
 * token, hide handler, call log) and one for the script. Each request is logged first, then its
 * answer is chosen from the script and posted to the main-thread queue. Init has to have completed
 * successfully before a login, a token query or a graph request can succeed.
 */
#include "platform/SocialSdk.h"

#include "engine/MainThread.h"

namespace platform {

namespace {

struct State {
    bool initialized = false;
    std::optional<SocialAccessToken> token;
    SocialSdk::HideHandler onHide;
    SocialSdk::Calls calls;
};

State& Sdk() {
    static State state;
    return state;
}

}  // namespace

SocialSdk::Script& SocialSdk::Configured() {
    static Script script;
    return script;
}

const SocialSdk::Calls& SocialSdk::Asked() { return Sdk().calls; }

void SocialSdk::Init(Done onInitComplete, HideHandler onHideUnity) {
    ++Sdk().calls.inits;
    Sdk().onHide = std::move(onHideUnity);
    // The script is read now, not when the task runs, so changing it after the call does not alter
    // an answer already queued.
    const bool succeeds = Configured().initSucceeds;
    engine::MainThread::Post([succeeds, done = std::move(onInitComplete)] {
        // The flag is set before the callback runs, so the callback can test IsInitialized and go
        // straight on to a login.
        if (succeeds) Sdk().initialized = true;
        if (done) done();
    });
}

bool SocialSdk::IsInitialized() { return Sdk().initialized; }

void SocialSdk::ActivateApp() { ++Sdk().calls.activations; }

bool SocialSdk::IsLoggedIn() { return Sdk().initialized && Sdk().token.has_value(); }

std::optional<SocialAccessToken> SocialSdk::CurrentAccessToken() {
    if (!Sdk().initialized) return std::nullopt;
    return Sdk().token;
}

void SocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done) {
    Sdk().calls.loginPermissions.push_back(permissions);
    const Script& script = Configured();
    SocialLoginResult result;
    // The initialised check comes before the script: a login asked while Init is still queued is
    // answered with this error even if the script says Succeed.
    if (!Sdk().initialized) {
        result.error = "the SDK is not initialised";
    } else if (script.login == Script::Login::Succeed) {
        result.token = script.token;
    } else if (script.login == Script::Login::Cancel) {
        result.cancelled = true;
    } else {
        result.error = script.loginError;
    }
    engine::MainThread::Post([result, done = std::move(done)] {
        // The login takes effect when it is answered, as on the phone.
        if (result.token) Sdk().token = result.token;
        if (done) done(result);
    });
}

void SocialSdk::LogOut() {
    ++Sdk().calls.logouts;
    Sdk().token.reset();
}

void SocialSdk::RefreshCurrentAccessToken(std::function<void(const std::optional<SocialAccessToken>&)> done) {
    ++Sdk().calls.refreshes;
    const int64_t refreshed = Configured().refreshTicks;
    engine::MainThread::Post([refreshed, done = std::move(done)] {
        // The token is looked up when the answer runs, so a logout in between leaves nothing to
        // refresh and the callback gets none.
        std::optional<SocialAccessToken>& token = Sdk().token;
        if (token && refreshed > 0) {
            token->expirationTicks = refreshed;
            token->lastRefreshTicks = refreshed;
        }
        if (done) done(token);
    });
}

void SocialSdk::API(const std::string& method, const std::string& query, GraphDone done) {
    // Method and query joined by one space form the lookup key, as in "GET me/friends", and a
    // script entry must match it exactly.
    const std::string request = method + " " + query;
    Sdk().calls.graphRequests.push_back(request);
    SocialGraphResult result;
    const auto& graph = Configured().graph;
    if (!IsLoggedIn()) {
        result.error = "no user is logged in";
    } else if (auto it = graph.find(request); it != graph.end()) {
        result = it->second;
    } else {
        result.error = "no reply for " + request;
    }
    engine::MainThread::Post([result = std::move(result), done = std::move(done)] {
        if (done) done(result);
    });
}

void SocialSdk::ShowGame(bool isGameShown) {
    // Runs the handler inside this call, unlike the queued answers, and does nothing until Init
    // has supplied one.
    if (Sdk().onHide) Sdk().onHide(isGameShown);
}

void SocialSdk::Reset() {
    Sdk() = State();
    Configured() = Script();
}

}  // namespace platform
