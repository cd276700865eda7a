/*
 * Plays the sign-in plug-in from a script and keeps the signed-in state and a sign-out count for
 * the whole process. Sign reads the script at once, but its answer and the change of state arrive
 * through the main-thread queue.
 */
#include "platform/GoogleLoginPlugin.h"

#include "engine/MainThread.h"

namespace platform {

namespace {

bool signedIn = false;
int signOuts = 0;

}  // namespace

GoogleLoginPlugin::Script& GoogleLoginPlugin::Configured() {
    static Script script;
    return script;
}

std::optional<std::string> GoogleLoginPlugin::Sign(const std::string& receiverObject, const std::string& receiverMethod) {
    const Script& script = Configured();
    if (script.sign == Script::Sign::Throw) return script.exception;
    if (script.sign == Script::Sign::Silent) return std::nullopt;
    // An empty token stands for failure, so Succeed with an empty scripted token also ends signed
    // out.
    const std::string token = script.sign == Script::Sign::Succeed ? script.token : std::string();
    engine::MainThread::Post([receiverObject, receiverMethod, token] {
        signedIn = !token.empty();
        // The handler is looked up on delivery, so one installed after the call to Sign still gets
        // the message.
        if (messageHandler) messageHandler(receiverObject, receiverMethod, token);
    });
    return std::nullopt;
}

std::optional<std::string> GoogleLoginPlugin::SignOut() {
    if (Configured().throwOnSignOut) return Configured().exception;
    ++signOuts;
    signedIn = false;
    return std::nullopt;
}

std::optional<std::string> GoogleLoginPlugin::IsGoogleLoggedIn(bool* loggedIn) {
    // On this path the caller's flag is left untouched, so it is meaningful only when no text
    // comes back.
    if (Configured().throwOnState) return Configured().exception;
    *loggedIn = signedIn;
    return std::nullopt;
}

int GoogleLoginPlugin::SignOuts() { return signOuts; }

void GoogleLoginPlugin::Reset() {
    Configured() = Script();
    signedIn = false;
    signOuts = 0;
}

}  // namespace platform
