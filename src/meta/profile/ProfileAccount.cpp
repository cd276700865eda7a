#include "meta/profile/ProfileAccount.h"

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "online/GameAuthManager.h"
#include "online/UserProfile.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

constexpr const char* kHeadIcon = "TournamentLocalDefaultIcon";

UserProfile* Account() {
    GameAuthManager* auth = GameAuthManager::CurrentInstance();
    return auth ? auth->GUserProfile() : nullptr;
}

}  // namespace

std::string ProfileAccount::UserId() { return platform::NativeBridge::GetUserId(); }

std::string ProfileAccount::LocalName() {
    if (UserProfile* profile = Account()) return profile->LocalName();
    const std::string prefer = UPlayerPrefs::GetString("PreferName", "");
    return prefer.empty() ? UserId() : prefer;
}

void ProfileAccount::SetPreferName(const std::string& name) {
    if (name.empty()) return;
    if (UserProfile* profile = Account()) return profile->SetPreferName(name);
    UPlayerPrefs::SetString("PreferName", name);
}

int ProfileAccount::EquipedHeadIconId() {
    if (UserProfile* profile = Account()) return profile->EquipedHeadIconId();
    DataManager* data = DataManager::Instance();
    int icon = data->GetInt(kHeadIcon, 0);
    if (icon == 0) {
        icon = UserProfile::RandomCustomHeadIcon();
        data->SetInt(kHeadIcon, icon);
    }
    return icon;
}

void ProfileAccount::SetPreferHeadIcon(int iconId) {
    if (UserProfile* profile = Account()) return profile->SetPreferHeadIcon(iconId);
    DataManager::Instance()->SetInt(kHeadIcon, iconId);
    EventDispatcher::TriggerEvent<EventKey::E_RefreshInfoHeadIcon>();
}

void ProfileAccount::UploadUserField(const std::string& key, const std::string& text) {
    FirebaseSyncManager::Instance()->UploadLocalUserBaseData(key, nlohmann::json(text));
}

}  // namespace lexora
