// The app's Google sign-in plug-in as the game sees it: a sign-in that answers later by sending a
// message (receiver object name, method name, token text) to the game, a sign-out and the signed-in
// state. A call the plug-in cannot make answers the exception's text instead of running.
//
// The plug-in's answer to a sign-in always comes: the token on success, an empty text when the sign-in
// was cancelled or failed, so a waiting page can unlock. Messages reach the handler the game installed,
// through the main-thread queue. This machine has no Google account: the answer is scripted (by tests,
// or left at the default, under which every sign-in fails).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

class GoogleLoginPlugin {
public:
    // Where the plug-in's messages go (installed by the game).
    using MessageHandler = std::function<void(const std::string& object, const std::string& method, const std::string& text)>;
    static inline MessageHandler messageHandler;

    // Each answers the exception's text when the call failed, none when it ran.
    static std::optional<std::string> Sign(const std::string& receiverObject, const std::string& receiverMethod);
    static std::optional<std::string> SignOut();
    static std::optional<std::string> IsGoogleLoggedIn(bool* loggedIn);

    struct Script {
        enum class Sign { Succeed, Fail, Throw, Silent };
        Sign sign = Sign::Fail;
        std::string token = "google-token";
        bool throwOnSignOut = false;
        bool throwOnState = false;
        std::string exception = "java.lang.IllegalStateException: no Google sign-in on this device";
    };
    static Script& Configured();
    static int SignOuts();
    static void Reset();
};

}  // namespace platform
