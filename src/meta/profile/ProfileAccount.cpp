/*
 * Reads and writes the player's name and head icon through the current AccountApi first and falls
 * back to the local archive when that gives no answer. The getters fall back on an empty optional
 * and the setters on a false return, so a setter writes the archive here only when the account did
 * not take the value.
 */
#include "meta/profile/ProfileAccount.h"

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "online/AccountApi.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

constexpr const char* kHeadIcon = "TournamentLocalDefaultIcon";

}  // namespace

std::string ProfileAccount::UserId() { return platform::NativeBridge::GetUserId(); }

std::string ProfileAccount::LocalName() {
    if (std::optional<std::string> name = AccountApi::Current().ProfileName()) return *name;
    // With neither an account name nor a stored one, the user id stands in as the name.
    const std::string prefer = UPlayerPrefs::GetString("PreferName", "");
    return prefer.empty() ? UserId() : prefer;
}

void ProfileAccount::SetPreferName(const std::string& name) {
    if (name.empty()) return;
    if (AccountApi::Current().SetProfileName(name)) return;
    UPlayerPrefs::SetString("PreferName", name);
}

int ProfileAccount::EquipedHeadIconId() {
    if (std::optional<int> icon = AccountApi::Current().ProfileHeadIcon()) return *icon;
    DataManager* data = DataManager::Instance();
    int icon = data->GetInt(kHeadIcon, 0);
    // 0 counts as no icon chosen yet. The random icon is stored at once, so that the next call
    // gives the same one instead of drawing again.
    if (icon == 0) {
        icon = AccountApi::RandomCustomHeadIcon();
        data->SetInt(kHeadIcon, icon);
    }
    return icon;
}

void ProfileAccount::SetPreferHeadIcon(int iconId) {
    if (AccountApi::Current().SetProfileHeadIcon(iconId)) return;
    DataManager::Instance()->SetInt(kHeadIcon, iconId);
    // Reached only on the local path: when the account takes the icon, the function has already
    // returned.
    EventDispatcher::TriggerEvent<EventKey::E_RefreshInfoHeadIcon>();
}

void ProfileAccount::UploadUserField(const std::string& key, const std::string& text) {
    FirebaseSyncManager::Instance()->UploadLocalUserBaseData(key, nlohmann::json(text));
}

}  // namespace lexora
