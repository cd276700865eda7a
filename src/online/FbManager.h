// The player's Facebook account: the SDK's start, login with read permissions, logout, the token's
// refresh, the user info, picture and friend list, and the revocation of the permissions. What it learns
// is kept in the archive and the player preferences; the cloud sync turns the token into a cloud sign-in
// and the profile takes over the name and the picture.
//
// A login that is cancelled or fails (or whose SDK start fails) calls back with no token and raises
// E_FB_LOGIN_FAILED, so a page waiting for the login can unlock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"

namespace engine {
class Component;
}

namespace lexora {

class FbManager : public Singleton<FbManager> {
public:
    static constexpr const char* FbPicPath = "/FbPic";
    static constexpr const char* IsFbLoginKey = "IsFbLogin";
    static constexpr const char* FbIdKey = "FbId";
    static constexpr const char* FbExpireTimeKey = "FbExpireTime";
    static constexpr const char* FbFriendsIdKey = "FbFriendsId";
    static constexpr const char* FbAgeRangeKey = "FbAgeRange";
    static constexpr const char* FriendsQuery = "me/friends?fields=id,name";
    static constexpr const char* InfoQuery = "/me?fields=id,name,email,gender,age_range,birthday,install_type,link";
    static constexpr const char* PermissionsQuery = "me/permissions";
    // The archive keys the user info fills, each with the field it takes ("FbName" <- "name").
    static const std::vector<std::pair<const char*, const char*>>& InfoFields();

    using Token = std::optional<std::string>;
    using TokenCallback = std::function<void(const Token&)>;
    using DoneCallback = std::function<void(bool)>;
    using PictureCallback = std::function<void(const std::vector<uint8_t>* png)>;

    // The file holding the player's picture (PNG).
    static std::string FbPicSavePath();
    // The SDK reports a logged-in user.
    bool IsFbLogin() const;
    // The cloud account has a Facebook credential bound.
    bool IsFbHadLogin() const;
    // The stored Facebook user id, "" when none.
    std::string FbId() const;

    // Starts the SDK (once) and mirrors its login state in "IsFbLogin"; the callback (may be none)
    // hears whether the SDK is ready. The behaviour is not used.
    void InitFb(engine::Component* behaviour, DoneCallback callback);
    // Starts the SDK when needed, then LoginFb.
    void Login(TokenCallback callback);
    void LoginFb(TokenCallback callback);
    // Clears the stored login at once and raises E_FB_LOGOUT; the SDK logs out when it is ready.
    void LogOut();
    // While logged in: refreshes the token before its expiry on the server clock, else logs out.
    void RefreshFBToken();
    void GetFbFriendsList(DoneCallback callback);
    void GetFbInfo(DoneCallback callback);
    // The picture's PNG bytes, or none on an error.
    void GetFbPicture(int width, int height, PictureCallback callback);
    void RevokePermissions(DoneCallback callback);

private:
    static void LoginFailed(const TokenCallback& callback);
    static void StoreLoginState();
};

}  // namespace lexora
