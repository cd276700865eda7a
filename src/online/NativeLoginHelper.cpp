#include "online/NativeLoginHelper.h"

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "engine/Debug.h"
#include "platform/GoogleLoginPlugin.h"

namespace lexora {

using platform::GoogleLoginPlugin;

void NativeLoginHelper::LoginGoogle(const std::string& receiverObject, const std::string& receiverMethod) {
    if (std::optional<std::string> exception = GoogleLoginPlugin::Sign(receiverObject, receiverMethod)) {
        Log::Error("LoginGoogle Exception: " + *exception);
        // No answer will come: whoever waits for the sign-in hears that it failed.
        EventDispatcher::TriggerEvent<EventKey::E_GOOGLE_LOGIN_FAILED>();
    }
}

void NativeLoginHelper::LoginGoogle() { LoginGoogle(ReceiverObject, ReceiverMethod); }

void NativeLoginHelper::OnGoogleLogin(const std::string& token) {
    if (token.empty()) {
        engine::Debug::LogWarning("NativeLoginHelper: Google sign-in cancelled or failed");
        EventDispatcher::TriggerEvent<EventKey::E_GOOGLE_LOGIN_FAILED>();
        return;
    }
    EventDispatcher::TriggerEvent<EventKey::E_GOOGLE_LOGIN_SUCCESS>(token);
}

void NativeLoginHelper::LogoutGoogle() {
    if (std::optional<std::string> exception = GoogleLoginPlugin::SignOut()) Log::Error("LogoutGoogle Exception: " + *exception);
    EventDispatcher::TriggerEvent<EventKey::E_GOOGLE_LOGOUT>();
}

bool NativeLoginHelper::IsLoggedInGoogle() {
    bool loggedIn = false;
    if (std::optional<std::string> exception = GoogleLoginPlugin::IsGoogleLoggedIn(&loggedIn)) {
        Log::Error("IsLoggedInGoogle Exception: " + *exception);
        return false;
    }
    return loggedIn;
}

void NativeLoginHelper::DeliverPluginMessage(const std::string& object, const std::string& method, const std::string& text) {
    engine::GameObject* receiver = engine::GameObject::Find(object);
    NativeLoginHelper* helper = receiver ? receiver->GetComponent<NativeLoginHelper>() : nullptr;
    if (!helper || method != ReceiverMethod) {
        engine::Debug::LogWarning("NativeLoginHelper: no receiver " + engine::Debug::Escape(object) + "." +
                                  engine::Debug::Escape(method) + " for the sign-in plug-in's message");
        return;
    }
    helper->OnGoogleLogin(text);
}

}  // namespace lexora
