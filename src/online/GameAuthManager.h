// The installation's game id on the old API ("reg-getGameIdAndroid", repeated at every cloud sign-in
// with the cloud user id), the player's login on the new API ("login", handed to the championship) and
// the player's profile. The tracking-permission prompt is switched off in this build.
#pragma once

#include <memory>
#include <string>

#include "app/core/Singleton.h"
#include "engine/Routine.h"
#include "online/UserProfile.h"

namespace engine {
class Component;
}

namespace lexora {

class GameAuthManager : public Singleton<GameAuthManager> {
public:
    static constexpr const char* clientId = "clientId";
    static constexpr const char* firebaseId = "firebaseId";
    static constexpr const char* release = "release";
    static constexpr const char* GameIdKey = "GameID";
    static constexpr int kRequestTimeout = 5;
    // WattingInit gives up after this long even if a login never ends.
    static constexpr float kLoginWaitBound = 10;

    static std::string GET_GAMEID_URL();
    static std::string LOGIN_URL();

    // Creates the profile and starts the registration on the host (null: the application object, else
    // the network object).
    void Init(engine::Component* host);
    void StartLogin();
    engine::Routine Login();
    // The stored game id, "" when there is none.
    std::string GameUserId() const;
    void StartLogin2();
    engine::Routine Login2();
    // Ends on the first frame without a login in flight, or after kLoginWaitBound seconds.
    engine::Routine WattingInit();

    bool IsNeedAuth() const { return false; }
    bool IsShowATTInHomePage() const { return false; }
    // The tracking prompt for the position over the page; nothing while the prompt is off.
    void CheckAuth(int pos, const std::string& uiName);

    bool isWaittingLogin() const { return loginsInFlight_ > 0; }
    // Created by Init.
    UserProfile* GUserProfile() { return profile_.get(); }
    void Dispose() override;

private:
    engine::Component* Host() const;

    engine::Component* mono_ = nullptr;
    std::unique_ptr<UserProfile> profile_;
    int loginsInFlight_ = 0;
};

}  // namespace lexora
