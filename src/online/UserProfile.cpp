/*
 * Caches the display name, game id and frame over stored values and sends them, except the game
 * id, to the server with the icon and picture address. UpdateName picks the name by priority at
 * construction, after a new preferred name and on Facebook logout. RequireUploadRoleInfo builds
 * its request from the cached and stored state, so a setter has to store its value before calling
 * it.
 */
#include "online/UserProfile.h"

#include <charconv>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/FixedSettings.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/profile/ProfileApi.h"
#include "online/AccountApi.h"
#include "framework/net/NetworkMsgHelper.h"
#include "framework/net/ServerMessages.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

// These are keys of saved data: renaming one cuts the player off from the value stored under it.
// PreferName is kept in UPlayerPrefs, the others in DataManager.
constexpr const char* kFbName = "FbName";
constexpr const char* kFbId = "FbId";
constexpr const char* kPreferName = "PreferName";
constexpr const char* kOldName = "TournamentRealModifyName";
constexpr const char* kHeadIcon = "TournamentLocalDefaultIcon";
constexpr const char* kHeadFrame = "HeadFrameIcon";

bool SocialLoggedIn() { return AccountApi::Current().SocialLoggedIn(); }

}  // namespace

UserProfile::UserProfile() : fbHeadPrefix_(FixedSettings::GetString(FbHeadPrefixSetting)) {
    UpdateName();
    DataManager* data = DataManager::Instance();
    gameId_ = data->GetString("GameID", "");
    const std::string frame = data->GetString(kHeadFrame, "0");
    // The whole text must be a number. "12" gives 12; "12a" stops at the letter, so the end check
    // resets the frame to 0; an empty text fails with an error and gives 0 as well.
    const auto [end, error] = std::from_chars(frame.data(), frame.data() + frame.size(), frameId_);
    if (error != std::errc() || end != frame.data() + frame.size()) {
        frameId_ = 0;
        Log::Error("UserProfile: the head frame is not a number: " + engine::Debug::Escape(frame));
    }
    // The destructor removes this listener again, so that the dispatcher does not call a destroyed
    // profile.
    EventDispatcher::AddEventListener(EventKey::E_FB_LOGOUT, this, &UserProfile::OnFbLogout);
}

UserProfile::~UserProfile() { EventDispatcher::RemoveEventListener(EventKey::E_FB_LOGOUT, this, &UserProfile::OnFbLogout); }

std::string UserProfile::UPDATEROLEINFO_URL() { return ConfigData::NewFunctionURL("updateRoleinfo"); }

// A cached Facebook name gives way to the device user id here, provided SocialLoggedIn already
// answers false when the event fires. A preferred name stays, and nothing is uploaded.
void UserProfile::OnFbLogout() { UpdateName(); }

void UserProfile::UpdateName() {
    DataManager* data = DataManager::Instance();
    const std::string fbName = data->GetString(kFbName, "");
    const std::string preferName = UPlayerPrefs::GetString(kPreferName, "");
    const std::string oldName = data->GetString(kOldName, "");
    // The copy is written before the old key is cleared, and the clearing makes the move happen
    // once. `preferName` was read earlier and is not refreshed, so this call still picks the
    // social name or device id.
    if (preferName.empty() && !oldName.empty()) {
        UPlayerPrefs::SetString(kPreferName, oldName);
        data->SetString(kOldName, "");
    }
    if (!preferName.empty()) {
        localName_ = preferName;
    } else if (SocialLoggedIn() && !fbName.empty()) {
        localName_ = fbName;
    } else {
        localName_ = platform::NativeBridge::GetUserId();
    }
}

void UserProfile::SetPreferName(const std::string& name) {
    if (name.empty()) return;
    UPlayerPrefs::SetString(kPreferName, name);
    // Refreshes the cached name first, because the upload takes it from `localName_`.
    UpdateName();
    RequireUploadRoleInfo();
}

int UserProfile::RandomCustomHeadIcon() { return AccountApi::RandomCustomHeadIcon(); }

int UserProfile::EquipedHeadIconId() {
    DataManager* data = DataManager::Instance();
    int icon = data->GetInt(kHeadIcon, 0);
    // Zero stands for no choice yet. Storing the random pick makes later calls and uploads agree
    // on one icon.
    if (icon == 0) {
        icon = RandomCustomHeadIcon();
        data->SetInt(kHeadIcon, icon);
    }
    return icon;
}

void UserProfile::SetPreferHeadIcon(int iconId) {
    // Without the head icons of the profile every id of the range counts.
    ProfileApi* profile = ProfileApi::IfInstalled();
    // The upper bound is exclusive: MaxHeadIconNum itself is no icon. An id that fails the test is
    // replaced by a random icon, not ignored.
    const bool isIcon = profile ? profile->IsHeadIcon(iconId) : iconId >= 1 && iconId < MaxHeadIconNum;
    if (!isIcon) iconId = RandomCustomHeadIcon();
    DataManager::Instance()->SetInt(kHeadIcon, iconId);
    // Triggered after the icon is stored, so a listener that asks for the equipped icon gets the
    // new one.
    EventDispatcher::TriggerEvent<EventKey::E_RefreshInfoHeadIcon>();
    RequireUploadRoleInfo();
}

// Stores no choice: the picture address follows from the login state, so this only announces the
// change and uploads it.
void UserProfile::SetPreferFbHeadIcon() {
    if (FbPicUrl().empty()) {
        Log::Error("UserProfile SetPreferFbHeadIcon Error: fbPicUrl is null or empty!!!");
        return;
    }
    EventDispatcher::TriggerEvent<EventKey::E_RefreshInfoHeadIcon>();
    RequireUploadRoleInfo();
}

std::string UserProfile::FbPicUrl() const {
    // The address is built anew on each call, so none is cached that could outlast a logout.
    if (!SocialLoggedIn()) return "";
    return fbHeadPrefix_ + DataManager::Instance()->GetString(kFbId, "");
}

void UserProfile::SetGameId(const std::string& gameId) {
    gameId_ = gameId;
    DataManager::Instance()->SetString("GameID", gameId);
}

int UserProfile::SeasonCrownLevel() {
    const std::optional<SeasonCrown> season = CompetitionApi::Current().CurSeasonData();
    return season ? season->crownLevel : 0;
}

void UserProfile::RequireUploadRoleInfo() {
    CSUpdateRoleinfo request;
    request.crownLevel = SeasonCrownLevel();
    request.name = localName_;
    request.picUrl = FbPicUrl();
    // May draw and store a random icon, so an upload can also write to the archive.
    request.defaultIcon = EquipedHeadIconId();
    request.frameId = frameId_;
    if (const std::string token = AccountApi::Current().SessionToken(); !token.empty()) request.sessionToken = token;
    // Every request carries the full current state, so a later upload makes up for a lost one.
    NetworkMsgHelper::SendMsg(UPDATEROLEINFO_URL(), request, nullptr, nullptr, 0);
}

}  // namespace lexora
