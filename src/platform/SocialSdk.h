// The social network's SDK as the game sees it: an initialisation that completes later, app activation,
// a login with read permissions that ends in an access token (a token text, the user id, its expiry and
// last refresh as date-time ticks) or in a cancel or an error, logout, a token refresh, and graph
// requests (GET and DELETE of a query) that answer a raw JSON text, picture bytes or an error.
//
// Every answer reaches its callback through the main-thread queue, never inside the call that asked.
// This machine has no social network: what the network would answer is scripted (by tests, or left at
// the default, under which the initialisation succeeds and every login fails as unavailable).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct SocialAccessToken {
    std::string tokenString;
    std::string userId;
    int64_t expirationTicks = 0;  // 100 ns units since the year 1
    int64_t lastRefreshTicks = 0;
};

struct SocialLoginResult {
    bool cancelled = false;
    std::string error;  // empty unless the login failed
    std::optional<SocialAccessToken> token;
};

struct SocialGraphResult {
    std::string error;      // empty on success
    std::string rawResult;  // the reply's text
    std::vector<uint8_t> picture;
};

class SocialSdk {
public:
    using Done = std::function<void()>;
    using HideHandler = std::function<void(bool isGameShown)>;
    using LoginDone = std::function<void(const SocialLoginResult&)>;
    using GraphDone = std::function<void(const SocialGraphResult&)>;

    // Starts the SDK; onInitComplete runs later whether or not it succeeded (IsInitialized tells).
    // onHideUnity is kept and runs whenever the SDK covers or uncovers the game.
    static void Init(Done onInitComplete, HideHandler onHideUnity);
    static bool IsInitialized();
    static void ActivateApp();
    static bool IsLoggedIn();
    // The current token; none while logged out.
    static std::optional<SocialAccessToken> CurrentAccessToken();
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done);
    static void LogOut();
    // Refreshes the current token's expiry (the scripted refresh length from now); none while logged out.
    static void RefreshCurrentAccessToken(std::function<void(const std::optional<SocialAccessToken>&)> done);
    // "GET" or "DELETE" of the query ("me/friends?fields=id,name").
    static void API(const std::string& method, const std::string& query, GraphDone done);

    // What the network answers.
    struct Script {
        bool initSucceeds = true;
        // The next logins: a token, a cancel, or an error.
        enum class Login { Succeed, Cancel, Fail };
        Login login = Login::Fail;
        std::string loginError = "social sign-in is not available on this device";
        SocialAccessToken token;
        int64_t refreshTicks = 0;  // the expiry a refresh sets, 0: unchanged
        // Graph replies by "METHOD query"; a query without one fails.
        std::map<std::string, SocialGraphResult> graph;
    };
    static Script& Configured();

    // What the game asked, for inspection.
    struct Calls {
        int inits = 0;
        int activations = 0;
        int logouts = 0;
        int refreshes = 0;
        std::vector<std::vector<std::string>> loginPermissions;
        std::vector<std::string> graphRequests;  // "METHOD query"
    };
    static const Calls& Asked();
    // The SDK covers (false) or uncovers (true) the game.
    static void ShowGame(bool isGameShown);
    // Back to a fresh SDK with the default script.
    static void Reset();
};

}  // namespace platform
