// The player's profile as the game server sees it: display name, head icon, frame and social picture
// address, uploaded as role info whenever one of them changes.
#pragma once

#include <string>

#include "app/core/ListenerLifetime.h"
#include "online/AccountApi.h"

namespace lexora {

class UserProfile : public ListenerLifetime {
public:
    static constexpr int MaxHeadIconNum = AccountApi::kMaxHeadIconNum;
    // The setting naming the social network's graph address that prefixes the picture address.
    static constexpr const char* FbHeadPrefixSetting = "FacebookGraphUrl";

    UserProfile();
    ~UserProfile() override;
    UserProfile(const UserProfile&) = delete;
    UserProfile& operator=(const UserProfile&) = delete;

    // The preferred name, else the social name while signed in, else the device user id. A name kept
    // under the old key moves to the preferred name when that is empty (shown from the next update on).
    void UpdateName();
    // Ignores an empty name; else stores it, updates the name and uploads the role info.
    void SetPreferName(const std::string& name);
    // The chosen icon; a stored 0 becomes a random icon 1..10, kept from then on.
    int EquipedHeadIconId();
    void SetPreferHeadIcon(int iconId);
    void SetPreferFbHeadIcon();
    // The graph address followed by the social id while the social network reports a signed-in user.
    std::string FbPicUrl() const;
    void SetGameId(const std::string& gameId);
    // Sends the role info; the reply and failures are ignored.
    void RequireUploadRoleInfo();

    const std::string& GameId() const { return gameId_; }
    const std::string& LocalName() const { return localName_; }
    int FrameId() const { return frameId_; }

    static std::string UPDATEROLEINFO_URL();
    static int RandomCustomHeadIcon();
    static int SeasonCrownLevel();

private:
    void OnFbLogout();

    std::string fbHeadPrefix_;
    std::string gameId_;
    std::string localName_;
    int frameId_ = 0;
};

}  // namespace lexora
