// Google sign-in through the app's sign-in plug-in: asks it to sign in or out and turns its answer into
// an event. The plug-in answers a sign-in later by a message to this object's "OnGoogleLogin": the token
// raises E_GOOGLE_LOGIN_SUCCESS, an empty answer (cancelled or failed) E_GOOGLE_LOGIN_FAILED.
#pragma once

#include <string>

#include "app/core/MonoSingleton.h"

namespace lexora {

class NativeLoginHelper : public MonoSingleton<NativeLoginHelper> {
public:
    static constexpr const char* GOOGLE_LOGIN_PLUGIN_CLASS_NAME = "com.quillfengames.quenby.googlelogin.GoogleLoginPlugin";
    static constexpr const char* SINGLETON_INSTANCE_METHOD_NAME = "getInstance";
    // The scene object the plug-in answers to, and the method it calls.
    static constexpr const char* ReceiverObject = "NativeLoginHelper";
    static constexpr const char* ReceiverMethod = "OnGoogleLogin";

    // Asks the plug-in to sign in, answering to the named method of the named scene object.
    void LoginGoogle(const std::string& receiverObject, const std::string& receiverMethod);
    void LoginGoogle();
    void OnGoogleLogin(const std::string& token);
    // Signs out; E_GOOGLE_LOGOUT follows in every case.
    void LogoutGoogle();
    // False when the plug-in cannot tell.
    bool IsLoggedInGoogle();

    // Hands a message of the plug-in to its receiver (the scene object of that name).
    static void DeliverPluginMessage(const std::string& object, const std::string& method, const std::string& text);
};

}  // namespace lexora
